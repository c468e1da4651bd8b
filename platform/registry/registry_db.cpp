#include "registry_db.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace wlanreg::detail {

namespace {
constexpr int busyTimeoutMs = 5000;

// The low byte is the primary code: SQLITE_IOERR_READ, 266, becomes SQLITE_IOERR, 10. Without a
// connection only the general text for the code is available.
[[noreturn]] void fail(sqlite3 *db, int rc) { throw DbError{rc & 0xFF, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)}; }
} // namespace

Statement::Statement(Database &db, const std::string &sql)
    : db_(db.handle())
{
    stmt_ = db.prepare(sql, &inUse_);
}

Statement::~Statement()
{
    // No flag means the statement is not in the cache, so this object owns it.
    if (!inUse_) {
        sqlite3_finalize(stmt_);
        return;
    }
    // The reset ends a query that was not stepped to its end; left open, it could hold its
    // transaction's locks. Cleared bindings keep old values from reaching the next user.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    *inUse_ = false;
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        fail(db_, rc);
}

Statement &Statement::bind(int index, int64_t value)
{
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement &Statement::bind(int index, const std::string &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be passed.
    check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bindBlob(int index, const std::vector<uint8_t> &data)
{
    // A zero-length blob must still be a blob, not NULL.
    check(data.empty() ? sqlite3_bind_zeroblob(stmt_, index, 0)
                       : sqlite3_bind_blob(stmt_, index, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT));
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(db_, rc);
}

sqlite3_stmt *Database::prepare(const std::string &sql, bool **inUse)
{
    // Map entries keep their address when others are added, so the flag pointer handed out below
    // stays valid until the cache is cleared.
    Prepared &cached = prepared_[sql];
    const bool share = !cached.inUse;
    sqlite3_stmt *stmt = share ? cached.stmt : nullptr;
    if (!stmt) {
        const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size() + 1),
                                          share ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
        ++statistics_.statementPreparations;
        if (rc != SQLITE_OK)
            fail(db_, rc);
        if (share)
            cached.stmt = stmt;
    }
    // Reached only after a successful prepare: a throw above leaves the entry free, and the next
    // call tries again.
    if (share)
        cached.inUse = true;
    *inUse = share ? &cached.inUse : nullptr;
    return stmt;
}

void Database::finalizeAll()
{
    for (auto &[sql, cached] : prepared_)
        sqlite3_finalize(cached.stmt);
    prepared_.clear();
}

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::text(int column) const
{
    // Fetched before the byte count, since the fetch may convert the value and so change its
    // length.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::vector<uint8_t> Statement::blob(int column) const
{
    const auto *bytes = static_cast<const uint8_t *>(sqlite3_column_blob(stmt_, column));
    const auto size = static_cast<size_t>(sqlite3_column_bytes(stmt_, column));
    return bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

Database::~Database() { close(); }

std::string Database::open(const std::string &path)
{
    close();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // Copied before close(), as the message belongs to the handle. SQLite can supply a handle
        // even when opening fails.
        std::string cause = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        return cause;
    }
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    return {};
}

void Database::close()
{
    // Goes first, because a connection closed with statements left would linger until they are
    // finalized.
    finalizeAll();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::exec(const char *sql)
{
    ++statistics_.statementPreparations; // sqlite3_exec prepares each statement anew
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(db_, rc);
}

void Database::execWaitingForLocks(const char *sql)
{
    constexpr auto pause = std::chrono::milliseconds(5);
    for (auto waited = std::chrono::milliseconds(0);; waited += pause) {
        try {
            exec(sql);
            return;
        } catch (const DbError &error) {
            if (error.code != SQLITE_BUSY || waited >= std::chrono::milliseconds(busyTimeoutMs))
                throw;
        }
        std::this_thread::sleep_for(pause);
    }
}

int64_t Database::singleInteger(const char *sql)
{
    Statement statement(*this, sql);
    return statement.step() ? statement.integer(0) : 0;
}

int Database::changes() const { return sqlite3_changes(db_); }

Transaction::Transaction(Database &db, Kind kind)
    : db_(db)
{
    // If this throws, the destructor does not run, so no ROLLBACK is sent for a transaction that
    // never began.
    Statement(db_, kind == Write ? "BEGIN IMMEDIATE" : "BEGIN").step();
    ++(kind == Write ? db_.statistics().writeTransactions : db_.statistics().readTransactions);
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    try {
        Statement(db_, "ROLLBACK").step();
    } catch (const DbError &) {
        // The failure that got us here already rolled SQLite back.
    }
}

void Transaction::commit()
{
    Statement(db_, "COMMIT").step();
    // Stays true when COMMIT throws, so the destructor then rolls back.
    open_ = false;
}

} // namespace wlanreg::detail
