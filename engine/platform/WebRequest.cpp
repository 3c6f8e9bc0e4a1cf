/*
 * Runs HTTP requests on one background thread and hands each result back through the main-thread
 * queue. Submit fills a shared state and queues it; the worker's loop turns it into a curl
 * transfer, and when that ends Classify builds the response and PostResult queues Deliver, which
 * logs it and runs the callback. The caller's handle, the transfer and the queued delivery share
 * the state, which carries the cancelled and delivered flags. Shutdown raises a global epoch,
 * which voids the requests made before it.
 */
#include "engine/platform/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/CurlApi.h"
#include "engine/platform/Url.h"


#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

namespace engine {

enum class WebKind { Get, Post, Picture };

// Apart from the callback, the plain fields are written in Submit before the worker can see them
// and are only read after that. The two flags are atomic because several threads use them.
struct WebRequestState {
    WebKind kind = WebKind::Get;
    std::string url;
    std::string body;
    std::string contentType;
    WebOptions options;
    // Touched only on the thread that pumps the main-thread queue.
    WebCallback callback;
    // The value of g_epoch when the request was made. Once the two differ, a Shutdown has come in
    // between and the callback will not run.
    uint64_t epoch = 0;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> delivered{false};
};

namespace {

constexpr double kDefaultTimeoutSeconds = 30.0;

// Bumped by Shutdown: deliveries already queued from an older worker are dropped.
std::atomic<uint64_t> g_epoch{1};

const char* MethodName(WebKind kind) { return kind == WebKind::Post ? "POST" : "GET"; }

// Zero and negative values mean the default of 30 seconds; curl itself would take 0 as no limit at
// all.
double EffectiveTimeout(const WebOptions& options) {
    return options.timeoutSeconds > 0 ? options.timeoutSeconds : kDefaultTimeoutSeconds;
}

bool IsWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// A line break inside a header would end it and begin another, and a NUL would cut it short where
// it is passed on as a C string.
bool HeaderTextValid(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// One request as curl sees it. curl keeps pointers to this object and to errorBuffer, so it lives
// on the heap and must stay at its address as long as the easy handle exists.
struct Transfer {
    std::shared_ptr<WebRequestState> state;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first, since it still refers to the header list. By this time it
        // must already be out of the multi handle.
        if (easy) Curl()->curl_easy_cleanup(easy);
        if (headers) Curl()->curl_slist_free_all(headers);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Checked before copying, so the body does not grow past the limit: with a limit of 1000 and
    // 900 bytes held, a piece of 100 still fits and one of 200 stops the transfer.
    if (transfer->body.size() + bytes > transfer->state->options.maxBodyBytes) {
        transfer->tooLarge = true;
        return 0; // stops the transfer with CURLE_WRITE_ERROR
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

std::string TimeoutText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "timed out after %.2g s", seconds);
    return text;
}

// Turns what curl reported into the response the caller sees.
WebResponse Classify(Transfer& transfer, CURLcode result, std::string* detail) {
    WebResponse response;
    // Read whatever the result was: curl reports 0 when no status line arrived, and the
    // unsupported-protocol case below depends on that.
    Curl()->curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    const WebOptions& options = transfer.state->options;
    switch (result) {
    case CURLE_OK:
        if (response.status >= 200 && response.status < 300) {
            response.ok = true;
        } else if (response.status >= 400) {
            response.error = "HTTP error " + std::to_string(response.status);
        } else {
            // curl follows redirects by itself, so a 3xx that ends up here, such as 304, is one
            // that led nowhere further.
            response.error = "unexpected HTTP status " + std::to_string(response.status);
        }
        break;
    case CURLE_OPERATION_TIMEDOUT: response.error = TimeoutText(EffectiveTimeout(options)); break;
    case CURLE_COULDNT_CONNECT: response.error = "could not connect (refused or unreachable)"; break;
    case CURLE_COULDNT_RESOLVE_HOST: response.error = "could not resolve host"; break;
    case CURLE_PARTIAL_FILE: response.error = "body cut short"; break;
    case CURLE_TOO_MANY_REDIRECTS:
        response.error = "too many redirects (limit " + std::to_string(std::max(0, options.maxRedirects)) + ")";
        break;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        response.error = "connection lost";
        *detail = transfer.errorBuffer;
        break;
    case CURLE_GOT_NOTHING: response.error = "empty reply from server"; break;
    case CURLE_WEIRD_SERVER_REPLY:
        response.error = "malformed response";
        *detail = transfer.errorBuffer;
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // curl refuses an answer it cannot read as HTTP (no status yet) the same way it refuses a scheme.
        if (response.status == 0 && IsWebScheme(UrlScheme(transfer.state->url))) {
            response.error = "malformed response";
            *detail = transfer.errorBuffer;
        } else {
            response.error = "unsupported scheme (only http and https)";
        }
        break;
    case CURLE_URL_MALFORMAT: response.error = "malformed URL"; break;
    case CURLE_WRITE_ERROR:
        // A refusal by WriteBody reaches this point as a plain write error; `tooLarge` tells it
        // apart from other causes.
        if (transfer.tooLarge) {
            response.error = "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
            break;
        }
        [[fallthrough]];
    default:
        response.error = Curl()->curl_easy_strerror(result);
        if (transfer.errorBuffer[0]) *detail = transfer.errorBuffer;
        break;
    }
    if (!response.error.empty()) response.ok = false;
    // A transfer that stopped part way must not hand out half a body as if it were the answer.
    if (result != CURLE_OK) response.body.clear();

    // Decoding happens on the worker thread, so a large picture does not hold up the thread that
    // runs the callbacks, though other transfers wait meanwhile.
    if (response.ok && transfer.state->kind == WebKind::Picture) {
        std::string reason;
        if (!DecodePng(response.body, response.picture, &reason, options.maxPictureSide)) {
            response.ok = false;
            response.error = "picture decode failed";
            *detail = reason;
            response.picture = Image();
        }
        // A picture request hands out pixels, so the encoded bytes are dropped whether or not
        // decoding worked.
        response.body = {};
    }
    return response;
}

// curl's own messages could quote the URL; its query must not reach the log that way either.
std::string WithoutQuery(std::string text, const std::string& url) {
    size_t query = url.find_first_of("?#");
    if (query == std::string::npos) return text;
    std::string secret = url.substr(query);
    const std::string mask = "?...";
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size()))
        text.replace(at, secret.size(), mask);
    return text;
}

void Deliver(const std::shared_ptr<WebRequestState>& state, const WebResponse& response, const std::string& detail) {
    // Tested at delivery, because a Cancel or a Shutdown may have come while the result was
    // waiting in the queue.
    if (state->cancelled.load() || state->epoch != g_epoch.load()) return;
    std::string what = std::string("web ") + MethodName(state->kind) + " " + UrlForLog(state->url);
    if (response.ok) {
        std::string size = response.picture.Empty() ? std::to_string(response.body.size()) + " bytes"
                                                    : std::to_string(response.picture.width) + "x" +
                                                          std::to_string(response.picture.height) + " picture";
        Log::Debug(what + " -> " + std::to_string(response.status) + " (" + size + ")");
    } else {
        std::string line = what + " failed: " + response.error;
        if (!detail.empty()) line += " (" + WithoutQuery(detail, state->url) + ")";
        Log::Warning(line);
    }
    // Moved out and marked as delivered before the call, so IsDone is already true inside the
    // callback. What the callback captured is released when this function returns, even if the
    // caller keeps the handle.
    WebCallback callback = std::move(state->callback);
    state->callback = nullptr;
    state->delivered.store(true);
    if (callback) callback(response);
}

void PostResult(std::shared_ptr<WebRequestState> state, WebResponse response, std::string detail) {
    MainThreadQueue::Post([state = std::move(state), response = std::move(response), detail = std::move(detail)] {
        Deliver(state, response, detail);
    });
}

// One thread running a curl multi loop for every transfer.
class WebWorker {
public:
    // Destroying a std::thread that is still joinable ends the program, so the thread is stopped
    // and joined first.
    ~WebWorker() { Shutdown(); }

