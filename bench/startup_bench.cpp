// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// Times the start-up of programs that end themselves at their first complete frame (see
// first_frame.h), run one after the other in turn, many times:
//
//   startup_bench [--runs N] [--warmup N] [--json FILE] NAME=PROGRAM...
//
// The first NAME is the floor the others are measured against. Every round runs each program once,
// the order reversed every other round, so that a drift of the machine's speed falls on all of
// them alike; the warm-up rounds are left out of the figures. Each run gives four figures:
//
//   first frame  from just before the process is spawned to the first complete frame, as the
//                program reports it on its standard output from the same monotonic clock
//   CPU          the CPU time of the whole process, all its threads, up to that first frame
//   exit         from the same start until the process has ended, its tear-down included
//   peak RSS     the most resident memory the process ever had (getrusage's ru_maxrss)
//
// A program may also report stages of its start-up before the first frame, one line each,
//
//   stage monotonic_ns=<CLOCK_MONOTONIC now> cpu_ns=<CPU time> peak_rss_kib=<peak RSS> <name>
//
// (the window does with -DVANTREL_STARTUP_STAGES=ON); the first report of each name in a run
// counts, and the stages are listed by the median time from the spawn at which they were reached.
//
// Prints the median and coefficient of variation of each figure, with the ratio of the medians to
// the floor's, and with --json writes them and every run's figures to FILE. The programs inherit
// the environment, so QT_QPA_PLATFORM and DISPLAY choose where they open.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A stage of the start-up as one run reports it: when it was reached from the spawn, the CPU time
// and the peak resident memory so far.
struct StageReport {
  double ms;
  double cpu_ms;
  double peak_rss_mib;
};

// The same figures of a stage over every run.
struct Stage {
  std::vector<double> ms;
  std::vector<double> cpu_ms;
  std::vector<double> peak_rss_mib;
};

struct Program {
  std::string name;
  std::string path;
  std::vector<double> first_frame_ms;
  std::vector<double> cpu_ms;
  std::vector<double> exit_ms;
  std::vector<double> peak_rss_mib;
  std::map<std::string, Stage> stages;
};

struct Run {
  double first_frame_ms = 0;
  double cpu_ms = 0;
  double exit_ms = 0;
  double peak_rss_mib = 0;
  std::map<std::string, StageReport> stages;
};

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The program's standard output goes to a pipe, read to its end before the program is reaped.
Run RunOnce(const Program& program) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string path = program.path;
  char* argv[] = {path.data(), nullptr};

  const long long started = MonotonicNs();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error(program.path + ": " + std::strerror(spawned));
  }

  std::string output;
  char buffer[512];
  while (true) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const long long ended = MonotonicNs();

  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(program.name + " failed (status " + std::to_string(status) + ")");
  }
  Run run;
  run.exit_ms = static_cast<double>(ended - started) / 1e6;
  run.peak_rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  bool framed = false;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    char kind[16] = {};
    long long now = 0;
    long long cpu = 0;
    int rest = 0;  // where the words after the clocks begin
    if (std::sscanf(line.c_str(), "%15s monotonic_ns=%lld cpu_ns=%lld %n", kind, &now, &cpu,
                    &rest) != 3) {
      continue;
    }
    const double ms = static_cast<double>(now - started) / 1e6;
    const double cpu_ms = static_cast<double>(cpu) / 1e6;
    if (std::strcmp(kind, "first-frame") == 0) {
      run.first_frame_ms = ms;
      run.cpu_ms = cpu_ms;
      framed = true;
    } else if (std::strcmp(kind, "stage") == 0) {
      long peak_rss_kib = 0;
      int name_at = 0;
      if (std::sscanf(line.c_str() + rest, "peak_rss_kib=%ld %n", &peak_rss_kib, &name_at) == 1) {
        run.stages.try_emplace(
            line.substr(static_cast<std::size_t>(rest) + static_cast<std::size_t>(name_at)),
            StageReport{ms, cpu_ms, static_cast<double>(peak_rss_kib) / 1024});
      }
    }
  }
  if (!framed) throw std::runtime_error(program.name + " reported no first frame: " + output);
  return run;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Standard deviation over mean, as Google Benchmark reports it.
double Variation(const std::vector<double>& values) {
  const auto n = static_cast<double>(values.size());
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
  double squares = 0;
  for (const double v : values)
    squares += (v - mean) * (v - mean);
  return n > 1 && mean > 0 ? std::sqrt(squares / (n - 1)) / mean : 0;
}

std::string Json(const std::vector<double>& values) {
  std::string json = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%s%.3f", i == 0 ? "" : ",", values[i]);
    json += number;
  }
  return json + "]";
}

// Where a program keeps one kind of figure, one for each run.
using Figures = std::vector<double> Program::*;
// The figures of every run, as the table and the JSON name them.
struct FigureKind {
  const char* title;
  const char* key;
  const char* unit;
  Figures values;
};
constexpr FigureKind kFigures[] = {
    {"first frame", "first_frame_ms", "ms", &Program::first_frame_ms},
    {"CPU", "cpu_ms", "ms", &Program::cpu_ms},
    {"exit", "exit_ms", "ms", &Program::exit_ms},
    {"peak RSS", "peak_rss_mib", "MiB", &Program::peak_rss_mib},
};

std::string Figure(const char* name, const std::vector<double>& values, double floor_median) {
  const double median = Median(values);
  char json[160];
  std::snprintf(json, sizeof json, R"("%s":{"median":%.3f,"cv":%.4f,"vs_floor":%.4f,"runs":)", name,
                median, Variation(values), median / floor_median);
  return json + Json(values) + "}";
}

