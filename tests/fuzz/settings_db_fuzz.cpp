// The stored settings database: whatever bytes the file holds, opening it gives working settings
// (a bad file is moved aside and a fresh one started), and a save and reopen keeps a value.
#include <string>
#include <unistd.h>

#include "FuzzSupport.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace {
const std::string& Folder() {
    static const std::string dir = [] {
        // In memory where there is such a folder: every save syncs, which on a disk allows a few runs a second.
        std::string base = engine::Files::IsDirectory("/dev/shm") ? "/dev/shm" : "/tmp";
        return fuzz::ScratchFolder(base, "settings");
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::Files::DeleteTree(Folder());
    engine::Files::MakeDirs(Folder());
    const std::string path = Folder() + "/settings.db";
    FUZZ_CHECK(engine::Files::WriteBytesAtomic(path, data, size));
    // A bad file is moved aside and a fresh one started, so opening always gives stored settings.
    FUZZ_CHECK(engine::Settings::Open(path));
    (void)engine::Settings::GetString("AppOpenData");
    (void)engine::Settings::GetInt("UniqueDayCount");
    (void)engine::Settings::GetFloat("Volume");
    engine::Settings::SetString("probe", "kept");
    FUZZ_CHECK(engine::Settings::Save());
    engine::Settings::Close();
    FUZZ_CHECK(engine::Settings::Open(path));
    FUZZ_CHECK(engine::Settings::GetString("probe") == "kept");
    engine::Settings::Close();
    return 0;
}
