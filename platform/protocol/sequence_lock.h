// A sequence lock over a run of 32-bit words that one writer changes and any number of
// readers copy, across threads or processes (the words in shared memory), without
// either side waiting on the other. The writer makes the sequence odd, writes, and
// makes it even again; a reader keeps a copy only when it saw the same even sequence
// before and after it. Every access is atomic, so a reader racing the writer reads
// words that may be torn as a whole but never undefined ones, and throws them away.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace wlandrv::proto {

// The one writer: replaces count words with those at from. Each word is a release store:
// a reader that sees any of them also sees the odd sequence stored before it.
inline void writeSequenced(uint32_t *sequence, uint32_t *words, const uint32_t *from, size_t count)
{
    std::atomic_ref<uint32_t> seq(*sequence);
    const uint32_t start = seq.load(std::memory_order_relaxed);
    seq.store(start + 1, std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i)
        std::atomic_ref<uint32_t>(words[i]).store(from[i], std::memory_order_release);
    seq.store(start + 2, std::memory_order_release);
}

// A reader: copies count words to `to` as the writer last left them; false when no
// consistent copy came in `tries` attempts (a writer that never finishes). Each word is an
// acquire load, so the sequence is looked at again only after every word was read.
inline bool readSequenced(const uint32_t *sequence, const uint32_t *words, uint32_t *to, size_t count, int tries)
{
    // Loads only: the words may lie in memory this process can read but not write.
    std::atomic_ref<uint32_t> seq(*const_cast<uint32_t *>(sequence));
    for (int attempt = 0; attempt < tries; ++attempt) {
        const uint32_t before = seq.load(std::memory_order_acquire);
        if (before & 1u)
            continue;
        for (size_t i = 0; i < count; ++i)
            to[i] = std::atomic_ref<uint32_t>(*const_cast<uint32_t *>(words + i)).load(std::memory_order_acquire);
        if (seq.load(std::memory_order_relaxed) == before)
            return true;
    }
    return false;
}

} // namespace wlandrv::proto