// A program's stages in the order they were reached, by their median time from the spawn.
std::vector<std::pair<std::string, const Stage*>> StagesInOrder(const Program& program) {
  std::vector<std::pair<std::string, const Stage*>> stages;
  stages.reserve(program.stages.size());
  for (const auto& [name, stage] : program.stages)
    stages.emplace_back(name, &stage);
  std::ranges::sort(stages, [](const auto& a, const auto& b) {
    return Median(a.second->ms) < Median(b.second->ms);
  });
  return stages;
}

void PrintStages(const Program& program) {
  std::printf("\n%s, its stages: medians from the spawn, each with its step from the one before\n",
              program.name.c_str());
  std::printf("  %-40s %19s %19s %12s\n", "stage", "time", "CPU", "peak RSS");
  StageReport before{0, 0, 0};
  const auto print = [&](const std::string& name, const StageReport& at) {
    std::printf("  %-40s %8.2f ms %+7.2f %8.2f ms %+7.2f %8.2f MiB\n", name.c_str(), at.ms,
                at.ms - before.ms, at.cpu_ms, at.cpu_ms - before.cpu_ms, at.peak_rss_mib);
    before = at;
  };
  for (const auto& [name, stage] : StagesInOrder(program)) {
    print(name, {Median(stage->ms), Median(stage->cpu_ms), Median(stage->peak_rss_mib)});
  }
  print("first complete frame",
        {Median(program.first_frame_ms), Median(program.cpu_ms), Median(program.peak_rss_mib)});
}

std::string StagesJson(const Program& program) {
  std::string json = R"("stages":[)";
  const char* comma = "";
  for (const auto& [name, stage] : StagesInOrder(program)) {
    char figures[128];
    std::snprintf(figures, sizeof figures,
                  R"(,"ms":%.3f,"cpu_ms":%.3f,"peak_rss_mib":%.3f,"runs":%zu})", Median(stage->ms),
                  Median(stage->cpu_ms), Median(stage->peak_rss_mib), stage->ms.size());
    json.append(comma).append(R"({"name":")").append(name).append("\"").append(figures);
    comma = ",";
  }
  return json + "]";
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: startup_bench [--runs N] [--warmup N] [--json FILE] NAME=PROGRAM...\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 40;
  int warmup = 3;
  std::string json_path;
  std::vector<Program> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--runs" || arg == "--warmup" || arg == "--json") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--json") {
        json_path = value;
      } else {
        (arg == "--runs" ? runs : warmup) = std::atoi(value.c_str());
      }
    } else if (const std::size_t equals = arg.find('=');
               equals != std::string::npos && equals > 0) {
      Program program;
      program.name = arg.substr(0, equals);
      program.path = arg.substr(equals + 1);
      programs.push_back(std::move(program));
    } else {
      Usage();
    }
  }
  if (programs.empty() || runs < 1 || warmup < 0) Usage();

  try {
    for (int round = 0; round < warmup + runs; ++round) {
      for (std::size_t k = 0; k < programs.size(); ++k) {
        Program& program = programs[round % 2 == 0 ? k : programs.size() - 1 - k];
        const Run run = RunOnce(program);
        if (round < warmup) continue;
        program.first_frame_ms.push_back(run.first_frame_ms);
        program.cpu_ms.push_back(run.cpu_ms);
        program.exit_ms.push_back(run.exit_ms);
        program.peak_rss_mib.push_back(run.peak_rss_mib);
        for (const auto& [name, report] : run.stages) {
          Stage& stage = program.stages[name];
          stage.ms.push_back(report.ms);
          stage.cpu_ms.push_back(report.cpu_ms);
          stage.peak_rss_mib.push_back(report.peak_rss_mib);
        }
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "startup_bench: %s\n", e.what());
    return 1;
  }

  const Program& floor = programs.front();
  std::printf(
      "%d runs each after %d warm-up rounds; medians, coefficient of variation, and the\n"
      "median as a multiple of %s's\n\n",
      runs, warmup, floor.name.c_str());
  std::printf("%-12s", "program");
  for (const FigureKind& figure : kFigures)
    std::printf(" %27s", figure.title);
  std::printf("\n");
  for (const Program& p : programs) {
    std::printf("%-12s", p.name.c_str());
    for (const FigureKind& figure : kFigures) {
      const std::vector<double>& values = p.*figure.values;
      std::printf(" %9.2f %-3s %5.1f%% %5.2fx", Median(values), figure.unit,
                  100 * Variation(values), Median(values) / Median(floor.*figure.values));
    }
    std::printf("\n");
  }
  for (const Program& p : programs) {
    if (!p.stages.empty()) PrintStages(p);
  }

  if (!json_path.empty()) {
    std::ofstream json(json_path);
    json << R"({"runs":)" << runs << R"(,"warmup":)" << warmup << R"(,"floor":")" << floor.name
         << R"(","programs":[)";
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const Program& p = programs[k];
      json << (k == 0 ? "" : ",") << R"({"name":")" << p.name << '"';
      for (const FigureKind& figure : kFigures) {
        json << "," << Figure(figure.key, p.*figure.values, Median(floor.*figure.values));
      }
      json << "," << StagesJson(p) << "}";
    }
    json << "]}\n";
    if (!json) {
      std::fprintf(stderr, "startup_bench: cannot write %s\n", json_path.c_str());
      return 1;
    }
  }
  return 0;
}
