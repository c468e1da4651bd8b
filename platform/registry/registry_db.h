// Thin RAII layer over the SQLite connection of the store. Every SQL value is bound,
// never spliced into the statement text. Failures throw DbError, which the Store turns
// into a Win32 code at its public boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wlanreg::detail {

struct DbError {
    int code;            // SQLite primary result code
    std::string message;
};

class Statement {
public:
    Statement(sqlite3 *db, const char *sql);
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
    int64_t singleInteger(const char *sql); // first column of the first row
    int changes() const;
    sqlite3 *handle() const { return db_; }

private:
    sqlite3 *db_ = nullptr;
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
