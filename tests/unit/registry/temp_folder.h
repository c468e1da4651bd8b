// A private folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <cstdlib>

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp overwrites the six X's in place, so it needs this writable string, which
        // afterwards holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "wlanreg-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder()
    {
        // The error_code overloads report failures here instead of throwing, which would end the
        // process from a destructor.
        std::error_code ignored;
        // A test may have taken rights away from the folder; without them its entries cannot be
        // removed.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    std::string file(const std::string &name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeWholeFile(const std::string &path, const std::string &text)
{
    // The temporary stream closes at the end of the statement, so a reader may open the file
    // straight after.
    std::ofstream(path, std::ios::binary) << text;
}
