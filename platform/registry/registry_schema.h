// The store's tables: one row per key (the two roots are fixed rows), one row per value.
#pragma once

#include "registry_db.h"
#include "registry_store.h"

#include <string>

namespace wlanreg::detail {

// Row id of a root key: 2 for HKEY_LOCAL_MACHINE, 6 for HKEY_DYN_DATA.
constexpr int64_t rootKeyId(Root root) { return static_cast<uint32_t>(root) & 0xFFu; }

// Checks that an opened file holds a registry store, first making an empty file one.
// Reads only until the file is known to be ours, so a foreign or damaged file is never
// changed. Returns "" or the cause.
std::string prepareSchema(Database &db);

// The whole check of the file, indexes against their tables included, which the quick
// check at opening leaves out. Throws DbError (SQLITE_CORRUPT) naming the first fault.
void checkIntegrity(Database &db);

} // namespace wlanreg::detail
