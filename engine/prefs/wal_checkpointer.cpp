#include "engine/prefs/wal_checkpointer.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {

WalCheckpointer::WalCheckpointer(std::string path) : path_(std::move(path)) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void WalCheckpointer::request() {
    {
        std::lock_guard lock(mutex_);
        if (requested_) return;
        requested_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void WalCheckpointer::run() {
    sqlite3* db = nullptr;
    // No CREATE: the game's connection made the file; if it has gone, do nothing.
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        log::warning("prefs: background checkpoints are off for " + path_ + ": " + sqlite3_errmsg(db));
        sqlite3_close(db);
        db = nullptr;
    } else {
        // Reading the journal mode opens the log, which a checkpoint needs.
        sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr);
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stop_; });
        if (stop_) break;
        requested_ = false;
        lock.unlock();
        // Busy (another checkpoint is running) is harmless: the next request retries.
        if (db && sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
            completed_.fetch_add(1, std::memory_order_relaxed);
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace engine
