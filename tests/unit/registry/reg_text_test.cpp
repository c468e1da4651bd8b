/*
 * Checks the text form of a registry tree in both directions. One tree and one text, held as
 * constants, describe the same content: formatting the tree must give the text exactly, and
 * parsing the text must give the tree back. A change to one constant therefore needs the matching
 * change in the other. The remaining tests give the parser input that the formatter does not write
 * here: other spellings, malformed lines with the line number they must report, and key paths with
 * a root prefix.
 */
#include "reg_text.h"
#include "store_test_support.h"

using namespace wlanreg;

namespace {
// The rows stand in the order of the lines in sampleText. "Terminated" passes a length of 4
// because a string built from the literal alone would stop at its zero byte. "Empty" is text of
// one zero byte, which differs from "NoBytes", whose data has no bytes at all.
const std::vector<KeyValues> sampleTree = {
    {Root::LocalMachine, "", {}},
    {Root::LocalMachine,
     "Net\\Card \"A\"",
     {
         {"", REG_SZ, bytes("default")},
         {"Path \\ \"q\"", REG_SZ, bytes("C:\\dir \"x\"")},
         {"Empty", REG_SZ, {0}},
         {"Terminated", REG_SZ, bytes(std::string("abc\0", 4))},
         {"TwoLines", REG_SZ, bytes("a\nb")},
         {"Expand", REG_EXPAND_SZ, bytes("%x%")},
         {"Bin", REG_BINARY, {0x00, 0xAB}},
         {"NoBytes", REG_BINARY, {}},
         {"Num", REG_DWORD, dwordBytes(0x0A0B0C0Du)},
     }},
    {Root::DynData, "Config Manager\\Enum\\0001", {{"Problem", REG_DWORD, dwordBytes(0)}}},
};

// Quoted text stands for its bytes without a closing zero, except that "" stands for the single
// byte 0. So "abc" with a stored zero has to be written as hex(1), and so does text with a line
// feed, which would break the line. Backslashes and quotes are escaped in value names and data but
// stand bare in key lines. Each key block, the last one too, ends with a blank line.
const char *const sampleText = "Windows Registry Editor Version 5.00\n"
                               "\n"
                               "[HKEY_LOCAL_MACHINE]\n"
                               "\n"
                               "[HKEY_LOCAL_MACHINE\\Net\\Card \"A\"]\n"
                               "@=\"default\"\n"
                               "\"Path \\\\ \\\"q\\\"\"=\"C:\\\\dir \\\"x\\\"\"\n"
                               "\"Empty\"=\"\"\n"
                               "\"Terminated\"=hex(1):61,62,63,00\n"
                               "\"TwoLines\"=hex(1):61,0a,62\n"
                               "\"Expand\"=hex(2):25,78,25\n"
                               "\"Bin\"=hex:00,ab\n"
                               "\"NoBytes\"=hex:\n"
                               "\"Num\"=dword:0a0b0c0d\n"
                               "\n"
                               "[HKEY_DYN_DATA\\Config Manager\\Enum\\0001]\n"
                               "\"Problem\"=dword:00000000\n"
                               "\n";

TEST(RegText, FormatsEveryKindOfValue) { EXPECT_EQ(formatRegText(sampleTree), sampleText); }

TEST(RegText, ParsingTheFormattedTextGivesTheSameBytes)
{
    std::vector<KeyValues> tree;
    std::string error;
    ASSERT_TRUE(parseRegText(sampleText, &tree, &error)) << error;
    // Compares types and bytes as well as names, so REG_SZ has to come back from both of its
    // spellings, quoted and hex(1).
    EXPECT_EQ(tree, sampleTree);
}

TEST(RegText, AcceptsWindowsLineEndsCommentsAndOtherSpellings)
{
    // The text starts with the UTF-8 byte order mark. The last escape ends at the W only because W
    // is not a hex digit; a letter from A to F there would be read as part of it.
    const std::string text = "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
                             "; a comment\r\n"
                             "[hklm\\Soft]\r\n"
                             "  \"A\"=dword:1f  \r\n"
                             "\"B\"=hex(3):01\r\n"
                             "\"C\"=hex(4):01,00,00,00\r\n";
    std::vector<KeyValues> tree;
    std::string error;
    ASSERT_TRUE(parseRegText(text, &tree, &error)) << error;
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].key, "Soft");
    // Short dword digits are filled up from the left, so 1f is 0x1F. The hex(4) bytes are in
    // little-endian order, so 01,00,00,00 is 1, and hex(3) is the same type as plain hex.
    EXPECT_EQ(tree[0].values,
              (std::vector<Value>{
                  {"A", REG_DWORD, dwordBytes(0x1F)}, {"B", REG_BINARY, {1}}, {"C", REG_DWORD, dwordBytes(1)}}));
}

