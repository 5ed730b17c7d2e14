#pragma once
// A benchmark measured in a child process of its own: the child is this
// program again, filtered to the one benchmark, with extra environment (Mesa's
// settings are read when the first display starts, so each measurement gets a
// fresh driver) and, when asked, pinned to a number of cores. The child's
// figures are printed as the parent's.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

struct ChildOptions {
    std::vector<std::string> environment;  // NAME=VALUE
    int cores = 0;                         // pin the child to this many cores (0: as the parent)
};

// True in the child: the caller measures. In the parent the child is run for
// each iteration of `state` and false is returned (the caller returns too).
bool inChild(benchmark::State& state, const std::string& benchmarkName, const ChildOptions& options);

}  // namespace bench
