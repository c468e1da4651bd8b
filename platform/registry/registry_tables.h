// Statements on the key and value tables. Callers hold the transaction; names are
// already validated.
#pragma once

#include "registry_db.h"
#include "registry_store.h"

#include <optional>
#include <string>
#include <vector>

namespace wlanreg::detail {

struct Subkey {
    int64_t id;
    std::string name;
};

std::optional<int64_t> findKey(Database &db, Root root, const std::vector<std::string> &parts);
int64_t createKey(Database &db, Root root, const std::vector<std::string> &parts);
std::string storedPath(Database &db, int64_t keyId); // names as written, "\" separated
void deleteKeyTree(Database &db, int64_t keyId);
std::vector<Subkey> subkeys(Database &db, int64_t keyId); // case-insensitive name order

std::optional<Value> findValue(Database &db, int64_t keyId, const std::string &name);
void writeValue(Database &db, int64_t keyId, const Value &value); // a rewrite keeps its place
bool deleteValue(Database &db, int64_t keyId, const std::string &name);
std::vector<Value> values(Database &db, int64_t keyId); // insertion order

} // namespace wlanreg::detail
