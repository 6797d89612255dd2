// Building the application context.

#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/app_identity.h"

using tavix::app::build_app_context;

namespace {
// One byte because an array cannot be empty. The assets below record a plain size of 0, and these
// tests look only at keys and hashes.
const unsigned char kNothing[] = {0};
const std::string_view kPageHash[] = {"'sha256-P'"};
const std::string_view kGlobalHash[] = {"'sha256-G'"};
// The start page has to stay first, because the refusal test drops it with subspan(1). Only the
// training page has a hash of its own.
const tavix::assets::EmbeddedAsset kAssets[] = {
    {"/index.html", kNothing, 0, {}},
    {"/qa-training.html", kNothing, 0, kPageHash},
    {"/app.js", kNothing, 0, {}},
};
}  // namespace

TEST(AppContext, CarriesTheIdentityWindowAndOnePolicyPerPage) {
  auto context = build_app_context({kAssets, kGlobalHash}, "https://cloud.example.com");
  ASSERT_TRUE(context) << context.error();
  EXPECT_EQ(context->product_name, "Tavix学习舱");
  EXPECT_EQ(context->identifier, "com.velmo.durvo.cabin");
  EXPECT_EQ(context->version, tavix::app::kVersion);
  EXPECT_EQ(context->main_window.title, "Tavix · 学习舱");
  EXPECT_EQ(context->main_window.width, 1440);
  EXPECT_EQ(context->main_window.height, 900);
  EXPECT_EQ(context->main_window.min_width, 1024);
  EXPECT_EQ(context->main_window.min_height, 700);
  EXPECT_TRUE(context->main_window.maximized);
  EXPECT_FALSE(context->main_window.fullscreen);
  EXPECT_EQ(context->main_window.start_uri, "tavix://localhost/index.html");
  // Three assets but two policies: /app.js is not a page and gets none.
  ASSERT_EQ(context->page_policies.size(), 2u);
  // With no hash of its own, the start page ends at the global one; the training page adds its own
  // after it.
  EXPECT_TRUE(context->page_policies.at("/index.html").ends_with("script-src 'self' 'sha256-G'"));
  EXPECT_TRUE(context->page_policies.at("/qa-training.html").ends_with("script-src 'self' 'sha256-G' 'sha256-P'"));
}

TEST(AppContext, RefusesASetWithoutStartPageOrABadCloudOrigin) {
  EXPECT_FALSE(build_app_context({std::span(kAssets).subspan(1), {}}, "https://cloud.example.com"));
  // In turn: nothing, no scheme, a path, a lone trailing slash, another scheme, and user
  // information before the host.
  for (const char* origin :
       {"", "cloud.example.com", "https://cloud.example.com/word-lab/", "https://cloud.example.com/",
        "ftp://cloud.example.com", "https://user@cloud.example.com"}) {
    SCOPED_TRACE(origin);
    EXPECT_FALSE(build_app_context({kAssets, {}}, origin));
  }
}
