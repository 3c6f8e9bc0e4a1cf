// The app's stored data under a hard kill: a child process writes what the app writes (the app-open
// record and counters, settings, save files and numbered pictures under Storage/) in a loop and is
// SIGKILLed at seeded moments, its restart included; after each kill the data must open and read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <random>
#include <set>
#include <string>

#include "core/AppOpenTracker.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "support/KillLoop.h"
#include "support/TempDir.h"
#include "utils/GameUtils/StorageManager.h"

using engine::Settings;
using NUX::GameUtils::StorageManager;
using nlohmann::json;

namespace {

constexpr int kSlots = 7;

// Each loop of the writer: one app open on the loop's day, a settings note, a save file in one of
// the slots and a freshly numbered picture; reported once all of it has been saved.
void WriterLoop(const testing_support::ReportFn& report) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    if (!Settings::Open()) ::_exit(2);
    StorageManager::ResetLocation();
    for (int64_t i = Settings::GetInt("kill.loop") + 1;; ++i) {
        // The record's own save commits the loop number with it, so opens and loops stay equal.
        Settings::SetInt("kill.loop", static_cast<int>(i));
        AppOpenTracker tracker;
        UpdateAppOpenRecord(CalendarDate{2026, 1 + static_cast<int>(i / 28 % 12), 1 + static_cast<int>(i % 28)}, tracker);
        Settings::SetString("kill.note" + std::to_string(i % 5), json{{"loop", i}, {"pad", std::string(i % 300, 'x')}}.dump());
        if (!Settings::Save()) ::_exit(2);
        json save{{"loop", i}, {"pad", std::string(static_cast<size_t>(i * 37 % 2000), 'y')}};
        if (!StorageManager::Write("Saves/slot" + std::to_string(i % kSlots) + ".json", save.dump())) ::_exit(2);
        std::string picture = StorageManager::GetNewFileName("Pictures/picture", ".json");
        if (!StorageManager::Write(picture, json{{"loop", i}}.dump())) ::_exit(2);
        report(i);
    }
}

std::optional<json> ReadJson(const std::string& path) {
    auto text = engine::Files::ReadText(path);
    if (!text) return std::nullopt;
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

TEST(StoredDataUnderKill, EveryKillLeavesDataThatOpensParsesAndKeepsWhatWasSaved) {
    testing_support::TempDir tmp;
    engine::Paths::SetDataDir(tmp.path());
    const std::string storage = tmp / "Storage/";
    std::mt19937 rng(7251226);
    int64_t confirmed = 0;         // the last loop any child reported as saved
    std::set<int64_t> reported;    // every loop reported, over all round
    std::map<int, int64_t> slotAt; // the last reported loop that wrote each slot
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Short waits land in the start-up (opening the database after the last kill), longer ones mid-loop.
        int killAtMs = round % 3 == 0 ? std::uniform_int_distribution<int>(0, 15)(rng)
                                       : std::uniform_int_distribution<int>(20, 250)(rng);
        auto result = testing_support::RunAndKillAt(
            [](const testing_support::ReportFn& report) { WriterLoop(report); }, 0, killAtMs);
        // The reports of one child are consecutive loops after the last saved one.
        if (result.reports > 0) {
            int64_t first = result.last - result.reports + 1;
            EXPECT_EQ(first, confirmed + 1);
            for (int64_t i = first; i <= result.last; ++i) {
                reported.insert(i);
                slotAt[static_cast<int>(i % kSlots)] = i;
            }
            confirmed = result.last;
        }

        engine::LogCapture log;
        ASSERT_TRUE(Settings::Open());
        EXPECT_FALSE(log.Contains("corrupt")) << "round " << round;
        const int64_t loop = Settings::GetInt("kill.loop");
        // Saved means kept; at most the one loop after the last report got further than reported.
        ASSERT_GE(loop, confirmed);
        ASSERT_LE(loop, confirmed + 1);
        confirmed = loop;

        // The app-open record parses and counts every open saved so far; there is none before the first.
        int64_t opens = 0;
        if (Settings::HasKey("AppOpenData")) {
            auto record = ParseAppOpenTracker(Settings::GetString("AppOpenData"));
            ASSERT_TRUE(record.has_value()) << Settings::GetString("AppOpenData");
            for (const auto& day : record->dailyData) {
                EXPECT_TRUE(ParseIsoDate(day.date).has_value()) << day.date;
                opens += day.count;
            }
        }
        EXPECT_EQ(opens, loop);
        for (int k = 0; k < 5; ++k)
            if (Settings::HasKey("kill.note" + std::to_string(k)))
                EXPECT_FALSE(json::parse(Settings::GetString("kill.note" + std::to_string(k)), nullptr, false).is_discarded());

        // Every save file there parses and is at least as new as the last reported write to it.
        for (const auto& [slot, at] : slotAt) {
            auto save = ReadJson(storage + "Saves/slot" + std::to_string(slot) + ".json");
            ASSERT_TRUE(save.has_value()) << "slot " << slot;
            EXPECT_GE((*save)["loop"].get<int64_t>(), at);
            EXPECT_LE((*save)["loop"].get<int64_t>(), loop);
        }
        // Every picture listed parses, and every reported loop has its picture.
        std::set<int64_t> pictured;
        for (const auto& name : engine::Files::ListFiles(storage + "Pictures")) {
            auto picture = ReadJson(storage + "Pictures/" + name);
            ASSERT_TRUE(picture.has_value()) << name;
            pictured.insert((*picture)["loop"].get<int64_t>());
        }
        for (int64_t i : reported) ASSERT_TRUE(pictured.count(i)) << "picture of loop " << i;
        Settings::Close();
    }
    EXPECT_FALSE(reported.empty()) << "no child got as far as one saved loop";
    for (const auto& name : engine::Files::ListFiles(tmp.path())) EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
    engine::Paths::SetDataDir("");
}

} // namespace
