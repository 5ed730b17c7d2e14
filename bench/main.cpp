// The benchmark program: runs every registered benchmark, then prints each
// figure as one `name value unit` line on stdout (Google Benchmark's own table
// goes to stderr).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>

#include "bench/figures.h"
#include "engine/core/log.h"

namespace bench {
namespace {

struct Figure {
    double value;
    std::string unit;
    std::string waitingFor;  // set instead of a value
};

// The map is built on first use and shared by the reporter, figure() and main. Being ordered, it
// also fixes the output order: by name, not by run.
std::map<std::string, Figure>& figures() {
    static std::map<std::string, Figure> f;
    return f;
}

// Benchmarks that stopped with an error, and why: their figures are missing.
std::map<std::string, std::string>& failures() {
    static std::map<std::string, std::string> f;
    return f;
}

// Collects per-iteration times of benchmarks named like figures.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    FigureReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            std::string name = r.benchmark_name();
            if (r.error_occurred) {
                failures()[name] = r.error_message;
                continue;
            }
            if (auto slash = name.find('/'); slash != std::string::npos) name = name.substr(0, slash);
            double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            auto ends = [&](const char* s) {
                std::string suffix(s);
                return name.size() > suffix.size() &&
                       name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
            };
            if (ends("_ns"))
                figure(name, seconds * 1e9, "ns");
            else if (ends("_us"))
                figure(name, seconds * 1e6, "us");
            else if (ends("_ms"))
                figure(name, seconds * 1e3, "ms");
        }
    }
};

}  // namespace

void figure(const std::string& name, double value, const std::string& unit) { figures()[name] = {value, unit, {}}; }
void waiting(const std::string& name, const std::string& what) { figures()[name] = {0, {}, what}; }

}  // namespace bench

int main(int argc, char** argv) {
    engine::log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, f] : bench::figures()) {
        if (f.waitingFor.empty())
            std::printf("%s %.4g %s\n", name.c_str(), f.value, f.unit.c_str());
        else
            std::printf("%s waiting for %s\n", name.c_str(), f.waitingFor.c_str());
    }
    // A failed benchmark is named on stdout too, so that its missing figures are not missed.
    for (const auto& [name, why] : bench::failures()) std::printf("%s failed: %s\n", name.c_str(), why.c_str());
    return bench::failures().empty() ? 0 : 1;
}
