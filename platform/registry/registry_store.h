// The registry store: a registry-shaped key/value store kept in one SQLite file,
// shared by the adapter library, the simulated driver, the monitor and wlanreg.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wlanreg {

// Roots the system uses.
enum class Root : uint32_t { LocalMachine = 0x80000002u, DynData = 0x80000006u };

// Value types, coded as Win32 codes.
enum ValueType : uint32_t { REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4 };

// Win32 error codes the callers test.
enum : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_MORE_DATA = 234,
    ERROR_NO_MORE_ITEMS = 259,
    ERROR_BADDB = 1009, // the store file cannot be opened or is damaged
};

struct Value {
    std::string name; // as written (case kept)
    uint32_t type = REG_NONE;
    std::vector<uint8_t> data; // byte-exact
    friend bool operator==(const Value &, const Value &) = default;
};

// One key with its values, as a subtree is read or written in one piece.
struct KeyValues {
    Root root = Root::LocalMachine;
    std::string key;           // path below the root, names as written
    std::vector<Value> values; // in insertion order
    friend bool operator==(const KeyValues &, const KeyValues &) = default;
};

// The value of that name in a key's values, matched without case; null when absent.
const Value *findValue(const std::vector<Value> &values, const std::string &name);

// Values to store together: Store::write creates their keys and sets them in one
// transaction, all of them or none. Values of one key keep the order they were added in.
class WriteBatch {
public:
    void setValue(Root root, const std::string &key, Value value);
    const std::vector<KeyValues> &keys() const { return keys_; }

private:
    std::vector<KeyValues> keys_;
};

// Keys lie at most this many levels below their root; a deeper path is refused
// (ERROR_INVALID_PARAMETER).
constexpr size_t kMaxKeyDepth = 512;
// Levels of a key path below its root ("" and "\" are the root itself, 0).
size_t keyDepth(const std::string &key);

// Path of the store file: $WLAN_REGISTRY, else $XDG_STATE_HOME/wlan/registry.db
// (XDG_STATE_HOME defaults to ~/.local/state).
std::string defaultStorePath();

class Store {
public:
    // Opens (creating when absent) the store file. Never throws: on failure every
    // call returns ERROR_BADDB and error() names the file and the cause.
    explicit Store(const std::string &path);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // The process-wide store at defaultStorePath(), opened on first use. resetProcess()
    // closes it so that the next call opens the file the environment names now.
    static Store &process();
    static void resetProcess();

    bool ok() const;
    const std::string &error() const;
    const std::string &path() const;

    // Keys: paths below the root, parts separated by "\", matched without case.
    // "" is the root itself; a leading or trailing "\" is ignored. Names hold no control
    // characters and paths are at most kMaxKeyDepth levels (ERROR_INVALID_PARAMETER).
    // createKey makes every missing part.
    long createKey(Root root, const std::string &key);
    long keyExists(Root root, const std::string &key); // ERROR_SUCCESS or ERROR_FILE_NOT_FOUND
    long deleteKey(Root root, const std::string &key); // with all its subkeys and values

    // Values: name "" is the key's default value. setValue needs an existing key and a
    // type of 1..4 (REG_DWORD with exactly 4 bytes).
    long setValue(Root root, const std::string &key, const std::string &name, uint32_t type, const void *data,
                  size_t size);
    long queryValue(Root root, const std::string &key, const std::string &name, Value *out);
    // Win32 shape: copies at most *size bytes; ERROR_MORE_DATA (with *size set to the
    // needed size) when the buffer is too small; type and data may be null.
    long queryValue(Root root, const std::string &key, const std::string &name, uint32_t *type, void *data,
                    uint32_t *size);
    long deleteValue(Root root, const std::string &key, const std::string &name);
    // One read-modify-write of a value in one write transaction, so that no other writer
    // comes in between. change gets the stored value (null when absent) and returns the
    // value to store under that name, or nothing to leave the store as it is; it must not
    // call the store. The key is created when missing.
    long updateValue(Root root, const std::string &key, const std::string &name,
                     const std::function<std::optional<Value>(const Value *stored)> &change);

    // Subkey names (as written) in case-insensitive name order; values in insertion order.
    long enumSubkeys(Root root, const std::string &key, std::vector<std::string> *names);
    long enumValues(Root root, const std::string &key, std::vector<Value> *values);

    // The key and every key below it with their values, parents first and subkeys in
    // name order, read as one consistent snapshot. ERROR_INVALID_PARAMETER for a tree that
    // reaches deeper than kMaxKeyDepth (only a store written before the limit holds one).
    long readTree(Root root, const std::string &key, std::vector<KeyValues> *tree);
    // Creates every key and sets every value in one transaction: all of it or nothing.
    long writeTree(const std::vector<KeyValues> &tree);
    long write(const WriteBatch &batch) { return writeTree(batch.keys()); }
    // The values of each key (nothing for a key that does not exist), read as one
    // consistent snapshot.
    long readKeys(Root root, const std::vector<std::string> &keys,
                  std::vector<std::optional<std::vector<Value>>> *values);

    // What the store did on its connection, for benchmarks: transactions begun by kind
    // and SQL statements prepared.
    struct Statistics {
        uint64_t readTransactions = 0;
        uint64_t writeTransactions = 0;
        uint64_t statementPreparations = 0;
    };
    Statistics statistics() const;

    // For messages: what the last call that failed in the store itself (ERROR_BADDB,
    // ERROR_ACCESS_DENIED) ran into, naming the file; "" after any other result.
    std::string lastFailure() const;

private:
    struct ProcessWide {};
    explicit Store(ProcessWide); // opens defaultStorePath() on first use
    struct Impl;
    Impl *impl_;
};

} // namespace wlanreg
