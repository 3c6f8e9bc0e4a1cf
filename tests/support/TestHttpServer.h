#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// What the server answers on one path.
struct TestHttpRoute {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Pause after the request was read, before anything is sent.
    double delayBeforeHeadersSeconds = 0;
    // Pause after the headers, before the body.
    double delayBeforeBodySeconds = 0;
    // Send the body in chunked encoding, chunkBytes at a time with chunkDelaySeconds between.
    bool chunked = false;
    size_t chunkBytes = 16;
    double chunkDelaySeconds = 0;
    // Announce this Content-Length, send the body as it is, then close (a body cut short).
    std::optional<size_t> claimedLength;
    // Sent verbatim instead of a proper answer, then the connection closes.
    std::optional<std::string> raw;

    static TestHttpRoute Text(std::string body, int status = 200, std::string contentType = "text/plain");
    static TestHttpRoute Bytes(const std::vector<uint8_t>& body, std::string contentType);
    static TestHttpRoute Redirect(std::string location, int status = 302);
    static TestHttpRoute Raw(std::string bytes);
};

struct TestHttpRequest {
    std::string method;
    std::string target; // path with query, as sent
    std::string path;
    std::map<std::string, std::string> headers; // names lower-cased
    std::string body;
};

// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for tests. One answer per connection
// (Connection: close); each connection on its own thread; every read, wait and size is bounded.
// Unknown paths get 404.
class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::string Url(std::string_view path) const;
    // A URL on 127.0.0.1 where nothing listens (a port just released), for refused connections.
    static std::string UnusedUrl(std::string_view path);
    void Route(const std::string& path, TestHttpRoute route);

    std::vector<TestHttpRequest> Requests() const;
    int RequestCount(std::string_view path) const;

    // Stops accepting, cuts open connections and joins every thread. Called by the destructor.
    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);
    bool Wait(double seconds);
    bool ReadRequest(int fd, TestHttpRequest& request);
    bool SendAll(int fd, std::string_view data);

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    std::map<std::string, TestHttpRoute> routes_;
    std::vector<TestHttpRequest> requests_;
    std::vector<std::thread> connections_;
    std::vector<int> openFds_;
    std::thread acceptThread_;
};

} // namespace testsupport
