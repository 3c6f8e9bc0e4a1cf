/*
 * Saves PNG pictures into album folders under a root directory and plays the part of the system's
 * permission dialog from settings. A save needs the permission to be Granted, so a caller normally
 * requests it first; RequestPermission turns ShouldAsk into the configured answer. Album and file
 * names are cleaned before they become paths, and an existing picture is kept by numbering the new
 * one. The work is done within the call, but its result arrives through DelayedCalls on a later
 * frame, and is dropped if the saver is gone by then.
 */
#include "engine/services/GallerySaver.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/services/DelayedCalls.h"
#include "engine/services/ServiceSlot.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

ServiceSlot<GallerySaver> g_slot;

// "name.png", then "name (1).png", "name (2).png", ...: two saves never share a name.
std::string NumberedName(const std::string& fileName, int n) {
    if (n == 0) return fileName;
    size_t dot = fileName.rfind('.');
    // The number goes before the last extension: "a.tar.gz" with n = 2 becomes "a.tar (2).gz". A
    // dot in first place marks a hidden file, not an extension, so the whole name is the stem.
    std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    std::string ext = dot == std::string::npos || dot == 0 ? "" : fileName.substr(dot);
    return stem + " (" + std::to_string(n) + ")" + ext;
}

// Compares the eight-byte PNG signature only; the rest of the data isn't decoded. The size test
// comes first, so short or empty input is never read past its end.
bool LooksLikePng(const std::vector<uint8_t>& bytes) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(sig, sig + 8, bytes.begin());
}

} // namespace

// Makes one path component out of arbitrary text. For "../a:b." the reserved characters give
// ".._a_b.", and trimming dots and spaces at both ends leaves "_a_b". With the separators replaced
// and leading dots gone, the name can't climb out of its folder.
std::string SafeFileName(std::string_view name, std::string_view fallback) {
    std::string out;
    // unsigned char matters: as a signed char, the bytes of UTF-8 letters would be negative, pass
    // the test for control characters and turn into underscores.
    for (unsigned char c : name) {
        bool reserved = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                        c == '"' || c == '<' || c == '>' || c == '|';
        out += reserved ? '_' : static_cast<char>(c);
    }
    size_t start = out.find_first_not_of(". ");
    out = start == std::string::npos ? std::string() : out.substr(start);
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    // The limit counts bytes, not characters.
    if (out.size() > 200) out.resize(200);
    // Text made only of dots and spaces ends up empty here too. The fallback is returned as given,
    // without the cleaning above.
    return out.empty() ? std::string(fallback) : out;
}

// The match is exact and case-sensitive; anything else, an empty setting included, gives the
// fallback.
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
      answer_(ParseGalleryPermission(AppConfig::GetString("gallery.permissionAnswer", "granted"), GalleryPermission::Granted)) {
    // Pictures whose save a kill or crash cut short: only their hidden temporary files remain, in
    // the album folders (the root may be the user's own pictures folder: no deeper than that).
    std::error_code ec;
    // A missing or unreadable root sets ec and the loop body never runs, so construction doesn't
    // throw for it. Symlinked folders are skipped, which keeps the cleanup from deleting files
    // outside the root.
    for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec))
        if (std::error_code e; it->is_directory(e) && !it->is_symlink(e)) Files::RemoveAtomicWriteLeftovers(it->path().string(), false);
}

GalleryPermission LocalGallerySaver::CheckPermission(PermissionType, MediaType) { return permission_; }

void LocalGallerySaver::RequestPermission(PermissionType, MediaType, std::function<void(GalleryPermission)> onAnswer) {
    // Only an undecided permission changes; a Granted or Denied one is reported back unchanged,
    // however often it is requested.
    if (permission_ == GalleryPermission::ShouldAsk) permission_ = answer_;
    // The lambda captures this copy, so the answer delivered is the one that held at the time of
    // the request.
    GalleryPermission now = permission_;
    DelayedCalls::PostWhileAlive(0, life_, [now, onAnswer = std::move(onAnswer)] {
        if (onAnswer) onAnswer(now);
    });
}

void LocalGallerySaver::SaveImage(const std::vector<uint8_t>& png, const std::string& album, const std::string& fileName,
                                  std::function<void(bool, const std::string&)> onSaved) {
    // Each refusal or failure below leaves ok false and falls through to the common end, so the
    // callback is posted once whatever the outcome.
    bool ok = false;
    std::string path;
    if (permission_ != GalleryPermission::Granted) {
        Log::Warning("Gallery save refused: no permission to write pictures");
    } else if (!LooksLikePng(png)) {
        Log::Warning("Gallery save refused: the picture is not PNG data");
    } else {
        // An album name with nothing usable in it lands in "Pictures".
        std::string dir = Paths::Join(root_, SafeFileName(album, "Pictures"));
        if (!Files::MakeDirs(dir)) {
            Log::Warning("Gallery album folder cannot be made: " + dir);
        } else {
            std::string name = SafeFileName(fileName);
            // The lambda offers candidate names, number 0 being the plain one, and is called while
            // name is still in scope. The result holds the path finally used, which may carry a
            // number the caller didn't ask for, so that path is what the callback gets.
            auto written = Files::WriteBytesAtomicNew(dir, [&name](int n) { return NumberedName(name, n); }, png, 10000);
            ok = written.has_value();
            if (ok) path = *written;
            else Log::Warning("Gallery file cannot be written in " + dir);
        }
    }
    if (!ok) path.clear();
    DelayedCalls::PostWhileAlive(0, life_, [ok, path, onSaved = std::move(onSaved)] {
        if (onSaved) onSaved(ok, path);
    });
}

} // namespace engine
