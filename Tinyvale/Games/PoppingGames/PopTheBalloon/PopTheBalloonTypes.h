#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Sprite;
} // namespace engine

namespace PoppingGames::PopTheBalloon {

// What a tappable shows inside and says when it pops; either may be empty.
struct ContentData {
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::AudioClip> audioClip;
};

// A balloon or bubble the spawners send up.
class IPGTappableObject {
public:
    virtual ~IPGTappableObject() = default;
    virtual void SetContentData(const ContentData& contentData) = 0;
    // Body at the order, the content picture one above.
    virtual void SetSortingOrder(int sortingOrder) = 0;
    // Starts the pop effect (a copy of the named template) and the pop sound.
    virtual void PopObject(const std::string& popEffectObj) = 0;
};

} // namespace PoppingGames::PopTheBalloon
