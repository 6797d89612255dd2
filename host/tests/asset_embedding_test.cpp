// The embedded asset set is exactly the eleven staged assets, and each
// decompresses to the bytes that were staged.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/asset_set.h"
#include "assets/brotli_decode.h"
#include "test_files.h"

using tavix::assets::brotli_decompress;
using tavix::assets::embedded_asset_set;

TEST(AssetEmbedding, HoldsExactlyTheElevenAssets) {
  // Both sides are in sorted order, so the order of embedding does not matter, while a missing,
  // extra or doubled key still fails.
  std::vector<std::string> keys;
  for (const auto& asset : embedded_asset_set().assets) keys.emplace_back(asset.key);
  std::sort(keys.begin(), keys.end());
  const std::vector<std::string> expected = {
      "/app.js",      "/bluewhite.css",     "/bluewhite.js",  "/config.js",        "/index.html", "/neural-a.css",
      "/neural-a.js", "/neural-brain.webp", "/qa-login.html", "/qa-training.html", "/styles.css",
  };
  EXPECT_EQ(keys, expected);
}

TEST(AssetEmbedding, EveryAssetDecompressesToItsStagedBytes) {
  for (const auto& asset : embedded_asset_set().assets) {
    SCOPED_TRACE(std::string(asset.key));
    auto plain = brotli_decompress(asset.brotli, asset.plain_size);
    ASSERT_TRUE(plain) << plain.error();
    // Keys begin with a slash and staged names do not: "/app.js" is read as "app.js".
    const std::string source = tavix::test::staged(std::string(asset.key.substr(1)));
    // Without this, an asset that decodes to nothing would match an empty source and pass.
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(std::string(plain->begin(), plain->end()), source);
  }
}

TEST(AssetEmbedding, CorruptContentIsReportedNotServed) {
  const auto& asset = embedded_asset_set().assets.front();
  std::vector<unsigned char> damaged(asset.brotli.begin(), asset.brotli.end());
  // Half of the stream is cut away, so the decoder runs out of input before the end of the
  // content.
  damaged.resize(damaged.size() / 2);
  EXPECT_FALSE(brotli_decompress(damaged, asset.plain_size));
  // A content that decodes to another size than recorded is a fault too.
  EXPECT_FALSE(brotli_decompress(asset.brotli, asset.plain_size + 1));
}

TEST(AssetEmbedding, ScriptHashTablesMatchAnIndependentComputation) {
  const auto expected = tavix::test::expected_hashes();
  const auto set = embedded_asset_set();

  std::vector<std::string> globals(set.global_script_hashes.begin(), set.global_script_hashes.end());
  std::vector<std::string> expected_globals;
  // The JSON object yields its entries by file name, which need not be the order of the embedded
  // table, so both lists are sorted before they are compared.
  for (const auto& [key, hash] : expected["scripts"].items()) expected_globals.push_back(hash);
  std::sort(globals.begin(), globals.end());
  std::sort(expected_globals.begin(), expected_globals.end());
  EXPECT_EQ(globals.size(), 4u);
  EXPECT_EQ(globals, expected_globals);

  // The hashes of a page are compared unsorted, so their order counts here. A page added to the
  // set also needs its entry under "pages" in the expected hashes.
  for (const auto& asset : set.assets) {
    if (!asset.key.ends_with(".html")) continue;
    SCOPED_TRACE(std::string(asset.key));
    std::vector<std::string> page(asset.page_script_hashes.begin(), asset.page_script_hashes.end());
    EXPECT_EQ(page, expected["pages"][std::string(asset.key)].get<std::vector<std::string>>());
  }
}

TEST(AssetEmbedding, OnlyTheTrainingPreviewHasAnInlineScript) {
  for (const auto& asset : embedded_asset_set().assets) {
    SCOPED_TRACE(std::string(asset.key));
    // A page that gains an inline script, or a second one in the training preview, changes these
    // counts and also those in the content policy test.
    const std::size_t expected = asset.key == "/qa-training.html" ? 1 : 0;
    EXPECT_EQ(asset.page_script_hashes.size(), expected);
  }
}
