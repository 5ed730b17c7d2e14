/*
 * Passes log lines through one process-wide state object. A write below the current level is
 * dropped; otherwise the line goes to stderr if echo is on, then into the in-memory record, then
 * to the registered sinks. Writing, searching, clearing and changing sinks take the same mutex.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool echo = true;
    std::vector<std::string> lines;
    std::vector<std::pair<int, std::function<void(LogLevel, std::string_view)>>> sinks;
    int nextSink = 1;
};

LogState& state() {
    static LogState s;
    return s;
}

// Once the record is full, new lines still reach stderr and the sinks, but contains() cannot find
// them until clearRecord() makes room.
constexpr size_t kMaxRecorded = 200000;

const char* prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void write(LogLevel lvl, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (lvl < s.level) return;
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(lvl), static_cast<int>(text.size()), text.data());
    if (s.lines.size() < kMaxRecorded) s.lines.emplace_back(text);
    // Sinks run with the non-recursive mutex held, so a sink must not call write, contains,
    // clearRecord, addSink or removeSink.
    for (auto& [id, sink] : s.sinks) sink(lvl, text);
}

void setLevel(LogLevel l) { state().level = l; }
LogLevel level() { return state().level; }
void setEcho(bool e) { state().echo = e; }

bool contains(std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

const std::vector<std::string>& lines() { return state().lines; }

void clearRecord() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

int addSink(std::function<void(LogLevel, std::string_view)> sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine::log
