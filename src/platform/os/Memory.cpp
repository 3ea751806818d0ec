#include "platform/os/Memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace os {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kStartHeap = std::size_t(32) << 20;
constexpr int kLargestFromHeap = 16 << 20;
constexpr int kDefaultTopPad = 128 << 10;

std::uintptr_t RoundUp(std::uintptr_t address, std::size_t to)
{
    return (address + to - 1) & ~std::uintptr_t(to - 1);
}

} // namespace

void PrepareHeapForStart()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // mallopt answers 0 under another allocator (a sanitizer's): nothing here
    // is then the C library's heap.
    if (mallopt(M_TOP_PAD, int(kStartHeap)) != 1)
        return;
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, int(2 * kStartHeap));
    void* block = std::malloc(kHugePage); // grows the heap by the span
    const std::uintptr_t begin = RoundUp(reinterpret_cast<std::uintptr_t>(block), kHugePage);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const bool grown = block != nullptr && begin < end && end - begin <= kStartHeap + 2 * kHugePage;
    std::free(block);
    // Later growth takes the usual steps: only the start's span is advised.
    mallopt(M_TOP_PAD, kDefaultTopPad);
    if (grown)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

} // namespace os
