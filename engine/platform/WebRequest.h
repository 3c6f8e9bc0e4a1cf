#pragma once
#include "engine/assets/Image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebOptions {
    // Whole transfer, connection included; values <= 0 fall back to 30 s so nothing waits forever.
    double timeoutSeconds = 30.0;
    int maxRedirects = 5;
    std::vector<std::pair<std::string, std::string>> headers;
    // Bodies larger than this are refused (the transfer stops with an error).
    size_t maxBodyBytes = 64u << 20;
    // Pictures (GetPicture) wider or taller than this are refused from their header, undecoded.
    int maxPictureSide = kMaxPngSide;
};

struct WebResponse {
    // True only for a 2xx status with a complete body (and, for pictures, a decoded picture; the
    // body of a decoded picture is dropped, only the picture is kept).
    bool ok = false;
    // The final HTTP status, 0 when no answer arrived.
    long status = 0;
    std::vector<uint8_t> body;
    std::string error;
    Image picture;

    std::string text() const { return std::string(body.begin(), body.end()); }
};

using WebCallback = std::function<void(const WebResponse&)>;

struct WebRequestState;

// Refers to one transfer. Copies share it; dropping every copy does not cancel it.
class WebRequestHandle {
public:
    WebRequestHandle() = default;
    explicit WebRequestHandle(std::shared_ptr<WebRequestState> state) : state_(std::move(state)) {}

    // The callback will not run after this returns; the transfer is stopped.
    void Cancel();
    // The callback has run, or never will (cancelled, or dropped by WebRequest::Shutdown).
    bool IsDone() const;
    bool IsCancelled() const;
    bool Valid() const { return state_ != nullptr; }

private:
    std::shared_ptr<WebRequestState> state_;
};

// HTTP(S) transfers on one worker thread; each callback runs on whichever thread pumps
// MainThreadQueue (the main loop, once a frame), never on the worker.
class WebRequest {
public:
    static WebRequestHandle Get(const std::string& url, const WebOptions& options, WebCallback callback);
    static WebRequestHandle Post(const std::string& url, std::string body, const std::string& contentType,
                                 const WebOptions& options, WebCallback callback);
    // A GET whose body is decoded as PNG into response.picture.
    static WebRequestHandle GetPicture(const std::string& url, const WebOptions& options, WebCallback callback);

    // Stops the worker and waits for it; transfers in flight stop and callbacks not yet run are
    // dropped. The next request starts a fresh worker.
    static void Shutdown();
};

} // namespace engine
