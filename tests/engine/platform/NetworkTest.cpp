/*
 * Tests network reachability by pointing the probe at a small local HTTP server. Asking for the
 * state never waits: it returns the last known answer and starts a probe when that answer is too
 * old. The tests therefore keep asking while pumping the main thread until the expected state
 * appears. Counting the requests at the server shows whether a probe was sent at all.
 */
#include "engine/platform/Network.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/WebRequest.h"
#include "support/PumpUntil.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Network;
using engine::NetworkReachability;
using testsupport::PumpUntil;
using testsupport::TestHttpRoute;
using testsupport::TestHttpServer;

namespace {

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override { Network::Reset(); }
    void TearDown() override {
        // The network state goes first, then the web requests, and the queue last, so a callback
        // still waiting there cannot run in the next test.
        Network::Reset();
        engine::WebRequest::Shutdown();
        engine::MainThreadQueue::Clear();
    }

    // With no recheck time every call after an answer starts the next probe.
    static void ProbeAt(const std::string& url, double recheckSeconds = 0) {
        engine::ReachabilityProbe probe;
        probe.url = url;
        // Short enough that a probe without an answer gives up well within the five seconds
        // Becomes waits.
        probe.timeoutSeconds = 0.5;
        probe.recheckSeconds = recheckSeconds;
        Network::ConfigureProbe(probe);
    }

    static bool Becomes(NetworkReachability wanted) {
        // Asking is what starts the next probe, so this loop drives the probing as well as
        // watching it.
        return PumpUntil([&] { return Network::Reachability() == wanted; }, 5.0);
    }
};

TEST_F(NetworkTest, OverrideAnswersWithoutProbing) {
    TestHttpServer server;
    server.Route("/ping", TestHttpRoute::Text("pong"));
    ProbeAt(server.Url("/ping"));
    Network::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetReachabilityOverride(NetworkReachability::Reachable);
    EXPECT_TRUE(Network::IsReachable());
    // Gives a probe that was started by mistake time to reach the server before the count is
    // checked.
    testsupport::PumpFor(0.1);
    EXPECT_EQ(server.RequestCount("/ping"), 0);

    // Back to probing: the server answers, so the network becomes reachable.
    Network::SetReachabilityOverride(NetworkReachability::NotReachable);
    // The override was set to NotReachable just before, so Reachable can now only come from a real
    // probe.
    Network::SetReachabilityOverride(std::nullopt);
    EXPECT_TRUE(Becomes(NetworkReachability::Reachable));
}

TEST_F(NetworkTest, UnknownCountsAsNotReachableUntilTheProbeAnswers) {
    TestHttpServer server;
    TestHttpRoute slow = TestHttpRoute::Text("pong");
    // The delay makes sure the first question below is asked before any answer can exist.
    slow.delayBeforeHeadersSeconds = 0.2;
    server.Route("/ping", slow);
    ProbeAt(server.Url("/ping"));
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable) << "answers at once, without waiting";
    EXPECT_TRUE(Becomes(NetworkReachability::Reachable));
    EXPECT_GE(server.RequestCount("/ping"), 1);
}

TEST_F(NetworkTest, AnyHttpAnswerMeansReachable) {
    TestHttpServer server;
    // Even an error status proves that the network carried a reply, so 503 counts as reachable.
    server.Route("/ping", TestHttpRoute::Text("down for maintenance", 503));
    ProbeAt(server.Url("/ping"));
    EXPECT_TRUE(Becomes(NetworkReachability::Reachable));
}

TEST_F(NetworkTest, LosingTheServerMakesItNotReachable) {
    auto server = std::make_unique<TestHttpServer>();
    server->Route("/ping", TestHttpRoute::Text("pong"));
    ProbeAt(server->Url("/ping"));
    ASSERT_TRUE(Becomes(NetworkReachability::Reachable));
    // Destroying the server leaves nothing to answer. With a recheck time of 0 the next question
    // already probes again.
    server.reset();
    EXPECT_TRUE(Becomes(NetworkReachability::NotReachable));
}

TEST_F(NetworkTest, AnswerIsKeptUntilItIsStale) {
    TestHttpServer server;
    server.Route("/ping", TestHttpRoute::Text("pong"));
    ProbeAt(server.Url("/ping"), 60);
    ASSERT_TRUE(Becomes(NetworkReachability::Reachable));
    for (int i = 0; i < 20; ++i) Network::Reachability();
    testsupport::PumpFor(0.05);
    // The answer holds for 60 seconds, so 20 more questions cause no second request.
    EXPECT_EQ(server.RequestCount("/ping"), 1);
}

TEST_F(NetworkTest, NewProbeTargetDropsAnAnswerStillOnItsWay) {
    TestHttpServer server;
    TestHttpRoute slow = TestHttpRoute::Text("pong");
    slow.delayBeforeHeadersSeconds = 0.2;
    server.Route("/ping", slow);
    ProbeAt(server.Url("/ping"));
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
    // Waits until the first probe has reached the server, so that an answer really is on its way
    // when the target changes.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount("/ping") == 1; }, 5.0));

    // The long recheck time matters: if the old answer were wrongly accepted, Reachable would stay
    // for 60 seconds and the checks below would see it.
    ProbeAt(TestHttpServer::UnusedUrl("/ping"), 60);
    testsupport::PumpFor(0.5); // long enough for the old answer to arrive
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
    testsupport::PumpFor(0.2);
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
}

} // namespace
