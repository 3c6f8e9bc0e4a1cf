#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AssetPackState { NotRequested, Pending, Downloading, Transferring, Completed, Failed };
const char* AssetPackStateName(AssetPackState state);

// What a caller polls each frame for one requested pack.
struct AssetPackStatus {
    std::string name;
    AssetPackState state = AssetPackState::NotRequested;
    float progress = 0;  // 0..1
    std::string error;
    bool done() const { return state == AssetPackState::Completed || state == AssetPackState::Failed; }
};

// Delivery of the named content packs under assets/packs/<name>/. The packs ship with the program,
// so a delivery runs through the states of a download over a few frames (Pending, Downloading with
// rising progress, Transferring, Completed) and then the pack stays present. A pack without a folder
// fails. Tests can make the next requests of a pack fail, and the "assetPacks.alwaysFail" setting
// names packs whose every delivery fails. Main thread; it advances once a frame
// with the running engine.
class AssetPackDelivery {
public:
    // Starts delivery (again, after a failure or removal) and answers the live status; a pack
    // already present answers Completed at once.
    static std::shared_ptr<const AssetPackStatus> RetrievePack(const std::string& name);
    static std::shared_ptr<const AssetPackStatus> Status(const std::string& name);
    // Forgets a pack, so the next request delivers it again.
    static void RemovePack(const std::string& name);
    static bool IsPresent(const std::string& name);
    static std::string PackDir(const std::string& name);

    // Frames a delivery takes (at least 3); default from the "assetPacks.downloadFrames" setting.
    static void SetDownloadFrames(int frames);
    // The next `times` deliveries of `name` fail half-way.
    static void FailNext(const std::string& name, int times = 1);
    // Packs named here count as shipped even without a folder (tests).
    static void SetKnownPacks(std::vector<std::string> names);
    static void Reset();
};

} // namespace engine
