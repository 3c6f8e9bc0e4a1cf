#include "engine/platform/Url.h"

#include <gtest/gtest.h>

namespace {

TEST(Url, SchemeIsLowerCasedOrEmpty) {
    EXPECT_EQ(engine::UrlScheme("HTTPS://x.org"), "https");
    EXPECT_EQ(engine::UrlScheme("itms-apps://x"), "itms-apps");
    EXPECT_EQ(engine::UrlScheme("mailto:a@b.c"), "mailto");
    EXPECT_EQ(engine::UrlScheme("x.org/a:b"), "");
    EXPECT_EQ(engine::UrlScheme("1http://x"), "");
    EXPECT_EQ(engine::UrlScheme("http"), "");
    EXPECT_EQ(engine::UrlScheme(""), "");
}

TEST(Url, LogFormKeepsSchemeHostAndPathOnly) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"https://api.example.org:8443/v1/items?key=abc#frag", "https://api.example.org:8443/v1/items"},
        {"http://user:password@example.org/path", "http://example.org/path"},
        {"http://example.org?key=abc", "http://example.org"},
        {"HTTP://Example.org/A", "http://Example.org/A"},
        {"mailto:help@example.org?subject=Hi&body=private", "mailto:help@example.org"},
        {"market://details?id=org.example", "market://details"},
        {"/relative/path?x=1", "/relative/path"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::UrlForLog(c.url), c.logged) << c.url;
}

} // namespace
