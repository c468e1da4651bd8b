#include "registry_store.h"
#include "registry_db.h"
#include "registry_location.h"
#include "registry_names.h"
#include "registry_schema.h"
#include "registry_tables.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace wlanreg {

using detail::Database;
using detail::Transaction;
using KeyParts = std::vector<std::string>;

namespace {
// Far above anything the system stores; keeps sizes well inside SQLite's int lengths.
constexpr size_t maxValueSize = size_t{1} << 20;

// Other roots are refused here because rootKeyId keeps only the low byte, so a root that shares it
// would pass for a real one.
std::optional<KeyParts> keyParts(Root root, const std::string &key)
{
    if (root != Root::LocalMachine && root != Root::DynData)
        return std::nullopt;
    return detail::splitKeyPath(key);
}

// Covers the type and length rules of the reg_values table, so a bad value gives
// ERROR_INVALID_PARAMETER and not a constraint failure, which run() would report as ERROR_BADDB.
bool acceptable(const Value &value)
{
    return detail::isValidName(value.name) && value.type >= REG_SZ && value.type <= REG_DWORD &&
           (value.type != REG_DWORD || value.data.size() == 4) && value.data.size() <= maxValueSize;
}
} // namespace

// Searches values already read, ignoring ASCII case; the first match wins. The pointer leads into
// the given vector and holds only while that is unchanged; null means no match.
const Value *findValue(const std::vector<Value> &values, const std::string &name)
{
    const std::string folded = detail::foldName(name);
    for (const Value &value : values)
        if (detail::foldName(value.name) == folded)
            return &value;
    return nullptr;
}

void WriteBatch::setValue(Root root, const std::string &key, Value value)
{
    // Only the last entry is compared, and its key text exactly: values for A, A, B, A give the
    // three entries A, B, A, in the order of the calls.
    if (keys_.empty() || keys_.back().root != root || keys_.back().key != key)
        keys_.push_back(KeyValues{root, key, {}});
    keys_.back().values.push_back(std::move(value));
}

// The state behind a Store. The mutex is not recursive, so an operation passed to run() must use
// the detail functions and not call back into the same Store, which would deadlock.
struct Store::Impl {
    Impl(std::string file, bool wide)
        : processWide(wide),
          path(std::move(file))
    {
    }

    std::mutex mutex;
    const bool processWide;
    // Set by the first try to open, whether or not it succeeds: a failed opening is not repeated
    // until close().
    bool attempted = false;
    // Empty in the process-wide store until its first opening fills it in.
    std::string path;
    // Why opening failed, kept until close(). lastFailure is about the latest operation and is
    // cleared when one starts on an open store.
    std::string openError;
    std::string lastFailure;
    Database db;
    bool checkedForWriting = false;

    // Some damage shows only in the whole check; a write into it could spread it, so the
    // first write on a connection checks the file (inside that write's transaction).
    void checkBeforeFirstWrite()
    {
        if (checkedForWriting)
            return;
        detail::checkIntegrity(db);
        // Set only after the check has passed, so a damaged file is checked and refused again at
        // each further write.
        checkedForWriting = true;
    }

    void ensureOpen()
    {
        if (attempted)
            return;
        attempted = true;
        // Read at each opening, so after resetProcess() a changed environment leads to another
        // file.
        if (processWide)
            path = defaultStorePath();
        // Each step runs only if those before it gave no cause: the file has to exist before
        // SQLite opens it, and be open before its tables are checked.
        std::string cause = detail::prepareStoreFile(path);
        if (cause.empty())
            cause = db.open(path);
        if (cause.empty())
            cause = detail::prepareSchema(db);
        if (cause.empty())
            return;
        // The schema check can fail on an open connection. Closing it makes isOpen() false, which
        // is what run() and ok() go by.
        db.close();
        openError = "registry store " + path + ": " + cause;
    }

    void close()
    {
        db.close();
        // Lets the next use open the store again, with a new check before its first write. The
        // statistics are not reset.
        attempted = false;
        checkedForWriting = false;
        openError.clear();
        lastFailure.clear();
    }

    // Runs one operation under the lock on an open store, turning SQLite failures into codes.
    template <class Operation>
    long run(Operation &&operation)
    {
        std::lock_guard lock(mutex);
        ensureOpen();
        if (!db.isOpen()) {
            lastFailure = openError;
            return ERROR_BADDB;
        }
        try {
            // Codes that an operation returns itself, such as ERROR_FILE_NOT_FOUND, leave this
            // text empty; only a DbError fills it.
            lastFailure.clear();
            return operation();
        } catch (const detail::DbError &error) {
            lastFailure = "registry store " + path + ": " + error.message;
            // A read-only store is told apart as ERROR_ACCESS_DENIED. Other SQLite failures, a
            // lock still busy after the time-out included, give ERROR_BADDB.
            return error.code == SQLITE_READONLY ? ERROR_ACCESS_DENIED : ERROR_BADDB;
        }
    }

