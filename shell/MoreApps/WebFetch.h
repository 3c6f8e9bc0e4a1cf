#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/WebRequest.h"
#include "engine/routine/Routine.h"

namespace KidsAppPlugin::Modules::MoreApps {

// One GET whose answer a routine can wait for. The answer lands in the shared state, so a routine
// that stopped meanwhile leaves nothing dangling. Wait through a named awaiter (GCC mishandles
// capturing lambdas that are temporaries of a co_await):
//   engine::WaitUntil answered = fetch->Answered();
//   co_await answered;
struct WebFetch : std::enable_shared_from_this<WebFetch> {
    std::optional<engine::WebResponse> response;
    bool done() const { return response.has_value(); }
    engine::WaitUntil Answered();
    bool ok() const { return response && response->ok; }
    // The failure in words: status, error text or "timed out".
    std::string Failure() const;

    enum class Kind { Text, Picture };
    static std::shared_ptr<WebFetch> Start(const std::string& url, double timeoutSeconds, Kind kind = Kind::Text,
                                           size_t maxBodyBytes = 8u << 20, int maxPictureSide = engine::kMaxPngSide);
};

} // namespace KidsAppPlugin::Modules::MoreApps
