#include "engine/platform/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "support/PumpUntil.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include "support/ImageChecks.h"

#include <chrono>
#include <optional>
#include <thread>

using engine::WebOptions;
using engine::WebRequest;
using engine::WebRequestHandle;
using engine::WebResponse;
using testsupport::PumpFor;
using testsupport::PumpUntil;
using testsupport::TestHttpRoute;
using testsupport::TestHttpServer;

namespace {

WebOptions Quick(double timeoutSeconds = 3.0) {
    WebOptions options;
    options.timeoutSeconds = timeoutSeconds;
    return options;
}

// Waits, without pumping, until some result sits in the main-thread queue.
bool WaitForQueuedResult(double timeoutSeconds = 5.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (engine::MainThreadQueue::Empty()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class WebRequestTest : public ::testing::Test {
protected:
    void TearDown() override {
        WebRequest::Shutdown();
        engine::MainThreadQueue::Clear();
    }

    WebResponse Get(const std::string& path, const WebOptions& options = Quick()) {
        return Await(WebRequest::Get(server.Url(path), options, Keep()));
    }

    WebResponse GetPicture(const std::string& path, const WebOptions& options = Quick()) {
        return Await(WebRequest::GetPicture(server.Url(path), options, Keep()));
    }

    engine::WebCallback Keep() {
        result.reset();
        return [this](const WebResponse& response) { result = response; };
    }

    WebResponse Await(const WebRequestHandle& handle) {
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }, 8.0)) << "no callback in time";
        EXPECT_TRUE(handle.IsDone());
        return result.value_or(WebResponse{});
    }

    TestHttpServer server;
    std::optional<WebResponse> result;
};

TEST_F(WebRequestTest, GetDeliversTextAndExactBytes) {
    server.Route("/hello", TestHttpRoute::Text("hello web"));
    WebResponse text = Get("/hello");
    EXPECT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.text(), "hello web");
    EXPECT_TRUE(text.error.empty());

    std::vector<uint8_t> bytes = {0, 1, 255, 0, 128, 10, 13, 0};
    server.Route("/bytes", TestHttpRoute::Bytes(bytes, "application/octet-stream"));
    WebResponse binary = Get("/bytes");
    EXPECT_TRUE(binary.ok) << binary.error;
    EXPECT_EQ(binary.body, bytes);
}

TEST_F(WebRequestTest, ChunkedBodyArrivesWhole) {
    TestHttpRoute route = TestHttpRoute::Text("a body sent in small pieces");
    route.chunked = true;
    route.chunkBytes = 4;
    route.chunkDelaySeconds = 0.005;
    server.Route("/drip", route);
    WebResponse response = Get("/drip");
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.text(), "a body sent in small pieces");
}

TEST_F(WebRequestTest, SendsHeadersAndPostBody) {
    server.Route("/submit", TestHttpRoute::Text("stored", 201));
    WebOptions options = Quick();
    options.headers = {{"X-Api-Key", "k-123"}, {"Accept", "application/json"}};
    WebResponse response =
        Await(WebRequest::Post(server.Url("/submit?v=2"), "{\"n\":1}", "application/json", options, Keep()));
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.text(), "stored");

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/submit?v=2");
    EXPECT_EQ(requests[0].body, "{\"n\":1}");
    EXPECT_EQ(requests[0].headers["content-type"], "application/json");
    EXPECT_EQ(requests[0].headers["x-api-key"], "k-123");
    EXPECT_EQ(requests[0].headers.count("expect"), 0u);
}

TEST_F(WebRequestTest, HeaderTextThatCouldSplitTheRequestIsRefused) {
    WebOptions options = Quick();
    options.headers = {{"X-Note", "a\r\nX-Injected: 1"}};
    WebResponse response = Await(WebRequest::Get(server.Url("/any"), options, Keep()));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "invalid request header");
    EXPECT_TRUE(server.Requests().empty());
}

struct FailureCase {
    const char* name;
    TestHttpRoute route;
    WebOptions options;
    const char* error;
    long status;
};

TestHttpRoute Delayed(double headers, double body) {
    TestHttpRoute route = TestHttpRoute::Text("late");
    route.delayBeforeHeadersSeconds = headers;
    route.delayBeforeBodySeconds = body;
    return route;
}

TestHttpRoute Drip() {
    TestHttpRoute route = TestHttpRoute::Text(std::string(40, 'x'));
    route.chunked = true;
    route.chunkBytes = 1;
    route.chunkDelaySeconds = 0.05;
    return route;
}

TestHttpRoute CutShort() {
    TestHttpRoute route = TestHttpRoute::Text("only part");
    route.claimedLength = 500;
    return route;
}

TestHttpRoute ChunkedCutShort() {
    return TestHttpRoute::Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nonly");
}

WebOptions Limited(size_t maxBodyBytes) {
    WebOptions options = Quick();
    options.maxBodyBytes = maxBodyBytes;
    return options;
}

WebOptions NoRedirects() {
    WebOptions options = Quick();
    options.maxRedirects = 0;
    return options;
}

