#pragma once
// A bench program linked with CountingAllocator.cpp has every operator new and delete of the process
// counted (all threads), so a stretch of frames can say what it allocated. C allocations (the GL
// driver's, SDL's, FreeType's) are not ours and are not counted.
#include <cstdio>

namespace bench {

struct HeapCounts {
    long long allocations = 0, frees = 0, bytes = 0; // bytes asked of operator new
    HeapCounts operator-(const HeapCounts& o) const { return {allocations - o.allocations, frees - o.frees, bytes - o.bytes}; }
};

// The counts since the program started.
HeapCounts HeapNow();

// While watched, each allocation's call stack is kept (up to a fixed number of them) so that
// PrintAllocationStacks can say what allocates. TINYVALE_ALLOC_STACKS=1 turns the keeping on; without
// it watching costs nothing. AllocationWatched() is called on each watched allocation either way: a
// breakpoint there (`break bench::AllocationWatched` in gdb) stops at each.
void WatchAllocations(bool on);
bool KeepingAllocationStacks();
void AllocationWatched();

// The most frequent kept stacks (at most `top`), with file and line, then forgets them all.
void PrintAllocationStacks(std::FILE* out, int top, const char* heading);

} // namespace bench