    // Runs an operation on an existing key inside one transaction.
    template <class Operation>
    long onKey(Root root, const std::string &key, Transaction::Kind kind, Operation &&operation)
    {
        return run([&]() -> long {
            const std::optional<KeyParts> parts = keyParts(root, key);
            if (!parts)
                return ERROR_INVALID_PARAMETER;
            // Begins before the lookup, so the key cannot be deleted by another process between
            // finding its id and using it.
            Transaction transaction(db, kind);
            if (kind == Transaction::Write)
                checkBeforeFirstWrite();
            const std::optional<int64_t> id = detail::findKey(db, root, *parts);
            if (!id)
                return ERROR_FILE_NOT_FOUND;
            const long result = operation(*id, *parts);
            // With any other result the transaction is left uncommitted, and its destructor undoes
            // what the operation wrote.
            if (result == ERROR_SUCCESS && kind == Transaction::Write)
                transaction.commit();
            return result;
        });
    }
};

Store::Store(const std::string &path)
    : impl_(new Impl(path, false))
{
    // A store with its own path opens at once, while the process-wide one waits for its first use.
    std::lock_guard lock(impl_->mutex);
    impl_->ensureOpen();
}

Store::Store(ProcessWide)
    : impl_(new Impl({}, true))
{
}

Store::~Store() { delete impl_; }

Store &Store::process()
{
    // Never destroyed: threads and other libraries may still use it while the process exits.
    static Store *const store = new Store(ProcessWide{});
    return *store;
}

void Store::resetProcess()
{
    Impl &impl = *process().impl_;
    std::lock_guard lock(impl.mutex);
    // Only closes; the Store object stays, and the next call on it opens the file anew.
    impl.close();
}

bool Store::ok() const
{
    std::lock_guard lock(impl_->mutex);
    impl_->ensureOpen();
    return impl_->db.isOpen();
}

const std::string &Store::error() const
{
    std::lock_guard lock(impl_->mutex);
    impl_->ensureOpen();
    return impl_->openError;
}

const std::string &Store::path() const
{
    std::lock_guard lock(impl_->mutex);
    impl_->ensureOpen();
    return impl_->path;
}

Store::Statistics Store::statistics() const
{
    // Unlike ok(), error() and path(), this does not open the store, and neither does
    // lastFailure().
    std::lock_guard lock(impl_->mutex);
    return impl_->db.statistics();
}

std::string Store::lastFailure() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->lastFailure;
}

long Store::createKey(Root root, const std::string &key)
{
    // onKey() does not fit here, as it fails when the key is missing; the transaction and the
    // first-write check are therefore repeated.
    return impl_->run([&]() -> long {
        const std::optional<KeyParts> parts = keyParts(root, key);
        if (!parts)
            return ERROR_INVALID_PARAMETER;
        Transaction transaction(impl_->db, Transaction::Write);
        impl_->checkBeforeFirstWrite();
        detail::createKey(impl_->db, root, *parts);
        transaction.commit();
        return ERROR_SUCCESS;
    });
}

long Store::keyExists(Root root, const std::string &key)
{
    // The lookup in onKey() already gives the answer, so nothing is left to do for a key that was
    // found.
    return impl_->onKey(root, key, Transaction::Read, [](int64_t, const KeyParts &) { return ERROR_SUCCESS; });
}

long Store::deleteKey(Root root, const std::string &key)
{
    return impl_->onKey(root, key, Transaction::Write, [&](int64_t id, const KeyParts &parts) -> long {
        // No parts means the path was "" or a lone "\", which is the root itself.
        if (parts.empty())
            return ERROR_ACCESS_DENIED; // a root stays
        detail::deleteKeyTree(impl_->db, id);
        return ERROR_SUCCESS;
    });
}

