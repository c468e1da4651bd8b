/*
 * Runs a program as a child process and returns its exit code with everything it wrote. Each run
 * has three files in the given folder: the input is written first, the child is spawned with the
 * files as its standard streams, and the two outputs are read back only after it has ended.
 * RunWlanctl is the same run with the path of wlanctl filled in.
 */
#include "wlanctl_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>

extern char **environ;

namespace {

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

WlanctlRun RunWlanctl(const std::vector<std::string> &args, const std::string &folder, const std::string &input)
{
    return RunProgram(WLANCTL_PATH, args, folder, input);
}

WlanctlRun RunProgram(const std::string &program, const std::vector<std::string> &args, const std::string &folder,
                      const std::string &input)
{
    // The counter is shared by all runs of this process, so two runs in one folder use run0.* and
    // run1.* and keep both outputs.
    static std::atomic<int> runs{0};
    const std::string stem = folder + "/run" + std::to_string(runs++);
    const std::string inPath = stem + ".in", outPath = stem + ".out", errPath = stem + ".err";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // child opens it. Empty input still creates the file, and the child reads end of file at once.
    std::ofstream(inPath, std::ios::binary) << input;

    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    // These point into the strings of argv, which must therefore not change or go away before the
    // spawn.
    std::vector<char *> pointers;
    for (std::string &word : argv)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files instead of pipes let the child write any amount without waiting for a reader.
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // posix_spawn returns the error number instead of setting errno, and it does not search PATH.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, "", std::string("cannot start " + program + ": ") + std::strerror(spawned)};
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and reports -1, as does one that never started;
    // only the latter carries the "cannot start" text.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath)};
}
