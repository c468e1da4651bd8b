#include "registry_schema.h"

#include <sqlite3.h>

namespace wlanreg::detail {

namespace {
constexpr int64_t applicationId = 0x574C5247; // "WLRG"
constexpr int64_t schemaVersion = 1;

// Names are matched by their folded form; the value id keeps insertion order.
constexpr const char *createSql = R"sql(
CREATE TABLE reg_keys(
    id     INTEGER PRIMARY KEY,
    parent INTEGER REFERENCES reg_keys(id),
    name   TEXT NOT NULL,
    fold   TEXT NOT NULL,
    UNIQUE(parent, fold));
CREATE TABLE reg_values(
    id     INTEGER PRIMARY KEY,
    key_id INTEGER NOT NULL REFERENCES reg_keys(id),
    name   TEXT NOT NULL,
    fold   TEXT NOT NULL,
    type   INTEGER NOT NULL CHECK(type BETWEEN 1 AND 4),
    data   BLOB NOT NULL CHECK(type <> 4 OR length(data) = 4),
    UNIQUE(key_id, fold));
INSERT INTO reg_keys(id, parent, name, fold) VALUES
    (2, NULL, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE'),
    (6, NULL, 'HKEY_DYN_DATA', 'HKEY_DYN_DATA');
)sql";

bool isEmptyFile(Database &db)
{
    return db.singleInteger("PRAGMA application_id") == 0 &&
           db.singleInteger("SELECT count(*) FROM sqlite_master") == 0;
}

void createIfEmpty(Database &db)
{
    db.execWaitingForLocks("PRAGMA journal_mode=WAL");
    Transaction transaction(db, Transaction::Write);
    if (!isEmptyFile(db))
        return; // another process made it meanwhile
    db.exec(createSql);
    // PRAGMA takes no bound parameters; these are our own constants.
    db.exec(("PRAGMA application_id = " + std::to_string(applicationId)).c_str());
    db.exec(("PRAGMA user_version = " + std::to_string(schemaVersion)).c_str());
    transaction.commit();
}

std::string checkOurs(Database &db)
{
    if (db.singleInteger("PRAGMA application_id") != applicationId)
        return "not a registry store (the file holds other data)";
    const int64_t version = db.singleInteger("PRAGMA user_version");
    if (version != schemaVersion)
        return "unsupported registry store version " + std::to_string(version);
    Statement check(db, "PRAGMA quick_check(1)");
    const std::string verdict = check.step() ? check.text(0) : std::string("no answer to the integrity check");
    if (verdict != "ok")
        return "damaged registry store: " + verdict;
    return {};
}
} // namespace

void checkIntegrity(Database &db)
{
    Statement check(db, "PRAGMA integrity_check(1)");
    const std::string verdict = check.step() ? check.text(0) : std::string("no answer to the integrity check");
    if (verdict != "ok")
        throw DbError{SQLITE_CORRUPT, "damaged registry store: " + verdict};
}

std::string prepareSchema(Database &db)
{
    try {
        if (isEmptyFile(db))
            createIfEmpty(db);
        std::string cause = checkOurs(db);
        // In WAL mode NORMAL keeps every commit across a killed process; only a power
        // loss may drop the last few, at a twentieth of FULL's cost per write.
        if (cause.empty())
            db.exec("PRAGMA synchronous=NORMAL");
        return cause;
    } catch (const DbError &error) {
        return error.message;
    }
}

} // namespace wlanreg::detail