TEST_F(WebRequestTest, FailuresGiveNotOkWithAClearError) {
    const FailureCase cases[] = {
        {"no answer in time", Delayed(3, 0), Quick(0.3), "timed out", 0},
        {"body stalls after headers", Delayed(0, 3), Quick(0.3), "timed out", 200},
        {"body drips slower than the time-out", Drip(), Quick(0.4), "timed out", 200},
        {"not found", TestHttpRoute::Text("gone", 404), Quick(), "HTTP error 404", 404},
        {"server error", TestHttpRoute::Text("oops", 500), Quick(), "HTTP error 500", 500},
        {"body shorter than Content-Length", CutShort(), Quick(), "body cut short", 200},
        {"chunked body cut short", ChunkedCutShort(), Quick(), "body cut short", 200},
        {"redirect loop", TestHttpRoute::Redirect("/case"), Quick(), "too many redirects (limit 5)", 302},
        {"redirect to a local file", TestHttpRoute::Redirect("file:///etc/hostname"), Quick(), "unsupported scheme", 302},
        {"redirect with redirects off", TestHttpRoute::Redirect("/elsewhere"), NoRedirects(), "too many redirects", 302},
        {"not HTTP at all", TestHttpRoute::Raw("garbage\r\n\r\n"), Quick(), "malformed response", 0},
        {"broken status line", TestHttpRoute::Raw("HTTP/1.1 abc\r\n\r\n"), Quick(), "malformed response", 0},
        {"closed without a word", TestHttpRoute::Raw(""), Quick(), "empty reply from server", 0},
        {"body larger than allowed", TestHttpRoute::Text(std::string(1000, 'b')), Limited(100),
         "body larger than 100 bytes", 200},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/case", c.route);
        engine::LogCapture log;
        WebResponse response = Get("/case", c.options);
        EXPECT_FALSE(response.ok);
        EXPECT_FALSE(response.error.empty());
        EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
        EXPECT_EQ(response.status, c.status);
        EXPECT_TRUE(log.Contains("failed: " + response.error)) << "the failure is logged";
    }
}

TEST_F(WebRequestTest, TimeOutIsNotHeldUpByTheSlowServer) {
    server.Route("/slow", Delayed(5, 0));
    auto start = std::chrono::steady_clock::now();
    WebResponse response = Get("/slow", Quick(0.3));
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(response.ok);
    EXPECT_LT(took.count(), 3.0);
}

TEST_F(WebRequestTest, RefusedConnectionFails) {
    WebResponse response = Await(WebRequest::Get(TestHttpServer::UnusedUrl("/x"), Quick(), Keep()));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("could not connect"), std::string::npos) << response.error;
}

TEST_F(WebRequestTest, OnlyHttpSchemesAreFetched) {
    WebResponse response = Await(WebRequest::Get("file:///etc/hostname", Quick(), Keep()));
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error.find("unsupported scheme"), std::string::npos) << response.error;
}

TEST_F(WebRequestTest, RedirectsWithinTheLimitAreFollowed) {
    server.Route("/a", TestHttpRoute::Redirect("/b", 301));
    server.Route("/b", TestHttpRoute::Redirect(server.Url("/c"), 302));
    server.Route("/c", TestHttpRoute::Text("arrived"));
    WebResponse followed = Get("/a");
    EXPECT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.text(), "arrived");

    WebOptions one = Quick();
    one.maxRedirects = 1;
    WebResponse stopped = Get("/a", one);
    EXPECT_FALSE(stopped.ok);
    EXPECT_NE(stopped.error.find("too many redirects (limit 1)"), std::string::npos) << stopped.error;
}

TEST_F(WebRequestTest, PictureIsDecoded) {
    engine::Image image(3, 2, 0x11223344);
    image.SetPixel(2, 1, 0xff0000ff);
    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::EncodePng(image, png));
    server.Route("/pic.png", TestHttpRoute::Bytes(png, "image/png"));

    WebResponse response = GetPicture("/pic.png");
    EXPECT_TRUE(response.ok) << response.error;
    ASSERT_EQ(response.picture.width, 3);
    ASSERT_EQ(response.picture.height, 2);
    EXPECT_EQ(response.picture.Pixel(0, 0), 0x11223344u);
    EXPECT_EQ(response.picture.Pixel(2, 1), 0xff0000ffu);
}

TEST_F(WebRequestTest, PictureFailures) {
    server.Route("/text.png", TestHttpRoute::Text("this is not a picture"));
    engine::LogCapture log;
    WebResponse garbage = GetPicture("/text.png");
    EXPECT_FALSE(garbage.ok);
    EXPECT_EQ(garbage.status, 200);
    EXPECT_EQ(garbage.error, "picture decode failed");
    EXPECT_TRUE(garbage.picture.Empty());
    EXPECT_TRUE(log.Contains("picture decode failed"));

    engine::Image image(4, 4, 0xffffffff);
    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::EncodePng(image, png));
    png.resize(png.size() / 2);
    server.Route("/half.png", TestHttpRoute::Bytes(png, "image/png"));
    WebResponse half = GetPicture("/half.png");
    EXPECT_FALSE(half.ok);
    EXPECT_EQ(half.error, "picture decode failed");

    // A failed transfer is reported as such, not as a bad picture.
    WebResponse missing = GetPicture("/nothing-here.png");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "HTTP error 404");
}

