#pragma once
// The GL driver keeps some allocations for the life of the process, and it is
// unloaded before the leak checker can name it. A leak-checked build does not
// count what the driver allocates while a window or context is made.

#if defined(__SANITIZE_ADDRESS__)
#define PURSUIT_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PURSUIT_LEAK_CHECKED 1
#endif
#endif

#ifdef PURSUIT_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::render::gl {

class DriverAllocations {
public:
#ifdef PURSUIT_LEAK_CHECKED
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace engine::render::gl
