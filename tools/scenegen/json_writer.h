#pragma once
// Canonical JSON for generated files: keys sorted, two-space indentation,
// numbers with at most four decimals (no "-0", no exponent), short lists of
// plain values and one-key objects on one line. The same content always gives
// the same bytes, so the committed files diff cleanly.

#include <string>

#include <nlohmann/json.hpp>

namespace scenegen {

using Json = nlohmann::json;

std::string writeCanonical(const Json& value);

}  // namespace scenegen
