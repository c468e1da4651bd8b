// Pass-phrase keys against vectors from make_vectors.py (an implementation written apart).
#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

#include "vorwep.h"

namespace {

// One pass phrase with the hex text expected for key lengths 5, 13 and 16 bytes. Each text holds
// four keys back to back, so it has 40, 104 or 128 digits.
struct PhraseVector {
    std::string phrase;
    const char *keys64;
    const char *keys128;
    const char *keys152;
};

// The phrase of high bytes would give other keys if characters were handled as signed or as text
// in some encoding. The phrase of 259 letters is the longest that still leaves room for a
// terminator in the 260-byte buffer. In each row the first 26 digits of a 152 key equal the 128
// key, so both lengths draw on the same bytes.
const std::vector<PhraseVector> kVectors = {
    {"a", "63CACE42D9F201F42A09D275059AF9B4721C60FD",
     "014842D480B571495A4A036379014842D480B571495A4A036379014842D480B571495A4A036379014842D480B571495A4A036379",
     "014842D480B571495A4A0363793F7367014842D480B571495A4A0363793F7367014842D480B571495A4A0363793F7367014842D480B571495"
     "A4A0363793F7367"},
    {"test", "1B9DDA483D941E4148D091B3CDF063E38D0086C9",
     "9FDF3BFDFB10AFEB0925EF96059FDF3BFDFB10AFEB0925EF96059FDF3BFDFB10AFEB0925EF96059FDF3BFDFB10AFEB0925EF9605",
     "9FDF3BFDFB10AFEB0925EF9605FB58279FDF3BFDFB10AFEB0925EF9605FB58279FDF3BFDFB10AFEB0925EF9605FB58279FDF3BFDFB10AFEB0"
     "925EF9605FB5827"},
    {"Hello", "34726246738FC0521C6AEBDC9CCE5323880ADD0A",
     "8808850624936C235594C5ED8F8808850624936C235594C5ED8F8808850624936C235594C5ED8F8808850624936C235594C5ED8F",
     "8808850624936C235594C5ED8F4E511C8808850624936C235594C5ED8F4E511C8808850624936C235594C5ED8F4E511C8808850624936C235"
     "594C5ED8F4E511C"},
    {"WirelessPass1234", "C4C8C4A6AD0273C21EA00CE047DD6BBFFA160C38",
     "101A80BDD78EEF9A2EE6CC5D19101A80BDD78EEF9A2EE6CC5D19101A80BDD78EEF9A2EE6CC5D19101A80BDD78EEF9A2EE6CC5D19",
     "101A80BDD78EEF9A2EE6CC5D19BD86DD101A80BDD78EEF9A2EE6CC5D19BD86DD101A80BDD78EEF9A2EE6CC5D19BD86DD101A80BDD78EEF9A2"
     "EE6CC5D19BD86DD"},
    {"\344\366\374-\377", "DF9BAD5C8F63103E09D9441F238A6F26C1DE2A0F",
     "39FCE5A9C8F23EC0EEC9F3C35239FCE5A9C8F23EC0EEC9F3C35239FCE5A9C8F23EC0EEC9F3C35239FCE5A9C8F23EC0EEC9F3C352",
     "39FCE5A9C8F23EC0EEC9F3C352C1CD9639FCE5A9C8F23EC0EEC9F3C352C1CD9639FCE5A9C8F23EC0EEC9F3C352C1CD9639FCE5A9C8F23EC0E"
     "EC9F3C352C1CD96"},
    {std::string(259, 'x'), "2574B6D0920A9A700EC323FB3D0922CAA49284EC",
     "C1BB4F81D892B2D57947682AEBC1BB4F81D892B2D57947682AEBC1BB4F81D892B2D57947682AEBC1BB4F81D892B2D57947682AEB",
     "C1BB4F81D892B2D57947682AEB252456C1BB4F81D892B2D57947682AEB252456C1BB4F81D892B2D57947682AEB252456C1BB4F81D892B2D57"
     "947682AEB252456"},
};

// Neither a hex digit nor a zero byte, so anything the library writes over it shows.
constexpr char kUntouched = '#';

// The pass phrase as the monitor hands it over: a zero-filled 260-byte buffer.
std::vector<char> PassPhraseBuffer(const std::string &phrase)
{
    // The copy is bounded by the buffer. A phrase of up to 259 bytes keeps at least one zero after
    // it, and one of 260 or more would fill the buffer and leave no terminator.
    std::vector<char> buffer(WEP_KEY_TEXT_SIZE, '\0');
    std::memcpy(buffer.data(), phrase.data(), std::min(phrase.size(), buffer.size()));
    return buffer;
}

// Keeps the whole output buffer rather than just its text, so that the bytes behind the terminator
// can be checked too.
struct Generated {
    uint32_t result;
    std::vector<char> out;
    // Reads up to the first zero byte, which the library must have written, because Generate fills
    // the buffer with kUntouched.
    std::string Text() const { return std::string(out.data()); }
};

// Runs the library on a freshly marked buffer. The phrase goes through unchanged, null included,
// and keyLength counts bytes per key, not bits.
Generated Generate(const char *phrase, int32_t keyLength)
{
    Generated g{0, std::vector<char>(WEP_KEY_TEXT_SIZE, kUntouched)};
    g.result = Wep_GenWepKeys(phrase, keyLength, g.out.data());
    return g;
}

// For key length 5 the text has 40 digits and its terminator sits at index 40, so bytes 41 to 259
// must still hold the mark. After a refusal the terminator is at index 0 and the check starts at
// 1. The assertion ends the loop at the first changed byte instead of reporting hundreds.
void ExpectNothingPastTerminator(const Generated &g)
{
    const size_t end = std::strlen(g.out.data()) + 1;
    for (size_t i = end; i < g.out.size(); ++i)
        ASSERT_EQ(g.out[i], kUntouched) << "byte " << i;
}

TEST(WepGenWepKeys, InitReportsReady) { EXPECT_EQ(Wep_Init(), 1); }

TEST(WepGenWepKeys, MatchesIndependentVectors)
{
    for (const PhraseVector &v : kVectors) {
        const std::vector<char> phrase = PassPhraseBuffer(v.phrase);
        // Only the first element spells out std::pair; the other two brace lists take their type
        // from it.
        for (auto [length, expected] : {std::pair{5, v.keys64}, {13, v.keys128}, {16, v.keys152}}) {
            SCOPED_TRACE("phrase of " + std::to_string(v.phrase.size()) + " bytes, key length " +
                         std::to_string(length));
            const Generated g = Generate(phrase.data(), length);
            EXPECT_EQ(g.Text(), expected);
            // The result is the key length in bits, so 5, 13 and 16 give 40, 104 and 128. The
            // names 64, 128 and 152 are 24 higher.
            EXPECT_EQ(g.result, static_cast<uint32_t>(8 * length));
            ExpectNothingPastTerminator(g);
        }
    }
}

// The four 64-bit slots are cut from one run of digits, for "test" 1B9DDA483D and then 941E4148D0.
// The longer keys hold one key four times over.
TEST(WepGenWepKeys, ShortKeysDifferPerSlotLongKeysRepeat)
{
    const std::vector<char> phrase = PassPhraseBuffer("test");
    const std::string short64 = Generate(phrase.data(), 5).Text();
    EXPECT_NE(short64.substr(0, 10), short64.substr(10, 10));
    const std::string long128 = Generate(phrase.data(), 13).Text();
    // A 13-byte key takes 26 digits, so slots two to four start at digits 26, 52 and 78.
    for (size_t k = 1; k < 4; ++k)
        EXPECT_EQ(long128.substr(26 * k, 26), long128.substr(0, 26));
}

// A refusal has two signs that must agree: result 0 and an empty string in the output. The refused
// lengths sit right beside 5, 13 and 16, with a negative one and the buffer size added.
TEST(WepGenWepKeys, RefusesBadInputWithAnEmptyText)
{
    const std::vector<char> phrase = PassPhraseBuffer("test");
    const std::vector<char> empty = PassPhraseBuffer("");
    // A pass phrase that fills the whole 260 bytes has no terminator to stop at.
    const std::vector<char> unterminated(WEP_KEY_TEXT_SIZE, 'p');
    struct Case {
        const char *what;
        const char *phrase;
        int32_t keyLength;
    } cases[] = {
        {"null pass phrase", nullptr, 5},
        {"empty pass phrase", empty.data(), 13},
        {"no terminator", unterminated.data(), 5},
        {"length 0", phrase.data(), 0},
        {"length 4", phrase.data(), 4},
        {"length 6", phrase.data(), 6},
        {"length 12", phrase.data(), 12},
        {"length 14", phrase.data(), 14},
        {"length 15", phrase.data(), 15},
        {"length 17", phrase.data(), 17},
        {"length -5", phrase.data(), -5},
        {"length 260", phrase.data(), 260},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Generated g = Generate(c.phrase, c.keyLength);
        EXPECT_EQ(g.result, 0u);
        EXPECT_EQ(g.out[0], '\0');
        ExpectNothingPastTerminator(g);
    }
    // Without an output buffer there is no text to look at, so the result alone tells of the
    // refusal.
    EXPECT_EQ(Wep_GenWepKeys(phrase.data(), 5, nullptr), 0u);
}

// Loads the built library at run time and looks the functions up by plain name, which works only
// while they are exported with C linkage.
TEST(WepLibrary, ExportsTheFourEntryPointsByName)
{
    const char *programDir = std::getenv("WLAN_PROGRAM_DIR");
    // Stops here when the variable is unset, because a std::string must not be built from a null
    // pointer.
    ASSERT_NE(programDir, nullptr);
    const std::string path = std::string(programDir) + "/libvorwep.so";
    // RTLD_NOW resolves the library's undefined functions at once, so a missing dependency fails
    // here and not at a later call.
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char *name : {"Wep_Init", "Wep_GenWepKeys", "Wep_Encrypt", "Wep_Decrypt"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // This is the mangled C++ name of a function inside namespace wepkey. Finding it would mean
    // that internals had become part of the library's interface.
    EXPECT_EQ(dlsym(library, "_ZN6wepkey5Crc32EPKhm"), nullptr) << "internal names stay hidden";
    dlclose(library);
}

} // namespace
