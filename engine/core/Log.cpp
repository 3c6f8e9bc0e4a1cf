/*
 * Sends each line to stderr if its level passes the console threshold, and to every registered
 * sink whatever its level. One mutex guards the threshold, the sink map and the id counter.
 * LogCapture registers itself as a sink and stores the lines until it goes out of scope.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
std::mutex& LogMutex() {
    // Built on first use, so logging also works during static initialisation.
    static std::mutex m;
    return m;
}
std::map<int, Log::Sink>& Sinks() {
    static std::map<int, Log::Sink> sinks;
    return sinks;
}
LogLevel g_consoleLevel = LogLevel::Info;
int g_nextSink = 1;
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    }
    return "";
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(LogMutex());
        if (level >= g_consoleLevel) {
            // The length is passed explicitly because a string_view need not end in a null
            // character.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        }
        sinks = Sinks();
    }
    // Sinks run from a copy, outside the lock, so a sink may add or remove sinks without
    // deadlocking.
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    g_consoleLevel = level;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    int id = g_nextSink++;
    Sinks()[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(LogMutex());
    Sinks().erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
