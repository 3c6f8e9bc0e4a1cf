#include "engine/services/GallerySaver.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/services/DelayedCalls.h"
#include "engine/services/ServiceSlot.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

ServiceSlot<GallerySaver> g_slot;

// Creates the file only if no file of that name exists, so two saves never share a name.
int CreateUnique(const std::string& dir, const std::string& fileName, std::string& path) {
    size_t dot = fileName.rfind('.');
    std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    std::string ext = dot == std::string::npos || dot == 0 ? "" : fileName.substr(dot);
    for (int n = 0; n < 10000; ++n) {
        path = Paths::Join(dir, n == 0 ? fileName : stem + " (" + std::to_string(n) + ")" + ext);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

bool LooksLikePng(const std::vector<uint8_t>& bytes) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(sig, sig + 8, bytes.begin());
}

} // namespace

std::string SafeFileName(std::string_view name, std::string_view fallback) {
    std::string out;
    for (unsigned char c : name) {
        bool reserved = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                        c == '"' || c == '<' || c == '>' || c == '|';
        out += reserved ? '_' : static_cast<char>(c);
    }
    size_t start = out.find_first_not_of(". ");
    out = start == std::string::npos ? std::string() : out.substr(start);
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    if (out.size() > 200) out.resize(200);
    return out.empty() ? std::string(fallback) : out;
}

GalleryPermission ParseGalleryPermission(std::string_view text, GalleryPermission fallback) {
    if (text == "granted") return GalleryPermission::Granted;
    if (text == "denied") return GalleryPermission::Denied;
    if (text == "should-ask") return GalleryPermission::ShouldAsk;
    return fallback;
}

GallerySaver& GallerySaver::Get() { return g_slot.GetOr<LocalGallerySaver>(); }
void GallerySaver::Set(std::shared_ptr<GallerySaver> service) { g_slot.Set(std::move(service)); }

LocalGallerySaver::LocalGallerySaver(std::string rootDir)
    : root_(rootDir.empty() ? Paths::PicturesDir() : std::move(rootDir)),
      permission_(ParseGalleryPermission(AppConfig::GetString("gallery.permission", "should-ask"), GalleryPermission::ShouldAsk)),
      answer_(ParseGalleryPermission(AppConfig::GetString("gallery.permissionAnswer", "granted"), GalleryPermission::Granted)) {}

GalleryPermission LocalGallerySaver::CheckPermission(PermissionType, MediaType) { return permission_; }

void LocalGallerySaver::RequestPermission(PermissionType, MediaType, std::function<void(GalleryPermission)> onAnswer) {
    if (permission_ == GalleryPermission::ShouldAsk) permission_ = answer_;
    GalleryPermission now = permission_;
    DelayedCalls::PostWhileAlive(0, life_, [now, onAnswer = std::move(onAnswer)] {
        if (onAnswer) onAnswer(now);
    });
}

void LocalGallerySaver::SaveImage(const std::vector<uint8_t>& png, const std::string& album, const std::string& fileName,
                                  std::function<void(bool, const std::string&)> onSaved) {
    bool ok = false;
    std::string path;
    if (permission_ != GalleryPermission::Granted) {
        Log::Warning("Gallery save refused: no permission to write pictures");
    } else if (!LooksLikePng(png)) {
        Log::Warning("Gallery save refused: the picture is not PNG data");
    } else {
        std::string dir = Paths::Join(root_, SafeFileName(album, "Pictures"));
        if (!Files::MakeDirs(dir)) {
            Log::Warning("Gallery album folder cannot be made: " + dir);
        } else {
            int fd = CreateUnique(dir, SafeFileName(fileName), path);
            if (fd < 0) {
                Log::Warning("Gallery file cannot be created in " + dir);
            } else {
                ok = WriteAll(fd, png);
                ::close(fd);
                if (!ok) {
                    ::unlink(path.c_str());
                    Log::Warning("Gallery file cannot be written: " + path);
                }
            }
        }
    }
    if (!ok) path.clear();
    DelayedCalls::PostWhileAlive(0, life_, [ok, path, onSaved = std::move(onSaved)] {
        if (onSaved) onSaved(ok, path);
    });
}

} // namespace engine