    void Submit(std::shared_ptr<WebRequestState> state) {
        std::lock_guard lock(mutex_);
        // The first request starts the thread, as does the first one after a Shutdown, so a
        // program that sends nothing pays for neither thread nor multi handle. `multi_` has to be
        // set before the thread starts, since Run uses it without the lock.
        if (!thread_.joinable()) {
            multi_ = Curl()->curl_multi_init();
            stopping_ = false;
            thread_ = std::thread([this] { Run(); });
        }
        incoming_.push_back(std::move(state));
        // Run may be waiting in curl_multi_poll for up to a second; this makes it fetch the new
        // request now.
        Curl()->curl_multi_wakeup(multi_);
    }

    void Wake() {
        std::lock_guard lock(mutex_);
        if (multi_) Curl()->curl_multi_wakeup(multi_);
    }

    void Shutdown() {
        // Raised before anything else, even when no thread is running, so results already waiting
        // in the main-thread queue are void at once.
        g_epoch.fetch_add(1);
        std::thread thread;
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) return;
            stopping_ = true;
            Curl()->curl_multi_wakeup(multi_);
            thread = std::move(thread_);
        }
        // Joined without the lock: Run needs the mutex to see `stopping_`, so holding it here
        // would deadlock.
        thread.join();
        std::lock_guard lock(mutex_);
        // Requests that were never started are dropped without a callback. The multi handle is
        // cleaned up after the join because Run uses it until it returns.
        incoming_.clear();
        Curl()->curl_multi_cleanup(multi_);
        multi_ = nullptr;
    }

