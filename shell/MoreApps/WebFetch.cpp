/*
 * Starts a web request and keeps its answer in a shared object that a routine can wait on and then
 * read.
 */
#include "shell/MoreApps/WebFetch.h"

namespace KidsAppPlugin::Modules::MoreApps {

std::string WebFetch::Failure() const {
    // An error text wins over the status number, which is the fallback when the text is empty.
    if (!response) return "no answer yet";
    if (!response->error.empty()) return response->error;
    return "status " + std::to_string(response->status);
}

engine::WaitUntil WebFetch::Answered() {
    // The condition holds a shared pointer, keeping the fetch alive as long as something waits on
    // it.
    return engine::WaitUntil([self = shared_from_this()] { return self->done(); });
}

std::shared_ptr<WebFetch> WebFetch::Start(const std::string& url, double timeoutSeconds, Kind kind, size_t maxBodyBytes,
                                          int maxPictureSide) {
    auto fetch = std::make_shared<WebFetch>();
    engine::WebOptions options;
    options.timeoutSeconds = timeoutSeconds;
    options.maxBodyBytes = maxBodyBytes;
    options.maxPictureSide = maxPictureSide;
    auto done = [fetch](const engine::WebResponse& r) { fetch->response = r; };
    if (kind == Kind::Picture) engine::WebRequest::GetPicture(url, options, done);
    else engine::WebRequest::Get(url, options, done);
    return fetch;
}

} // namespace KidsAppPlugin::Modules::MoreApps
