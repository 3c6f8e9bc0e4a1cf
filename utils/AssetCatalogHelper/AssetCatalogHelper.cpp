/*
 * Collects asset locations from the catalogue at start-up, one (label, type) pair after another,
 * and then looks them up by name. Init resets the shared state, starts a time limit and begins the
 * chain in ResolveNext, where an answer stores its locations and asks for the next pair. The end
 * of the chain or the time limit, whichever comes first, ends the start-up wait. A generation
 * number ties callbacks and timer to the Init that started them, so late ones from an earlier
 * start do nothing.
 */
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace NUX::AssetCatalogHelper {

namespace {

struct HelperState {
    std::unique_ptr<AssetCatalogHelper> instance;
    WaitForAssetCatalogHelper waitForInit;
    std::vector<std::function<void()>> pendingRelease;
    int unloadListener = 0;
    // Goes up on Init and on Shutdown; work started under an older number must leave the state
    // alone.
    int generation = 0;
    AssetCatalogHelper::Resolver resolver;
};

HelperState& S() {
    static HelperState s;
    return s;
}

std::string_view BaseName(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A dot in first place is kept as part of the name: ".json" stays whole, while "a.b.json" becomes
// "a.b".
std::string_view WithoutExtension(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

bool IsExactly(const engine::ResourceLocation& l, std::string_view name) {
    std::string_view base = BaseName(l.ToString());
    return l.primaryKey == name || base == name || WithoutExtension(base) == name;
}

engine::Routine GiveUpAfter(float seconds, int generation) {
    co_await engine::WaitForSecondsRealtime(seconds);
    auto& s = S();
    if (s.generation != generation || !s.waitForInit.keepWaiting()) co_return;
    engine::Log::Error("The asset catalogue did not answer within " + std::to_string(static_cast<int>(seconds)) +
                       " s; going on with the locations resolved so far");
    // This ends the wait but not the chain: later answers still add their locations.
    s.waitForInit.StopWaiting();
}

} // namespace


void AssetCatalogHelper::Init(const LabelAndTypes& labelAndTypes) {
    auto& s = S();
    Shutdown();
    // Shutdown has already raised the number once, so a first Init goes from 0 through 1 to 2, and
    // 2 is what its callbacks carry.
    int generation = ++s.generation;
    // Must be set before ResolveNext: a resolver that answers at once can finish the chain inside
    // that call.
    s.waitForInit = WaitForAssetCatalogHelper::Waiting();
    s.unloadListener = engine::SceneManager::sceneUnloaded().Add([](const engine::Scene&) { OnSceneUnloaded(); });
    s.instance.reset(new AssetCatalogHelper());
    engine::RoutineScheduler::Start(GiveUpAfter(kResolveTimeout, generation), nullptr);
    s.instance->ResolveNext(std::make_shared<LabelAndTypes>(labelAndTypes), 0, generation);
}

void AssetCatalogHelper::Shutdown() {
    auto& s = S();
    if (s.unloadListener) engine::SceneManager::sceneUnloaded().Remove(s.unloadListener);
    s.unloadListener = 0;
    s.instance.reset();
    s.pendingRelease.clear();
    s.waitForInit = {};
    ++s.generation;
}

AssetCatalogHelper* AssetCatalogHelper::Instance() {
    auto& s = S();
    if (!s.instance) engine::Log::Error("AssetCatalogHelper is not initialised: call AssetCatalogHelper::Init first");
    return s.instance.get();
}

const WaitForAssetCatalogHelper& AssetCatalogHelper::WaitForInit() { return S().waitForInit; }

// Before Init the wait is empty and counts as over, so the instance is checked as well.
bool AssetCatalogHelper::IsReady() { return S().instance && !S().waitForInit.keepWaiting(); }

void AssetCatalogHelper::ResolveNext(std::shared_ptr<LabelAndTypes> pairs, size_t index, int generation) {
    if (index >= pairs->size()) {
        FinishResolving(generation);
        return;
    }
    const auto [label, type] = (*pairs)[index];
    auto resolve = S().resolver ? S().resolver : AssetCatalogHelper::Resolver(&engine::AssetCatalog::LoadResourceLocations);
    resolve(
        label, type, [this, pairs, index, generation, label, type](std::optional<std::vector<engine::ResourceLocation>> found) {
            // Tested before any member is touched, because Shutdown destroys the object behind the
            // captured this.
            if (S().generation != generation) return; // a newer start took over
            if (!found) {
                engine::Log::Error("No resource locations found for " + label);
            } else {
                // Pairs with the same type share one list; an empty answer still creates the
                // entry, so LocationsOf then returns an empty list instead of null.
                auto& list = _resourceLocations[type];
                list.insert(list.end(), found->begin(), found->end());
            }
            ResolveNext(pairs, index + 1, generation);
        });
}

void AssetCatalogHelper::FinishResolving(int generation) {
    if (S().generation == generation) S().waitForInit.StopWaiting();
}

const std::vector<engine::ResourceLocation>* AssetCatalogHelper::LocationsOf(engine::AssetType type) const {
    auto it = _resourceLocations.find(type);
    return it == _resourceLocations.end() ? nullptr : &it->second;
}

const engine::ResourceLocation* AssetCatalogHelper::FindLocation(engine::AssetType type, const std::string& assetName) const {
    const auto* list = LocationsOf(type);
    // Every text contains the empty name: an empty entry of a key list ("a||b") is no asset at all.
    if (!list || assetName.empty()) return nullptr;
    // An exact match further down beats a partial one: for "Map", "Map.json" wins even when
    // "WorldMap.json" comes first.
    for (const auto& l : *list)
        if (IsExactly(l, assetName)) return &l;
    // Short names that are part of a location's text still find it ("Categories" in ".../Categories.json").
    for (const auto& l : *list)
        if (l.ToString().find(assetName) != std::string::npos) return &l;
    return nullptr;
}

void AssetCatalogHelper::Hold(Held held) {
    S().pendingRelease.push_back([held] {
        if (held.isValid()) held.release();
    });
}

int AssetCatalogHelper::HeldHandleCount() { return static_cast<int>(S().pendingRelease.size()); }

void AssetCatalogHelper::OnSceneUnloaded() {
    // Moved out first, so that a release which leads to a new Hold adds to the fresh list and not
    // to the one being walked.
    auto list = std::move(S().pendingRelease);
    S().pendingRelease.clear();
    for (auto& release : list) release();
}

void AssetCatalogHelper::SetResolver(Resolver resolver) { S().resolver = std::move(resolver); }

void AssetCatalogHelper::Refuse(const std::string& why) { engine::Log::Warning(why); }

} // namespace NUX::AssetCatalogHelper
