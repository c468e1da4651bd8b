/*
 * Resolves key paths to row ids in reg_keys and reads or edits the values that reg_values ties to
 * such an id. A path is walked one part at a time from the id of its root, each row naming its
 * parent, and the other functions start from the id found that way. Matching uses the folded name,
 * while the name as written is kept beside it for display. Functions that run several statements,
 * such as createKey and deleteKeyTree, are all-or-nothing only inside the caller's transaction.
 */
#include "registry_tables.h"
#include "registry_names.h"
#include "registry_schema.h"

namespace wlanreg::detail {

namespace {
std::optional<int64_t> findChild(Database &db, int64_t parent, const std::string &name)
{
    Statement find(db, "SELECT id FROM reg_keys WHERE parent = ?1 AND fold = ?2");
    find.bind(1, parent).bind(2, foldName(name));
    if (!find.step())
        return std::nullopt;
    return find.integer(0);
}

// Relies on the column order name, type, data, so a query whose rows come here must select them in
// that order.
Value valueFrom(const Statement &row) { return Value{row.text(0), static_cast<uint32_t>(row.integer(1)), row.blob(2)}; }
} // namespace

std::optional<int64_t> findKey(Database &db, Root root, const std::vector<std::string> &parts)
{
    // With no parts the root's id is returned as it is, without a query.
    std::optional<int64_t> id = rootKeyId(root);
    for (const std::string &part : parts) {
        id = findChild(db, *id, part);
        if (!id)
            break;
    }
    return id;
}

int64_t createKey(Database &db, Root root, const std::vector<std::string> &parts)
{
    int64_t id = rootKeyId(root);
    for (const std::string &part : parts) {
        // A part that exists is entered and keeps its stored spelling: asking for software\New
        // below an existing Software adds only New.
        if (std::optional<int64_t> child = findChild(db, id, part)) {
            id = *child;
            continue;
        }
        Statement insert(db, "INSERT INTO reg_keys(parent, name, fold) VALUES(?1, ?2, ?3) RETURNING id");
        insert.bind(1, id).bind(2, part).bind(3, foldName(part));
        insert.step();
        id = insert.integer(0);
    }
    return id;
}

std::string storedPath(Database &db, int64_t keyId)
{
    // Climbs from the key to its root, counting depth from 0 at the key, so descending depth puts
    // the topmost name first. The root's row has no parent and is filtered out, which makes the
    // path of a root empty.
    Statement walk(db, "WITH RECURSIVE up(parent, name, depth) AS ("
                       "SELECT parent, name, 0 FROM reg_keys WHERE id = ?1 UNION ALL "
                       "SELECT reg_keys.parent, reg_keys.name, up.depth + 1 "
                       "FROM reg_keys JOIN up ON reg_keys.id = up.parent) "
                       "SELECT name FROM up WHERE parent IS NOT NULL ORDER BY depth DESC");
    walk.bind(1, keyId);
    std::string path;
    while (walk.step())
        path += (path.empty() ? "" : "\\") + walk.text(0);
    return path;
}

void deleteKeyTree(Database &db, int64_t keyId)
{
    static constexpr const char *treeSql = "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
                                           "SELECT reg_keys.id FROM reg_keys JOIN tree ON reg_keys.parent = tree.id) ";
    // Values go first because both statements find the subtree through reg_keys; with the keys
    // gone, the values of subkeys could no longer be reached.
    Statement dropValues(db, std::string(treeSql) + "DELETE FROM reg_values WHERE key_id IN tree");
    dropValues.bind(1, keyId).step();
    Statement dropKeys(db, std::string(treeSql) + "DELETE FROM reg_keys WHERE id IN tree");
    dropKeys.bind(1, keyId).step();
}

std::vector<Subkey> subkeys(Database &db, int64_t keyId)
{
    Statement list(db, "SELECT id, name FROM reg_keys WHERE parent = ?1 ORDER BY fold, name");
    list.bind(1, keyId);
    std::vector<Subkey> found;
    while (list.step())
        found.push_back(Subkey{list.integer(0), list.text(1)});
    return found;
}

std::optional<Value> findValue(Database &db, int64_t keyId, const std::string &name)
{
    Statement find(db, "SELECT name, type, data FROM reg_values WHERE key_id = ?1 AND fold = ?2");
    find.bind(1, keyId).bind(2, foldName(name));
    if (!find.step())
        return std::nullopt;
    return valueFrom(find);
}

void writeValue(Database &db, int64_t keyId, const Value &value)
{
    // A conflict updates only type and data. The row keeps its id, on which the order in values()
    // rests, and its first spelling: writing ssid over SSID leaves SSID.
    Statement upsert(db, "INSERT INTO reg_values(key_id, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT(key_id, fold) DO UPDATE SET type = excluded.type, data = excluded.data");
    upsert.bind(1, keyId).bind(2, value.name).bind(3, foldName(value.name)).bind(4, int64_t{value.type});
    upsert.bindBlob(5, value.data).step();
}

bool deleteValue(Database &db, int64_t keyId, const std::string &name)
{
    Statement drop(db, "DELETE FROM reg_values WHERE key_id = ?1 AND fold = ?2");
    drop.bind(1, keyId).bind(2, foldName(name)).step();
    return db.changes() > 0;
}

std::vector<Value> values(Database &db, int64_t keyId)
{
    Statement list(db, "SELECT name, type, data FROM reg_values WHERE key_id = ?1 ORDER BY id");
    list.bind(1, keyId);
    std::vector<Value> found;
    while (list.step())
        found.push_back(valueFrom(list));
    return found;
}

} // namespace wlanreg::detail
