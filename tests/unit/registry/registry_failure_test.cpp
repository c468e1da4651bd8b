// A store file that cannot be opened or is damaged: every call fails with ERROR_BADDB,
// error() names the file and the cause, and the file is never changed.
#include "sqlite_text.h"
#include "store_test_support.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace wlanreg;

namespace {
constexpr Root HKLM = Root::LocalMachine;

// The arguments are valid ones, so the state of the store is the only ground for refusal.
// ERROR_BADDB has to come before any answer about keys, even for a key that does not exist.
void expectEveryCallFails(Store &store)
{
    uint8_t byte = 1;
    uint32_t type = 0, size = 1;
    Value value;
    std::vector<std::string> names;
    std::vector<Value> values;
    std::vector<KeyValues> tree;
    const long results[] = {
        store.createKey(HKLM, "K"),
        store.keyExists(HKLM, ""),
        store.deleteKey(HKLM, "K"),
        store.setValue(HKLM, "", "v", REG_BINARY, &byte, 1),
        store.queryValue(HKLM, "", "v", &value),
        store.queryValue(HKLM, "", "v", &type, &byte, &size),
        store.deleteValue(HKLM, "", "v"),
        store.enumSubkeys(HKLM, "", &names),
        store.enumValues(HKLM, "", &values),
        store.readTree(HKLM, "", &tree),
        store.writeTree({{HKLM, "K", {}}}),
    };
    for (long result : results)
        EXPECT_EQ(result, ERROR_BADDB);
    // After these calls the last failure is still the one met at opening.
    EXPECT_EQ(store.lastFailure(), store.error());
}

// One kind of damage: make puts it at the given path, cause is a part of the message that error()
// must contain, and what also supplies the test's name.
struct DamagedCase {
    const char *what;
    std::function<void(const std::string &path)> make;
    const char *cause;
};

// GoogleTest finds this by the argument's type and uses it in its messages; without it the struct
// would be shown as raw bytes.
void PrintTo(const DamagedCase &damage, std::ostream *out) { *out << damage.what; }

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, GivesBadDbNamingTheFileAndLeavesItAlone)
{
    GetParam().make(storePath);
    // The directory case has no contents to read, so both comparisons use an empty string for it.
    const bool isFile = std::filesystem::is_regular_file(storePath);
    const std::string before = isFile ? readWholeFile(storePath) : "";

    Store store(storePath);
    EXPECT_FALSE(store.ok());
    EXPECT_NE(store.error().find(storePath), std::string::npos) << store.error();
    EXPECT_NE(store.error().find(GetParam().cause), std::string::npos) << store.error();
    expectEveryCallFails(store);

    // Compared while the store is still open, after each of its calls has been refused.
    EXPECT_EQ(isFile ? readWholeFile(storePath) : "", before);
    // SQLite keeps its write-ahead log under this name, so finding one would mean that the damaged
    // file had been opened for writing in that mode.
    EXPECT_FALSE(std::filesystem::exists(storePath + "-wal"));
}

