/*
 * Runs one benchmark in a fresh process of this same program and prints its figures from the
 * parent. inChild serves both sides: the parent spawns itself with a marker variable in the
 * environment, and the child, finding its own name there, pins itself if asked and returns true so
 * that the caller measures. The child's standard output comes back through a pipe and is parsed
 * once it has ended.
 */
#include "bench/e2e/child_run.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "bench/figures.h"

extern char** environ;

namespace bench {
namespace {

constexpr const char* kChildVar = "PURSUIT_BENCH_CHILD";
constexpr const char* kCoresVar = "PURSUIT_BENCH_CORES";

// The first `count` cores the process may run on; the threads made from here
// on (the driver's rasterisers among them) inherit the set.
void pinToCores(int count) {
    cpu_set_t allowed;
    if (count <= 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    // With cores 0, 2, 5 and 7 allowed and a count of 2, cores 0 and 2 are chosen; a count above
    // the number allowed takes them all.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &chosen), ++taken;
    sched_setaffinity(0, sizeof chosen, &chosen);
}

}  // namespace

bool inChild(benchmark::State& state, const std::string& name, const ChildOptions& options) {
    if (const char* child = std::getenv(kChildVar); child && name == child) {
        if (const char* cores = std::getenv(kCoresVar)) pinToCores(std::atoi(cores));
        return true;
    }
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe failed");
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> env = options.environment;
        env.push_back(std::string(kChildVar) + "=" + name);
        if (options.cores > 0) env.push_back(std::string(kCoresVar) + "=" + std::to_string(options.cores));
        for (char** e = environ; *e; ++e) {
            bool overridden = false;
            // The compared length includes the equals sign, so LP_NUM_THREADS=2 replaces the
            // inherited LP_NUM_THREADS but no longer name that begins the same way. Each entry
            // therefore needs an equals sign.
            for (const std::string& mine : options.environment)
                if (std::strncmp(*e, mine.c_str(), mine.find('=') + 1) == 0) overridden = true;
            if (!overridden) env.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // For fps/roads this also matches fps/roads/iterations:1, as the library names a benchmark
        // with a fixed iteration count, but not fps/roads2.
        std::string self = "/proc/self/exe", filter = "--benchmark_filter=^" + name + "(/|$)";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t pid = 0;
        int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent's write end must be closed before the read loop, or read would never report
        // the end of the output.
        close(out[1]);
        std::string text;
        char buf[512];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(out[0]);
        int status = 0;
        // The wait follows the reading, since a child with more output than the pipe holds would
        // block and never exit.
        if (rc == 0) waitpid(pid, &status, 0);
        if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("the child run of " + name + " failed:\n" + text).c_str());
            return false;
        }
        // The child's own lines: `name value unit`, or `name waiting for ...`.
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string figureName, value, unit;
            words >> figureName >> value;
            if (value == "waiting") {
                std::string rest;
                std::getline(words >> std::ws, rest);
                waiting(figureName, rest.starts_with("for ") ? rest.substr(4) : rest);
            } else if (words >> unit) {
                figure(figureName, std::strtod(value.c_str(), nullptr), unit);
            }
        }
    }
    return false;
}

}  // namespace bench
