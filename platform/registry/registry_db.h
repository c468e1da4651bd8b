// Thin RAII layer over the SQLite connection of the store. Every SQL value is bound,
// never spliced into the statement text. Statements stay prepared for the life of the
// connection. Failures throw DbError, which the Store turns into a Win32 code at its
// public boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "registry_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wlanreg::detail {

struct DbError {
    int code; // SQLite primary result code
    std::string message;
};

class Database;

// One use of a prepared statement: taken from the connection's cache (prepared on
// first use), reset and handed back when it ends.
class Statement {
public:
    Statement(Database &db, const std::string &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, int64_t value);
    Statement &bind(int index, const std::string &text);
    Statement &bindBlob(int index, const std::vector<uint8_t> &data);

    bool step(); // true while a row is ready
    int64_t integer(int column) const;
    std::string text(int column) const;
    std::vector<uint8_t> blob(int column) const;

private:
    void check(int rc) const;
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    bool *inUse_ = nullptr; // the cache entry's flag; null for a statement of its own
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing file for reading and writing; "" or the cause.
    std::string open(const std::string &path);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    void exec(const char *sql);
    // For the few statements SQLite runs without its busy handler (the switch to WAL
    // takes its exclusive lock at once): retried until the busy time-out.
    void execWaitingForLocks(const char *sql);
    int64_t singleInteger(const char *sql); // first column of the first row
    int changes() const;
    sqlite3 *handle() const { return db_; }
    Store::Statistics &statistics() { return statistics_; }

private:
    friend class Statement;
    struct Prepared {
        sqlite3_stmt *stmt = nullptr;
        bool inUse = false;
    };
    // The cached statement of this text; a fresh one (owned by the caller) while the
    // cached one is still stepping.
    sqlite3_stmt *prepare(const std::string &sql, bool **inUse);
    void finalizeAll();

    sqlite3 *db_ = nullptr;
    std::unordered_map<std::string, Prepared> prepared_;
    Store::Statistics statistics_;
};

// One transaction: BEGIN IMMEDIATE for writes (so the write lock is taken, with the busy
// time-out, before anything is read), BEGIN for a read snapshot. Rolled back unless committed.
class Transaction {
public:
    enum Kind { Read, Write };
    Transaction(Database &db, Kind kind);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &db_;
    bool open_ = true;
};

} // namespace wlanreg::detail
