// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// What the character rules cost: each operation of the sheet, one walk over every attribute state,
// and two floors measured in the same run so that the figures can be read as ratios against them.
//
// An operation is timed in a pair with its inverse (Increase then Decrease, tag then untag), so
// that the sheet comes back to where it started and never reaches a bound: a call against a bound
// returns early and would time the wrong thing. The time column of a pair is the pair's; the
// "per_op" counter is the time of one operation, and "ops" says how many operations one iteration
// makes. Times are wall-clock, and so are the rates behind the counters. Every value the sheet
// holds is handed to benchmark::DoNotOptimize after each call, so the compiler has to treat it as
// read and possibly changed.
//
// Unless the command line says otherwise, every benchmark runs five times and only the mean,
// median, standard deviation and coefficient of variation are reported; the median is the figure
// to quote. --benchmark_repetitions=N and --benchmark_report_aggregates_only=false change that.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "median_defaults.h"
#include "rules/character_sheet.h"
#include "rules/tables.h"

#ifdef VANTREL_BENCH_WALK
#include "attribute_walk.h"
#endif

namespace vantrel {
namespace {

// Reports both the operations per iteration and the time of one of them.
void CountOperations(benchmark::State& state, int per_iteration) {
  const auto operations = static_cast<std::int64_t>(per_iteration) * state.iterations();
  state.SetItemsProcessed(operations);
  state.counters["ops"] = per_iteration;
  state.counters["per_op"] = benchmark::Counter(
      static_cast<double>(operations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor of every figure: one turn of the benchmark loop with nothing in it. Without the
// DoNotOptimize the compiler would drop the loop altogether.
void FloorEmptyLoop(benchmark::State& state) {
  int nothing = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(nothing);
  CountOperations(state, 1);
}

// The cheapest thing that touches every value of the sheet: a copy of it, the sheet being a plain
// value.
void FloorCopySheet(benchmark::State& state) {
  CharacterSheet source;
  for (auto _ : state) {
    benchmark::DoNotOptimize(source);  // read afresh each time, so the copy cannot be hoisted
    CharacterSheet copy = source;
    benchmark::DoNotOptimize(copy);
    benchmark::ClobberMemory();
  }
  CountOperations(state, 1);
}

// An operation and then its inverse on the starting sheet, which both leave doing their full work:
// Increase then Decrease moves the attribute from 5 to 6 and back and the Points from 5 to 4 and
// back; Luck's pair moves all thirteen skills, an ordinary attribute's only its governed skills
// and statistic. Tagging then untagging uses one of the three tags left.
template <typename Do, typename Undo>
void TimePair(benchmark::State& state, Do operation, Undo inverse) {
  CharacterSheet sheet;
  for (auto _ : state) {
    operation(sheet);
    benchmark::DoNotOptimize(sheet);
    inverse(sheet);
    benchmark::DoNotOptimize(sheet);
    benchmark::ClobberMemory();
  }
  if (sheet != CharacterSheet()) state.SkipWithError("the pair did not restore the sheet");
  CountOperations(state, 2);
}

void IncreaseDecreasePair(benchmark::State& state, Attribute attribute) {
  TimePair(
      state, [attribute](CharacterSheet& s) { s.Increase(attribute); },
      [attribute](CharacterSheet& s) { s.Decrease(attribute); });
}

void ToggleTagPair(benchmark::State& state, Skill skill) {
  const auto toggle = [skill](CharacterSheet& s) { s.ToggleTag(skill); };
  TimePair(state, toggle, toggle);
}

// Reset called again and again on the same sheet. Reset writes every value whatever it finds, so a
// sheet that was changed since costs it the same; DoNotOptimize stands in for the change, as far
// as the compiler can tell.
void ResetRepeated(benchmark::State& state) {
  CharacterSheet sheet;
  for (auto _ : state) {
    sheet.Reset();
    benchmark::DoNotOptimize(sheet);
    benchmark::ClobberMemory();
  }
  CountOperations(state, 1);
}

#ifdef VANTREL_BENCH_WALK

// Every combination of the seven attributes from 1 to 10 that adds up to at most 40, the 35 of the
// starting attributes plus its 5 unspent Points.
constexpr std::int64_t kAttributeStates = 6'016'680;

// One whole walk over the attribute states from the starting sheet, with a visitor that only
// counts, so that the time is the walk's own: its Increase and Decrease calls and the flag
// checks between them.
void WalkAllAttributeStates(benchmark::State& state) {
  std::int64_t visited = 0;
  for (auto _ : state) {
    CharacterSheet sheet;
    visited = 0;
    testing::WalkAttributeStates(sheet, [&visited](const CharacterSheet&) { ++visited; });
    benchmark::DoNotOptimize(visited);
    benchmark::DoNotOptimize(sheet);
    if (visited != kAttributeStates) {
      const std::string error = "the walk visited " + std::to_string(visited) +
                                " attribute states, not " + std::to_string(kAttributeStates);
      // Debian 12's Google Benchmark takes a const char*, later ones a std::string.
      state.SkipWithError(error.c_str());  // NOLINT(readability-redundant-string-cstr)
      break;
    }
  }
  state.SetItemsProcessed(visited * state.iterations());
  state.counters["states"] = static_cast<double>(visited);
  state.counters["per_state"] =
      benchmark::Counter(static_cast<double>(visited * state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#endif  // VANTREL_BENCH_WALK

// Named after what they time, the pairs with "Pair" in the name.
BENCHMARK(FloorEmptyLoop)->Name("Floor/EmptyLoop")->Unit(benchmark::kNanosecond)->UseRealTime();
BENCHMARK(FloorCopySheet)->Name("Floor/CopySheet")->Unit(benchmark::kNanosecond)->UseRealTime();
BENCHMARK_CAPTURE(IncreaseDecreasePair, Agility, Attribute::Agility)
    ->Name("IncreaseDecreasePair/Agility")
    ->Unit(benchmark::kNanosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(IncreaseDecreasePair, Luck, Attribute::Luck)
    ->Name("IncreaseDecreasePair/Luck")
    ->Unit(benchmark::kNanosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ToggleTagPair, Barter, Skill::Barter)
    ->Name("ToggleTagPair/Barter")
    ->Unit(benchmark::kNanosecond)
    ->UseRealTime();
BENCHMARK(ResetRepeated)->Name("Reset/Repeated")->Unit(benchmark::kNanosecond)->UseRealTime();
#ifdef VANTREL_BENCH_WALK
BENCHMARK(WalkAllAttributeStates)
    ->Name("WalkAttributeStates/All")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
  vantrel::bench::InitializeWithMedians(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