long Store::setValue(Root root, const std::string &key, const std::string &name, uint32_t type, const void *data,
                     size_t size)
{
    return impl_->onKey(root, key, Transaction::Write, [&](int64_t id, const KeyParts &) -> long {
        // A null pointer with size 0 is allowed and stores empty data. The size is tested before
        // the bytes are copied. As the key is looked up earlier, a missing key is reported even
        // when the data is bad too.
        if ((!data && size > 0) || size > maxValueSize)
            return ERROR_INVALID_PARAMETER;
        const auto *bytes = static_cast<const uint8_t *>(data);
        const Value value{name, type, std::vector<uint8_t>(bytes, bytes + size)};
        if (!acceptable(value))
            return ERROR_INVALID_PARAMETER;
        detail::writeValue(impl_->db, id, value);
        return ERROR_SUCCESS;
    });
}

long Store::queryValue(Root root, const std::string &key, const std::string &name, Value *out)
{
    return impl_->onKey(root, key, Transaction::Read, [&](int64_t id, const KeyParts &) -> long {
        if (!out || !detail::isValidName(name))
            return ERROR_INVALID_PARAMETER;
        std::optional<Value> found = detail::findValue(impl_->db, id, name);
        // The same code as for a missing key, so callers cannot tell the two apart by it.
        if (!found)
            return ERROR_FILE_NOT_FOUND;
        *out = std::move(*found);
        return ERROR_SUCCESS;
    });
}

long Store::queryValue(Root root, const std::string &key, const std::string &name, uint32_t *type, void *data,
                       uint32_t *size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    Value value;
    // The other overload takes the lock and gives it back, so the rest works on a copy without
    // holding it.
    const long result = queryValue(root, key, name, &value);
    if (result != ERROR_SUCCESS)
        return result;
    if (type)
        *type = value.type;
    if (!size)
        return ERROR_SUCCESS;
    const auto needed = static_cast<uint32_t>(value.data.size());
    // *size is the capacity of the buffer until it is overwritten below. For 6 stored bytes a
    // buffer of 4 gets nothing, *size becomes 6 and the result is ERROR_MORE_DATA. With null data
    // *size also becomes 6, but the call succeeds, so a caller can ask for the size first.
    const bool fits = *size >= needed;
    if (data && fits && needed > 0)
        std::memcpy(data, value.data.data(), needed);
    *size = needed;
    return data && !fits ? ERROR_MORE_DATA : ERROR_SUCCESS;
}