TEST(RegText, MalformedTextNamesTheLine)
{
    const std::string head = "Windows Registry Editor Version 5.00\n[HKLM\\K]\n";
    struct Case {
        std::string text;
        // Only the start of the message, so the wording after it can change without touching the
        // table.
        std::string error;
    };
    // A doubled backslash in these literals is one backslash in the text: the first value line
    // with the head holds a backslash and an n, while the bad value name holds a real tab. Nine
    // dword digits are one more than 32 bits can hold, and hex(4) with two bytes is not the four a
    // REG_DWORD needs.
    const Case cases[] = {
        {"", "the file is empty"},
        {"REGEDIT4\n", "line 1: not a version 5.00"},
        {"Windows Registry Editor Version 5.00\n\"v\"=\"x\"\n", "line 2: a value before"},
        {head + "\"v\"=\"a\\nb\"\n", "line 3: only"},
        {head + "\"v\"=\"open\n", "line 3: unterminated"},
        {head + "\"v\"=\"x\" junk\n", "line 3: text after"},
        {head + "\"v\"dword:1\n", "line 3: = expected"},
        {head + "\"v\"=dword:123456789\n", "line 3: dword:"},
        {head + "\"v\"=dword:\n", "line 3: dword:"},
        {head + "\"v\"=hex:1,2,\n", "line 3: hex data ends"},
        {head + "\"v\"=hex:123\n", "line 3: hex data must"},
        {head + "\"v\"=hex(7):01\n", "line 3: hex(n)"},
        {head + "\"v\"=hex(4):01,02\n", "line 3: a REG_DWORD"},
        {head + "\"v\"=-\n", "line 3: deleting values"},
        {head + "\"v\"=word\n", "line 3: unknown data"},
        {head + "\"a\tb\"=\"x\"\n", "line 3: a value name"},
        {head + "\n\n[HKCU\\X]\n", "line 5: unknown root"},
        {head + "[-HKLM\\X]\n", "line 3: deleting keys"},
        {head + "[HKLM\\X\n", "line 3: a key line"},
        {head + "[HKLM\\A\\\\B]\n", "line 3: invalid key name"},
        {head + "stray\n", "line 3: unexpected text"},
    };
    for (const Case &c : cases) {
        std::vector<KeyValues> tree;
        std::string error;
        EXPECT_FALSE(parseRegText(c.text, &tree, &error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << " -> " << error;
    }
}

TEST(RegText, RootedKeysTakeTheThreePrefixesInAnyCase)
{
    // root and key count only where ok is true; the rows that must fail just fill them in.
    struct Case {
        const char *text;
        bool ok;
        Root root;
        const char *key;
    };
    // A prefix must end at a separator or at the end of the text: "HKLM" alone is the root with an
    // empty key, but "HKLMX\A" is refused.
    const Case cases[] = {
        {"HKLM\\Software\\X", true, Root::LocalMachine, "Software\\X"},
        {"hkey_local_machine\\A", true, Root::LocalMachine, "A"},
        {"HKEY_DYN_DATA\\Config Manager", true, Root::DynData, "Config Manager"},
        {"HKLM", true, Root::LocalMachine, ""},
        {"HKCU\\X", false, Root::LocalMachine, ""},
        {"HKLMX\\A", false, Root::LocalMachine, ""},
        {"Software\\X", false, Root::LocalMachine, ""},
    };
    for (const Case &c : cases) {
        Root root = Root::LocalMachine;
        std::string key;
        EXPECT_EQ(parseRootedKey(c.text, &root, &key), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(root, c.root) << c.text;
        EXPECT_EQ(key, c.key) << c.text;
    }
}
} // namespace
