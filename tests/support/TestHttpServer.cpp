/*
 * Serves scripted HTTP answers on the loopback address, so that client code can be tried against
 * delays, short bodies and malformed replies. One thread accepts connections and gives each its
 * own thread, which reads a request, logs it, copies the route for its path and sends that. mutex_
 * guards the routes, the request log and the connection lists, while the atomic stopping_ flag and
 * stopCv_ cut pauses short. Stopping wakes the accept thread first, then the connection threads,
 * and closes the listening socket and the pipe once all are joined.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr size_t kMaxHeadBytes = 64 << 10;
constexpr size_t kMaxBodyBytes = 1 << 20;
constexpr int kReadTimeoutMs = 2000;
constexpr size_t kMaxConnections = 256;
constexpr double kMaxDelaySeconds = 10.0;

const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

} // namespace

TestHttpRoute TestHttpRoute::Text(std::string body, int status, std::string contentType) {
    TestHttpRoute route;
    route.status = status;
    route.body = std::move(body);
    route.headers.emplace_back("Content-Type", std::move(contentType));
    return route;
}

TestHttpRoute TestHttpRoute::Bytes(const std::vector<uint8_t>& body, std::string contentType) {
    // Built from iterators, so zero bytes in the data are kept and counted in the length.
    return Text(std::string(body.begin(), body.end()), 200, std::move(contentType));
}

TestHttpRoute TestHttpRoute::Redirect(std::string location, int status) {
    TestHttpRoute route;
    route.status = status;
    route.headers.emplace_back("Location", std::move(location));
    return route;
}

TestHttpRoute TestHttpRoute::Raw(std::string bytes) {
    TestHttpRoute route;
    route.raw = std::move(bytes);
    return route;
}

TestHttpServer::TestHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("test server: no socket");
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("test server: no pipe");
    }
    // Started last, because the loop uses both the listening socket and the pipe at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() { Stop(); }

std::string TestHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string TestHttpServer::UnusedUrl(std::string_view path) {
    // The URL is built before this local server is destroyed, and its destructor closes the
    // listening socket, so the returned port no longer has a listener.
    TestHttpServer released;
    return released.Url(path);
}

void TestHttpServer::Route(const std::string& path, TestHttpRoute route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::vector<TestHttpRequest> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int TestHttpServer::RequestCount(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const TestHttpRequest& r) { return r.path == path; }));
}

void TestHttpServer::Stop() {
    // Only the first call gets past this, so an explicit Stop followed by the destructor closes
    // the descriptors once.
    if (stopping_.exchange(true)) return;
    {
        // stopping_ is set without the mutex. Taking it here means a thread in Wait has either not
        // yet tested the flag or is already blocked, so the notification cannot fall between its
        // test and its sleep.
        std::lock_guard lock(mutex_);
        stopCv_.notify_all();
    }
    char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(wakePipe_[1], &byte, 1);
    // Joined before the lists are taken, so no connection can be added after the swap below.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // Wakes connection threads blocked on a client that never finishes its request.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
        // The threads are moved out under the lock but joined outside it, since Serve needs mutex_
        // to finish.
        connections.swap(connections_);
    }
    for (auto& thread : connections) thread.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

void TestHttpServer::AcceptLoop() {
    while (!stopping_.load()) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, 1000) <= 0) continue;
        // The byte in the pipe is not read; its arrival alone ends the loop without waiting for
        // the one-second poll to run out.
        if (fds[1].revents) break;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // Finished threads stay in connections_ until Stop, so the limit applies to connections
        // over the server's whole life, not to those open at once. Past it, a client sees its
        // connection closed without an answer.
        if (stopping_.load() || connections_.size() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        // Listed before its thread starts, and under the same lock, so Stop can shut the socket
        // down however early it comes.
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

// Answers true once the pause has run its course and false if the server is stopping. A pause of
// 12 seconds is cut to 10, and zero or less only tests the flag. Call it without holding mutex_,
// which it locks itself.
bool TestHttpServer::Wait(double seconds) {
    if (seconds <= 0) return !stopping_.load();
    seconds = std::min(seconds, kMaxDelaySeconds);
    std::unique_lock lock(mutex_);
    return !stopCv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
}

bool TestHttpServer::SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a closed peer an
        // error here rather than a SIGPIPE that would end the test process.
        ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool TestHttpServer::ReadRequest(int fd, TestHttpRequest& request) {
    std::string data;
    size_t headEnd = std::string::npos;
    char buffer[4096];
    auto readMore = [&]() {
        pollfd p{fd, POLLIN, 0};
        // The time-out applies to each read, not to the whole request, so a client that keeps
        // trickling bytes is not cut off by it.
        if (::poll(&p, 1, kReadTimeoutMs) <= 0 || stopping_.load()) return false;
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        data.append(buffer, static_cast<size_t>(got));
        return true;
    };
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        // The size is tested before reading, so the head can pass the limit by up to one buffer.
        if (data.size() > kMaxHeadBytes || !readMore()) return false;
    }
    std::string_view head(data.data(), headEnd);
    size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    size_t firstSpace = requestLine.find(' ');
    // Without a first space, npos + 1 wraps to 0 and this search finds nothing either, so the test
    // below covers both cases.
    size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos) return false;
    request.method = std::string(requestLine.substr(0, firstSpace));
    request.target = std::string(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));
    // "/a?b=1" gives "/a". Without a query, find answers npos and substr keeps the whole target.
    request.path = request.target.substr(0, request.target.find('?'));
    // The head ends before the blank line, so its last header has no line break after it: lineEnd
    // becomes npos, that line is still handled, and the loop ends.
    while (lineEnd != std::string_view::npos) {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // Names are lower-cased so that lookups ignore case; a repeated header keeps its last
        // value.
        request.headers[Lower(std::string(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    size_t bodyLength = 0;
    if (auto it = request.headers.find("content-length"); it != request.headers.end())
        bodyLength = std::strtoul(it->second.c_str(), nullptr, 10);
    if (bodyLength > kMaxBodyBytes) return false;
    size_t bodyStart = headEnd + 4;
    // The head search may already have read part of the body, so only the remainder is fetched.
    // bodyStart is never beyond the data, so the subtraction cannot wrap.
    while (data.size() - bodyStart < bodyLength)
        if (!readMore()) return false;
    request.body = data.substr(bodyStart, bodyLength);
    return true;
}

void TestHttpServer::Serve(int fd) {
    TestHttpRequest request;
    if (ReadRequest(fd, request)) {
        TestHttpRoute route;
        {
            std::lock_guard lock(mutex_);
            // Logged before any pause or sending, so a test can count a request whose client gave
            // up waiting.
            requests_.push_back(request);
            auto it = routes_.find(request.path);
            // Copied under the lock, so Route can replace the entry while this answer is still
            // being sent.
            route = it != routes_.end() ? it->second : TestHttpRoute::Text("not found", 404);
        }
        if (Wait(route.delayBeforeHeadersSeconds)) {
            if (route.raw) {
                SendAll(fd, *route.raw);
            } else {
                std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
                for (auto& [name, value] : route.headers) head += name + ": " + value + "\r\n";
                // Chunked encoding takes precedence: claimedLength has no effect then.
                if (route.chunked)
                    head += "Transfer-Encoding: chunked\r\n";
                else
                    head += "Content-Length: " + std::to_string(route.claimedLength.value_or(route.body.size())) + "\r\n";
                head += "Connection: close\r\n\r\n";
                bool open = SendAll(fd, head) && Wait(route.delayBeforeBodySeconds);
                if (open && route.chunked) {
                    // At least 1, or a chunkBytes of 0 would never advance the loop.
                    size_t step = std::max<size_t>(1, route.chunkBytes);
                    for (size_t at = 0; open && at < route.body.size(); at += step) {
                        std::string_view piece = std::string_view(route.body).substr(at, step);
                        char size[32];
                        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                        // A 40-byte body in steps of 16 goes out as sizes 10, 10 and 8 in
                        // hexadecimal, with two pauses, as none follows the last piece.
                        open = SendAll(fd, std::string(size) + std::string(piece) + "\r\n") &&
                               (at + step >= route.body.size() || Wait(route.chunkDelaySeconds));
                    }
                    if (open) SendAll(fd, "0\r\n\r\n");
                } else if (open && request.method != "HEAD") {
                    SendAll(fd, route.body);
                }
            }
        }
    }
    ::shutdown(fd, SHUT_WR);
    std::lock_guard lock(mutex_);
    // Removed from the list and closed under one lock; otherwise Stop could shut down a descriptor
    // number already reused for something else.
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::close(fd);
}

} // namespace testsupport
