#pragma once

namespace os {

// Gives the start a heap it can touch cheaply: the C library's heap is grown
// once by a span the whole start fits in, kept (not trimmed back), and
// offered to the kernel for 2 MB pages; blocks up to 16 MB (a window's
// backing store) come from it rather than from maps of their own. A start
// touches some 10 MB of heap: on a virtual machine each first touch of a
// 4 KB page costs 15-30 µs. Call once, first thing in main(); anything but
// the C library's allocator is left alone.
void PrepareHeapForStart();

} // namespace os
