#pragma once
// Checkpoints a WAL database on a thread of its own, with its own connection,
// so that the game's connection never pays for one inside a frame. A passive
// checkpoint never blocks the writer.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::string path);
    ~WalCheckpointer();  // finishes the checkpoint in progress and joins
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint soon; cheap, and starts the thread on first use.
    void request();
    int completed() const { return completed_.load(std::memory_order_relaxed); }

private:
    void run();

    std::string path_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stop_ = false;
    std::atomic<int> completed_{0};
};

}  // namespace engine
