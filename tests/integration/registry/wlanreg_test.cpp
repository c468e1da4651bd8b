#include "registry_store.h"
#include "temp_folder.h"
#include "wlanreg_runner.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

using namespace wlanreg;

namespace {
// GoogleTest builds a new fixture object for each test, so a test starts with its own folder and
// store path and sees no keys left by another.
class WlanregTest : public ::testing::Test {
protected:
    // Must stay declared before store, whose initialiser already calls folder.file().
    TempFolder folder;
    // Tests may reassign this to move on to another database; nothing is opened until a run or a
    // Store uses the path.
    std::string store = folder.file("registry.db");

    // Reads store at the time of the call, so after a reassignment the following runs go to the
    // new database.
    WlanregResult run(const std::vector<std::string> &args) { return runWlanreg(args, store, folder.file("")); }

    // Puts "add" before the given words and expects success. A failed ASSERT here leaves only this
    // helper, not the calling test, which then carries on and fails at its own checks.
    void add(const std::vector<std::string> &args)
    {
        std::vector<std::string> command = {"add"};
        command.insert(command.end(), args.begin(), args.end());
        const WlanregResult result = run(command);
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }

    // A small store written through the API (quicker than one wlanreg run per value).
    void fill()
    {
        // Closed when fill() returns, so the setup connection is gone before a test starts its
        // first child process.
        Store api(store);
        // 42 as a REG_DWORD: four bytes, lowest first.
        const uint8_t dec[] = {42, 0, 0, 0};
        // "Text" is stored as the two bytes h and i with no terminating zero, and both subkeys are
        // written without values of their own.
        ASSERT_EQ(api.writeTree({{Root::LocalMachine,
                                  "Software\\Test",
                                  {{"Text", REG_SZ, {'h', 'i'}}, {"Dec", REG_DWORD, {dec, dec + 4}}}},
                                 {Root::LocalMachine, "Software\\Test\\Alpha", {}},
                                 {Root::LocalMachine, "Software\\Test\\beta", {}}}),
                  ERROR_SUCCESS);
    }
};

TEST_F(WlanregTest, EveryTypeRoundTripsWithTheExactQueryOutput)
{
    // The values go in through several spellings of the same key, and must all land in one key and
    // be listed in the order they were added, not by name.
    add({"HKLM\\Software\\Test", "Text", "REG_SZ", "hello world"});
    // An empty value name addresses the key's default value, which query prints as "(Default)".
    add({"hklm\\software\\TEST", "", "REG_SZ", "def"});
    add({"HKLM\\Software\\Test", "Empty", "REG_SZ", ""});
    add({"HKLM\\Software\\Test", "Path", "REG_EXPAND_SZ", "%windir%\\x"});
    // Input in hex comes back in decimal: 0xFFFFFFFF is printed as 4294967295, which also shows
    // that the value is not treated as signed.
    add({"HKLM\\Software\\Test", "Hex", "REG_DWORD", "0xFFFFFFFF"});
    add({"HKLM\\Software\\Test", "Dec", "REG_DWORD", "42"});
    // The lower-case digits come back in upper case, as 00AB10.
    add({"HKLM\\Software\\Test", "Bin", "REG_BINARY", "00ab10"});
    // Created before Alpha but expected after it, so subkeys are listed in sorted order, unlike
    // the values.
    add({"HKLM\\Software\\Test\\beta"});
    add({"HKEY_LOCAL_MACHINE\\Software\\Test\\Alpha"});
    const WlanregResult result = run({"query", "HKLM\\Software\\Test"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Text\tREG_SZ\thello world\n"
                          "(Default)\tREG_SZ\tdef\n"
                          "Empty\tREG_SZ\t\n"
                          "Path\tREG_EXPAND_SZ\t%windir%\\x\n"
                          "Hex\tREG_DWORD\t4294967295\n"
                          "Dec\tREG_DWORD\t42\n"
                          "Bin\tREG_BINARY\t00AB10\n"
                          "HKLM\\Software\\Test\\Alpha\n"
                          "HKLM\\Software\\Test\\beta\n");

    // The bytes behind the text: texts without a terminating zero, an empty one as one zero byte.
    Store api(store);
    // The query text alone cannot tell an empty text stored as no bytes from one stored as a
    // single zero byte, so the data is compared here directly.
    const std::pair<const char *, std::vector<uint8_t>> stored[] = {
        {"Text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"Empty", {0}},
        {"Hex", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"Dec", {42, 0, 0, 0}},
        {"Bin", {0x00, 0xAB, 0x10}},
    };
    for (const auto &[name, data] : stored) {
        Value value;
        ASSERT_EQ(api.queryValue(Root::LocalMachine, "Software\\Test", name, &value), ERROR_SUCCESS) << name;
        EXPECT_EQ(value.data, data) << name;
    }
}

TEST_F(WlanregTest, QueryOfOneNameMatchesWithoutCaseAndShowsTheNameAsWritten)
{
    fill();
    // Differs from the stored spelling in the root's long name, the letter case and a trailing
    // backslash. The output must still say "Text", the name as stored, and not "TEXT" as asked.
    const WlanregResult result = run({"query", "hkey_local_machine\\SOFTWARE\\test\\", "TEXT"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Text\tREG_SZ\thi\n");
}

TEST_F(WlanregTest, TextsShowWithoutTheirTerminatingZero)
{
    {
        // The inner block closes this Store before the child process opens the same file.
        Store api(store);
        ASSERT_EQ(api.createKey(Root::DynData, "Config Manager"), ERROR_SUCCESS);
        // Length 3 leaves out the literal's terminating zero, while length 4 on the next value
        // includes it. Both must print as plain "abc", with no stray zero byte in the output.
        ASSERT_EQ(api.setValue(Root::DynData, "Config Manager", "Bare", REG_SZ, "abc", 3), ERROR_SUCCESS);
        ASSERT_EQ(api.setValue(Root::DynData, "Config Manager", "Terminated", REG_SZ, "abc", 4), ERROR_SUCCESS);
    }
    const WlanregResult result = run({"query", "HKEY_DYN_DATA\\Config Manager"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Bare\tREG_SZ\tabc\nTerminated\tREG_SZ\tabc\n");
}

TEST_F(WlanregTest, BadCommandLinesAndMissingKeysGiveTheirExitCodes)
{
    // The store needs Software\Test so that the missing-value cases fail on the value and not on
    // the key.
    fill();
    // The message is only a fragment to be found in the error output, so the wording around it may
    // change freely.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char *message;
    };
    // Several cases sit just past a limit: 4294967296 is one more than 32 bits hold, 0x123456789
    // has nine hex digits where eight fit, and "abc" is half a byte short. The query with four
    // words names a key that does not exist but must give 2, so the number of words is checked
    // before the store is searched.
    const Case cases[] = {
        {{}, 2, "no command"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"query"}, 2, "wrong number"},
        {{"query", "HKLM\\A", "b", "c"}, 2, "wrong number"},
        {{"query", "Software\\Test"}, 2, "KEY must start"},
        {{"query", "HKCU\\Software"}, 2, "KEY must start"},
        {{"query", "HKLM\\Missing"}, 1, "not found: HKLM\\Missing"},
        {{"query", "HKLM\\Software\\Test", "Missing"}, 1, "not found: HKLM\\Software\\Test value \"Missing\""},
        {{"add", "HKLM\\New", "v"}, 2, "KEY alone or"},
        {{"add", "HKLM\\New", "v", "REG_QWORD", "1"}, 2, "unknown TYPE"},
        {{"add", "HKLM\\New", "v", "REG_DWORD", "12x"}, 2, "REG_DWORD data"},
        {{"add", "HKLM\\New", "v", "REG_DWORD", "-1"}, 2, "REG_DWORD data"},
        {{"add", "HKLM\\New", "v", "REG_DWORD", "4294967296"}, 2, "REG_DWORD data"},
        {{"add", "HKLM\\New", "v", "REG_DWORD", "0x"}, 2, "REG_DWORD data"},
        {{"add", "HKLM\\New", "v", "REG_DWORD", "0x123456789"}, 2, "REG_DWORD data"},
        {{"add", "HKLM\\New", "v", "REG_DWORD", ""}, 2, "REG_DWORD data"},
        {{"add", "HKLM\\New", "v", "REG_BINARY", "abc"}, 2, "REG_BINARY data"},
        {{"add", "HKLM\\New", "v", "REG_BINARY", "0g"}, 2, "REG_BINARY data"},
        {{"add", "HKLM\\New\\\\Empty"}, 2, "invalid key or value name"},
        {{"delete", "HKLM"}, 2, "root key"},
        {{"delete", "HKLM\\Missing"}, 1, "not found"},
        {{"delete", "HKLM\\Software\\Test", "Missing"}, 1, "not found"},
        {{"export", "HKLM\\Missing"}, 1, "not found"},
        {{"import", folder.file("absent.reg")}, 2, "cannot read"},
    };
    for (const Case &c : cases) {
        const WlanregResult result = run(c.args);
        // The first case has no words at all, so args[0] may be read only after this check.
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << " " << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Errors must go to standard error alone, which keeps output that is piped elsewhere free
        // of messages.
        EXPECT_EQ(result.out, "");
    }
    // The refused adds all name HKLM\New or a key below it, so this one query covers them: the
    // arguments must be checked before the key is created.
    EXPECT_EQ(run({"query", "HKLM\\New"}).exitCode, 1) << "a refused add created nothing";
}

TEST_F(WlanregTest, ImportReadsOnlyRegularFilesWithinTheLimit)
{
    const std::string big = folder.file("big.reg");
    writeWholeFile(big, "Windows Registry Editor Version 5.00\n");
    ASSERT_EQ(truncate(big.c_str(), 17 << 20), 0) << "sparse, past the 16 MiB limit";
    const struct {
        std::string file;
        const char *cause;
    } cases[] = {{big, "is larger than 16777216 bytes"},
                 {"/dev/null", "is not a regular file"},
                 {folder.file(""), "is a folder"}};
    for (const auto &c : cases) {
        const WlanregResult result = run({"import", c.file});
        EXPECT_EQ(result.exitCode, 2) << c.file;
        EXPECT_NE(result.err.find("cannot read " + c.file + ": " + c.cause), std::string::npos) << result.err;
    }
}

TEST_F(WlanregTest, DwordsTakeDecimalAndHexAndBinaryTakesEmptyData)
{
    // 0x1f is 1 * 16 + 15 = 31. The next value, 4294967295, is the largest a REG_DWORD holds.
    add({"HKLM\\K", "a", "REG_DWORD", "0x1f"});
    add({"HKLM\\K", "b", "REG_DWORD", "4294967295"});
    // Empty data is valid for REG_BINARY, though it is refused for REG_DWORD. The printed line
    // then ends right after the tab that follows the type.
    add({"HKLM\\K", "c", "REG_BINARY", ""});
    EXPECT_EQ(run({"query", "HKLM\\K"}).out, "a\tREG_DWORD\t31\nb\tREG_DWORD\t4294967295\nc\tREG_BINARY\t\n");
}

TEST_F(WlanregTest, DeleteRemovesAValueOrAWholeKey)
{
    fill();
    // Given a value name, delete removes that value only, matched without regard to case; Dec in
    // the same key must survive.
    ASSERT_EQ(run({"delete", "HKLM\\Software\\Test", "text"}).exitCode, 0);
    EXPECT_EQ(run({"query", "HKLM\\Software\\Test", "Text"}).exitCode, 1);
    EXPECT_EQ(run({"query", "HKLM\\Software\\Test", "Dec"}).exitCode, 0);
    // Without a value name the key goes together with its subkeys, so Alpha two levels further
    // down must be gone as well.
    ASSERT_EQ(run({"delete", "HKLM\\software"}).exitCode, 0);
    EXPECT_EQ(run({"query", "HKLM\\Software\\Test\\Alpha"}).exitCode, 1);
    // A root key exists even with nothing below it: the query succeeds and prints nothing, where a
    // missing ordinary key would give 1.
    const WlanregResult root = run({"query", "HKLM"});
    EXPECT_EQ(root.exitCode, 0);
    EXPECT_EQ(root.out, "");
}

TEST_F(WlanregTest, ExportAndImportRoundTrip)
{
    fill();
    {
        Store api(store);
        // A REG_SZ with a zero byte in the middle and a line feed at the end. A reader that
        // stopped at the zero, or a writer that put the line feed into the file as it is, would
        // lose part of it.
        const uint8_t odd[] = {'a', 0, 'b', '\n'};
        ASSERT_EQ(api.setValue(Root::LocalMachine, "Software\\Test\\beta", "Odd", REG_SZ, odd, sizeof odd),
                  ERROR_SUCCESS);
        // Lies outside the exported key, so that its absence from the second store can be checked
        // later.
        ASSERT_EQ(api.createKey(Root::DynData, "Config Manager\\Enum"), ERROR_SUCCESS);
    }
    const std::string exported = folder.file("export.reg");
    // Asked for as "software", while the next export asks for "Software". The two outputs must be
    // identical, so the section headers use the stored spelling and not the one typed.
    const WlanregResult toFile = run({"export", "HKLM\\software", exported});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    const WlanregResult toStdout = run({"export", "HKLM\\Software"});
    EXPECT_EQ(toStdout.out, readWholeFile(exported));
    EXPECT_TRUE(toStdout.out.starts_with("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software]\n"));
    // Taken while store still names the first database, for comparison after the import.
    const std::string queried = run({"query", "HKLM\\Software\\Test"}).out;

    // From here on run() uses a new, empty database, so whatever is found there came from the
    // exported file.
    store = folder.file("second.db");
    const WlanregResult imported = run({"import", exported});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(run({"export", "HKLM\\Software"}).out, toStdout.out);
    EXPECT_EQ(run({"query", "HKLM\\Software\\Test"}).out, queried);
    EXPECT_EQ(run({"query", "HKEY_DYN_DATA\\Config Manager"}).exitCode, 1) << "only the exported key travels";

    Store api(store);
    Value odd;
    // Checks the bytes themselves, since both exports could agree and still have damaged the value
    // in the same way.
    ASSERT_EQ(api.queryValue(Root::LocalMachine, "Software\\Test\\beta", "Odd", &odd), ERROR_SUCCESS);
    EXPECT_EQ(odd.data, (std::vector<uint8_t>{'a', 0, 'b', '\n'}));
}

TEST_F(WlanregTest, AMalformedImportChangesNothingAndNamesTheLine)
{
    add({"HKLM\\Existing", "v", "REG_SZ", "before"});
    const std::string file = folder.file("bad.reg");
    writeWholeFile(file, "Windows Registry Editor Version 5.00\n"
                         "\n"
                         "[HKLM\\Existing]\n"
                         "\"v\"=\"after\"\n"
                         "[HKLM\\Fresh]\n"
                         "\"n\"=dword:xyz\n");
    const WlanregResult result = run({"import", file});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(file + ": line 6:"), std::string::npos) << result.err;
    EXPECT_EQ(run({"query", "HKLM\\Existing", "v"}).out, "v\tREG_SZ\tbefore\n");
    EXPECT_EQ(run({"query", "HKLM\\Fresh"}).exitCode, 1);
}

TEST_F(WlanregTest, AStoreThatCannotBeOpenedGivesExitTwoNamingTheFile)
{
    // The cause is the part of the error text that tells one kind of unusable store from the
    // other.
    struct Damage {
        const char *what;
        bool directory;
        const char *cause;
    };
    const Damage damages[] = {{"garbage", false, "not a database"}, {"directory", true, "is a directory"}};
    const std::vector<std::vector<std::string>> commands = {
        {"query", "HKLM"}, {"add", "HKLM\\K"}, {"delete", "HKLM\\K"}, {"export", "HKLM"}};
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.what);
        store = folder.file(std::string(damage.what) + ".db");
        // Must not be empty, because SQLite takes an empty file for a new database and would open
        // it.
        const std::string garbage(2048, '\x5A');
        if (damage.directory)
            std::filesystem::create_directory(store);
        else
            writeWholeFile(store, garbage);
        for (const std::vector<std::string> &command : commands) {
            const WlanregResult result = run(command);
            EXPECT_EQ(result.exitCode, 2) << command[0];
            // The path must appear in the message, so that a user with a wrong WLAN_REGISTRY can
            // see which file was tried.
            EXPECT_NE(result.err.find(store), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(damage.cause), std::string::npos) << result.err;
        }
        // The garbage file must be left byte for byte as it was. A directory has no content to
        // read, so in that case the string is compared with itself.
        EXPECT_EQ(damage.directory ? garbage : readWholeFile(store), garbage);
    }
}

// "HKLM\\D\\D...": a key of that many levels.
std::string deepKey(size_t levels)
{
    // The root is not counted as a level: deepKey(2) gives HKLM\D\D.
    std::string key = "HKLM";
    for (size_t i = 0; i < levels; ++i)
        key += "\\D";
    return key;
}

TEST_F(WlanregTest, KeysDeeperThanTheLimitAreRefusedWithTheirDepth)
{
    // A key exactly at the limit is still accepted; the last check of the test reads it back.
    add({deepKey(kMaxKeyDepth), "v", "REG_DWORD", "1"});
    const std::string tooDeep = deepKey(kMaxKeyDepth + 1);
    const std::string file = folder.file("deep.reg");
    writeWholeFile(file, "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Top]\n\n[" +
                             deepKey(kMaxKeyDepth + 1) + "]\n");
    const std::vector<std::vector<std::string>> commands = {{"add", tooDeep},    {"add", tooDeep, "v", "REG_SZ", "x"},
                                                            {"query", tooDeep},  {"delete", tooDeep},
                                                            {"export", tooDeep}, {"import", file}};
    for (const std::vector<std::string> &command : commands) {
        SCOPED_TRACE(command[0]);
        const WlanregResult result = run(command);
        EXPECT_EQ(result.exitCode, 2);
        // The numbers are written out in the text, so a change of kMaxKeyDepth needs a change here
        // too.
        EXPECT_NE(result.err.find("key of 513 levels; keys may be at most 512 levels deep"), std::string::npos)
            << result.err;
        // The key is 4 + 513 * 2 = 1030 characters long, so a message that repeated it could not
        // stay under 500.
        EXPECT_LT(result.err.size(), 500u) << "the message does not repeat the key";
    }
    EXPECT_NE(run({"import", file}).err.find(file + ": line 5:"), std::string::npos);
    EXPECT_EQ(run({"query", "HKLM\\Top"}).exitCode, 1) << "a refused import writes nothing";
    EXPECT_EQ(run({"query", deepKey(kMaxKeyDepth), "v"}).out, "v\tREG_DWORD\t1\n");
}

TEST_F(WlanregTest, ExportOfAKeyChainTooDeepForTheLimitIsRefusedWithoutCrashing)
{
    // A chain of 40,000 keys as a store written before the limit may hold it.
    add({"HKLM\\Deep"});
    // Written with SQLite directly, because add refuses keys deeper than the limit.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    // Each new row is the child of the one before: n = 1 gets id 100001 under Deep, n = 2 gets id
    // 100002 with parent 99999 + 2 = 100001, and so on up to 140000. The high ids keep clear of
    // those already in the table, and fold holds the upper-case name by which Deep is found.
    EXPECT_EQ(sqlite3_exec(db,
                           "WITH RECURSIVE level(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM level WHERE n < 40000) "
                           "INSERT INTO reg_keys(id, parent, name, fold) "
                           "SELECT 100000 + n, CASE n WHEN 1 THEN (SELECT id FROM reg_keys WHERE fold = 'DEEP') "
                           "ELSE 99999 + n END, 'L', 'L' FROM level",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const WlanregResult result = run({"export", "HKLM\\Deep", folder.file("deep.reg")});
    // A process that ran out of stack would end by a signal and not with a clean exit 2.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("deeper than 512 levels"), std::string::npos) << result.err;
    // Delete has to get through the whole chain without the depth limit, or such a store could not
    // be cleaned up.
    EXPECT_EQ(run({"delete", "HKLM\\Deep"}).exitCode, 0) << "such a chain can still be deleted";
    EXPECT_EQ(run({"query", "HKLM\\Deep"}).exitCode, 1);
}

TEST_F(WlanregTest, AnExportedFileIsReadableByItsOwnerOnly)
{
    fill();
    const std::string fresh = folder.file("fresh.reg"), old = folder.file("old.reg");
    // Longer than the new content, so an export that overwrote the file without cutting it would
    // leave dots at the end.
    writeWholeFile(old, "older backup, longer than the export will be" + std::string(4096, '.'));
    // Sets the mode outright, whatever the umask is. The mode given when opening a file counts
    // only if the file is created, so the export has to tighten an existing one itself.
    ASSERT_EQ(chmod(old.c_str(), 0644), 0);
    for (const std::string &file : {fresh, old}) {
        SCOPED_TRACE(file);
        const WlanregResult result = run({"export", "HKLM\\Software", file});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // Equal to the output on stdout, so nothing of the older backup is left.
        EXPECT_EQ(readWholeFile(file), run({"export", "HKLM\\Software"}).out);
    }
}

TEST_F(WlanregTest, TwoLoopsOfWlanregLoseNoValue)
{
    constexpr int perLoop = 10;
    // The prefix keeps the names of the two loops apart (first0 to first9, second0 to second9), so
    // neither overwrites the other's values and a missing one can only be a lost write.
    auto loop = [this](const std::string &prefix) {
        for (int i = 0; i < perLoop; ++i) {
            const std::string number = std::to_string(i);
            EXPECT_EQ(run({"add", "HKLM\\Shared", prefix + number, "REG_DWORD", number}).exitCode, 0);
        }
    };
    // Both loops start without HKLM\Shared, so they also compete to create it.
    std::thread first(loop, "first"), second(loop, "second");
    first.join();
    second.join();
    std::vector<Value> values;
    Store api(store);
    ASSERT_EQ(api.enumValues(Root::LocalMachine, "Shared", &values), ERROR_SUCCESS);
    // Two loops of 10 adds make 20 values; fewer would mean that one process undid another's
    // write.
    EXPECT_EQ(values.size(), 2u * perLoop);
}
} // namespace
