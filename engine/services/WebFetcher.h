#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// What the services need from the web layer: one GET with a time-out, answered once through the
// callback (on any thread). The program installs one backed by its web requests; tests use
// ScriptedFetcher.
struct FetchResponse {
    bool ok = false;         // a 2xx answer arrived whole
    int status = 0;          // HTTP status, 0 when no answer came
    std::string body;
    std::string error;       // why it failed, for the log
    bool timedOut = false;
};
using WebFetcher = std::function<void(const std::string& url, double timeoutSeconds,
                                      std::function<void(FetchResponse)> done)>;
// One POST of a body with its content type, answered once through the callback (on any thread).
using WebPoster = std::function<void(const std::string& url, const std::string& body, const std::string& contentType,
                                     double timeoutSeconds, std::function<void(FetchResponse)> done)>;

// A fetcher that answers from a script, in order; when the script runs out it answers with the
// fallback. Answers are given at once on the calling thread, or held until Release() when
// `hold` is set (an answer that never comes, until the test says so).
class ScriptedFetcher {
public:
    struct Answer {
        FetchResponse response;
        bool hold = false;
    };
    static Answer Ok(std::string body, int status = 200) { return {{true, status, std::move(body), "", false}}; }
    static Answer Status(int status, std::string body = "") {
        return {{status >= 200 && status < 300, status, std::move(body), "HTTP " + std::to_string(status), false}};
    }
    static Answer Failure(std::string error) { return {{false, 0, "", std::move(error), false}}; }
    static Answer TimedOut() { return {{false, 0, "", "timed out", true}}; }
    static Answer Never() { return {{}, true}; }

    void Push(Answer answer) {
        std::lock_guard lock(m_);
        script_.push_back(std::move(answer));
    }
    void SetFallback(Answer answer) {
        std::lock_guard lock(m_);
        fallback_ = std::move(answer);
    }
    std::vector<std::string> Urls() const {
        std::lock_guard lock(m_);
        return urls_;
    }
    // Answers every held request with `response`.
    void Release(FetchResponse response) {
        std::vector<std::function<void(FetchResponse)>> held;
        {
            std::lock_guard lock(m_);
            held.swap(held_);
        }
        for (auto& done : held) done(response);
    }

    WebFetcher AsFetcher() {
        return [this](const std::string& url, double, std::function<void(FetchResponse)> done) {
            Answer a;
            {
                std::lock_guard lock(m_);
                urls_.push_back(url);
                if (script_.empty()) a = fallback_;
                else {
                    a = std::move(script_.front());
                    script_.pop_front();
                }
                if (a.hold) {
                    held_.push_back(std::move(done));
                    return;
                }
            }
            done(a.response);
        };
    }

private:
    mutable std::mutex m_;
    std::deque<Answer> script_;
    Answer fallback_ = Failure("no scripted answer");
    std::vector<std::string> urls_;
    std::vector<std::function<void(FetchResponse)>> held_;
};

} // namespace engine
