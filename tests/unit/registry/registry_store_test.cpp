/*
 * Checks what a Store promises its callers: how names and key paths are matched, ordered and
 * limited, which error code a bad call gets, and that a refused write leaves nothing behind. Most
 * tests open a Store on the fixture's path, create a key, write below it and read the result back
 * through another call. The key has to come first because setValue does not create it. The last
 * two tests work on process-wide state, the environment and the shared Store, so the order of
 * their steps matters.
 */
#include "store_test_support.h"

#include <sys/stat.h>

using namespace wlanreg;

namespace {
constexpr Root HKLM = Root::LocalMachine;

TEST_F(StoreTest, EveryTypeRoundTripsByteExactAndPersists)
{
    // Pairs that differ only in a zero byte, such as "hello" with and without one, or text of one
    // zero byte and text of none, show that the store keeps the bytes as given and neither adds
    // nor strips a terminator.
    const std::vector<Value> cases = {
        {"Text", REG_SZ, bytes("hello")},
        {"TextWithZero", REG_SZ, bytes(std::string("hello\0", 6))},
        {"EmptyText", REG_SZ, {0}},
        {"NoBytes", REG_SZ, {}},
        {"Expand", REG_EXPAND_SZ, bytes("%windir%\\system")},
        {"Binary", REG_BINARY, {0x00, 0xFF, 0x10, 0x00}},
        {"EmptyBinary", REG_BINARY, {}},
        {"Dword", REG_DWORD, dwordBytes(0xFFFFFFFFu)},
        {"", REG_SZ, bytes("default")},
    };
    {
        // The inner block closes this store, so what the second one returns must have come from
        // the file.
        Store store(storePath);
        ASSERT_TRUE(store.ok()) << store.error();
        ASSERT_EQ(store.createKey(HKLM, "Software\\Types"), ERROR_SUCCESS);
        for (const Value &value : cases) {
            ASSERT_EQ(setValue(store, "Software\\Types", value), ERROR_SUCCESS) << value.name;
            Value read;
            ASSERT_EQ(store.queryValue(HKLM, "Software\\Types", value.name, &read), ERROR_SUCCESS);
            EXPECT_EQ(read, value);
        }
    }
    Store reopened(storePath);
    std::vector<Value> stored;
    ASSERT_EQ(reopened.enumValues(HKLM, "Software\\Types", &stored), ERROR_SUCCESS);
    // Values are listed in the order of insertion, so the list can be compared as it is; the
    // default value, whose name is empty, comes last because it was written last.
    EXPECT_EQ(stored, cases);
}

TEST_F(StoreTest, NamesMatchWithoutCaseAndKeepTheirFirstCase)
{
    Store store(storePath);
    ASSERT_EQ(store.createKey(HKLM, "Software\\MyKey"), ERROR_SUCCESS);
    // Goes down into the existing MyKey instead of making a second key beside it, and must not
    // change its stored spelling.
    ASSERT_EQ(store.createKey(HKLM, "SOFTWARE\\MYKEY\\Sub"), ERROR_SUCCESS);
    EXPECT_EQ(store.keyExists(HKLM, "software\\mykey\\SUB"), ERROR_SUCCESS);

    ASSERT_EQ(setValue(store, "software\\mykey", {"ValName", REG_SZ, bytes("one")}), ERROR_SUCCESS);
    ASSERT_EQ(setValue(store, "SOFTWARE\\MyKey", {"VALNAME", REG_SZ, bytes("two")}), ERROR_SUCCESS);
    Value read;
    ASSERT_EQ(store.queryValue(HKLM, "Software\\MyKey", "valname", &read), ERROR_SUCCESS);
    // The second write replaces the data only. The name keeps the case it was first stored with,
    // not that of the later write or of the query.
    EXPECT_EQ(read, (Value{"ValName", REG_SZ, bytes("two")}));
    EXPECT_EQ(valueNames(store, "Software\\MyKey"), std::vector<std::string>{"ValName"});

    std::vector<std::string> subkeys;
    ASSERT_EQ(store.enumSubkeys(HKLM, "", &subkeys), ERROR_SUCCESS);
    // Lists direct children by their own names, so MyKey and its full path do not appear at this
    // level.
    EXPECT_EQ(subkeys, std::vector<std::string>{"Software"});
    ASSERT_EQ(store.enumSubkeys(HKLM, "software", &subkeys), ERROR_SUCCESS);
    EXPECT_EQ(subkeys, std::vector<std::string>{"MyKey"});
}

TEST_F(StoreTest, TheTwoRootsAreSeparate)
{
    Store store(storePath);
    ASSERT_EQ(store.createKey(Root::DynData, "Config Manager\\Enum"), ERROR_SUCCESS);
    EXPECT_EQ(store.keyExists(Root::DynData, "config manager\\enum"), ERROR_SUCCESS);
    EXPECT_EQ(store.keyExists(HKLM, "Config Manager"), ERROR_FILE_NOT_FOUND);
    // A root that is neither of the two is refused as a bad argument and not reported as a missing
    // key.
    EXPECT_EQ(store.createKey(static_cast<Root>(0x80000001u), "X"), ERROR_INVALID_PARAMETER);
}

TEST_F(StoreTest, LeadingAndTrailingSeparatorsAreIgnored)
{
    Store store(storePath);
    ASSERT_EQ(store.createKey(HKLM, "\\Software\\X\\"), ERROR_SUCCESS);
    EXPECT_EQ(store.keyExists(HKLM, "Software\\X"), ERROR_SUCCESS);
    // A path of separators only names the root itself, the same key as the empty path.
    ASSERT_EQ(setValue(store, "\\", {"AtRoot", REG_DWORD, dwordBytes(7)}), ERROR_SUCCESS);
    EXPECT_EQ(valueNames(store, ""), std::vector<std::string>{"AtRoot"});
}

TEST_F(StoreTest, SubkeysEnumerateInCaseInsensitiveNameOrder)
{
    Store store(storePath);
    // Created out of order, so a listing in order of creation would fail. The underscore (0x5F)
    // lies between the upper-case and the lower-case letters: folding to lower case would put "_x"
    // first, folding to upper case puts it last.
    for (const char *name : {"b", "_x", "C", "A", "B2", "a1"})
        ASSERT_EQ(store.createKey(HKLM, std::string("Order\\") + name), ERROR_SUCCESS);
    std::vector<std::string> subkeys;
    ASSERT_EQ(store.enumSubkeys(HKLM, "Order", &subkeys), ERROR_SUCCESS);
    // Compared upper-cased, as the system registry does: "_" sorts after the letters.
    EXPECT_EQ(subkeys, (std::vector<std::string>{"A", "a1", "b", "B2", "C", "_x"}));
}

TEST_F(StoreTest, ValuesKeepInsertionOrderAndARewriteKeepsItsPlace)
{
    Store store(storePath);
    ASSERT_EQ(store.createKey(HKLM, "K"), ERROR_SUCCESS);
    for (const char *name : {"zulu", "alpha", "mike"})
        ASSERT_EQ(setValue(store, "K", {name, REG_SZ, bytes(name)}), ERROR_SUCCESS);
    // Changes type and data together, and zulu still keeps the first place.
    ASSERT_EQ(setValue(store, "K", {"ZULU", REG_DWORD, dwordBytes(1)}), ERROR_SUCCESS);
    ASSERT_EQ(store.deleteValue(HKLM, "K", "Alpha"), ERROR_SUCCESS);
    // A deleted value gives up its place. The order goes from zulu, alpha, mike to zulu, mike and
    // then to zulu, mike, alpha.
    ASSERT_EQ(setValue(store, "K", {"alpha", REG_SZ, bytes("again")}), ERROR_SUCCESS);
    EXPECT_EQ(valueNames(store, "K"), (std::vector<std::string>{"zulu", "mike", "alpha"}));
    EXPECT_EQ(store.deleteValue(HKLM, "K", "nothing"), ERROR_FILE_NOT_FOUND);
}

TEST_F(StoreTest, QueryIntoABufferFollowsTheWin32Rules)
{
    Store store(storePath);
    ASSERT_EQ(store.createKey(HKLM, "K"), ERROR_SUCCESS);
    ASSERT_EQ(setValue(store, "K", {"v", REG_SZ, bytes("12345")}), ERROR_SUCCESS);
    ASSERT_EQ(setValue(store, "K", {"empty", REG_SZ, {0}}), ERROR_SUCCESS);

    // bufferSize goes in through the size argument and sizeAfter is what the call leaves there;
    // withBuffer false passes a null buffer to ask for the size alone.
    struct Case {
        const char *what;
        const char *name;
        uint32_t bufferSize;
        bool withBuffer;
        long result;
        uint32_t sizeAfter;
        std::string contents; // of the 8-byte buffer, prefilled with '#'
    };
    // The value has 5 bytes. A buffer of 4 is not filled in part: it stays untouched while the
    // size becomes 5, so the caller can retry with enough room. With 8 bytes only the first 5
    // change, as no zero is added. An absent value leaves the size at 8.
    const Case cases[] = {
        {"size only", "v", 0, false, ERROR_SUCCESS, 5, "########"},
        {"too small", "v", 4, true, ERROR_MORE_DATA, 5, "########"},
        {"exact", "v", 5, true, ERROR_SUCCESS, 5, "12345###"},
        {"larger", "v", 8, true, ERROR_SUCCESS, 5, "12345###"},
        {"empty text is one zero byte", "empty", 8, true, ERROR_SUCCESS, 1, std::string("\0#######", 8)},
        {"absent", "none", 8, true, ERROR_FILE_NOT_FOUND, 8, "########"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        char buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        uint32_t type = REG_NONE;
        uint32_t size = c.bufferSize;
        EXPECT_EQ(store.queryValue(HKLM, "K", c.name, &type, c.withBuffer ? buffer : nullptr, &size), c.result);
        EXPECT_EQ(size, c.sizeAfter);
        EXPECT_EQ(std::string(buffer, sizeof buffer), c.contents);
        // The type is reported even when the buffer is too small; only an absent value leaves it
        // as it was.
        EXPECT_EQ(type, c.result == ERROR_FILE_NOT_FOUND ? uint32_t{REG_NONE} : uint32_t{REG_SZ});
    }
    char buffer[8];
    // A buffer without a size is refused, since the call could not know how much fits. Without
    // either of them, the call below is a plain question for the type.
    EXPECT_EQ(store.queryValue(HKLM, "K", "v", nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    uint32_t type = 0;
    EXPECT_EQ(store.queryValue(HKLM, "K", "v", &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, uint32_t{REG_SZ});
}

TEST_F(StoreTest, DeleteKeyTakesTheWholeSubtreeAndNothingElse)
{
    Store store(storePath);
    // Top\AB begins with the same characters as Top\A but is its sibling, so a delete that
    // compared bare text prefixes would take it too. Top\Other\A has the same last part under
    // another parent.
    for (const char *key : {"Top\\A\\B\\C", "Top\\A\\D", "Top\\AB", "Top\\Other\\A"})
        ASSERT_EQ(store.createKey(HKLM, key), ERROR_SUCCESS);
    ASSERT_EQ(setValue(store, "Top\\A\\B\\C", {"deep", REG_DWORD, dwordBytes(1)}), ERROR_SUCCESS);
    ASSERT_EQ(setValue(store, "Top\\AB", {"kept", REG_DWORD, dwordBytes(2)}), ERROR_SUCCESS);

    ASSERT_EQ(store.deleteKey(HKLM, "top\\a"), ERROR_SUCCESS);
    for (const char *gone : {"Top\\A", "Top\\A\\B", "Top\\A\\B\\C", "Top\\A\\D"})
        EXPECT_EQ(store.keyExists(HKLM, gone), ERROR_FILE_NOT_FOUND) << gone;
    EXPECT_EQ(valueNames(store, "Top\\AB"), std::vector<std::string>{"kept"});
    EXPECT_EQ(store.keyExists(HKLM, "Top\\Other\\A"), ERROR_SUCCESS);

    // Re-created, the key starts empty: no value of the deleted one comes back.
    ASSERT_EQ(store.createKey(HKLM, "Top\\A\\B\\C"), ERROR_SUCCESS);
    EXPECT_TRUE(valueNames(store, "Top\\A\\B\\C").empty());

    EXPECT_EQ(store.deleteKey(HKLM, "Top\\Missing"), ERROR_FILE_NOT_FOUND);
    // The root itself cannot be deleted, and the refusal leaves its keys in place.
    EXPECT_EQ(store.deleteKey(HKLM, ""), ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.keyExists(HKLM, "Top"), ERROR_SUCCESS);
}

TEST_F(StoreTest, BadArgumentsAreRefusedAndChangeNothing)
{
    Store store(storePath);
    ASSERT_EQ(store.createKey(HKLM, "K"), ERROR_SUCCESS);
    const uint8_t three[3] = {1, 2, 3};
    struct Case {
        const char *what;
        long result;
    };
    // The calls run while this table is filled, so the check that K is still empty covers them
    // together. Doubled separators inside a path are an empty part and are refused, although
    // separators at either end are ignored.
    const Case cases[] = {
        {"type 0", store.setValue(HKLM, "K", "v", REG_NONE, three, 3)},
        {"type 7", store.setValue(HKLM, "K", "v", 7, three, 3)},
        {"DWORD of 3 bytes", store.setValue(HKLM, "K", "v", REG_DWORD, three, 3)},
        {"null data with a size", store.setValue(HKLM, "K", "v", REG_BINARY, nullptr, 3)},
        {"control character in a value name", store.setValue(HKLM, "K", "a\tb", REG_BINARY, three, 3)},
        {"empty part in a key path", store.createKey(HKLM, "K\\\\X")},
        {"control character in a key name", store.createKey(HKLM, "K\\a\nb")},
        {"null output", store.enumSubkeys(HKLM, "K", nullptr)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, ERROR_INVALID_PARAMETER) << c.what;
    EXPECT_TRUE(valueNames(store, "K").empty());
    std::vector<std::string> subkeys;
    ASSERT_EQ(store.enumSubkeys(HKLM, "K", &subkeys), ERROR_SUCCESS);
    EXPECT_TRUE(subkeys.empty());
    // The arguments are valid here, so the answer is about the key: it is missing, and setValue
    // does not create it.
    EXPECT_EQ(store.setValue(HKLM, "Missing", "v", REG_BINARY, three, 3), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(store.keyExists(HKLM, "Missing"), ERROR_FILE_NOT_FOUND);
}

// "D\D\...": a key path of that many levels.
std::string chain(size_t levels)
{
    std::string path = "D";
    for (size_t i = 1; i < levels; ++i)
        path += "\\D";
    return path;
}

TEST_F(StoreTest, KeysGoDownToTheDepthLimitAndNoFurther)
{
    Store store(storePath);
    const std::string deepest = chain(kMaxKeyDepth), tooDeep = chain(kMaxKeyDepth + 1);
    // The depth is the number of parts. Separators at the ends add nothing, and the empty path has
    // depth 0.
    EXPECT_EQ(keyDepth(deepest), kMaxKeyDepth);
    EXPECT_EQ(keyDepth("\\" + deepest + "\\"), kMaxKeyDepth);
    EXPECT_EQ(keyDepth(""), 0u);
    // One call makes the missing parents as well, which is why the tree read below has one entry
    // for each level.
    ASSERT_EQ(store.createKey(HKLM, deepest), ERROR_SUCCESS);
    const uint8_t byte = 1;
    ASSERT_EQ(store.setValue(HKLM, deepest, "v", REG_BINARY, &byte, 1), ERROR_SUCCESS);
    std::vector<KeyValues> tree;
    ASSERT_EQ(store.readTree(HKLM, "D", &tree), ERROR_SUCCESS);
    EXPECT_EQ(tree.size(), kMaxKeyDepth);
    // Parents come before their children, so the deepest key is the last entry.
    EXPECT_EQ(tree.back().key, deepest);

    Value value;
    // The limit holds for reading and deleting too: a path one level too deep is a bad argument,
    // not a missing key.
    const long results[] = {
        store.createKey(HKLM, tooDeep), store.writeTree({{HKLM, tooDeep, {}}}),
        store.keyExists(HKLM, tooDeep), store.queryValue(HKLM, tooDeep, "v", &value),
        store.deleteKey(HKLM, tooDeep),
    };
    for (long result : results)
        EXPECT_EQ(result, ERROR_INVALID_PARAMETER);
    ASSERT_EQ(store.readTree(HKLM, "D", &tree), ERROR_SUCCESS);
    EXPECT_EQ(tree.size(), kMaxKeyDepth) << "nothing was made below the limit";
}

TEST_F(StoreTest, TreesAreReadWithStoredNamesAndWrittenAllOrNothing)
{
    Store store(storePath);
    // The second entry spells its parent in another case and still lands under the Card written
    // just before it. The third goes to the other root and must not appear in the tree read below.
    ASSERT_EQ(store.writeTree({{HKLM, "Net\\Card", {{"Desc", REG_SZ, bytes("card")}}},
                               {HKLM, "net\\card\\Ndi", {{"Service", REG_SZ, bytes("svc")}}},
                               {Root::DynData, "Enum", {}}}),
              ERROR_SUCCESS);
    std::vector<KeyValues> tree;
    ASSERT_EQ(store.readTree(HKLM, "NET", &tree), ERROR_SUCCESS);
    // Three entries, though only two were written under this root: Net was made as a parent and is
    // listed with the stored spelling, not the "NET" asked for.
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].key, "Net");
    EXPECT_EQ(tree[1].key, "Net\\Card");
    EXPECT_EQ(tree[1].values, (std::vector<Value>{{"Desc", REG_SZ, bytes("card")}}));
    EXPECT_EQ(tree[2].key, "Net\\Card\\Ndi");

    // The first entry is valid, but the REG_DWORD of one byte in the second refuses both, so not
    // even the key Fresh is made.
    const long refused = store.writeTree(
        {{HKLM, "Fresh", {{"ok", REG_SZ, bytes("x")}}}, {HKLM, "Fresh\\Bad", {{"short", REG_DWORD, {1}}}}});
    EXPECT_EQ(refused, ERROR_INVALID_PARAMETER);
    EXPECT_EQ(store.keyExists(HKLM, "Fresh"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(store.readTree(HKLM, "Fresh", &tree), ERROR_FILE_NOT_FOUND);
}

TEST_F(StoreTest, TheFileIsUserOnlyInFoldersItCreates)
{
    // Neither folder exists yet; opening the store has to create both.
    const std::string nested = folder.file("state/wlan/registry.db");
    Store store(nested);
    ASSERT_TRUE(store.ok()) << store.error();
    ASSERT_EQ(store.createKey(HKLM, "K"), ERROR_SUCCESS);
    struct stat info {};
    ASSERT_EQ(stat(nested.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner
    // only, and for the folders also the right to enter.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const char *made : {"state", "state/wlan"}) {
        ASSERT_EQ(stat(folder.file(made).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
}

TEST_F(StoreTest, TheProcessStoreFollowsTheEnvironmentAfterAReset)
{
    const char *saved = std::getenv("WLAN_REGISTRY");
    // Copied because the setenv calls below may invalidate the pointer that getenv returned.
    const std::string savedPath = saved ? saved : "";
    const std::string first = folder.file("first.db");
    const std::string second = folder.file("second.db");

    setenv("WLAN_REGISTRY", first.c_str(), 1);
    // The process keeps one Store until it is reset, so a new path takes effect only after the
    // variable is set and then this is called, in that order.
    Store::resetProcess();
    EXPECT_EQ(Store::process().path(), first);
    ASSERT_EQ(Store::process().createKey(HKLM, "OnlyInFirst"), ERROR_SUCCESS);

    setenv("WLAN_REGISTRY", second.c_str(), 1);
    EXPECT_EQ(Store::process().path(), first) << "kept until reset";
    Store::resetProcess();
    // The key written to the first file is missing here, which shows that the reset changed the
    // file in use and not just the reported path.
    EXPECT_EQ(Store::process().keyExists(HKLM, "OnlyInFirst"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Store::process().path(), second);

    setenv("WLAN_REGISTRY", savedPath.c_str(), 1);
    // Drops the Store on second.db, so later users of the process store do not go on with this
    // test's file.
    Store::resetProcess();
}

TEST(StorePath, ComesFromTheEnvironment)
{
    const char *saved = std::getenv("WLAN_REGISTRY");
    const std::string savedPath = saved ? saved : "";
    // The path is only compared; no Store is opened on it, so it need not exist.
    setenv("WLAN_REGISTRY", "/somewhere/reg.db", 1);
    EXPECT_EQ(defaultStorePath(), "/somewhere/reg.db");
    unsetenv("WLAN_REGISTRY");
    const char *state = std::getenv("XDG_STATE_HOME");
    // The fallback is built from this variable, so the test needs an environment that sets it.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(defaultStorePath(), std::string(state) + "/wlan/registry.db");
    setenv("WLAN_REGISTRY", savedPath.c_str(), 1);
}
} // namespace
