#pragma once
// A small SQLite connection for the platform's own files (the analytics
// outbox, the notification schedule): WAL, synchronous NORMAL, prepared
// statements with bound values only. Used by one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::platform {

class SqliteDb {
public:
    class Statement {
    public:
        Statement(Statement&& other) noexcept;
        ~Statement();
        Statement& bind(int index, int64_t value);
        Statement& bind(int index, std::string_view text);
        // True while a row is there to read; false when done (or failed: see ok()).
        bool step();
        bool ok() const { return ok_; }
        int64_t integer(int column) const;
        std::string text(int column) const;
        void reset();

    private:
        friend class SqliteDb;
        Statement(SqliteDb& db, sqlite3_stmt* statement) : db_(&db), st_(statement), ok_(statement != nullptr) {}
        SqliteDb* db_;
        sqlite3_stmt* st_;
        bool ok_;
    };

    // Opens or creates the file (":memory:" for none). A file that is not a
    // database is moved aside to "<path>.damaged" and started afresh.
    static std::unique_ptr<SqliteDb> open(const std::string& path, std::string& error);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    bool exec(const char* sql);
    Statement prepare(const char* sql);
    const std::string& lastError() const { return lastError_; }
    const std::string& path() const { return path_; }

private:
    SqliteDb(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    void fail(const char* what);
    sqlite3* db_;
    std::string path_;
    std::string lastError_;
};

}  // namespace engine::platform