private:
    void Run() {
        // Used by this thread alone, so it needs no lock. The key is the easy handle, by which
        // curl names a finished transfer.
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<std::shared_ptr<WebRequestState>> incoming;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                // Taking the whole list in one swap keeps the lock short; the requests are started
                // outside it.
                incoming.swap(incoming_);
            }
            for (auto& state : incoming) Start(std::move(state), active);
            // Cancelled transfers go before curl does more work for them, and no result is posted.
            // Each handle leaves the multi handle before the erase, because erasing destroys the
            // Transfer and its easy handle with it.
            for (auto it = active.begin(); it != active.end();) {
                if (it->second->state->cancelled.load()) {
                    Curl()->curl_multi_remove_handle(multi_, it->first);
                    it = active.erase(it);
                } else {
                    ++it;
                }
            }
            int running = 0;
            Curl()->curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* message = Curl()->curl_multi_info_read(multi_, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                // Handle and result are copied now, as the message is no longer valid once the
                // handle has been removed from the multi handle.
                CURL* easy = message->easy_handle;
                CURLcode result = message->data.result;
                auto it = active.find(easy);
                if (it == active.end()) continue;
                std::string detail;
                WebResponse response = Classify(*it->second, result, &detail);
                // Held by its own pointer, since the erase below destroys the Transfer that refers
                // to it.
                std::shared_ptr<WebRequestState> state = it->second->state;
                Curl()->curl_multi_remove_handle(multi_, easy);
                active.erase(it);
                PostResult(std::move(state), std::move(response), std::move(detail));
            }
            // Sleeps until a socket is ready, a wakeup arrives or a second has passed. A wakeup
            // sent while the loop is busy is not lost: it makes the next poll return at once.
            Curl()->curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Unfinished transfers are detached here and destroyed with `active` when the function
        // returns, which is before Shutdown cleans up the multi handle.
        for (auto& [easy, transfer] : active) Curl()->curl_multi_remove_handle(multi_, easy);
    }

    void Start(std::shared_ptr<WebRequestState> state, std::map<CURL*, std::unique_ptr<Transfer>>& active) {
        if (state->cancelled.load()) return;
        const CurlApi& curl = *Curl();
        auto transfer = std::make_unique<Transfer>();
        transfer->state = state;
        CURL* easy = curl.curl_easy_init();
        if (!easy) {
            WebResponse response;
            response.error = "could not start the transfer";
            PostResult(std::move(state), std::move(response), "");
            return;
        }
        transfer->easy = easy;
        const WebOptions& options = state->options;
        // 2.5 seconds become 2500. The same figure limits the connecting phase and the request as
        // a whole.
        long timeoutMs = static_cast<long>(EffectiveTimeout(options) * 1000.0);
        curl.curl_easy_setopt(easy, CURLOPT_URL, state->url.c_str());
        // Keeps curl from using signals for its timeouts, which does not work well in a program
        // with several threads.
        curl.curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl.curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirect targets have a list of their own, so an http address cannot lead on to another
        // scheme such as ftp.
        curl.curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        // curl reads -1 as no limit, so a negative value is raised to 0, which refuses the first
        // redirect.
        curl.curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
        curl.curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl.curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Requests to this machine go direct even when the environment names a proxy.
        curl.curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl.curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl.curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
        curl.curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl.curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        for (auto& [name, value] : options.headers)
            transfer->headers = curl.curl_slist_append(transfer->headers, (name + ": " + value).c_str());
        if (state->kind == WebKind::Post) {
            // Our peers answer at once; waiting for "100 Continue" only adds a round trip.
            transfer->headers = curl.curl_slist_append(transfer->headers, "Expect:");
            if (!state->contentType.empty())
                transfer->headers = curl.curl_slist_append(transfer->headers, ("Content-Type: " + state->contentType).c_str());
            curl.curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The size must be set before the body: COPYPOSTFIELDS copies at once and would
            // otherwise measure with strlen, cutting the body at its first NUL.
            curl.curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state->body.size()));
            curl.curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, state->body.data());
        }
        if (transfer->headers) curl.curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        if (curl.curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            // The local `transfer` still owns the easy handle and the headers and frees them on
            // return, while the caller gets its answer through the queue.
            WebResponse response;
            response.error = "could not start the transfer";
            PostResult(std::move(state), std::move(response), "");
            return;
        }
        active.emplace(easy, std::move(transfer));
    }

    std::mutex mutex_;
    std::thread thread_;
    CURLM* multi_ = nullptr;
    bool stopping_ = false;
    std::vector<std::shared_ptr<WebRequestState>> incoming_;
};

