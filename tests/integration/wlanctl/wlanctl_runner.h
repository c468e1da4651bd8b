// Runs wlanctl as a user would: a separate process with this process's environment
// (the private driver's), optional text on its standard input, and its output read back.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct WlanctlRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    nlohmann::json json() const { return nlohmann::json::parse(out); }
};

// folder receives the captured streams.
WlanctlRun RunProgram(const std::string &program, const std::vector<std::string> &args, const std::string &folder,
                      const std::string &input = {});
WlanctlRun RunWlanctl(const std::vector<std::string> &args, const std::string &folder, const std::string &input = {});
