// Resolving request addresses of the local origin to assets of the set.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/local_origin.h"
#include "assets/asset_lookup.h"

using tavix::app::local_request_path;
using tavix::assets::embedded_asset_set;
using tavix::assets::find_asset;
using tavix::assets::mime_type_for;

namespace {

// Runs the two steps of a request: the address is reduced to a path, then the path is looked up in
// the embedded set. Both failures become nullopt, but as the embedded set has a start page that
// catches unknown paths, nullopt here means that the address was refused.
std::optional<std::string> key_for_uri(const std::string& uri) {
  auto path = local_request_path(uri);
  if (!path) return std::nullopt;
  auto found = find_asset(embedded_asset_set(), *path);
  if (!found) return std::nullopt;
  return std::string(found->key);
}

}  // namespace

TEST(AssetLookup, ResolvesAddressesWithTheFallbacks) {
  struct Case {
    const char* uri;
    const char* key;
  };
  // Query and fragment are cut off before the path is decoded, so "%ff" and "%zz" behind "/app.js"
  // do no harm, while the same escapes in the path lead to the start page. "%61" decodes to "a",
  // which makes "/%61pp.js" find "/app.js". "/qa-login" is found with ".html" added, and "/APP.JS"
  // misses because keys are compared by case.
  const Case cases[] = {
      {"tavix://localhost/index.html", "/index.html"},
      {"tavix://localhost/", "/index.html"},
      {"tavix://localhost", "/index.html"},
      {"tavix://localhost/bluewhite.js?v=20261029-bluewhite-v1", "/bluewhite.js"},
      {"tavix://localhost/bluewhite.css?v=20261029-bluewhite-v1", "/bluewhite.css"},
      {"tavix://localhost/app.js#fragment", "/app.js"},
      {"tavix://localhost/app.js?x=%ff&y=%zz#%zz", "/app.js"},
      {"tavix://localhost/qa-login", "/qa-login.html"},
      {"tavix://localhost/qa-training.html?x=1#y", "/qa-training.html"},
      {"tavix://localhost/neural-brain.webp", "/neural-brain.webp"},
      // Outside the set: the start page, not a failure.
      {"tavix://localhost/visual/bluewhite.js", "/index.html"},
      {"tavix://localhost/../visual/bluewhite.js", "/index.html"},
      {"tavix://localhost/no-such-file.css", "/index.html"},
      {"tavix://localhost/APP.JS", "/index.html"},
      // Escapes that do not decode name no asset either.
      {"tavix://localhost/%zz", "/index.html"},
      {"tavix://localhost/%ff", "/index.html"},
      {"tavix://localhost/%00", "/index.html"},
      {"tavix://localhost/app.js%00", "/index.html"},
      {"tavix://localhost/%", "/index.html"},
      {"tavix://localhost/%61pp.js", "/app.js"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(key_for_uri(c.uri), std::optional<std::string>(c.key));
  }
}

// Calls find_asset directly, so the fallback is shown to be its own work and not that of the
// address parsing.
TEST(AssetLookup, EmptyAndRootPathsReachTheStartPage) {
  for (const char* path : {"", "/"}) {
    auto found = find_asset(embedded_asset_set(), path);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, "/index.html");
  }
}

TEST(AssetLookup, OtherOriginsAreNotServed) {
  // Each address differs from the local origin in one part: host, port, scheme or user. None may
  // end at the start page as an unknown path would.
  for (const char* uri : {"tavix://elsewhere/index.html", "tavix://localhost:8080/index.html",
                          "http://localhost/index.html", "tavix://user@localhost/index.html"}) {
    SCOPED_TRACE(uri);
    EXPECT_EQ(key_for_uri(uri), std::nullopt);
  }
}

// The fallback is itself a lookup in the given set, so without "/index.html" even "/" finds
// nothing.
TEST(AssetLookup, ASetWithoutStartPageFindsNothingOutsideIt) {
  static const unsigned char none[] = {0};
  const tavix::assets::EmbeddedAsset only[] = {{"/styles.css", none, 0, {}}};
  const tavix::assets::AssetSet set{only, {}};
  EXPECT_TRUE(find_asset(set, "/styles.css"));
  EXPECT_FALSE(find_asset(set, "/"));
  EXPECT_FALSE(find_asset(set, "/visual/bluewhite.js"));
}

TEST(AssetLookup, MimeTypeFollowsTheKeyItWasFoundUnder) {
  struct Case {
    const char* key;
    const char* type;
  };
  // The type comes from the ending of the key, not of the address: "/qa-login" has no ending, but
  // its key "/qa-login.html" does. An ending outside the table gives the general binary type.
  const Case cases[] = {
      {"/index.html", "text/html"},
      {"/styles.css", "text/css"},
      {"/app.js", "text/javascript"},
      {"/neural-brain.webp", "image/webp"},
      {"/unknown.bin", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(mime_type_for(c.key), c.type) << c.key;
}
