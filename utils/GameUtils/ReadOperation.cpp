/*
 * Runs one text read as a coroutine that tries the writable folder, then the built-in resources,
 * then the shipped folder, which may need a web request. Each way out records its text or error
 * and passes through Finish, which sets the flags and calls the callback. A callback set after
 * that is not called for this read.
 */
#include "utils/GameUtils/ReadOperation.h"

#include <optional>

#include "engine/core/Log.h"
#include "utils/GameUtils/StorageManager.h"
#include "utils/PlatformSeams.h"

namespace NUX::GameUtils {

namespace Seams = PlatformSeams;

ReadOperation::ReadOperation(std::string file_, std::string defaultData) : file(std::move(file_)), data(std::move(defaultData)) {}

std::shared_ptr<ReadOperation> ReadOperation::OnComplete(std::function<void(const std::string&)> action) {
    if (!action) {
        // An empty function is stored as no callback; wrapping it would make Finish call an empty
        // std::function, which throws.
        _action = nullptr;
    } else {
        _action = [action = std::move(action)](const std::string& text, bool) { action(text); };
    }
    return shared_from_this();
}

std::shared_ptr<ReadOperation> ReadOperation::OnComplete(std::function<void(const std::string&, bool)> action) {
    _action = std::move(action);
    return shared_from_this();
}

std::shared_ptr<ReadOperation> ReadOperation::Start(engine::Component* component) {
    // Taken before the routine starts: the read may finish inside this call, and a callback may
    // drop the caller's last pointer.
    auto self = shared_from_this();
    if (component) {
        component->StartCoroutine(Read());
    } else {
        engine::RoutineScheduler::Start(Read(), nullptr);
    }
    return self;
}

// The routine holds its own shared pointer, so the operation lives until the read ends even if the
// caller keeps none.
engine::Routine ReadOperation::Read() { return ReadRoutine(shared_from_this()); }

void ReadOperation::Finish(bool ok) {
    succeeded = ok;
    isComplete = true;
    if (!ok) engine::Log::Warning("StorageManager: reading \"" + file + "\" failed (" + error + "); keeping the default text");
    // Runs last, so the callback sees the final flags, data and error.
    if (_action) _action(data, ok);
}

engine::Routine ReadOperation::ReadRoutine(std::shared_ptr<ReadOperation> self) {
    auto name = StorageManager::SafeName(self->file);
    if (!name) {
        self->error = "unsafe file name";
        self->Finish(false);
        co_return;
    }
    // Passing nullopt as the default tells "nothing found" apart from a file whose text happens to
    // equal the default.
    if (auto text = StorageManager::ReadNow(*name, std::nullopt)) {
        self->data = *text;
        self->Finish(true);
        co_return;
    }
    std::string path = StorageManager::ExternalLocation() + *name;
    if (!Seams::IsFile(path)) path = StorageManager::InternalLocation() + *name;

    // A path without "://" is a local file and is read at once; only a URL goes on to the web
    // reader.
    if (path.find("://") == std::string::npos) {
        if (auto text = Seams::ReadText(path)) {
            self->data = *text;
            self->Finish(true);
        } else {
            self->error = "no readable file at " + path;
            self->Finish(false);
        }
        co_return;
    }

    const Seams::WebGetText& get = Seams::GetWebGetText();
    if (!get) {
        self->error = "no web reader is set up";
        self->Finish(false);
        co_return;
    }
    // Shared with the reply callback, so the slot stays valid for a late answer even when the
    // routine has already been stopped.
    auto result = std::make_shared<std::optional<Seams::WebTextResult>>();
    get(path, [result](const Seams::WebTextResult& r) { *result = r; });
    // A reader that answers during the call has already filled the slot, and the routine goes on
    // without waiting.
    if (!result->has_value()) {
        // A named wait: GCC mishandles captured lambdas that are temporaries of a co_await.
        engine::WaitUntil answered([result] { return result->has_value(); });
        co_await answered;
    }
    const Seams::WebTextResult& r = **result;
    if (r.ok) {
        self->data = r.text;
    } else {
        self->error = r.error.empty() ? std::string("web request failed") : r.error;
    }
    self->Finish(r.ok);
}

} // namespace NUX::GameUtils
