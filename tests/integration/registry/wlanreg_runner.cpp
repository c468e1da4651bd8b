/*
 * Runs wlanreg once against a given registry store and returns its exit code with the captured
 * output. Output goes to files, not pipes, so the child cannot stall on a full pipe, and the files
 * are read only after it has ended.
 */
#include "wlanreg_runner.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>

extern char **environ;

WlanregResult runWlanreg(const std::vector<std::string> &args, const std::string &storePath,
                         const std::string &outFolder)
{
    // Numbers the runs within this process (run0, run1), so calls sharing a folder keep separate
    // files.
    static std::atomic<int> runs{0};
    const std::string stem = outFolder + "/run" + std::to_string(runs++);
    const std::string outPath = stem + ".out", errPath = stem + ".err";

    std::vector<std::string> environment = {"WLAN_REGISTRY=" + storePath};
    // Drops an inherited WLAN_REGISTRY, so the child sees only the store set above.
    for (char **entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "WLAN_REGISTRY=", 14) != 0)
            environment.emplace_back(*entry);
    std::vector<std::string> argv = {WLANREG_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    auto pointers = [](std::vector<std::string> &texts) {
        std::vector<char *> list;
        for (std::string &text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    // These lists point into argv and environment, which must stay unchanged until the spawn.
    std::vector<char *> argvList = pointers(argv), envList = pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, WLANREG_PATH, &actions, nullptr, argvList.data(), envList.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, "", std::string("cannot start wlanreg: ") + std::strerror(spawned)};

    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(outPath), readWholeFile(errPath)};
}