long Store::deleteValue(Root root, const std::string &key, const std::string &name)
{
    return impl_->onKey(root, key, Transaction::Write, [&](int64_t id, const KeyParts &) -> long {
        if (!detail::isValidName(name))
            return ERROR_INVALID_PARAMETER;
        // When nothing was deleted, the error code also keeps onKey() from committing.
        return detail::deleteValue(impl_->db, id, name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

long Store::updateValue(Root root, const std::string &key, const std::string &name,
                        const std::function<std::optional<Value>(const Value *stored)> &change)
{
    return impl_->run([&]() -> long {
        const std::optional<KeyParts> parts = keyParts(root, key);
        if (!parts || !detail::isValidName(name))
            return ERROR_INVALID_PARAMETER;
        Transaction transaction(impl_->db, Transaction::Write);
        impl_->checkBeforeFirstWrite();
        const std::optional<int64_t> found = detail::findKey(impl_->db, root, *parts);
        const std::optional<Value> stored = found ? detail::findValue(impl_->db, *found, name) : std::nullopt;
        std::optional<Value> next = change(stored ? &*stored : nullptr);
        if (!next)
            return ERROR_SUCCESS;
        next->name = stored ? stored->name : name;
        if (!acceptable(*next))
            return ERROR_INVALID_PARAMETER;
        detail::writeValue(impl_->db, found ? *found : detail::createKey(impl_->db, root, *parts), *next);
        transaction.commit();
        return ERROR_SUCCESS;
    });
}

long Store::enumSubkeys(Root root, const std::string &key, std::vector<std::string> *names)
{
    return impl_->onKey(root, key, Transaction::Read, [&](int64_t id, const KeyParts &) -> long {
        if (!names)
            return ERROR_INVALID_PARAMETER;
        // Comes after the lookup, so a missing key leaves the caller's list as it was.
        names->clear();
        for (detail::Subkey &subkey : detail::subkeys(impl_->db, id))
            names->push_back(std::move(subkey.name));
        return ERROR_SUCCESS;
    });
}

long Store::enumValues(Root root, const std::string &key, std::vector<Value> *values)
{
    return impl_->onKey(root, key, Transaction::Read, [&](int64_t id, const KeyParts &) -> long {
        if (!values)
            return ERROR_INVALID_PARAMETER;
        *values = detail::values(impl_->db, id);
        return ERROR_SUCCESS;
    });
}

namespace {
// A key found but not yet read. Its depth is carried along, so it need not be counted from the
// path each time.
struct PendingKey {
    int64_t id;
    std::string path;
    size_t depth;
};

// Parents first, subkeys in name order, walked without recursion. A store written
// before the depth limit may hold deeper keys: such a tree is refused, not read.
long collectTree(Database &db, Root root, int64_t id, const std::string &path, std::vector<KeyValues> *tree)
{
    // Used as a stack: the key added last is read next, which takes the walk down a branch before
    // it moves to the next one.
    std::vector<PendingKey> pending{{id, path, keyDepth(path)}};
    while (!pending.empty()) {
        PendingKey key = std::move(pending.back());
        pending.pop_back();
        // Tested before the key's values and subkeys are read, so the walk goes no deeper than one
        // level past the limit.
        if (key.depth > kMaxKeyDepth)
            return ERROR_INVALID_PARAMETER;
        tree->push_back(KeyValues{root, key.path, detail::values(db, key.id)});
        const std::vector<detail::Subkey> subkeys = detail::subkeys(db, key.id);
        // Pushed in reverse so that the first subkey lies on top: for A and B, B is pushed first,
        // and A with everything below it is read before B.
        for (auto subkey = subkeys.rbegin(); subkey != subkeys.rend(); ++subkey)
            pending.push_back(
                {subkey->id, key.path.empty() ? subkey->name : key.path + "\\" + subkey->name, key.depth + 1});
    }
    return ERROR_SUCCESS;
}
} // namespace

long Store::readTree(Root root, const std::string &key, std::vector<KeyValues> *tree)
{
    return impl_->onKey(root, key, Transaction::Read, [&](int64_t id, const KeyParts &) -> long {
        if (!tree)
            return ERROR_INVALID_PARAMETER;
        tree->clear();
        // The path as stored, whatever case the caller used.
        const std::string path = detail::storedPath(impl_->db, id);
        const long result = collectTree(impl_->db, root, id, path, tree);
        // Drops the keys gathered before a tree proved too deep, so that a refused tree does not
        // look like a short one.
        if (result != ERROR_SUCCESS)
            tree->clear();
        return result;
    });
}

long Store::readKeys(Root root, const std::vector<std::string> &keys,
                     std::vector<std::optional<std::vector<Value>>> *values)
{
    return impl_->run([&]() -> long {
        if (!values)
            return ERROR_INVALID_PARAMETER;
        // All paths are checked before anything is read: one bad path fails the call and leaves
        // *values untouched.
        std::vector<KeyParts> paths;
        for (const std::string &key : keys) {
            std::optional<KeyParts> parts = keyParts(root, key);
            if (!parts)
                return ERROR_INVALID_PARAMETER;
            paths.push_back(std::move(*parts));
        }
        // One transaction for all keys, so their values come from the same state of the store.
        Transaction transaction(impl_->db, Transaction::Read);
        // Entry i belongs to keys[i]. A missing key stays nullopt, while a key without values gets
        // an empty list.
        values->assign(keys.size(), std::nullopt);
        for (size_t i = 0; i < paths.size(); ++i)
            if (const std::optional<int64_t> id = detail::findKey(impl_->db, root, paths[i]))
                (*values)[i] = detail::values(impl_->db, *id);
        return ERROR_SUCCESS;
    });
}

long Store::writeTree(const std::vector<KeyValues> &tree)
{
    return impl_->run([&]() -> long {
        // Keys and values are all checked before the write lock is taken, so bad input never holds
        // up other writers. paths[i] belongs to tree[i].
        std::vector<KeyParts> paths;
        for (const KeyValues &key : tree) {
            std::optional<KeyParts> parts = keyParts(key.root, key.key);
            if (!parts)
                return ERROR_INVALID_PARAMETER;
            for (const Value &value : key.values)
                if (!acceptable(value))
                    return ERROR_INVALID_PARAMETER;
            paths.push_back(std::move(*parts));
        }
        // Covers the whole tree: a failure at the third key also undoes the first two.
        Transaction transaction(impl_->db, Transaction::Write);
        impl_->checkBeforeFirstWrite();
        for (size_t i = 0; i < tree.size(); ++i) {
            // Done for each entry, so one without values still gets its key.
            const int64_t id = detail::createKey(impl_->db, tree[i].root, paths[i]);
            for (const Value &value : tree[i].values)
                detail::writeValue(impl_->db, id, value);
        }
        transaction.commit();
        return ERROR_SUCCESS;
    });
}

} // namespace wlanreg
