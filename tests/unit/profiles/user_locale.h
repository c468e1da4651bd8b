// A user's locale that orders accented letters with their base letters (en_US.UTF-8),
// compiled into a private folder and set in the environment while it lives, so a test
// needs no locale installed for the whole machine.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace locale_test {

class UserLocale {
public:
    UserLocale()
    {
        char folder[] = "/tmp/user_locale_XXXXXX";
        if (!mkdtemp(folder))
            return;
        folder_ = folder;
        const std::string command = "localedef -i en_US -f UTF-8 " + folder_ + "/en_US.UTF-8 2>/dev/null";
        ready_ = std::system(command.c_str()) == 0;
        setenv("LOCPATH", folder_.c_str(), 1);
        setenv("LC_ALL", "en_US.UTF-8", 1);
    }
    ~UserLocale()
    {
        unsetenv("LC_ALL");
        unsetenv("LOCPATH");
        if (!folder_.empty())
            std::filesystem::remove_all(folder_);
    }
    UserLocale(const UserLocale &) = delete;
    UserLocale &operator=(const UserLocale &) = delete;

    // False when localedef could not build the locale (the package "locales" is missing).
    bool ready() const { return ready_; }

private:
    std::string folder_;
    bool ready_ = false;
};

} // namespace locale_test
