#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class GalleryPermission { Denied, Granted, ShouldAsk };
enum class PermissionType { Read, Write };
enum class MediaType { Image, Video, Audio };

// The device gallery: permission, then images saved into named albums.
class GallerySaver {
public:
    virtual ~GallerySaver() = default;
    virtual GalleryPermission CheckPermission(PermissionType type, MediaType media) = 0;
    // Asks the user; the answer arrives later on the main thread.
    virtual void RequestPermission(PermissionType type, MediaType media, std::function<void(GalleryPermission)> onAnswer) = 0;
    // Saves PNG bytes as album/fileName; calls back on a later frame with success and the saved path.
    // An existing file is never overwritten: the name gets a counter.
    virtual void SaveImage(const std::vector<uint8_t>& png, const std::string& album, const std::string& fileName,
                           std::function<void(bool success, const std::string& path)> onSaved) = 0;

    static GallerySaver& Get();
    static void Set(std::shared_ptr<GallerySaver> service);
};

// Saves into <pictures folder>/<album>/. The permission starts as the "gallery.permission" setting
// ("granted", "denied", "should-ask") and a request is answered with "gallery.permissionAnswer".
class LocalGallerySaver : public GallerySaver {
public:
    // Empty root: the user's pictures folder.
    explicit LocalGallerySaver(std::string rootDir = "");
    GalleryPermission CheckPermission(PermissionType type, MediaType media) override;
    void RequestPermission(PermissionType type, MediaType media, std::function<void(GalleryPermission)> onAnswer) override;
    void SaveImage(const std::vector<uint8_t>& png, const std::string& album, const std::string& fileName,
                   std::function<void(bool success, const std::string& path)> onSaved) override;

    void SetPermission(GalleryPermission permission) { permission_ = permission; }
    void SetPermissionAnswer(GalleryPermission answer) { answer_ = answer; }
    const std::string& rootDir() const { return root_; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>();
    std::string root_;
    GalleryPermission permission_;
    GalleryPermission answer_;
};

// A single safe path segment made from outside text: separators, control and reserved characters
// become '_', leading dots go; empty input gives `fallback`.
std::string SafeFileName(std::string_view name, std::string_view fallback = "image");
GalleryPermission ParseGalleryPermission(std::string_view text, GalleryPermission fallback);

} // namespace engine
