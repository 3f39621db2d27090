// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace vantrel {

// Marks a stage of the start-up for bench/'s breakdown of where the time goes. Only a build
// configured with -DVANTREL_STARTUP_STAGES=ON marks anything: it prints one line to standard
// output, "stage monotonic_ns=<now> cpu_ns=<process CPU time> peak_rss_kib=<peak resident memory>
// <stage> <detail>", which startup_bench reads. In every other build a mark is nothing at all.
#ifdef VANTREL_STARTUP_STAGES
void MarkStage(const char* stage, const QString& detail = {});
#else
inline void MarkStage(const char* /*stage*/, const QString& /*detail*/ = {}) {}
#endif

}  // namespace vantrel
