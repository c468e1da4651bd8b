// The sequence lock between one writer and readers on other threads: a reader keeps only
// copies the writer left whole, and a writer that never finishes leaves readers empty-handed.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sequence_lock.h"

namespace wlandrv::proto {
namespace {

constexpr size_t kWords = 1024; // a copy takes long enough for writes to overlap it

// Round r leaves r * 4096 + i in word i; round 0 is there before the first write.
struct Region {
    alignas(64) uint32_t sequence = 0;
    uint32_t words[kWords] = {};
    Region()
    {
        for (size_t i = 0; i < kWords; ++i)
            words[i] = static_cast<uint32_t>(i);
    }
};

TEST(SequenceLock, ReadersOnlyKeepWholeWrites)
{
    Region region;
    std::atomic<bool> done{false};
    constexpr uint32_t kWrites = 20000;
    std::thread writer([&] {
        std::vector<uint32_t> next(kWords);
        for (uint32_t round = 1; round <= kWrites; ++round) {
            for (size_t i = 0; i < kWords; ++i)
                next[i] = round * 4096 + static_cast<uint32_t>(i);
            writeSequenced(&region.sequence, region.words, next.data(), kWords);
        }
        done = true;
    });
    auto reader = [&](uint32_t *torn, uint32_t *backwards) {
        uint32_t last = 0;
        uint32_t copy[kWords];
        while (!done) {
            if (!readSequenced(&region.sequence, region.words, copy, kWords, 1))
                continue;
            const uint32_t round = copy[0] / 4096;
            for (size_t i = 0; i < kWords; ++i)
                if (copy[i] != round * 4096 + i)
                    ++*torn;
            if (round < last)
                ++*backwards;
            last = round;
        }
    };
    uint32_t torn[2] = {}, backwards[2] = {};
    std::thread first(reader, &torn[0], &backwards[0]);
    std::thread second(reader, &torn[1], &backwards[1]);
    writer.join();
    first.join();
    second.join();
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(torn[r], 0u) << "reader " << r << " kept a torn copy";
        EXPECT_EQ(backwards[r], 0u) << "reader " << r << " saw an older write after a newer one";
    }

    uint32_t copy[kWords];
    ASSERT_TRUE(readSequenced(&region.sequence, region.words, copy, kWords, 1));
    EXPECT_EQ(copy[kWords - 1], kWrites * 4096 + kWords - 1) << "the last write is what stays";
    EXPECT_EQ(region.sequence, 2 * kWrites) << "even once written";
}

TEST(SequenceLock, AnUnfinishedWriteIsNeverRead)
{
    Region region;
    region.words[0] = 7;
    uint32_t copy[kWords] = {};
    region.sequence = 3; // a writer stopped halfway
    EXPECT_FALSE(readSequenced(&region.sequence, region.words, copy, kWords, 100));
    EXPECT_EQ(copy[0], 0u);
    region.sequence = 4;
    EXPECT_TRUE(readSequenced(&region.sequence, region.words, copy, kWords, 1));
    EXPECT_EQ(copy[0], 7u);
}

} // namespace
} // namespace wlandrv::proto
