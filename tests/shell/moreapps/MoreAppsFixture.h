/*
 * Sets up and drives the update check of the app list against a local server and throwaway
 * folders. A test fixes the server's answers with Serve, lets RunHandler step the engine until the
 * check ends, then looks at the cached files and the request counts. Files and counts last for the
 * whole test, so a second RunHandler meets what the first one left. SetUp changes process-wide
 * settings, which TearDown has to put back.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../../core/AdultPopupsFixture.h"
#include "engine/assets/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Network.h"
#include "engine/platform/WebRequest.h"
#include "nlohmann/json.hpp"
#include "shell/MoreApps/MoreAppsHandler.h"
#include "support/TestHttpServer.h"
#include "utils/GameUtils/StorageManager.h"
#include "utils/PlatformSeams.h"

namespace moreappstest {

namespace fs = std::filesystem;
using testsupport::TestHttpRoute;
using testsupport::TestHttpServer;
using KidsAppPlugin::Modules::MoreApps::MoreAppsHandler;

// The low byte of the colour is alpha, so 0xFF8800FF is an opaque orange.
inline std::vector<uint8_t> PngBytes(int w, int h, uint32_t rgba) {
    std::vector<uint8_t> out;
    engine::EncodePng(engine::Image(w, h, rgba), out);
    return out;
}

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same here.
inline std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces an existing file. The stream is a temporary, so the bytes are written out by the end of
// the statement.
inline void Put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// The app object with its gate, storage in a fresh data folder, links recorded, the network
// reachable, and a local content server the app list setting points at.
struct MoreAppsFixture : apptest::AdultPopupsFixture {
    TestHttpServer server;
    fs::path data, storage;

    void SetUp() override {
        data = fs::path(dir.path()) / "data";
        storage = data / "Storage";
        // The folders are set before the base class starts the app, so that nothing started there
        // uses another place.
        NUX::GameUtils::PlatformSeams::SetDataDir(data.string());
        NUX::GameUtils::PlatformSeams::SetAssetsDir((fs::path(dir.path()) / "shipped").string());
        NUX::GameUtils::StorageManager::ResetLocation();
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
        AdultPopupsFixture::SetUp();
        // Only the base address is set; the handler adds the version and list paths.
        engine::AppConfig::Set("servers.appList", server.Url(""));
    }
    void TearDown() override {
        // Requests are ended first, before the app and the folders they may still be using go
        // away.
        engine::WebRequest::Shutdown();
        AdultPopupsFixture::TearDown();
        engine::AppConfig::Clear();
        engine::Network::Reset();
        NUX::GameUtils::PlatformSeams::SetDataDir("");
        NUX::GameUtils::PlatformSeams::SetAssetsDir("");
        NUX::GameUtils::StorageManager::ResetLocation();
    }

    static std::string VersionPath() { return MoreAppsHandler::VersionLink; }
    static std::string ListPath() { return MoreAppsHandler::JsonLink; }
    fs::path Cached(const std::string& name) const { return storage / "MoreApps" / name; }

    // A list of apps whose icons the server offers at /icons/<name>.
    std::string ListOf(const std::vector<std::string>& iconNames) const {
        // Made an array explicitly: a default json value is null, and a list without names would
        // then be written as null instead of [].
        nlohmann::json apps = nlohmann::json::array();
        for (const auto& n : iconNames)
            apps.push_back({{"imageLink", server.Url("/icons/" + n)},
                            {"storeLink", "https://play.google.com/store/apps/details?id=" + n},
                            {"campaignParameter", "c"},
                            {"appleAppId", "1"}});
        return nlohmann::json{{"moreApps", apps}}.dump();
    }
    // Calling it again replaces the answers for the same paths, which is how a test publishes a
    // new version. A route set after this call overrides the one made here.
    void Serve(const std::string& version, const std::vector<std::string>& iconNames, uint32_t colour = 0xFF8800FF) {
        server.Route(VersionPath(), TestHttpRoute::Text(version));
        server.Route(ListPath(), TestHttpRoute::Text(ListOf(iconNames), 200, "application/json"));
        for (const auto& n : iconNames) server.Route("/icons/" + n, TestHttpRoute::Bytes(PngBytes(40, 30, colour), "image/png"));
    }

    // Steps frames until done holds; web answers need real time, so the wait is bounded.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so a check that finishes in the last step
        // still counts, and one that is already done costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->Step(apptest::kFrame);
            // Gives the server's threads time to answer instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A fresh handler (as on the next app start) run until its check has ended.
    MoreAppsHandler* RunHandler(double seconds = 5) {
        // The old handler must be gone at once, because EnsureCreated would otherwise return it
        // and no new check would run. The files in the cache stay.
        if (auto* old = MoreAppsHandler::Instance()) engine::DestroyImmediate(old->gameObject());
        auto* handler = MoreAppsHandler::EnsureCreated();
        // A fatal assert cannot be used in a function that returns a value, so after a timeout the
        // caller still gets the handler.
        EXPECT_TRUE(StepUntil([handler] { return handler->checkFinished(); }, seconds)) << "the check never ended";
        return handler;
    }
    std::vector<std::string> FilesUnder(const fs::path& root) const {
        std::vector<std::string> out;
        // Iterating over a missing folder would throw, and tests ask for folders that were never
        // created.
        if (!fs::exists(root)) return out;
        for (auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
        // The order in which a folder is listed is unspecified; sorting lets tests compare with a
        // fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }
    int Requests() const { return static_cast<int>(server.Requests().size()); }
};

} // namespace moreappstest
