// File names from outside (downloads, lists, stored records): whatever the text, a name the
// storage accepts stays inside its folder, and lookups answer without a crash.
#include <string>
#include <unistd.h>

#include "FuzzSupport.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "utils/GameUtils/StorageManager.h"

namespace {
// The using-declarations republish two inherited checks as public members, so the harness can call
// them directly.
struct Probe : NUX::GameUtils::StorageManager {
    using StorageManager::AbsoluteInside;
    using StorageManager::SafeName;
};

// Compares whole segments between slashes, so "a/../b" and a trailing "/.." count while "a..b" and
// "..." do not. The last segment has no slash after it and is compared before the loop ends.
bool HasParentSegment(std::string_view path) {
    size_t start = 0;
    for (;;) {
        size_t end = path.find('/', start);
        if (path.substr(start, end == std::string_view::npos ? end : end - start) == "..") return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

// Built on the first input and kept for the process. The trailing slash is part of the value:
// without it the prefix checks below would also accept a sibling such as "Storage2".
const std::string& Folder() {
    static const std::string dir = [] {
        std::string d = fuzz::ScratchFolder("/tmp", "storage") + "/Storage/";
        engine::Files::MakeDirs(d);
        engine::Files::WriteTextAtomic(d + "list.json", "{}");
        Probe::Init(d);
        return d;
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string& folder = Folder();
    std::string name(fuzz::Text(data, size));

    if (auto safe = Probe::SafeName(name)) FUZZ_CHECK(engine::Paths::IsSafeRelative(*safe));
    if (auto joined = engine::Paths::JoinInside(folder, name)) {
        FUZZ_CHECK(joined->compare(0, folder.size(), folder) == 0);
        FUZZ_CHECK(!HasParentSegment(*joined));
    }
    // A name such as "../x" still begins with the folder's text here, so the prefix check needs
    // the segment check beside it.
    std::string absolute = folder + name;
    if (auto inside = Probe::AbsoluteInside(absolute, false)) {
        FUZZ_CHECK(inside->compare(0, folder.size(), folder) == 0 && inside->size() > folder.size());
        FUZZ_CHECK(!HasParentSegment(*inside));
    }
    (void)Probe::IsFileExist(name);
    (void)Probe::IsFileExist(absolute);
    if (auto full = Probe::GetFullPath(name)) FUZZ_CHECK(!HasParentSegment(*full));
    (void)Probe::ReadNow(name, std::string("default"));
    (void)engine::Paths::BaseName(name);
    (void)engine::Paths::DirName(name);
    return 0;
}
