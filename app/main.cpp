#include "engine/core/log.h"
#include "engine/core/runtime.h"

int main() {
    engine::Runtime runtime;
    engine::log::info("pursuit");
    return 0;
}