// Computed rather than random, so each run sees the same bytes. They begin 13, 151, 38, which is
// not how the header of an SQLite file begins.
std::string garbage()
{
    std::string bytes(4096, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    return bytes;
}

// Goes to SQLite directly, so the file gets none of what a Store would put into it.
void sqlite(const std::string &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A real store whose second half is cut off: pages the schema points to are missing.
void truncatedStore(const std::string &path)
{
    {
        // The inner block closes the store before the file is cut, so no open connection can write
        // to it afterwards.
        Store store(path);
        ASSERT_EQ(store.createKey(HKLM, "K"), ERROR_SUCCESS);
        // Forty values of 3000 bytes are about 120,000 bytes, enough pages for the cut to take
        // many away and still leave the start of the file whole.
        const std::string big(3000, 'x');
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(store.setValue(HKLM, "K", "v" + std::to_string(i), REG_SZ, big.data(), big.size()),
                      ERROR_SUCCESS);
    }
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamagedCase{"garbage", [](const std::string &p) { writeWholeFile(p, garbage()); }, "not a database"},
        DamagedCase{"text", [](const std::string &p) { writeWholeFile(p, "[settings]\nkey=value\n"); },
                    "not a database"},
        DamagedCase{"foreign SQLite file", [](const std::string &p) { sqlite(p, "CREATE TABLE t(x)"); },
                    "not a registry store"},
        DamagedCase{"truncated store", truncatedStore, "malformed"},
        DamagedCase{"directory", [](const std::string &p) { std::filesystem::create_directory(p); }, "is a directory"}),
    [](const auto &info) {
        // GoogleTest allows only letters, digits and underscores here, and the names must differ
        // from each other: "foreign SQLite file" becomes foreign_SQLite_file. The cast matters
        // because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A store whose index of value names no longer matches its table: one byte of the name
// in the index page changed, which the quick check does not look at.
void indexOutOfStep(const std::string &path)
{
    {
        Store store(path);
        ASSERT_EQ(store.createKey(HKLM, "K"), ERROR_SUCCESS);
        ASSERT_EQ(store.setValue(HKLM, "K", "Marker", REG_SZ, "x", 1), ERROR_SUCCESS);
    }
    const long pageSize = std::stol(sqliteText(path, "PRAGMA page_size"));
    const long indexPage =
        std::stol(sqliteText(path, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_reg_values_1'"));
    std::string bytes = readWholeFile(path);
    const size_t at = bytes.find("MARKER", static_cast<size_t>((indexPage - 1) * pageSize));
    ASSERT_LT(at, static_cast<size_t>(indexPage * pageSize)) << "the folded name in the index page";
    bytes[at + 5] = 'S';
    writeWholeFile(path, bytes);
    ASSERT_EQ(sqliteText(path, "PRAGMA quick_check"), "ok");
    ASSERT_NE(sqliteText(path, "PRAGMA integrity_check"), "ok");
}

TEST_F(StoreTest, DamageOnlyTheWholeCheckSeesRefusesWritesAndLeavesTheFileAlone)
{
    indexOutOfStep(storePath);
    const std::string before = readWholeFile(storePath);
    Store store(storePath);
    ASSERT_TRUE(store.ok()) << "the quick check at opening passes it";
    EXPECT_EQ(store.keyExists(HKLM, "K"), ERROR_SUCCESS) << "readers still read it";
    const uint8_t byte = 1;
    // The calls run in this order while the array is filled, so the checks in the loop see the
    // lastFailure() left by the final one.
    const long writes[] = {
        store.createKey(HKLM, "New"),           store.setValue(HKLM, "K", "v", REG_BINARY, &byte, 1),
        store.deleteValue(HKLM, "K", "Marker"), store.deleteKey(HKLM, "K"),
        store.writeTree({{HKLM, "New", {}}}),
    };
    for (long result : writes) {
        EXPECT_EQ(result, ERROR_BADDB);
        EXPECT_NE(store.lastFailure().find(storePath), std::string::npos) << store.lastFailure();
        EXPECT_NE(store.lastFailure().find("damaged registry store"), std::string::npos) << store.lastFailure();
    }
    EXPECT_EQ(readWholeFile(storePath), before);
}

TEST_F(StoreTest, AnUnreadableFileGivesBadDbNamingTheFile)
{
    // An empty file would otherwise be accepted and become a store, so only the permissions can
    // cause the failure.
    writeWholeFile(storePath, "");
    ASSERT_EQ(chmod(storePath.c_str(), 0), 0);
    // The superuser can read the file whatever its mode is, so there would be nothing to test.
    if (access(storePath.c_str(), R_OK) == 0)
        GTEST_SKIP() << "file permissions do not bind this user (root)";
    Store store(storePath);
    EXPECT_FALSE(store.ok());
    EXPECT_NE(store.error().find(storePath), std::string::npos) << store.error();
    EXPECT_NE(store.error().find("Permission denied"), std::string::npos) << store.error();
    expectEveryCallFails(store);
}

mode_t modeOf(const std::string &file)
{
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The store holds CardCfgId beside the enciphered keys: a file others could read is
// made private when its owner opens it, the WAL and shared-memory files with it.
TEST_F(StoreTest, TheOwnerMakesALooseStorePrivateWhenOpeningIt)
{
    Store first(storePath);
    ASSERT_EQ(first.createKey(HKLM, "K"), ERROR_SUCCESS);
    const std::string files[] = {storePath, storePath + "-wal", storePath + "-shm"};
    for (const std::string &file : files)
        ASSERT_EQ(chmod(file.c_str(), 0644), 0) << file;
    Store second(storePath);
    ASSERT_TRUE(second.ok()) << second.error();
    for (const std::string &file : files)
        EXPECT_EQ(modeOf(file), 0600u) << file;
}

// Another user cannot use the store (WAL mode reads through a file only writers make);
// the message says so instead of SQLite's "attempt to write a readonly database".
TEST_F(StoreTest, AnotherUsersStoreIsRefusedNamingTheOwnerAndMode)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a part of the test as another user";
    {
        Store store(storePath);
        ASSERT_EQ(store.createKey(HKLM, "K"), ERROR_SUCCESS);
    }
    ASSERT_EQ(chmod(folder.file("").c_str(), 0755), 0);
    ASSERT_EQ(chmod(storePath.c_str(), 0644), 0);
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error = "cannot become user 65534";
        if (setgid(65534) == 0 && setuid(65534) == 0)
            error = Store(storePath).error();
        (void)!write(channel[1], error.data(), error.size());
        _exit(0);
    }
    close(channel[1]);
    std::string error;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    EXPECT_NE(error.find("registry store " + storePath +
                         ": cannot be written by user 65534 (it belongs to user 0, "
                         "mode 0644)"),
              std::string::npos)
        << error;
    EXPECT_EQ(modeOf(storePath), 0644u) << "not the opener's to change";
}

TEST_F(StoreTest, AFolderThatIsAFileGivesBadDb)
{
    // A plain file stands where the path needs a folder, so the store file can be neither opened
    // nor created.
    writeWholeFile(folder.file("plain"), "");
    Store store(folder.file("plain/registry.db"));
    EXPECT_FALSE(store.ok());
    EXPECT_NE(store.error().find("plain/registry.db"), std::string::npos) << store.error();
    EXPECT_NE(store.error().find("Not a directory"), std::string::npos) << store.error();
    expectEveryCallFails(store);
}

TEST_F(StoreTest, AnEmptyFileBecomesAStore)
{
    // SQLite takes a file of zero bytes for a new database, unlike the text and garbage files
    // above.
    writeWholeFile(storePath, "");
    Store store(storePath);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.createKey(HKLM, "K"), ERROR_SUCCESS);
    EXPECT_TRUE(store.lastFailure().empty());
}
} // namespace