TEST_F(WebRequestTest, APictureOverItsSideBoundIsRefusedUndecodedAndADecodedOneKeepsNoBody) {
    server.Route("/bomb.png", TestHttpRoute::Bytes(testing_support::PngDeclaring(16384, 16384), "image/png"));
    WebOptions options = Quick();
    options.maxPictureSide = 512;
    WebResponse bomb = GetPicture("/bomb.png", options);
    EXPECT_FALSE(bomb.ok);
    EXPECT_EQ(bomb.error, "picture decode failed");
    EXPECT_TRUE(bomb.picture.Empty());

    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::EncodePng(engine::Image(512, 8, 0xFFFFFFFF), png));
    server.Route("/fits.png", TestHttpRoute::Bytes(png, "image/png"));
    WebResponse fits = GetPicture("/fits.png", options);
    EXPECT_TRUE(fits.ok) << fits.error;
    EXPECT_EQ(fits.picture.width, 512);
    EXPECT_TRUE(fits.body.empty());
}

TEST_F(WebRequestTest, CallbackRunsOnlyInsidePumpOnThePumpingThread) {
    server.Route("/t", TestHttpRoute::Text("x"));
    int calls = 0;
    std::thread::id ranOn;
    WebRequestHandle handle = WebRequest::Get(server.Url("/t"), Quick(), [&](const WebResponse&) {
        ++calls;
        ranOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(WaitForQueuedResult());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.IsDone());
    engine::MainThreadQueue::Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(handle.IsDone());
    PumpFor(0.05);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, CancelledRequestNeverCallsBack) {
    server.Route("/slow", Delayed(0.3, 0));
    server.Route("/fast", TestHttpRoute::Text("quick"));
    int calls = 0;
    auto count = [&](const WebResponse&) { ++calls; };

    // Cancelled while the transfer is still running.
    WebRequestHandle inFlight = WebRequest::Get(server.Url("/slow"), Quick(), count);
    inFlight.Cancel();
    EXPECT_TRUE(inFlight.IsCancelled());
    EXPECT_TRUE(inFlight.IsDone());

    // Cancelled after its result was already queued for the main thread.
    WebRequestHandle queued = WebRequest::Get(server.Url("/fast"), Quick(), count);
    ASSERT_TRUE(WaitForQueuedResult());
    queued.Cancel();
    PumpFor(0.6);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(queued.IsDone());

    // Other requests are unaffected.
    WebResponse after = Get("/fast");
    EXPECT_TRUE(after.ok) << after.error;
}

TEST_F(WebRequestTest, SlowTransferDoesNotHoldUpOthers) {
    server.Route("/slow", Delayed(1.0, 0));
    server.Route("/fast", TestHttpRoute::Text("quick"));
    std::vector<std::string> order;
    WebRequest::Get(server.Url("/slow"), Quick(), [&](const WebResponse&) { order.push_back("slow"); });
    WebRequest::Get(server.Url("/fast"), Quick(), [&](const WebResponse&) { order.push_back("fast"); });
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }, 8.0));
    EXPECT_EQ(order[0], "fast");
}

TEST_F(WebRequestTest, ShutdownDropsPendingCallbacksAndLaterRequestsStillWork) {
    server.Route("/t", TestHttpRoute::Text("x"));
    server.Route("/slow", Delayed(2, 0));
    int calls = 0;
    WebRequestHandle queued = WebRequest::Get(server.Url("/t"), Quick(), [&](const WebResponse&) { ++calls; });
    ASSERT_TRUE(WaitForQueuedResult());
    WebRequestHandle running = WebRequest::Get(server.Url("/slow"), Quick(), [&](const WebResponse&) { ++calls; });

    auto start = std::chrono::steady_clock::now();
    WebRequest::Shutdown();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 1.5) << "shutdown does not wait for slow transfers";
    PumpFor(0.05);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(queued.IsDone());
    EXPECT_TRUE(running.IsDone());
    WebRequest::Shutdown(); // twice is harmless

    WebResponse again = Get("/t");
    EXPECT_TRUE(again.ok) << again.error;
}

TEST_F(WebRequestTest, LogsNeverShowTheQueryString) {
    server.Route("/api/items", TestHttpRoute::Text("no", 403));
    engine::LogCapture log;
    WebResponse response =
        Await(WebRequest::Get(server.Url("/api/items?key=SECRET42&user=ann#frag"), Quick(), Keep()));
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(log.Contains("/api/items")) << "the failure names the path";
    EXPECT_FALSE(log.Contains("SECRET42"));
    EXPECT_FALSE(log.Contains("user=ann"));
}

} // namespace
