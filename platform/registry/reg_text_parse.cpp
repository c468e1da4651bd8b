/*
 * Reads .reg text line by line into a list of keys with their values. The first line that is not
 * blank must be the header; after it a bracketed line appends a key, and a value line adds to the
 * key appended last. The first error ends the parse with its line number. Keys read before it stay
 * in the list, so the list is complete only when the result is true.
 */
#include "reg_text.h"
#include "registry_names.h"

#include <optional>
#include <string_view>

namespace wlanreg {

namespace {
constexpr std::string_view header = "Windows Registry Editor Version 5.00";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    // The \r goes too, so files with CRLF line ends read like those with LF.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a run of 1..maxDigits hex digits as a number.
std::optional<uint32_t> hexNumber(std::string_view text, size_t maxDigits)
{
    // Callers allow 8 digits for a dword and 2 for a byte, so the shifts below lose no bits. "1f"
    // gives 1, then 1 << 4 | 15 = 31.
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    uint32_t number = 0;
    for (char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = number << 4 | static_cast<uint32_t>(digit);
    }
    return number;
}

// State of one parse. A method that fails has set the error text through fail() before it returns,
// so its callers just pass the false on.
class Parser {
public:
    explicit Parser(std::vector<KeyValues> *tree)
        : tree_(tree)
    {
    }

    bool parse(std::string_view text, std::string *error)
    {
        if (text.starts_with(byteOrderMark))
            text.remove_prefix(byteOrderMark.size());
        bool headerSeen = false;
        while (!text.empty()) {
            const size_t end = text.find('\n');
            const std::string_view line = trimmed(text.substr(0, end));
            // A last line without a newline gives npos: substr has taken all that is left, and
            // emptying the text ends the loop.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            // Counted before blank lines are skipped, so that error messages give the line as an
            // editor shows it.
            ++lineNumber_;
            if (line.empty())
                continue;
            // Comment lines are known only to parseLine, so one placed above the header fails as a
            // wrong header.
            const bool done = headerSeen ? parseLine(line) : (line == header || fail("not a version 5.00 .reg file"));
            if (!done) {
                *error = error_;
                return false;
            }
            headerSeen = true;
        }
        if (!headerSeen)
            *error = "the file is empty";
        return headerSeen;
    }

private:
    bool fail(const std::string &cause)
    {
        error_ = "line " + std::to_string(lineNumber_) + ": " + cause;
        return false;
    }

    bool parseLine(std::string_view line)
    {
        if (line.front() == ';')
            return true;
        if (line.front() == '[')
            return parseSection(line);
        if (line.front() == '"' || line.front() == '@')
            return parseValue(line);
        return fail("unexpected text");
    }

    bool parseSection(std::string_view line)
    {
        // A lone "[" fails here as well, which keeps size() - 2 below from wrapping around.
        if (line.back() != ']')
            return fail("a key line must end with ]");
        const std::string name(line.substr(1, line.size() - 2));
        if (name.starts_with('-'))
            return fail("deleting keys is not supported");
        KeyValues key;
        if (!parseRootedKey(name, &key.root, &key.key))
            return fail("unknown root key in " + name);
        // splitKeyPath refuses deep paths too, but gives no reason; testing the depth first allows
        // the clearer message.
        if (keyDepth(key.key) > kMaxKeyDepth)
            return fail(tooDeep(key.key));
        if (!detail::splitKeyPath(key.key))
            return fail("invalid key name " + name);
        // A key that appears twice gets two entries; they are not merged here.
        tree_->push_back(std::move(key));
        return true;
    }

    // A quoted text at the start of rest; rest moves past it.
    std::optional<std::string> quotedText(std::string_view &rest)
    {
        std::string text;
        // Starts behind the opening quote. A backslash moves i on to the escaped character, which
        // is then added as it is, so \" does not end the text.
        for (size_t i = 1; i < rest.size(); ++i) {
            if (rest[i] == '"') {
                rest.remove_prefix(i + 1);
                return text;
            }
            if (rest[i] == '\\') {
                if (++i == rest.size() || (rest[i] != '\\' && rest[i] != '"')) {
                    fail("only \\\\ and \\\" may follow a backslash");
                    return std::nullopt;
                }
            }
            text += rest[i];
        }
        fail("unterminated quoted text");
        return std::nullopt;
    }

