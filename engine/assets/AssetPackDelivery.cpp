/*
 * Simulates downloads of content packs by stepping a small state machine once per frame.
 * RetrievePack creates a Delivery and makes sure the engine has an AssetPackSystem, whose
 * PostFrame calls Advance on the stored deliveries. Advance writes into the status object that
 * callers already hold, so they see progress by polling it. All state sits in one static
 * PackState, including the test overrides that Reset clears.
 */
#include "engine/assets/AssetPackDelivery.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct Delivery {
    std::shared_ptr<AssetPackStatus> status;
    int frame = 0;
    bool willFail = false;
};

// failures holds how many coming deliveries of a pack must fail. knownSet is kept apart from known
// so that an empty list can mean that no pack ships. A negative downloadFrames means the setting
// decides.
struct PackState {
    std::map<std::string, Delivery> packs;
    std::map<std::string, int> failures;
    std::vector<std::string> known;
    bool knownSet = false;
    int downloadFrames = -1;
};

PackState& S() {
    static PackState s;
    return s;
}

int DownloadFrames() {
    int frames = S().downloadFrames >= 0 ? S().downloadFrames
                                         : static_cast<int>(AppConfig::GetIntIn("assetPacks.downloadFrames", 30, 0, 36000));
    // At least 3 leaves one downloading step after Advance subtracts 2, which keeps its division
    // away from zero.
    return std::max(frames, 3);
}

bool Ships(const std::string& name) {
    // A pack is a single folder directly under packs, so names with a slash are refused even if
    // they are in the known list.
    if (!Paths::IsSafeRelative(name) || name.find('/') != std::string::npos) return false;
    if (S().knownSet) return std::find(S().known.begin(), S().known.end(), name) != S().known.end();
    return Files::IsDirectory(AssetPackDelivery::PackDir(name));
}

// One frame of every running delivery: Pending for a frame, Downloading over most of the frames,
// Transferring for the last one.
void Advance(Delivery& d) {
    auto& st = *d.status;
    if (st.done()) return;
    // Read again each frame, so a changed frame count also affects running deliveries.
    int total = DownloadFrames();
    ++d.frame;
    if (d.frame == 1) {
        st.state = AssetPackState::Downloading;
        return;
    }
    // With total 30 this is 28: frame 1 enters Downloading, frames 2 to 29 raise progress from
    // 1/28 to 1, frame 30 is Transferring and frame 31 Completed.
    int downloading = total - 2;
    if (d.frame <= downloading + 1) {
        st.progress = std::min(1.f, static_cast<float>(d.frame - 1) / downloading);
        // With 28 downloading steps the failure comes at frame 15, where progress is 14/28, or one
        // half.
        if (d.willFail && d.frame - 1 >= downloading / 2) {
            st.state = AssetPackState::Failed;
            st.error = "download interrupted";
            Log::Warning("Asset pack " + st.name + " failed: " + st.error);
        }
        return;
    }
    if (st.state == AssetPackState::Downloading) {
        st.state = AssetPackState::Transferring;
        st.progress = 1;
        return;
    }
    st.state = AssetPackState::Completed;
}

class AssetPackSystem : public EngineSystem {
public:
    void PostFrame() override {
        for (auto& [name, d] : S().packs) Advance(d);
    }
};

// Adds the system once per engine. With no engine the delivery stays Pending until a later
// RetrievePack for it finds one running.
void EnsureSystem() {
    Engine* engine = Engine::Instance();
    if (!engine) {
        Log::Warning("Asset packs were requested with no engine running; they will not advance");
        return;
    }
    if (!engine->GetSystem<AssetPackSystem>()) engine->AddSystem(std::make_shared<AssetPackSystem>(), 900);
}

} // namespace

const char* AssetPackStateName(AssetPackState state) {
    switch (state) {
    case AssetPackState::NotRequested: return "NotRequested";
    case AssetPackState::Pending: return "Pending";
    case AssetPackState::Downloading: return "Downloading";
    case AssetPackState::Transferring: return "Transferring";
    case AssetPackState::Completed: return "Completed";
    case AssetPackState::Failed: return "Failed";
    }
    return "?";
}

std::string AssetPackDelivery::PackDir(const std::string& name) {
    return Paths::Join(Paths::Join(Paths::AssetsDir(), "packs"), name);
}

std::shared_ptr<const AssetPackStatus> AssetPackDelivery::RetrievePack(const std::string& name) {
    auto& packs = S().packs;
    auto it = packs.find(name);
    // A running or completed pack shares its existing status. A failed one falls through to a
    // fresh Delivery, and holders of the old status keep seeing the failure.
    if (it != packs.end() && it->second.status->state != AssetPackState::Failed) {
        if (!it->second.status->done()) EnsureSystem(); // a new engine may have replaced the old one
        return it->second.status;
    }

    Delivery d;
    d.status = std::make_shared<AssetPackStatus>();
    d.status->name = name;
    if (!Ships(name)) {
        d.status->state = AssetPackState::Failed;
        d.status->error = "no such pack";
        Log::Warning("Asset pack \"" + name + "\" does not exist");
    } else {
        d.status->state = AssetPackState::Pending;
        // One queued failure is used up per delivery started; a pack that does not ship uses none.
        auto& failures = S().failures[name];
        if (failures > 0) {
            --failures;
            d.willFail = true;
        }
        // Scripted runs name packs whose every delivery fails (a store that never delivers them).
        const auto alwaysFail = AppConfig::GetStringList("assetPacks.alwaysFail");
        if (std::find(alwaysFail.begin(), alwaysFail.end(), name) != alwaysFail.end()) d.willFail = true;
        EnsureSystem();
    }
    // Copied first, because moving d into the map empties its pointer.
    auto status = d.status;
    packs[name] = std::move(d);
    return status;
}

// For a pack never requested this returns a detached NotRequested status that a later delivery
// will not update, so fetch it again after RetrievePack.
std::shared_ptr<const AssetPackStatus> AssetPackDelivery::Status(const std::string& name) {
    auto it = S().packs.find(name);
    if (it != S().packs.end()) return it->second.status;
    auto status = std::make_shared<AssetPackStatus>();
    status->name = name;
    return status;
}

// A status still held stays readable but stops changing. Queued failures for the name remain.
void AssetPackDelivery::RemovePack(const std::string& name) { S().packs.erase(name); }

bool AssetPackDelivery::IsPresent(const std::string& name) {
    auto it = S().packs.find(name);
    return it != S().packs.end() && it->second.status->state == AssetPackState::Completed;
}

void AssetPackDelivery::SetDownloadFrames(int frames) { S().downloadFrames = frames; }
// Calls add up, and a delivery already running is not affected.
void AssetPackDelivery::FailNext(const std::string& name, int times) { S().failures[name] += times; }

void AssetPackDelivery::SetKnownPacks(std::vector<std::string> names) {
    S().known = std::move(names);
    S().knownSet = true;
}

// The system stays in the engine and simply finds no packs to advance.
void AssetPackDelivery::Reset() { S() = PackState{}; }

} // namespace engine
