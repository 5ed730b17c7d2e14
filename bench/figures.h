#pragma once
// Figures that bench/run prints as `name value unit` lines.
//
// A benchmark whose name ends in _ns, _us or _ms is printed by itself: its real
// time per iteration in that unit. Any other figure (a percentile, a ratio, a
// rate) is reported with bench::figure from inside the benchmark.

#include <string>

namespace bench {

void figure(const std::string& name, double value, const std::string& unit);
// A figure that cannot be measured yet, printed as `name waiting for WHAT`
// (for example "waiting for scene 3: it is still a placeholder").
void waiting(const std::string& name, const std::string& what);

}  // namespace bench
