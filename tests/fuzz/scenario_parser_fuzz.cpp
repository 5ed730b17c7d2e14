// Fuzz target of the scenario parser: any bytes parse to commands or to
// line-numbered errors, never to a crash or undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scenario/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::log::setEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::scenario::Script script = engine::scenario::parse(text, "fuzz.scn");
    (void)script;
    return 0;
}
