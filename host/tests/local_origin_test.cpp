// Which addresses belong to the booth, and where its web view may go.

#include <gtest/gtest.h>

#include "app/local_origin.h"
#include "app/navigation_rules.h"

using namespace tavix::app;

namespace {
constexpr const char* kCloud = "https://cloud.example.com";
}

TEST(LocalOrigin, RecognisesOnlyTheBoothsOwnOrigin) {
  struct Case {
    const char* uri;
    bool local;
  };
  const Case cases[] = {
      {"tavix://localhost/index.html", true},
      {"tavix://localhost", true},
      {"TAVIX://LOCALHOST/app.js", true},
      {"tavix://localhost:1/index.html", false},
      {"tavix://localhost.evil.example/index.html", false},
      {"tavix://user@localhost/index.html", false},
      {"http://localhost/index.html", false},
      {"blob:tavix://localhost/1234", false},
      {"not a uri", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_local_uri(c.uri), c.local) << c.uri;
  EXPECT_TRUE(is_local_blob_uri("blob:tavix://localhost/5c0e"));
  EXPECT_FALSE(is_local_blob_uri("blob:https://cloud.example.com/5c0e"));
}

TEST(LocalOrigin, OriginsCompareSchemeHostAndPort) {
  EXPECT_TRUE(has_origin("https://cloud.example.com/word-lab/?x=1", kCloud));
  EXPECT_TRUE(has_origin("https://cloud.example.com:443/word-lab/", kCloud));
  EXPECT_FALSE(has_origin("https://cloud.example.com:8443/word-lab/", kCloud));
  EXPECT_FALSE(has_origin("http://cloud.example.com/word-lab/", kCloud));
  EXPECT_FALSE(has_origin("https://cloud.example.com.evil.example/", kCloud));
  EXPECT_TRUE(has_origin("http://127.0.0.1:8787/word-lab/", "http://127.0.0.1:8787"));
  EXPECT_FALSE(has_origin("http://127.0.0.1:8788/word-lab/", "http://127.0.0.1:8787"));
}

TEST(NavigationRules, FramesMayShowTheCloudButTheMainFrameOnlyTheBooth) {
  struct Case {
    const char* uri;
    bool navigate;
    bool main_frame;
  };
  const Case cases[] = {
      {"tavix://localhost/index.html", true, true},
      {"tavix://localhost/qa-training.html", true, true},
      {"https://cloud.example.com/word-lab/?lesson=1", true, false},
      {"blob:tavix://localhost/5c0e", true, false},
      {"about:blank", true, false},
      {"https://elsewhere.example/", false, false},
      {"http://127.0.0.1:9999/", false, false},
      {"file:///etc/passwd", false, false},
      {"data:text/html,<p>x</p>", false, false},
      {"javascript:alert(1)", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(may_navigate(c.uri, kCloud), c.navigate);
    EXPECT_EQ(may_show_in_main_frame(c.uri), c.main_frame);
  }
}

TEST(LocalOrigin, RequestPathsLeaveQueryAndFragmentOut) {
  EXPECT_EQ(local_request_path("tavix://localhost/bluewhite.js?v=20261029-bluewhite-v1"), "/bluewhite.js");
  EXPECT_EQ(local_request_path("tavix://localhost/a%20b.css#x"), "/a b.css");
  EXPECT_EQ(local_request_path("tavix://localhost"), "");
  EXPECT_EQ(local_request_path("https://cloud.example.com/index.html"), std::nullopt);
}
