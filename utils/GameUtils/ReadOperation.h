#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace NUX::GameUtils {

// An asynchronous read made by StorageManager::Read: set the callback, then Start it on a component
// that owns the routine. Reads that need no web request finish inside Start.
class ReadOperation : public std::enable_shared_from_this<ReadOperation> {
public:
    ReadOperation(std::string file, std::string defaultData);

    std::string file;
    // The default until the read delivers; afterwards the text read.
    std::string data;
    bool isComplete = false;
    // False when the read failed and `data` is still the default; `error` then says why.
    bool succeeded = false;
    std::string error;

    std::shared_ptr<ReadOperation> OnComplete(std::function<void(const std::string& data)> action);
    std::shared_ptr<ReadOperation> OnComplete(std::function<void(const std::string& data, bool succeeded)> action);
    // The routine stops without calling back if the component's object dies first; with no
    // component it runs on its own.
    std::shared_ptr<ReadOperation> Start(engine::Component* component);
    engine::Routine Read();

private:
    static engine::Routine ReadRoutine(std::shared_ptr<ReadOperation> self);
    void Finish(bool ok);

    std::function<void(const std::string&, bool)> _action;
};

} // namespace NUX::GameUtils
