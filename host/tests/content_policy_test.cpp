// The content security policy text and the header of each page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/app_context.h"
#include "assets/asset_set.h"
#include "policy/content_policy.h"
#include "test_files.h"

using tavix::policy::base_content_policy;
using tavix::policy::page_policy_header;

// The whole text is compared, so the order of the directives counts. script-src comes last, which
// is why other tests can look for the hashes at the very end of a header.
TEST(ContentPolicy, BasePolicyNamesTheCloudOriginForFramesAndMedia) {
  EXPECT_EQ(base_content_policy("https://cloud.example.com"),
            "default-src 'self'; connect-src 'self' https: http://127.0.0.1:*; frame-src https://cloud.example.com; "
            "media-src 'self' https://cloud.example.com blob:; img-src 'self' data:; "
            "style-src 'self' 'unsafe-inline'; script-src 'self'");
}

TEST(ContentPolicy, HashesAreAddedToScriptSrcInOrder) {
  // The result lists global hashes first, then those of the page, then those of the shell. The
  // second call below leaves the shell hashes out and passes none for the page.
  const std::string_view globals[] = {"'sha256-G1'", "'sha256-G2'"};
  const std::string_view page[] = {"'sha256-P1'"};
  const std::string shell[] = {"'sha256-S1'"};
  EXPECT_EQ(page_policy_header("default-src 'self'; script-src 'self'", globals, page, shell),
            "default-src 'self'; script-src 'self' 'sha256-G1' 'sha256-G2' 'sha256-P1' 'sha256-S1'");
  // script-src need not be the last directive.
  EXPECT_EQ(page_policy_header("script-src 'self'; img-src data:", globals, {}),
            "script-src 'self' 'sha256-G1' 'sha256-G2'; img-src data:");
}

TEST(ContentPolicy, TrainingPreviewHeaderCarriesItsInlineScriptHash) {
  // Without arguments the context is built from the embedded assets and the configured cloud
  // origin, so this checks the real headers and not a fixture.
  auto context = tavix::app::build_app_context();
  ASSERT_TRUE(context) << context.error();
  const auto expected = tavix::test::expected_hashes();

  const std::string base = base_content_policy(TAVIX_TEST_CLOUD_ORIGIN);
  EXPECT_EQ(context->content_policy, base);

  const std::string inline_hash = expected["pages"]["/qa-training.html"][0];
  // A digest of 32 bytes is 44 base64 characters; "sha256-" adds 7 and the two quotes 2, which
  // makes 53.
  ASSERT_EQ(inline_hash.size(), 53u);
  const std::string& training = context->page_policies.at("/qa-training.html");
  ASSERT_TRUE(training.starts_with(base + " "));
  EXPECT_TRUE(training.ends_with(" " + inline_hash));

  // The four script files' hashes apply to every page; only the training
  // preview adds one of its own.
  for (const auto& [key, header] : context->page_policies) {
    SCOPED_TRACE(key);
    for (const auto& [file, hash] : expected["scripts"].items())
      EXPECT_NE(header.find(" " + hash.get<std::string>()), std::string::npos) << file;
    std::size_t hashes = 0;
    // Each search starts one character after the last match, otherwise it would find the same hash
    // again and never end.
    for (auto at = header.find("'sha256-"); at != std::string::npos; at = header.find("'sha256-", at + 1)) ++hashes;
    EXPECT_EQ(hashes, key == "/qa-training.html" ? 5u : 4u);
  }
  // One header for each page of the set: start page, login and training preview.
  EXPECT_EQ(context->page_policies.size(), 3u);
}
