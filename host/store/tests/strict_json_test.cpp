#include "strict_json.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tavix::store {
namespace {

// The names each case's object may hold only once.
constexpr std::array<std::string_view, 2> kUnique = {"a", "b"};

TEST(StrictJson, AcceptsOneObjectWithJsonWhiteSpaceAround) {
  for (std::string text : {R"({"a":1})", " \t\r\n{\"a\":1} \t\r\n", R"({"a":{"a":1},"b":[{"a":1},{"a":2}]})"}) {
    EXPECT_TRUE(parse_single_json_object(text, kUnique).has_value()) << text;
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
      "{\"a\":1}\f",                        // form feed is not JSON white space
      "{\"a\":1}\xC2\xA0",                  // nor is a no-break space
      "\xEF\xBB\xBF{\"a\":1}",              // byte order mark
      std::string("{\"a\":1}\0", 8),        // NUL after the object
      std::string("{\"a\":\"x\0y\"}", 11),  // NUL inside a text
      R"({"a":1,"a":1})",                   // repeated member
      R"({"c":1,"b":null,"c":2,"b":2})",
      "{\"a\":\"\xFF\"}",  // not UTF-8
      R"({a:1})",
      R"({"a":1,})",
  };
  for (const auto& text : cases) EXPECT_FALSE(parse_single_json_object(text, kUnique).has_value()) << text;
}

TEST(StrictJson, OnlyTheUniqueNamesOfTheOuterObjectAreChecked) {
  for (std::string text : {
           R"({"a":{"a":{"a":1}},"b":{"a":2},"c":[{"a":1},{"a":1}]})",  // same name in different objects
           R"({"a":1,"c":1,"c":2})",                                    // repeated name the reader ignores
           R"({"a":1,"b":{"a":1,"a":2}})",                              // repeated inside a member's value
           R"({"b":[{"c":1,"c":2}]})",                                  // repeated inside an object in an array
       }) {
    EXPECT_TRUE(parse_single_json_object(text, kUnique).has_value()) << text;
  }
}

}  // namespace
}  // namespace tavix::store
