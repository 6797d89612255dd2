// Which addresses belong to the booth, and where its web view may go.

#include <gtest/gtest.h>

#include "app/local_origin.h"
#include "app/navigation_rules.h"

using namespace tavix::app;

namespace {
// It names no port, so the cases below also show how an explicit port compares with an implied
// one.
constexpr const char* kCloud = "https://cloud.example.com";
}

TEST(LocalOrigin, RecognisesOnlyTheBoothsOwnOrigin) {
  struct Case {
    const char* uri;
    bool local;
  };
  // Near misses matter most here: an added port, a longer host that merely starts with localhost,
  // and a user part each make an address foreign, while letter case does not.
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
  // Blob addresses have a check of their own; the table above expects is_local_uri to refuse that
  // same form.
  EXPECT_TRUE(is_local_blob_uri("blob:tavix://localhost/5c0e"));
  EXPECT_FALSE(is_local_blob_uri("blob:https://cloud.example.com/5c0e"));
}

TEST(LocalOrigin, OriginsCompareSchemeHostAndPort) {
  EXPECT_TRUE(has_origin("https://cloud.example.com/word-lab/?x=1", kCloud));
  // 443 is the default port of https, so naming it leaves the origin equal to kCloud, while 8443
  // below makes another one.
  EXPECT_TRUE(has_origin("https://cloud.example.com:443/word-lab/", kCloud));
  EXPECT_FALSE(has_origin("https://cloud.example.com:8443/word-lab/", kCloud));
  EXPECT_FALSE(has_origin("http://cloud.example.com/word-lab/", kCloud));
  // The host has to match whole; a plain prefix comparison with kCloud would let this one through.
  EXPECT_FALSE(has_origin("https://cloud.example.com.evil.example/", kCloud));
  EXPECT_TRUE(has_origin("http://127.0.0.1:8787/word-lab/", "http://127.0.0.1:8787"));
  EXPECT_FALSE(has_origin("http://127.0.0.1:8788/word-lab/", "http://127.0.0.1:8787"));
}

TEST(NavigationRules, LocalPagesOnlyInTheMainFrameAndTheMainFrameOnlyLocalPages) {
  struct Case {
    const char* uri;
    bool main_frame;
    bool frame;
  };
  // No row is true in both columns: an address that may fill the main frame may not fill a
  // sub-frame, and the booth's own blob may be shown in neither.
  const Case cases[] = {
      {"tavix://localhost/index.html", true, false},
      {"tavix://localhost/qa-training.html", true, false},
      {"TAVIX://LOCALHOST/qa-login.html", true, false},
      {"tavix://localhost/%zz", true, false},
      {"blob:tavix://localhost/5c0e", false, false},
      {"https://cloud.example.com/word-lab/?lesson=1", false, true},
      // What the player frames or where it redirects is its own business.
      {"https://video.example.net/embed/1", false, true},
      {"http://127.0.0.1:9999/", false, true},
      {"blob:https://cloud.example.com/5c0e", false, true},
      {"about:blank", false, true},
      {"data:text/html,<p>x</p>", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(may_show(c.uri, FrameKind::main), c.main_frame);
    EXPECT_EQ(may_show(c.uri, FrameKind::sub), c.frame);
  }
}

TEST(NavigationRules, DownloadsOnlyFromTheBoothsOwnBlobs) {
  EXPECT_TRUE(may_download("blob:tavix://localhost/5c0e"));
  // The last entry differs from an accepted blob by its port alone, so the origin inside the blob
  // address must be compared in full.
  for (const char* uri : {"blob:https://cloud.example.com/5c0e", "https://cloud.example.com/word-lab/attachment",
                          "tavix://localhost/index.html", "data:text/plain,x", "blob:tavix://localhost:1/5c0e"}) {
    SCOPED_TRACE(uri);
    EXPECT_FALSE(may_download(uri));
  }
}

TEST(LocalOrigin, RequestPathsLeaveQueryAndFragmentOut) {
  EXPECT_EQ(local_request_path("tavix://localhost/bluewhite.js?v=20261029-bluewhite-v1"), "/bluewhite.js");
  // The escape is decoded (%20 becomes a space) and the fragment is dropped.
  EXPECT_EQ(local_request_path("tavix://localhost/a%20b.css#x"), "/a b.css");
  // A booth address without a path gives an empty string, which is distinct from the nullopt for a
  // foreign address below.
  EXPECT_EQ(local_request_path("tavix://localhost"), "");
  EXPECT_EQ(local_request_path("https://cloud.example.com/index.html"), std::nullopt);
}

TEST(LocalOrigin, PathsWhoseEscapesDoNotDecodeStayAsTheyCame) {
  // Still addresses of the booth; they name no asset (the lookup ends at the
  // start page).
  for (const char* path : {"/%zz", "/%00", "/a%2", "/%"}) {
    SCOPED_TRACE(path);
    const std::string uri = std::string("tavix://localhost") + path;
    EXPECT_TRUE(is_local_uri(uri));
    // The path comes back undecoded, even for %00, whose digits are valid hex but would put a NUL
    // into the path.
    EXPECT_EQ(local_request_path(uri), path);
  }
  // Decoding works on bytes: %ff becomes the single byte 0xff although that is not valid UTF-8.
  EXPECT_EQ(local_request_path("tavix://localhost/%ff"), "/\xff");
}
