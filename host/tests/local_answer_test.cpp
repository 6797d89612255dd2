// Each request of the local origin is answered with the staged bytes of its
// asset, its MIME type and, for a page, the page's policy header
// (local_answer_cases.h, shared with the Windows host's tests).

#include <gtest/gtest.h>

#include <string>

#include "app/app_context.h"
#include "app/local_answer.h"
#include "local_answer_cases.h"
#include "test_files.h"

using namespace tavix;

TEST(LocalAnswer, EveryAssetWithItsBytesTypeAndPolicy) {
  const auto context = app::build_app_context();
  ASSERT_TRUE(context) << context.error();
  for (const auto& c : test::kLocalAnswerCases) {
    SCOPED_TRACE(c.uri);
    auto answer = app::answer_local_request(*context, c.uri);
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->key, c.key);
    EXPECT_EQ(answer->mime_type, c.mime_type);
    EXPECT_EQ(std::string(answer->body.begin(), answer->body.end()), test::staged(std::string(c.key).substr(1)));
    ASSERT_EQ(answer->content_policy.has_value(), c.page);
    if (c.page) {
      EXPECT_EQ(*answer->content_policy, context->page_policies.at(c.key));
      EXPECT_TRUE(answer->content_policy->starts_with(context->content_policy.substr(0, 20)));
    }
  }
}

TEST(LocalAnswer, OtherOriginsAreNotAnswered) {
  const auto context = app::build_app_context();
  ASSERT_TRUE(context);
  for (const char* uri : {"https://cloud.example.com/index.html", "tavix://localhost:1/index.html",
                          "tavix://user@localhost/index.html", "blob:tavix://localhost/5c0e"}) {
    SCOPED_TRACE(uri);
    EXPECT_FALSE(app::answer_local_request(*context, uri));
  }
}
