#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace BusyBoard::Common::Scripts {

// Fills the toys' sound fields over the first frames of a board, one sound a frame, so that opening a
// board is not held up by making every toy's sounds at once. A toy touched before its sound is in
// stays silent that once.
class BoardSoundLoader : public engine::Component {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    // `field` belongs to `owner` and must stay where it is (a member, or an element of a vector that
    // no longer grows); it is set only while the owner lives.
    void Add(engine::Component* owner, ClipPtr& field, std::function<ClipPtr()> make);
    // A synthesised sound by name.
    void Add(engine::Component* owner, ClipPtr& field, const std::string& soundName);
    void Start() override;
    size_t Pending() const { return entries_.size() - next_; }

private:
    engine::Routine Load();
    struct Entry {
        engine::Ref<engine::Component> owner;
        ClipPtr* field;
        std::function<ClipPtr()> make;
    };
    std::vector<Entry> entries_;
    size_t next_ = 0;
};

} // namespace BusyBoard::Common::Scripts
