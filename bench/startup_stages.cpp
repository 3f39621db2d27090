// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "bench/startup_stages.h"

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace vantrel {
namespace {

// Samples the monotonic clock, process CPU time and peak memory at a start-up stage and prints
// them as one line for startup_bench.
long long Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

void MarkStage(const char* stage, const QString& detail) {
  // Both clocks are read before anything is formatted, so the cost of printing falls after this
  // stage's time.
  const long long now = Nanoseconds(CLOCK_MONOTONIC);
  const long long cpu = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // The time travels in the line, so buffered output can arrive late without changing the figures.
  std::printf("stage monotonic_ns=%lld cpu_ns=%lld peak_rss_kib=%ld %s%s%s\n", now, cpu,
              usage.ru_maxrss, stage, detail.isEmpty() ? "" : " ", qPrintable(detail));
}

}  // namespace vantrel
