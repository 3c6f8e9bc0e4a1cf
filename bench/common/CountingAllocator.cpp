/*
 * Replaces the global operator new and delete so that a bench can count heap traffic and see where
 * it comes from. Each replaced call bumps relaxed atomic counters, which HeapNow reads. While
 * WatchAllocations is on, allocations also pass through Keep, which stores their call stacks in a
 * fixed table if the environment asks for it. PrintAllocationStacks then groups equal stacks,
 * names their frames through addr2line, prints the most frequent and empties the table.
 */
#include "bench/common/CountingAllocator.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {
// Running totals: `g_bytes` adds up requested sizes and does not go down on a free, so it is not
// the live heap size.
std::atomic<long long> g_allocations{0}, g_frees{0}, g_bytes{0};
std::atomic<bool> g_watching{false};
bool g_keepStacks = false;

// Kept stacks live in a fixed table, so keeping one allocates nothing.
constexpr int kDepth = 18, kSkip = 2; // the keeper and operator new itself are not shown
constexpr int kMaxStacks = 16384;
// Only the first `depth` frames are meaningful; the rest may be left from an earlier use of the
// slot.
struct Stack {
    void* frames[kDepth];
    int depth;
    std::size_t bytes;
};
Stack g_stacks[kMaxStacks];
// Goes on rising once the table is full: the stack after the 16384th draws slot 16384 and is
// dropped. Readers must clamp it to kMaxStacks.
std::atomic<int> g_stackCount{0};
// Set while this thread takes a backtrace. If that allocates, operator new comes back into Keep,
// which would recurse without the flag.
thread_local bool t_inside = false;

// Must stay out of line: kSkip counts this function as a frame of its own.
[[gnu::noinline]] void Keep(std::size_t n) {
    // Called before the test below, so a breakpoint there also stops when stacks are not being
    // kept.
    bench::AllocationWatched();
    if (!g_keepStacks || t_inside) return;
    int slot = g_stackCount.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kMaxStacks) return;
    t_inside = true;
    void* frames[kDepth + kSkip];
    int depth = ::backtrace(frames, kDepth + kSkip);
    Stack& s = g_stacks[slot];
    // A full backtrace of 20 frames keeps 18; one of a single frame would give -1, hence the floor
    // at 0.
    s.depth = std::max(0, depth - kSkip);
    std::memcpy(s.frames, frames + kSkip, sizeof(void*) * static_cast<std::size_t>(s.depth));
    s.bytes = n;
    t_inside = false;
}

// Runs before the memory is requested, so an allocation that then fails is counted too.
inline void Count(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
    if (g_watching.load(std::memory_order_relaxed)) Keep(n);
}
// Deleting null is legal and frees nothing, so it is not counted.
inline void Uncount(void* p) {
    if (p) g_frees.fetch_add(1, std::memory_order_relaxed);
}

// "function at file:line" for each address, one addr2line run per object file.
std::map<void*, std::string> Symbolize(const std::vector<void*>& addresses) {
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byFile;
    Dl_info self{};
    ::dladdr(reinterpret_cast<void*>(&bench::HeapNow), &self);
    for (void* a : addresses) {
        Dl_info info{};
        if (!::dladdr(a, &info) || !info.dli_fbase) continue;
        std::string file = info.dli_fbase == self.dli_fbase ? "/proc/self/exe" : (info.dli_fname ? info.dli_fname : "");
        // The call itself, not the instruction after it.
        byFile[file].push_back({a, reinterpret_cast<uintptr_t>(a) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1});
    }
    std::map<void*, std::string> names;
    // Output is matched to addresses by order alone, so the command must list them in the order of
    // `list`.
    for (const auto& [file, list] : byFile) {
        std::string cmd = "addr2line -C -f -i -p -e '" + file + "'";
        char buf[32];
        for (const auto& entry : list) {
            std::snprintf(buf, sizeof buf, " 0x%lx", static_cast<unsigned long>(entry.second));
            cmd += buf;
        }
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) continue;
        size_t i = 0;
        char line[4096];
        std::string* current = nullptr;
        while (std::fgets(line, sizeof line, p)) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            // Paths from the source tree are shown from its top.
            for (const char* top : {"/Tinyvale/", "/RyxBase/", "/engine/", "/shell/", "/core/", "/utils/", "/app/", "/bench/"})
                if (auto at = text.find(" at /"); at != std::string::npos)
                    if (auto t = text.find(top, at); t != std::string::npos) text = text.substr(0, at + 4) + text.substr(t + 1);
            // With -i one address can yield several lines. A line marked as inlined is joined to
            // the entry before it; any other starts the next address. Lines A, "(inlined by) B", C
            // thus give A with B to the first address and C to the second.
            if (text.rfind(" (inlined by) ", 0) == 0 && current) {
                *current += "\n        " + text.substr(1);
            } else if (i < list.size()) {
                current = &names[list[i++].first];
                *current = text;
            }
        }
        ::pclose(p);
    }
    return names;
}
} // namespace

