// Writing several values in one transaction, reading several keys from one snapshot,
// and statements that stay prepared between calls.
#include "store_test_support.h"

using namespace wlanreg;

namespace {
constexpr Root HKLM = Root::LocalMachine;

// The data is the characters alone, without a closing zero byte, so the comparisons below are
// exact to the byte.
Value text(const std::string &name, const std::string &data) { return Value{name, REG_SZ, bytes(data)}; }

TEST_F(StoreTest, ABatchCreatesItsKeysAndStoresEveryValueInOneTransaction)
{
    Store store(storePath);
    // Written before the counters are read, so that whatever opening the store and its first write
    // add to them is not charged to the batch.
    ASSERT_EQ(setValue(store, "", text("Before", "x")), ERROR_SUCCESS);
    WriteBatch batch;
    // Software\A does not exist yet. The batch makes the keys it names, while Store::setValue on a
    // missing key gives ERROR_FILE_NOT_FOUND.
    batch.setValue(HKLM, "Software\\A", text("One", "1"));
    batch.setValue(HKLM, "Software\\A", text("Two", "2"));
    batch.setValue(HKLM, "Software\\A\\B", text("Three", "3"));
    batch.setValue(HKLM, "Software\\A", text("one", "changed")); // the same value again
    const Store::Statistics before = store.statistics();
    ASSERT_EQ(store.write(batch), ERROR_SUCCESS);
    const Store::Statistics after = store.statistics();
    EXPECT_EQ(after.writeTransactions - before.writeTransactions, 1u);
    // Finding or making the keys must happen inside the write transaction, not in a read before
    // it.
    EXPECT_EQ(after.readTransactions - before.readTransactions, 0u);

    std::vector<Value> values;
    ASSERT_EQ(store.enumValues(HKLM, "Software\\A", &values), ERROR_SUCCESS);
    // The second write to "one" replaced the data but kept the first spelling and the place, so
    // One still comes before Two.
    EXPECT_EQ(values, (std::vector<Value>{text("One", "changed"), text("Two", "2")}));
    ASSERT_EQ(store.enumValues(HKLM, "Software\\A\\B", &values), ERROR_SUCCESS);
    EXPECT_EQ(values, std::vector<Value>{text("Three", "3")});
}

TEST_F(StoreTest, ABatchWithOneBadValueStoresNothing)
{
    Store store(storePath);
    const struct {
        const char *why;
        Value bad;
    } cases[] = {
        {"a control character in the name", text("Bad\nName", "x")},
        {"an unknown type", Value{"Odd", 9, bytes("x")}},
        {"a REG_DWORD of three bytes", Value{"Short", REG_DWORD, {1, 2, 3}}},
    };
    for (const auto &c : cases) {
        WriteBatch batch;
        // The good value goes in first and under the parent key, so storing the values one by one
        // would leave Software\Whole behind when the bad one is refused.
        batch.setValue(HKLM, "Software\\Whole", text("Good", "kept?"));
        batch.setValue(HKLM, "Software\\Whole\\Sub", c.bad);
        EXPECT_EQ(store.write(batch), ERROR_INVALID_PARAMETER) << c.why;
        EXPECT_EQ(store.keyExists(HKLM, "Software\\Whole"), ERROR_FILE_NOT_FOUND) << c.why;
    }
}

TEST_F(StoreTest, SeveralKeysAreReadFromOneSnapshot)
{
    Store store(storePath);
    WriteBatch batch;
    batch.setValue(HKLM, "Software\\A", text("Name", "a"));
    batch.setValue(HKLM, "Software\\B", text("Name", "b"));
    ASSERT_EQ(store.write(batch), ERROR_SUCCESS);
    // A key without values, so that the result can tell it from a key that is missing.
    ASSERT_EQ(store.createKey(HKLM, "Software\\Empty"), ERROR_SUCCESS);

    std::vector<std::optional<std::vector<Value>>> values;
    const Store::Statistics before = store.statistics();
    // Results come in the order of the request, not of the store, and the names match without
    // case.
    ASSERT_EQ(store.readKeys(HKLM, {"software\\b", "Software\\Missing", "Software\\Empty", "Software\\A"}, &values),
              ERROR_SUCCESS);
    const Store::Statistics after = store.statistics();
    EXPECT_EQ(after.readTransactions - before.readTransactions, 1u);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], std::vector<Value>{text("Name", "b")});
    // A missing key gives nullopt and does not fail the call; an existing key without values gives
    // an empty vector.
    EXPECT_EQ(values[1], std::nullopt);
    EXPECT_EQ(values[2], std::vector<Value>{});
    EXPECT_EQ(values[3], std::vector<Value>{text("Name", "a")});

    // The second path has a tab at the start of its last part. One invalid path refuses the whole
    // call, although the first key could be read.
    EXPECT_EQ(store.readKeys(HKLM, {"Software\\A", "Bad\\\tKey"}, &values), ERROR_INVALID_PARAMETER);
}

TEST(FindValue, MatchesTheNameWithoutCase)
{
    const std::vector<Value> values = {text("ssid", "x"), text("NetBand", "15")};
    ASSERT_NE(findValue(values, "NETBAND"), nullptr);
    EXPECT_EQ(findValue(values, "NETBAND")->data, bytes("15"));
    // The result points to the stored value, so its name has the stored case, not the case asked
    // for.
    EXPECT_EQ(findValue(values, "SSID")->name, "ssid");
    EXPECT_EQ(findValue(values, "clist"), nullptr);
}

TEST_F(StoreTest, StatementsStayPreparedBetweenCalls)
{
    Store store(storePath);
    // One round of a batch write, a single query and a tree read. A failed ASSERT inside the
    // lambda leaves only the lambda, not the test.
    const auto writeAndRead = [&] {
        WriteBatch batch;
        batch.setValue(HKLM, "Software\\Kept", text("Value", "v"));
        ASSERT_EQ(store.write(batch), ERROR_SUCCESS);
        Value read;
        ASSERT_EQ(store.queryValue(HKLM, "Software\\Kept", "Value", &read), ERROR_SUCCESS);
        std::vector<KeyValues> tree;
        ASSERT_EQ(store.readTree(HKLM, "Software", &tree), ERROR_SUCCESS);
    };
    writeAndRead();
    const uint64_t prepared = store.statistics().statementPreparations;
    // Without this, a counter that stayed at zero would pass the comparison below.
    EXPECT_GT(prepared, 0u);
    // The second round makes the same calls, so it needs no statement that the first did not
    // prepare already.
    writeAndRead();
    EXPECT_EQ(store.statistics().statementPreparations, prepared);
}

} // namespace
