/*
 * Checks the base64 encoder against known texts, the strict decoder against accepted and refused
 * ones, and then the two against each other. The decoder has to accept exactly one spelling for
 * given bytes, so most of its table consists of slightly altered valid text.
 */
#include "strict_base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavix::store {
namespace {

std::vector<unsigned char> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(StrictBase64, EncodesWithPadding) {
  EXPECT_EQ(encode_base64(bytes_of("")), "");
  EXPECT_EQ(encode_base64(bytes_of("f")), "Zg==");
  EXPECT_EQ(encode_base64(bytes_of("fo")), "Zm8=");
  EXPECT_EQ(encode_base64(bytes_of("foo")), "Zm9v");
  // The bits split into 111110, 111111 and 111100, that is 62, 63 and 60, which reaches both
  // symbols of the standard alphabet.
  EXPECT_EQ(encode_base64(std::vector<unsigned char>{0xFB, 0xFF}), "+/8=");
}

TEST(StrictBase64, DecodesOnlyCanonicalPaddedText) {
  struct Case {
    std::string text;
    std::optional<std::string> decoded;
  };
  // In "Zh==" the h is 100001: its first two bits complete the byte of "f" and the last four are
  // 0001, where "Zg==" leaves 0000.
  const Case cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9vYmFy", "foobar"},
      {"+/8=", "\xFB\xFF"},
      {"Zg", std::nullopt},     // padding missing
      {"Zg=", std::nullopt},    // padding short
      {"Zg===", std::nullopt},  // padding too long
      {"Zm9v=", std::nullopt},  // padding where none belongs
      {"Zh==", std::nullopt},   // bits after the last byte not zero
      {"QR==", std::nullopt},
      {"Zm8+", "fo>"},
      {"Zm9v\n", std::nullopt},  // trailing line feed
      {" Zm9v", std::nullopt},   // leading space
      {"Zm 9v", std::nullopt},   // inner space
      {"Zm9vx", std::nullopt},   // trailing character
      {"Zm9v Zg==", std::nullopt},
      {"Zm-_", std::nullopt},  // URL-safe alphabet
      {"Z===", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_base64_strict(c.text);
    if (!c.decoded) {
      EXPECT_FALSE(decoded.has_value()) << c.text;
    } else {
      ASSERT_TRUE(decoded.has_value()) << c.text;
      EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.decoded) << c.text;
    }
  }
}

TEST(StrictBase64, RoundTripsEveryLengthRemainder) {
  std::vector<unsigned char> bytes;
  for (int n = 0; n < 40; ++n) {
    const auto decoded = decode_base64_strict(encode_base64(bytes));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, bytes);
    // Appending after the check makes the tested lengths run from 0 to 39. The values wrap at 256,
    // starting 200, 237, 18.
    bytes.push_back(static_cast<unsigned char>(n * 37 + 200));
  }
}

}  // namespace
}  // namespace tavix::store
