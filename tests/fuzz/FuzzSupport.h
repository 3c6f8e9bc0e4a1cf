#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

// What every fuzz target shares: a silent console (millions of malformed inputs would flood it),
// a count of the lines logged for the current input, and a check that aborts so libFuzzer keeps
// the input that broke a promise.
namespace fuzz {

inline int& LinesLogged() {
    static int lines = 0;
    return lines;
}

inline void QuietLog() {
    static bool done = [] {
        // One above the highest level: nothing reaches the console, sinks still hear everything.
        engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        engine::Log::AddSink([](engine::LogLevel, std::string_view) { ++LinesLogged(); });
        return true;
    }();
    (void)done;
    LinesLogged() = 0;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh folder of this process under `base`, removed when the fuzzer exits.
inline std::string ScratchFolder(const std::string& base, const std::string& name) {
    static std::vector<std::string> folders;
    std::string dir = base + "/tinyvale-fuzz-" + name + "-" + std::to_string(getpid());
    engine::Files::DeleteTree(dir);
    engine::Files::MakeDirs(dir);
    if (folders.empty())
        std::atexit([] {
            for (const auto& f : folders) engine::Files::DeleteTree(f);
        });
    folders.push_back(dir);
    return dir;
}

} // namespace fuzz

#define FUZZ_CHECK(cond)                                                                 \
    do {                                                                                 \
        if (!(cond)) {                                                                   \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)
