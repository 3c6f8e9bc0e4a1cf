#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Sprite;

enum class AssetType { GameObject, Sprite, SpriteAtlas, TextAsset, AudioClip };

const char* AssetTypeName(AssetType type);
// "GameObject" (or "Template"), "Sprite", "SpriteAtlas", "TextAsset" (or "Text", "Json"), "AudioClip".
std::optional<AssetType> ParseAssetType(std::string_view name);

// A JSON or text file: the raw bytes and the same as UTF-8 text.
struct TextAsset {
    std::string name;
    std::string text;
    std::vector<uint8_t> bytes;
};

// An object template; the caller instantiates it by name (engine::Instantiate).
struct GameObjectAsset {
    std::string templateName;
};

// A sprite by name and the recipe the renderer draws it from.
struct SpriteAsset {
    std::string name;
    std::string recipe;
};

// A named set of sprites the renderer packs together; lookups go by sprite name.
struct SpriteAtlasAsset {
    std::string name;
    std::vector<std::string> sprites;
    bool Has(std::string_view sprite) const;
    // The atlas's sprite of exactly that name, drawn `pixelHeight` pixels tall (cached); null, with one
    // log line, when the atlas holds no such sprite.
    std::shared_ptr<Sprite> GetSprite(std::string_view sprite, int pixelHeight = 128, float pixelsPerUnit = 100.f) const;
    int spriteCount() const { return static_cast<int>(sprites.size()); }
};

// A sound: a file to decode, or the name of a synthesized sound.
struct AudioClipAsset {
    std::string name;
    std::string path;
    std::string synth;
};

template <class T>
constexpr AssetType AssetTypeOf() {
    if constexpr (std::is_same_v<T, GameObjectAsset>) return AssetType::GameObject;
    else if constexpr (std::is_same_v<T, SpriteAsset>) return AssetType::Sprite;
    else if constexpr (std::is_same_v<T, SpriteAtlasAsset>) return AssetType::SpriteAtlas;
    else if constexpr (std::is_same_v<T, TextAsset>) return AssetType::TextAsset;
    else {
        static_assert(std::is_same_v<T, AudioClipAsset>, "not an asset type");
        return AssetType::AudioClip;
    }
}

// Where an asset is: its key, and an identifier whose text holds the asset's file or template name.
struct ResourceLocation {
    std::string primaryKey;
    std::string internalId;
    AssetType type = AssetType::TextAsset;
    const std::string& ToString() const { return internalId; }
};

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {
void CountHandle(int delta);
} // namespace detail

// The caller's side of one asset load. Copies share the load; Release frees the result for all of them.
template <class T>
class AssetHandle {
public:
    struct State {
        AsyncOperationStatus status = AsyncOperationStatus::None;
        std::optional<T> result;
        std::string key;
        std::string error;
        bool released = false;
    };

    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<State> s) : s_(std::move(s)) {}

    AsyncOperationStatus Status() const { return s_ ? s_->status : AsyncOperationStatus::None; }
    bool IsDone() const { return Status() != AsyncOperationStatus::None; }
    bool Succeeded() const { return Status() == AsyncOperationStatus::Succeeded; }
    // The loaded asset, or null before completion, after a failure or after Release.
    const T* Result() const { return s_ && s_->result ? &*s_->result : nullptr; }
    // Until released.
    bool IsValid() const { return s_ && !s_->released; }
    const std::string& Key() const { return s_ ? s_->key : Empty(); }
    const std::string& Error() const { return s_ ? s_->error : Empty(); }
    void Release() {
        if (!s_ || s_->released) return;
        s_->released = true;
        s_->result.reset();
        detail::CountHandle(-1);
    }
    std::shared_ptr<State> state() const { return s_; }

private:
    static const std::string& Empty() {
        static const std::string e;
        return e;
    }
    std::shared_ptr<State> s_;
};

} // namespace engine