    bool parseValue(std::string_view line)
    {
        if (tree_->empty())
            return fail("a value before the first [KEY] line");
        Value value;
        // An @ line leaves the name empty, which is the form the formatter writes as @ again.
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            std::optional<std::string> name = quotedText(line);
            if (!name)
                return false;
            if (!detail::isValidName(*name))
                return fail("a value name holds a control character");
            value.name = std::move(*name);
        }
        // Blanks are trimmed only at the ends of a line, so one before the = sign fails here.
        if (!line.starts_with('='))
            return fail("= expected after the value name");
        line.remove_prefix(1);
        if (!parseData(line, &value))
            return false;
        tree_->back().values.push_back(std::move(value));
        return true;
    }

    bool parseData(std::string_view data, Value *value)
    {
        if (data.starts_with('"')) {
            std::optional<std::string> text = quotedText(data);
            if (!text)
                return false;
            if (!data.empty())
                return fail("text after the quoted data");
            value->type = REG_SZ;
            // For "" this stores one zero byte, not empty data.
            value->data = textValueData(*text);
            return true;
        }
        if (data.starts_with("dword:")) {
            const std::optional<uint32_t> number = hexNumber(data.substr(6), 8);
            if (!number)
                return fail("dword: needs 1 to 8 hex digits");
            value->type = REG_DWORD;
            // Low byte first: dword:00000201 is stored as 01 02 00 00, the order the formatter
            // reads.
            value->data = {uint8_t(*number), uint8_t(*number >> 8), uint8_t(*number >> 16), uint8_t(*number >> 24)};
            return true;
        }
        if (data.starts_with("hex:")) {
            value->type = REG_BINARY;
            return hexBytes(data.substr(4), &value->data);
        }
        if (data.starts_with("hex("))
            return parseTypedHex(data.substr(4), value);
        if (data == "-")
            return fail("deleting values is not supported");
        return fail("unknown data (expected \"text\", dword:, hex: or hex(n):)");
    }

    bool parseTypedHex(std::string_view data, Value *value)
    {
        // For hex(2):41,42 the data starts at "2):41,42": close is 1, the type is 2 and the bytes
        // begin at close + 2. Without "):" there is no type, so close is not used as an offset.
        const size_t close = data.find("):");
        const std::optional<uint32_t> type =
            close == std::string_view::npos ? std::nullopt : hexNumber(data.substr(0, close), 8);
        if (!type || *type < REG_SZ || *type > REG_DWORD)
            return fail("hex(n): supports the types 1 to 4");
        value->type = *type;
        if (!hexBytes(data.substr(close + 2), &value->data))
            return false;
        // The byte count matters for REG_DWORD alone: the formatter indexes four bytes and the
        // table accepts no other length.
        return value->type != REG_DWORD || value->data.size() == 4 || fail("a REG_DWORD needs exactly 4 bytes");
    }

    bool hexBytes(std::string_view list, std::vector<uint8_t> *bytes)
    {
        // An empty list is valid and gives a value without data.
        bytes->clear();
        while (!list.empty()) {
            const size_t comma = list.find(',');
            const std::optional<uint32_t> byte = hexNumber(list.substr(0, comma), 2);
            if (!byte)
                return fail("hex data must be comma-separated pairs of hex digits");
            bytes->push_back(static_cast<uint8_t>(*byte));
            if (comma == std::string_view::npos)
                break;
            // A comma calls for another byte: "01,02" ends at the break above, while "01," leaves
            // an empty rest and fails.
            list.remove_prefix(comma + 1);
            if (list.empty())
                return fail("hex data ends with a comma");
        }
        return true;
    }

    std::vector<KeyValues> *tree_;
    std::string error_;
    int lineNumber_ = 0;
};
} // namespace

bool parseRegText(const std::string &text, std::vector<KeyValues> *tree, std::string *error)
{
    // The parser only appends, so keys of an earlier call have to go first.
    tree->clear();
    return Parser(tree).parse(text, error);
}

} // namespace wlanreg