void* operator new(std::size_t n) {
    Count(n);
    // A new of zero bytes must return a non-null pointer, which malloc(0) does not promise.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards without counting, as the plain form does that; a Count here would count arrays twice.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    Count(n);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) {
    Count(n);
    std::size_t al = static_cast<std::size_t>(a);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc asks: 100 bytes at
    // 64 become (100 + 63) / 64 * 64 = 128. The counter still gets 100.
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete" // these are the replacements themselves
// Memory from malloc and from aligned_alloc both goes back through free, so every form of delete
// below can share one body.
void operator delete(void* p) noexcept { Uncount(p), std::free(p); }
void operator delete[](void* p) noexcept { Uncount(p), std::free(p); }
void operator delete(void* p, std::size_t) noexcept { Uncount(p), std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncount(p), std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Uncount(p), std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Uncount(p), std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncount(p), std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncount(p), std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Uncount(p), std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Uncount(p), std::free(p); }
#pragma GCC diagnostic pop

namespace bench {

// Three separate loads, not one snapshot: other threads may allocate in between. Subtract two
// results to measure a stretch of code.
HeapCounts HeapNow() {
    return {g_allocations.load(std::memory_order_relaxed), g_frees.load(std::memory_order_relaxed),
            g_bytes.load(std::memory_order_relaxed)};
}

// The variable is read at the first call and the answer kept. Unset, empty and "0" mean no; any
// other text means yes.
bool KeepingAllocationStacks() {
    static const bool keep = [] {
        const char* v = std::getenv("TINYVALE_ALLOC_STACKS");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return keep;
}

// Turning it off leaves the kept stacks in place for PrintAllocationStacks.
void WatchAllocations(bool on) {
    if (on && KeepingAllocationStacks() && !g_keepStacks) {
        // backtrace loads its unwinder on first use: not inside a watched allocation.
        void* warm[2];
        ::backtrace(warm, 2);
        g_keepStacks = true;
    }
    g_watching.store(on, std::memory_order_relaxed);
}

[[gnu::noinline]] void AllocationWatched() {
    // The empty volatile asm counts as a side effect, so calls to this function are not optimised
    // away.
    asm volatile(""); // a place for a breakpoint, kept out of line
}

void PrintAllocationStacks(std::FILE* out, int top, const char* heading) {
    // The grouping and naming below allocate heavily; watching is paused so they don't add stacks
    // to the table being read. The earlier state is put back at the end.
    const bool watching = g_watching.exchange(false);
    const int n = std::min(g_stackCount.load(), kMaxStacks);
    struct Group {
        const Stack* stack;
        long long count = 0, bytes = 0;
    };
    std::vector<Group> groups;
    // Sizes are not compared, so one group may hold allocations of different sizes from the same
    // call path.
    auto same = [](const Stack& a, const Stack& b) {
        return a.depth == b.depth && std::memcmp(a.frames, b.frames, sizeof(void*) * static_cast<std::size_t>(a.depth)) == 0;
    };
    for (int i = 0; i < n; ++i) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return same(*g.stack, g_stacks[i]); });
        // The group points into the static table, so the pointer holds while the vector grows.
        if (it == groups.end()) it = groups.insert(groups.end(), Group{&g_stacks[i]});
        ++it->count;
        it->bytes += static_cast<long long>(g_stacks[i].bytes);
    }
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.count > b.count; });
    if (static_cast<int>(groups.size()) > top) groups.resize(static_cast<std::size_t>(top));
    std::vector<void*> addresses;
    for (const Group& g : groups) addresses.insert(addresses.end(), g.stack->frames, g.stack->frames + g.stack->depth);
    std::map<void*, std::string> names = Symbolize(addresses);
    // `n` counts all stacks in the table, including those of groups cut off by `top`.
    if (!groups.empty()) std::fprintf(out, "%s: %d allocations kept\n", heading, n);
    for (const Group& g : groups) {
        std::fprintf(out, "  %lld allocations, %lld bytes:\n", g.count, g.bytes);
        // The standard library's own frames are left out, and the stack ends at the engine's frame.
        for (int k = 0; k < g.stack->depth; ++k) {
            auto it = names.find(g.stack->frames[k]);
            if (it == names.end()) continue;
            std::string shown;
            size_t from = 0;
            // Splits the name into its inlined lines. After the last one `from` is set past the
            // size, which ends the loop: for "A\nB" it goes 0, 2, 4.
            while (from <= it->second.size()) {
                size_t nl = it->second.find('\n', from);
                std::string line = it->second.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
                from = nl == std::string::npos ? it->second.size() + 1 : nl + 1;
                if (line.find(" at /usr/include/") != std::string::npos || line.find("??") != std::string::npos) continue;
                while (!line.empty() && line.front() == ' ') line.erase(0, 1);
                shown += (shown.empty() ? "    " : "\n      ") + line;
            }
            if (shown.empty()) continue;
            std::fprintf(out, "%s\n", shown.c_str());
            if (shown.find("engine::Engine::Step(") != std::string::npos) break;
        }
    }
    std::fflush(out);
    // Emptied before watching resumes, so the next report covers only what is kept from here on.
    g_stackCount.store(0);
    g_watching.store(watching);
}

} // namespace bench
