#pragma once
// The platform log. Lines go to stderr and to an in-memory record that the
// scenario runner searches.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace log {

void write(LogLevel level, std::string_view text);
inline void debug(std::string_view text) { write(LogLevel::Debug, text); }
inline void info(std::string_view text) { write(LogLevel::Info, text); }
inline void warning(std::string_view text) { write(LogLevel::Warning, text); }
inline void error(std::string_view text) { write(LogLevel::Error, text); }

// Lines below this level are dropped (default Info, so debug lines cost nothing).
void setLevel(LogLevel level);
LogLevel level();
inline bool enabled(LogLevel l) { return l >= level(); }

// Mirror to stderr (on by default).
void setEcho(bool echo);

// True when some recorded line contains `text`.
bool contains(std::string_view text);
const std::vector<std::string>& lines();
void clearRecord();

// Extra observers (tests); returns an id for removeSink.
int addSink(std::function<void(LogLevel, std::string_view)> sink);
void removeSink(int id);

}  // namespace log
}  // namespace engine
