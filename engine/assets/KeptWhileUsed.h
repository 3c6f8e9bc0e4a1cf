#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/assets/SceneMemory.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// Things a game makes once by name and hands out again (its own pictures, masks, shape art): kept while
// anything besides this cache holds them or the screen that made them shows, and let go of as a screen
// unloads once nothing does, so a game's art does not stay for the rest of the run. `bytes` sizes an
// entry for the memory log.
template <class T>
class KeptWhileUsed {
public:
    explicit KeptWhileUsed(std::function<size_t(const T&)> bytes = {}) : bytes_(std::move(bytes)) {}
    ~KeptWhileUsed() {
        if (id_) SceneMemory::RemoveCache(id_);
    }
    KeptWhileUsed(const KeptWhileUsed&) = delete;
    KeptWhileUsed& operator=(const KeptWhileUsed&) = delete;

    // The kept one, or what `make` (called at most once while it is kept) answers.
    template <class Make>
    std::shared_ptr<T> Get(const std::string& key, Make&& make) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!id_) id_ = SceneMemory::AddCache([this] { return Release(); });
        std::shared_ptr<T>& slot = kept_[key];
        if (!slot) slot = make();
        return slot;
    }

    // Drops what only this cache holds; answers its bytes.
    size_t Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t bytes = 0;
        for (auto it = kept_.begin(); it != kept_.end();) {
            if (it->second.use_count() > 1) {
                ++it;
                continue;
            }
            if (it->second && bytes_) bytes += bytes_(*it->second);
            it = kept_.erase(it);
        }
        return bytes;
    }

    size_t size() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return kept_.size();
    }

private:
    std::function<size_t(const T&)> bytes_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<T>> kept_;
    int id_ = 0;
};

// What a sprite's texture holds, for a cache of sprites.
inline size_t SpritePixelBytes(const Sprite& sprite) {
    const auto& t = sprite.texture();
    return t ? static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4 : 0;
}

} // namespace engine
