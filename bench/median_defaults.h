// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// Starts the benchmark library with five repetitions reported as aggregates (the median among
// them), unless the command line says otherwise: the defaults go before the caller's arguments,
// and the library takes the last value of a flag. Exits on an argument it does not know.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace vantrel::bench {

inline void InitializeWithMedians(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregates_only[] = "--benchmark_report_aggregates_only=true";
  static std::vector<char*> args;
  args = {argv[0], repetitions, aggregates_only};
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) std::exit(1);
}

}  // namespace vantrel::bench
