#include "strict_json.h"

#include <gtest/gtest.h>

#include <string>

namespace tavix::store {
namespace {

TEST(StrictJson, AcceptsOneObjectWithJsonWhiteSpaceAround) {
  for (std::string text : {R"({"a":1})", " \t\r\n{\"a\":1} \t\r\n", R"({"a":{"a":1},"b":[{"a":1},{"a":2}]})"}) {
    EXPECT_TRUE(parse_single_json_object(text).has_value()) << text;
  }
}

TEST(StrictJson, RefusesEverythingElse) {
  const std::string cases[] = {
      "",
      "   ",
      "null",
      "[]",
      R"("text")",
      R"({"a":1)",
      R"({"a":1}})",
      R"({"a":1}x)",
      R"({"a":1}{})",
      "{\"a\":1}\f",                         // form feed is not JSON white space
      "{\"a\":1}\xC2\xA0",                   // nor is a no-break space
      "\xEF\xBB\xBF{\"a\":1}",               // byte order mark
      std::string("{\"a\":1}\0", 8),         // NUL after the object
      std::string("{\"a\":\"x\0y\"}", 11),   // NUL inside a text
      R"({"a":1,"a":1})",                    // repeated member
      R"({"a":1,"b":{"c":1,"c":2}})",        // repeated inside a nested object
      R"({"b":[{"c":1,"c":2}]})",            // repeated inside an object in an array
      "{\"a\":\"\xFF\"}",                    // not UTF-8
      R"({a:1})",
      R"({"a":1,})",
  };
  for (const auto& text : cases) EXPECT_FALSE(parse_single_json_object(text).has_value()) << text;
}

TEST(StrictJson, SameNameInDifferentObjectsIsNotRepeated) {
  EXPECT_TRUE(parse_single_json_object(R"({"a":{"a":{"a":1}},"b":{"a":2},"c":[{"a":1},{"a":1}]})").has_value());
}

}  // namespace
}  // namespace tavix::store
