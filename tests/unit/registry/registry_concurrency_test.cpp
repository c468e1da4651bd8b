// Several threads and several processes share the store; a writer killed at any moment
// loses nothing it had committed.
#include "store_test_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <thread>

using namespace wlanreg;

namespace {
constexpr Root HKLM = Root::LocalMachine;

// Writes count values named prefix0..; reports each index on reportFd once it is stored.
int writeValues(const std::string &path, const std::string &prefix, int count, int reportFd)
{
    // Opened here, in the child after the fork, because an SQLite connection must not be carried
    // across a fork.
    Store store(path);
    if (store.createKey(HKLM, "Shared") != ERROR_SUCCESS)
        return 1;
    for (int i = 0; i < count; ++i) {
        const uint32_t data = static_cast<uint32_t>(i);
        if (store.setValue(HKLM, "Shared", prefix + std::to_string(i), REG_DWORD, &data, 4) != ERROR_SUCCESS)
            return 1;
        // Reported only after setValue has succeeded, so an index in the pipe stands for a
        // committed value. A kill between the two steps leaves a stored value that was not
        // reported, but not the reverse.
        if (reportFd >= 0 && write(reportFd, &i, sizeof i) != sizeof i)
            return 1;
    }
    return 0;
}

// The child leaves through _exit, so it does not go on to run the parent's remaining tests or its
// cleanup.
pid_t startWriter(const std::string &path, const std::string &prefix, int count, int reportFd = -1)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(writeValues(path, prefix, count, reportFd));
    return pid;
}

// Waits for the child, then gives its exit code or, as shells do, 128 plus the signal: a writer
// ended by SIGKILL (9) gives 137.
int exitStatus(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::set<std::string> storedNames(const std::string &path)
{
    Store store(path);
    EXPECT_TRUE(store.ok()) << store.error();
    std::vector<std::string> names = valueNames(store, "Shared");
    return std::set<std::string>(names.begin(), names.end());
}

TEST_F(StoreTest, TwoProcessesWritingAtOnceLoseNoValue)
{
    constexpr int perWriter = 150;
    // Both writers create the key "Shared", so creating a key that exists has to succeed. The
    // prefixes keep their names apart, which makes 2 * 150 = 300 distinct names.
    const pid_t first = startWriter(storePath, "first", perWriter);
    const pid_t second = startWriter(storePath, "second", perWriter);
    ASSERT_EQ(exitStatus(first), 0);
    ASSERT_EQ(exitStatus(second), 0);

    const std::set<std::string> names = storedNames(storePath);
    EXPECT_EQ(names.size(), 2u * perWriter);
    for (int i = 0; i < perWriter; ++i) {
        EXPECT_TRUE(names.count("first" + std::to_string(i))) << i;
        EXPECT_TRUE(names.count("second" + std::to_string(i))) << i;
    }
}

TEST_F(StoreTest, AWriterKilledMidwayLeavesEveryCommittedValue)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // The count is far more than the 200 reports awaited below, so that the writer is still at
    // work when it is killed.
    const pid_t writer = startWriter(storePath, "v", 1000000, report[1]);
    // The parent has to give up its own write end, or the reading loop after the kill would wait
    // for ever instead of reaching the end of the pipe.
    close(report[1]);

    std::set<int> committed;
    int index = 0;
    // Also ends when the writer stops early and the pipe closes; the ASSERT_GE below then fails
    // the test.
    while (committed.size() < 200 && read(report[0], &index, sizeof index) == sizeof index)
        committed.insert(index);
    kill(writer, SIGKILL);
    exitStatus(writer);
    // Values reported between the last read and the kill were committed too.
    while (read(report[0], &index, sizeof index) == sizeof index)
        committed.insert(index);
    close(report[0]);
    ASSERT_GE(committed.size(), 200u);

    const std::set<std::string> names = storedNames(storePath);
    // Looks only for the reported names. The store may also hold a value whose report the kill cut
    // off.
    for (int i : committed)
        EXPECT_TRUE(names.count("v" + std::to_string(i))) << i;

    // Still a healthy store that takes new writes.
    Store store(storePath);
    ASSERT_TRUE(store.ok()) << store.error();
    const uint32_t data = 1;
    EXPECT_EQ(store.setValue(HKLM, "Shared", "after", REG_DWORD, &data, 4), ERROR_SUCCESS);
}

TEST_F(StoreTest, ThreadsShareOneStore)
{
    constexpr int threads = 4, perThread = 50;
    Store store(storePath);
    ASSERT_EQ(store.createKey(HKLM, "Shared"), ERROR_SUCCESS);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&store, t] {
            // Results are not checked inside the threads. A write that fails or gets lost shows in
            // the final count, which must be 4 * 50 = 200 because each name contains its thread
            // and index.
            for (int i = 0; i < perThread; ++i) {
                const std::string name = "t" + std::to_string(t) + "_" + std::to_string(i);
                store.setValue(HKLM, "Shared", name, REG_SZ, name.data(), name.size());
                Value read;
                store.queryValue(HKLM, "Shared", name, &read);
            }
        });
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(valueNames(store, "Shared").size(), size_t{threads * perThread});
}
} // namespace
