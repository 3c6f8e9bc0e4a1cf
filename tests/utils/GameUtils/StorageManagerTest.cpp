/*
 * Exercises file storage in a real temporary directory, with the platform folders, the web reader
 * and the saved integers reached through PlatformSeams. Tests write through StorageManager or
 * plant files directly, then compare results, disk contents and captured log lines. Direct calls
 * are checked at once; a ReadOperation is started with an owning component and, when the shipped
 * folder is a URL, needs a fake web answer and an engine frame to finish. Folders, web hook and
 * storage location are static, so they are set in SetUp and cleared in TearDown.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "utils/Extensions/StorageManager.h"
#include "utils/GameUtils/ReadOperation.h"
#include "utils/GameUtils/StorageManager.h"
#include "utils/PlatformSeams.h"

using namespace engine;
using NUX::GameUtils::ReadOperation;
using NUX::GameUtils::StorageManager;
namespace Seams = NUX::GameUtils::PlatformSeams;
namespace fs = std::filesystem;

namespace {
// An empty component whose only job is to own the read operations.
struct Host : Component {};

// Binary mode keeps byte order marks and line ends as they are on disk. A file that cannot be
// opened reads as an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Plants a file without going through StorageManager, so tests can fill the shipped folder or use
// names and bytes it would not write. The unnamed stream closes at the end of the statement, so
// the file is complete on return.
void Put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A web reader that answers when the test says so.
struct FakeWeb {
    std::vector<std::string> urls;
    // Holds the latest request only: a second read started before Answer would replace the first
    // callback.
    Seams::WebTextCallback pending;
    void Install() {
        // The hook keeps a pointer to this object, so no read may start through it once the
        // FakeWeb has gone out of scope.
        Seams::SetWebGetText([this](const std::string& url, Seams::WebTextCallback done) {
            urls.push_back(url);
            pending = std::move(done);
        });
    }
    void Answer(bool ok, std::string text, std::string error = "") {
        // The callback is moved out and the slot cleared before the call, so a callback that
        // starts another read can store its own request without having it wiped afterwards. A
        // request must be waiting.
        auto done = std::move(pending);
        pending = nullptr;
        done(Seams::WebTextResult{ok, std::move(text), std::move(error)});
    }
};

struct StorageTest : ::testing::Test {
    Engine engine;
    fs::path root, data, shipped, storage;
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and root
        // is taken from the string only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "tinyvale-storage-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        data = root / "data";
        shipped = root / "shipped";
        // None of these folders is created here, so a test begins with no Storage folder at all
        // and can check that the first write makes it.
        storage = data / "Storage";
        Seams::SetDataDir(data.string());
        Seams::SetAssetsDir(shipped.string());
        // Drops a location chosen by an earlier Init, so that the writable folder is worked out
        // again from the data folder just set.
        StorageManager::ResetLocation();
    }
    void TearDown() override {
        Seams::SetWebGetText({});
        Seams::SetDataDir("");
        Seams::SetAssetsDir("");
        StorageManager::ResetLocation();
        fs::remove_all(root);
    }
    // Every file below root, as paths relative to it.
    std::vector<std::string> AllFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
        // Directory iteration has no set order, so the list is sorted to make comparisons stable.
        std::sort(out.begin(), out.end());
        return out;
    }
};
} // namespace

TEST_F(StorageTest, LocationsEndInASlashUnderTheDataAndShippedFolders) {
    EXPECT_EQ(StorageManager::ExternalLocation(), data.string() + "/Storage/");
    EXPECT_EQ(StorageManager::InternalLocation(), shipped.string() + "/Storage/");
    EXPECT_EQ(StorageManager::ResourcesLocation, "Storage/");
    // The folder is passed without a trailing slash and does not exist yet: Init has to add the
    // one and create the other.
    StorageManager::Init((root / "elsewhere").string());
    EXPECT_EQ(StorageManager::ExternalLocation(), (root / "elsewhere").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "elsewhere"));
    EXPECT_TRUE(StorageManager::Write("a.txt", "x"));
    EXPECT_TRUE(fs::exists(root / "elsewhere" / "a.txt"));
    LogCapture log;
    // Adding a slash to an empty name would give "/", so Init must log and keep the previous
    // location.
    StorageManager::Init("");
    EXPECT_EQ(StorageManager::ExternalLocation(), (root / "elsewhere").string() + "/") << "never the file system's root";
    EXPECT_EQ(log.Count("Init needs a folder"), 1);
}

TEST_F(StorageTest, WriteMakesTheFoldersAndReplacesTheWholeFile) {
    EXPECT_TRUE(StorageManager::Write("MoreApps/icon.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0}));
    // The length is given because the data ends in a zero byte, which would otherwise cut the
    // literal short.
    EXPECT_EQ(Slurp(storage / "MoreApps" / "icon.png"), std::string("\x89PNG\0", 5));
    EXPECT_TRUE(StorageManager::Write("note.txt", "a much longer first text"));
    EXPECT_TRUE(StorageManager::Write("note.txt", "short"));
    EXPECT_EQ(Slurp(storage / "note.txt"), "short") << "no BOM, nothing of the old tail";
    // The whole tree under the test root is listed, so a temporary file left in any folder would
    // show up here.
    EXPECT_EQ(AllFiles(), (std::vector<std::string>{"data/Storage/MoreApps/icon.png", "data/Storage/note.txt"}))
        << "no temporary files stay behind";
}

TEST_F(StorageTest, WriteNeverShowsAReaderAHalfReplacedFile) {
    ASSERT_TRUE(StorageManager::Write("list.json", "[\"old\"]"));
    // On POSIX systems an open file keeps its old contents when another is renamed over its name.
    // If the rewrite truncated the file in place, this reader would see the new text or a mix.
    std::ifstream reader(storage / "list.json", std::ios::binary); // opened before the rewrite
    ASSERT_TRUE(StorageManager::Write("list.json", "[\"new\", \"and longer\"]"));
    std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "[\"old\"]") << "the file is swapped in whole, not rewritten in place";
    EXPECT_EQ(*StorageManager::ReadNow("list.json"), "[\"new\", \"and longer\"]");
}

TEST_F(StorageTest, FileNamesStayInsideStorage) {
    struct Case {
        std::string name;
        bool accepted;
        std::string landsAt; // relative to the test root
    };
    // Repeated slashes and "." parts are folded away. A ".." part is refused even where the result
    // would stay inside, as in a/../b.txt, and so are absolute paths for writing, empty names and
    // names that end in a slash.
    const Case cases[] = {
        {"list.json", true, "data/Storage/list.json"},
        {"MoreApps/list.json", true, "data/Storage/MoreApps/list.json"},
        {"MoreApps//icon.png", true, "data/Storage/MoreApps/icon.png"},
        {"./MoreApps/./v.txt", true, "data/Storage/MoreApps/v.txt"},
        {"../escape.txt", false, ""},
        {"MoreApps/../../escape.txt", false, ""},
        {"a/../b.txt", false, ""},
        {(root / "abs.txt").string(), false, ""},
        {"", false, ""},
        {"/", false, ""},
        {"MoreApps/", false, ""},
        {"a\\..\\b.txt", false, ""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(StorageManager::Write(c.name, "text"), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_TRUE(fs::exists(root / c.landsAt)) << c.name;
            EXPECT_EQ(StorageManager::ReadNow(c.name).value_or(""), "text") << c.name;
        } else {
            // Counted before the calls below, which may log refusals of their own.
            EXPECT_EQ(log.Count("StorageManager: refused the file name"), 1) << c.name;
            EXPECT_EQ(StorageManager::ReadNow(c.name, "def"), "def") << c.name;
            EXPECT_FALSE(StorageManager::IsFileExist(c.name)) << c.name;
            EXPECT_FALSE(StorageManager::GetFullPath(c.name)) << c.name;
        }
    }
    // rfind with position 0 can only match at the start, so this is a prefix test: nothing
    // accepted or refused above left a file elsewhere.
    for (const std::string& f : AllFiles()) EXPECT_EQ(f.rfind("data/Storage/", 0), 0u) << f;
}

TEST_F(StorageTest, AbsolutePathsCountOnlyInsideTheStorageFolders) {
    ASSERT_TRUE(StorageManager::Write("MoreApps/list.json", "[]"));
    Put(shipped / "Storage" / "video.mp4", "v");
    Put(root / "outside.txt", "o");
    auto full = StorageManager::GetFullPath("MoreApps/list.json");
    ASSERT_TRUE(full);
    EXPECT_TRUE(StorageManager::IsFileExist(*full));
    EXPECT_TRUE(StorageManager::IsFileExist((shipped / "Storage" / "video.mp4").string()));
    // In an absolute path ".." is allowed as long as the resolved path is still inside; relative
    // names are stricter.
    EXPECT_TRUE(StorageManager::IsFileExist(storage.string() + "/MoreApps/../MoreApps/list.json"));
    LogCapture log;
    EXPECT_FALSE(StorageManager::IsFileExist((root / "outside.txt").string()));
    // Climbs from Storage through data to the test root, so it names the same outside file as the
    // line above.
    EXPECT_FALSE(StorageManager::IsFileExist(storage.string() + "/../../outside.txt"));
    EXPECT_FALSE(StorageManager::Delete((root / "outside.txt").string()));
    EXPECT_FALSE(StorageManager::Delete((shipped / "Storage" / "video.mp4").string())) << "the shipped folder is read only";
    EXPECT_TRUE(fs::exists(root / "outside.txt"));
    EXPECT_TRUE(fs::exists(shipped / "Storage" / "video.mp4"));
    // Two refused lookups and two refused deletes. The shipped video counts as refused for Delete
    // although IsFileExist accepts it.
    EXPECT_EQ(log.Count("refused the file name"), 4);
    EXPECT_TRUE(StorageManager::Delete(*full));
    EXPECT_FALSE(fs::exists(*full));
}

TEST_F(StorageTest, ReadNowUsesTheWritableFolderThenBuiltInResourcesThenTheDefault) {
    EXPECT_EQ(StorageManager::ReadNow("missing.json", "fallback"), "fallback");
    EXPECT_EQ(StorageManager::ReadNow("missing.json"), std::nullopt);

    Put(shipped / "Storage" / "only-shipped.json", "shipped");
    EXPECT_EQ(StorageManager::ReadNow("only-shipped.json", "d"), "d") << "the shipped folder is not read here";

    // Built-in resources are looked up without their extension, which is why a request for
    // list.json finds list.txt.
    Put(shipped / "Resources" / "Storage" / "MoreApps" / "list.txt", "built in");
    EXPECT_EQ(StorageManager::ReadNow("MoreApps/list.json"), "built in");
    ASSERT_TRUE(StorageManager::Write("MoreApps/list.json", "stored"));
    EXPECT_EQ(StorageManager::ReadNow("MoreApps/list.json"), "stored") << "the stored file comes first";

    // Cutting at the last dot of the whole name would turn v1.2/notes into v1 and miss the file.
    Put(shipped / "Resources" / "Storage" / "v1.2" / "notes.txt", "dotted folder");
    EXPECT_EQ(StorageManager::ReadNow("v1.2/notes"), "dotted folder") << "only the file part loses its extension";
}

TEST_F(StorageTest, ByteOrderMarksDecideTheEncodingAndAreDropped) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // The UTF-16 rows give their length because they contain zero bytes. In the last one the units
    // D83D and DE00 form a surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = U+1F600, which is four
    // bytes in UTF-8. Converting each unit separately would give invalid text.
    const Case cases[] = {
        {"utf-8 with mark", "\xEF\xBB\xBFhello", "hello"},
        {"utf-8 without mark", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"utf-16 le", std::string("\xFF\xFEh\0i\0", 6), "hi"},
        {"utf-16 be", std::string("\xFE\xFF\0c\0\xE9", 6), "c\xC3\xA9"},
        {"utf-16 le pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        Put(storage / "t.txt", c.bytes);
        EXPECT_EQ(StorageManager::ReadNow("t.txt").value_or("<none>"), c.text) << c.what;
    }
    Put(storage / "raw.bin", "\xEF\xBB\xBFraw");
    // Three mark bytes plus three letters: the byte reader does no decoding.
    EXPECT_EQ(StorageManager::ReadBytesNow("raw.bin")->size(), 6u) << "bytes are handed over unchanged";
}

TEST_F(StorageTest, ReadBytesNowLooksOnlyInTheWritableFolder) {
    Put(shipped / "Storage" / "icon.png", "shipped");
    EXPECT_FALSE(StorageManager::ReadBytesNow("icon.png"));
    ASSERT_TRUE(StorageManager::Write("icon.png", std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(*StorageManager::ReadBytesNow("icon.png"), (std::vector<uint8_t>{1, 2, 3}));
    // The byte reader applies the same name rules as the text reader.
    EXPECT_FALSE(StorageManager::ReadBytesNow("../icon.png"));
}

TEST_F(StorageTest, GetNewFileNameSkipsTakenNamesAndUsesUpEveryNumber) {
    // The saved counter holds the last number used. From 4 the search tries 5, finds img5.png
    // taken and settles on 6, which is saved at once. TearDown does not reset the counter, so the
    // test sets it first.
    Seams::SetInt("lastGeneratedIndex", 4);
    ASSERT_TRUE(StorageManager::Write("img5.png", "taken"));
    EXPECT_EQ(StorageManager::GetNewFileName("img", ".png"), "img6.png");
    EXPECT_EQ(Seams::GetInt("lastGeneratedIndex", 0), 6);
    Put(shipped / "Storage" / "img7.png", "shipped counts too");
    EXPECT_EQ(StorageManager::GetNewFileName("img", ".png"), "img8.png");
    // One counter serves all prefixes and extensions, so this call carries on from the img names.
    EXPECT_EQ(StorageManager::GetNewFileName("", ""), "9") << "no file was written, yet 8 is used up";
    Seams::SetInt("lastGeneratedIndex", 0);
    EXPECT_EQ(StorageManager::GetNewFileName("shot_", ".png"), "shot_1.png");
}

TEST_F(StorageTest, GetFullPathPrefersTheWritableFolderAndLogsAMissingFile) {
    Put(shipped / "Storage" / "MoreApps" / "a.png", "s");
    // Only the shipped copy exists so far, and the doubled slash is folded in the returned path.
    EXPECT_EQ(StorageManager::GetFullPath("MoreApps//a.png"), StorageManager::InternalLocation() + "MoreApps/a.png");
    ASSERT_TRUE(StorageManager::Write("MoreApps/a.png", "w"));
    EXPECT_EQ(StorageManager::GetFullPath("MoreApps/a.png"), StorageManager::ExternalLocation() + "MoreApps/a.png");
    LogCapture log;
    EXPECT_FALSE(StorageManager::GetFullPath("nope.png"));
    // The message names the shipped path, and it is the only line: the miss in the writable folder
    // is not logged separately.
    EXPECT_EQ(log.Count(StorageManager::InternalLocation() + "nope.png Doesn't exist"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(StorageTest, EmptinessEraseAndDeleteLookOnlyAtPlainFilesDirectlyInside) {
    EXPECT_TRUE(StorageManager::IsStorageEmpty()) << "no folder yet";
    ASSERT_TRUE(StorageManager::Write("MoreApps/list.json", "[]"));
    EXPECT_TRUE(StorageManager::IsStorageEmpty()) << "subfolders do not count";
    // Erasing works at the same depth as the emptiness check, so files in subfolders outlive it.
    StorageManager::EraseEverything();
    EXPECT_TRUE(fs::exists(storage / "MoreApps" / "list.json"));
    ASSERT_TRUE(StorageManager::Write("one.txt", "1"));
    EXPECT_FALSE(StorageManager::IsStorageEmpty()) << "one file is not empty";
    ASSERT_TRUE(StorageManager::Write("two.txt", "2"));
    StorageManager::EraseEverything();
    EXPECT_TRUE(StorageManager::IsStorageEmpty());
    EXPECT_TRUE(fs::exists(storage / "MoreApps" / "list.json"));

    EXPECT_FALSE(StorageManager::Delete("MoreApps/"));
    // A folder is not deleted even when named without the slash, and the second delete of the same
    // file below reports false because nothing is left to remove.
    EXPECT_FALSE(StorageManager::Delete("MoreApps"));
    EXPECT_TRUE(StorageManager::Delete("MoreApps/list.json"));
    EXPECT_FALSE(StorageManager::Delete("MoreApps/list.json"));
    EXPECT_TRUE(fs::is_directory(storage / "MoreApps"));
}

TEST_F(StorageTest, TheGameCopyAlsoDeletesFolders) {
    using Library::Extensions::StorageManager;
    ASSERT_TRUE(StorageManager::Write("Promo/video.mp4", "v"));
    ASSERT_TRUE(StorageManager::Write("Promo/inner/data.json", "{}"));
    EXPECT_FALSE(StorageManager::DeleteDirectory("Promo/video.mp4")) << "a file is not a folder";
    // This resolves to Storage itself, as does the empty name below; both must be refused or the
    // whole store would go.
    EXPECT_FALSE(StorageManager::DeleteDirectory("Promo/.."));
    EXPECT_FALSE(StorageManager::DeleteDirectory(""));
    // A trailing slash is accepted here, unlike in Delete, and the folder goes with its nested
    // contents.
    EXPECT_TRUE(StorageManager::DeleteDirectory("Promo/"));
    EXPECT_FALSE(fs::exists(storage / "Promo"));
    EXPECT_TRUE(fs::is_directory(storage)) << "Storage itself stays";
    EXPECT_FALSE(StorageManager::DeleteDirectory("Promo"));
}

TEST_F(StorageTest, ReadOperationFinishesInsideStartWithoutTheWeb) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    ASSERT_TRUE(StorageManager::Write("a.json", "stored"));
    std::string got;
    // Read only prepares the operation: data holds the default and no file is touched until Start.
    auto op = StorageManager::Read("a.json", "default");
    EXPECT_EQ(op->data, "default");
    EXPECT_FALSE(op->isComplete);
    // The callback has to be attached before Start, because a read from disk finishes inside that
    // call and does not wait for a frame.
    op->OnComplete([&](const std::string& text) { got = text; })->Start(host);
    EXPECT_TRUE(op->isComplete);
    EXPECT_TRUE(op->succeeded);
    EXPECT_EQ(got, "stored");

    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the f of "from" is one.
    Put(shipped / "Storage" / "shipped.json", "\xEF\xBB\xBF" "from the app");
    auto late = StorageManager::Read("shipped.json", "d")->Start(host);
    EXPECT_TRUE(late->isComplete);
    EXPECT_EQ(late->data, "from the app") << "the shipped folder is read too";
    bool called = false;
    late->OnComplete([&](const std::string&) { called = true; });
    engine.RunFrames(2);
    EXPECT_FALSE(called) << "a callback set after Start misses the read";
}

TEST_F(StorageTest, ReadOperationOfAMissingFileReportsFailureWithTheDefault) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    LogCapture log;
    // Starts empty, so that a callback that never ran can be told from one that ran with false.
    std::optional<bool> ok;
    std::string text;
    // OnComplete also takes a callback with a success flag, which is how a caller can tell the
    // default text from a stored file with the same contents.
    auto op = StorageManager::Read("nowhere.json", "default")->OnComplete([&](const std::string& t, bool s) {
        text = t;
        ok = s;
    });
    op->Start(host);
    EXPECT_TRUE(op->isComplete);
    EXPECT_FALSE(op->succeeded);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(*ok);
    EXPECT_EQ(text, "default");
    EXPECT_EQ(log.Count("reading \"nowhere.json\" failed"), 1);
}

TEST_F(StorageTest, ReadOperationFromAShippedUrlWaitsForTheWebAndReportsFailure) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    // A URL cannot be opened as a file, so with nothing in the writable folder the read has to go
    // through the web hook.
    Seams::SetAssetsDir("jar:file:///app.apk!/assets");
    FakeWeb web;
    web.Install();

    std::vector<std::pair<std::string, bool>> calls;
    auto op = StorageManager::Read("MoreApps/list.json", "[]")->OnComplete([&](const std::string& t, bool s) {
        calls.emplace_back(t, s);
    });
    op->Start(host);
    // The request is made inside Start, with the shipped folder, Storage and the name joined into
    // one URL.
    ASSERT_EQ(web.urls, std::vector<std::string>{"jar:file:///app.apk!/assets/Storage/MoreApps/list.json"});
    engine.RunFrames(3);
    EXPECT_FALSE(op->isComplete) << "waits for the answer across frames";
    LogCapture log;
    web.Answer(false, "", "HTTP 404");
    // The answer only delivers the result; a frame is run so that the waiting operation can pick
    // it up and call back.
    engine.Step(0.02f);
    ASSERT_EQ(calls.size(), 1u);
    // On failure the callback gets the default text, not the empty body of the answer.
    EXPECT_EQ(calls[0], (std::pair<std::string, bool>{"[]", false}));
    EXPECT_TRUE(op->isComplete);
    EXPECT_FALSE(op->succeeded);
    EXPECT_EQ(op->error, "HTTP 404");
    EXPECT_EQ(log.Count("HTTP 404"), 1);

    auto good = StorageManager::Read("MoreApps/list.json", "[]")->Start(host);
    web.Answer(true, "[1,2]");
    engine.Step(0.02f);
    EXPECT_TRUE(good->succeeded);
    EXPECT_EQ(good->data, "[1,2]");

    auto refused = StorageManager::Read("../secret", "d")->Start(host);
    // The two requests are the failed and the good read above. The refusal completes within Start,
    // with no frame run.
    EXPECT_EQ(web.urls.size(), 2u) << "an unsafe name never reaches the web";
    EXPECT_TRUE(refused->isComplete);
    EXPECT_FALSE(refused->succeeded);
}

TEST_F(StorageTest, ReadOperationStopsSilentlyWithItsOwner) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    Seams::SetAssetsDir("https://cdn.example.test/app");
    FakeWeb web;
    web.Install();
    bool called = false;
    auto op = StorageManager::Read("x.json", "d")->OnComplete([&](const std::string&) { called = true; })->Start(host);
    // The owner goes while the request is still open. The late answer must then change nothing: no
    // callback, and the operation stays incomplete.
    Destroy(host->gameObject());
    engine.Step(0.02f);
    web.Answer(true, "late");
    engine.RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(op->isComplete);

    // With no owner there is nothing to stop the read, so it runs to its end and reports the
    // failure.
    auto failed = StorageManager::Read("x.json", "d")->Start(nullptr);
    web.Answer(false, "", "could not connect");
    engine.RunFrames(2);
    EXPECT_TRUE(failed->isComplete);
    EXPECT_FALSE(failed->succeeded) << "a failed web read is reported as a failure";
    // The FakeWeb is a local that the hook points to, so the hook is removed before it goes out of
    // scope.
    Seams::SetWebGetText({});
}