WebWorker& Worker() {
    static WebWorker worker;
    return worker;
}

WebRequestHandle Submit(WebKind kind, const std::string& url, std::string body, const std::string& contentType,
                        const WebOptions& options, WebCallback callback) {
    auto state = std::make_shared<WebRequestState>();
    state->kind = kind;
    state->url = url;
    state->body = std::move(body);
    state->contentType = contentType;
    state->options = options;
    state->callback = std::move(callback);
    state->epoch = g_epoch.load();

    // A ':' in a name would move the border between name and value: "A:b" with the value "c" would
    // be read as "A" holding "b: c".
    bool headersValid = HeaderTextValid(contentType);
    for (auto& [name, value] : options.headers)
        headersValid = headersValid && !name.empty() && HeaderTextValid(name) && HeaderTextValid(value) &&
                       name.find(':') == std::string::npos;
    if (!headersValid) {
        WebResponse response;
        response.error = "invalid request header";
        // Even an early refusal is posted, so callers learn of each failure in the same way,
        // through the callback.
        PostResult(state, std::move(response), "");
        return WebRequestHandle(state);
    }
    if (!Curl()) {
        WebResponse response;
        response.error = "web requests are not available here";
        PostResult(state, std::move(response), "");
        return WebRequestHandle(state);
    }
    Worker().Submit(state);
    return WebRequestHandle(state);
}

} // namespace

void WebRequestHandle::Cancel() {
    // The exchange lets the first Cancel wake the worker and turns later ones into no-ops, as it
    // is for an empty handle.
    if (!state_ || state_->cancelled.exchange(true)) return;
    Worker().Wake();
}

bool WebRequestHandle::IsDone() const {
    if (!state_) return true;
    // Done means that no callback is still to come: it has been handed over, the request was
    // cancelled, or a Shutdown voided it.
    return state_->delivered.load() || state_->cancelled.load() || state_->epoch != g_epoch.load();
}

bool WebRequestHandle::IsCancelled() const { return state_ && state_->cancelled.load(); }

WebRequestHandle WebRequest::Get(const std::string& url, const WebOptions& options, WebCallback callback) {
    return Submit(WebKind::Get, url, {}, {}, options, std::move(callback));
}

WebRequestHandle WebRequest::Post(const std::string& url, std::string body, const std::string& contentType,
                                  const WebOptions& options, WebCallback callback) {
    return Submit(WebKind::Post, url, std::move(body), contentType, options, std::move(callback));
}

WebRequestHandle WebRequest::GetPicture(const std::string& url, const WebOptions& options, WebCallback callback) {
    return Submit(WebKind::Picture, url, {}, {}, options, std::move(callback));
}

void WebRequest::Shutdown() { Worker().Shutdown(); }

} // namespace engine
