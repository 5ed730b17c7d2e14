#pragma once
// Step-wise routines as C++20 coroutines:
//
//     Routine MainMenu::LoadNewScene() {
//         co_await waitForSeconds(1.0f);      // scaled game time
//         auto* load = SceneManager::loadSceneAsync(2);
//         while (!load->isDone()) co_await nextFrame();
//     }
//
// Started with Component::startRoutine; they stop with their object.

#include <coroutine>
#include <utility>

namespace engine {

class Routine {
public:
    enum class Wait { None, Seconds, Frame };

    struct promise_type {
        Wait wait = Wait::None;
        float seconds = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::Frame; }
    void await_resume() const noexcept {}
};

// Waits until `seconds` of scaled game time have passed (at least one frame).
inline WaitForSeconds waitForSeconds(float seconds) { return {seconds}; }
// Waits one frame, whatever the time scale.
inline NextFrame nextFrame() { return {}; }

}  // namespace engine
