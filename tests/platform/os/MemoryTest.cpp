/*
 * Tests os::PrepareHeapForStart. After it runs, a 4 MiB malloc must end inside the brk heap, and
 * the kernel mapping holding it must carry the hg flag (huge-page advice) in /proc/self/smaps.
 */
#include "platform/os/Memory.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace {

// The kernel's flags of the mapping that holds `address` (/proc/self/smaps).
std::string FlagsOfMapping(std::uintptr_t address)
{
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    // Each mapping's header line "from-to …" sets whether the lines after it belong to the wanted
    // mapping. Attribute lines do not parse as two hex numbers, so they leave that state as it is.
    // The result is empty when no mapping holds the address.
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2)
            inside = address >= from && address < to;
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

TEST(PrepareHeapForStart, KeepsAWindowsBackingStoreOnAHeapOfHugePages)
{
    // mallopt returns 1 only when the C library's allocator accepts the option.
    if (mallopt(M_TOP_PAD, 128 << 10) != 1)
        GTEST_SKIP() << "another allocator than the C library's";
    if (!QDir(QStringLiteral("/sys/kernel/mm/transparent_hugepage")).exists())
        GTEST_SKIP() << "a kernel without huge pages";

    os::PrepareHeapForStart();
    void* backingStore = std::malloc(std::size_t(4) << 20);
    ASSERT_NE(backingStore, nullptr);
    // The block's last byte, so the whole block is checked against the heap's end.
    const auto last = reinterpret_cast<std::uintptr_t>(backingStore) + (std::size_t(4) << 20) - 1;
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Read before free, while the block's mapping still exists.
    const std::string flags = FlagsOfMapping(last);
    std::free(backingStore);

    // The block must end below the program break, within the brk heap. The message names the
    // failing case, a mapping of its own.
    EXPECT_LT(last, heapEnd) << "a map of its own, outside the heap";
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

} // namespace
