// Times the start-up of programs that end themselves at their first complete frame (see
// first_frame.h), run one after the other in turn, many times:
//
//   startup_bench [--runs N] [--warmup N] [--json FILE] NAME=PROGRAM...
//
// The first NAME is the floor the others are measured against. Every round runs each program once,
// the order reversed every other round, so that a drift of the machine's speed falls on all of
// them alike; the warm-up rounds are left out of the figures. Each run gives three figures:
//
//   first frame  from just before the process is spawned to the first complete frame, as the
//                program reports it on its standard output from the same monotonic clock
//   exit         from the same start until the process has ended, its tear-down included
//   peak RSS     the most resident memory the process ever had (getrusage's ru_maxrss)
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
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Program {
  std::string name;
  std::string path;
  std::vector<double> first_frame_ms;
  std::vector<double> exit_ms;
  std::vector<double> peak_rss_mib;
};

struct Run {
  double first_frame_ms;
  double exit_ms;
  double peak_rss_mib;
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
  const std::size_t at = output.find("first-frame monotonic_ns=");
  if (at == std::string::npos) {
    throw std::runtime_error(program.name + " reported no first frame: " + output);
  }
  const long long frame =
      std::atoll(output.c_str() + at + std::strlen("first-frame monotonic_ns="));
  return {static_cast<double>(frame - started) / 1e6, static_cast<double>(ended - started) / 1e6,
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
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

std::string Figure(const char* name, const std::vector<double>& values, double floor_median) {
  const double median = Median(values);
  char json[160];
  std::snprintf(json, sizeof json, R"("%s":{"median":%.3f,"cv":%.4f,"vs_floor":%.4f,"runs":)", name,
                median, Variation(values), median / floor_median);
  return json + Json(values) + "}";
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
      programs.push_back({arg.substr(0, equals), arg.substr(equals + 1), {}, {}, {}});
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
        program.exit_ms.push_back(run.exit_ms);
        program.peak_rss_mib.push_back(run.peak_rss_mib);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "startup_bench: %s\n", e.what());
    return 1;
  }

  const Program& floor = programs.front();
  const double floor_frame = Median(floor.first_frame_ms);
  const double floor_exit = Median(floor.exit_ms);
  const double floor_rss = Median(floor.peak_rss_mib);
  std::printf(
      "%d runs each after %d warm-up rounds; medians, coefficient of variation, and the\n"
      "median as a multiple of %s's\n\n",
      runs, warmup, floor.name.c_str());
  std::printf("%-12s %26s %26s %26s\n", "program", "first frame", "exit", "peak RSS");
  for (const Program& p : programs) {
    std::printf("%-12s %9.2f ms %5.1f%% %5.2fx %9.2f ms %5.1f%% %5.2fx %8.1f MiB %5.1f%% %5.2fx\n",
                p.name.c_str(), Median(p.first_frame_ms), 100 * Variation(p.first_frame_ms),
                Median(p.first_frame_ms) / floor_frame, Median(p.exit_ms),
                100 * Variation(p.exit_ms), Median(p.exit_ms) / floor_exit, Median(p.peak_rss_mib),
                100 * Variation(p.peak_rss_mib), Median(p.peak_rss_mib) / floor_rss);
  }

  if (!json_path.empty()) {
    std::ofstream json(json_path);
    json << R"({"runs":)" << runs << R"(,"warmup":)" << warmup << R"(,"floor":")" << floor.name
         << R"(","programs":[)";
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const Program& p = programs[k];
      json << (k == 0 ? "" : ",") << R"({"name":")" << p.name << R"(",)"
           << Figure("first_frame_ms", p.first_frame_ms, floor_frame) << ","
           << Figure("exit_ms", p.exit_ms, floor_exit) << ","
           << Figure("peak_rss_mib", p.peak_rss_mib, floor_rss) << "}";
    }
    json << "]}\n";
    if (!json) {
      std::fprintf(stderr, "startup_bench: cannot write %s\n", json_path.c_str());
      return 1;
    }
  }
  return 0;
}
