/*
 * Checks white-space trimming, blank detection and UTF-8 validation. The first trimming test reads
 * its code points from the Unicode data installed on the machine, encodes each with the local
 * encoder and expects it to vanish from both ends of a text. The other tests use fixed tables of
 * look-alikes, malformed bytes and sequences at the edges of the valid ranges.
 */
#include "unicode_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavix::store {
namespace {

// Encodes without checking, so pass only code points up to U+10FFFF. U+3000 takes the three-byte
// branch and gives E3 80 80.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The White_Space code points as the Unicode data files list them.
std::vector<char32_t> white_space_from_prop_list() {
  std::ifstream in("/usr/share/unicode/PropList.txt");
  std::vector<char32_t> points;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("; White_Space") == std::string::npos) continue;
    // The code point field ends at the first blank: "0009..000D    ; White_Space" gives
    // "0009..000D".
    const auto range = line.substr(0, line.find(' '));
    const auto dots = range.find("..");
    const char32_t first = std::stoul(range.substr(0, dots), nullptr, 16);
    // Without dots the npos given to substr() above keeps the whole field, and the range is that
    // single point. "2000..200A" adds eleven points.
    const char32_t last = dots == std::string::npos ? first : std::stoul(range.substr(dots + 2), nullptr, 16);
    for (char32_t c = first; c <= last; ++c) points.push_back(c);
  }
  return points;
}

TEST(UnicodeWhiteSpace, TrimsEveryWhiteSpaceCodePointOfTheUnicodeData) {
  const auto points = white_space_from_prop_list();
  // A missing file leaves the list empty, and the loop below would then pass without testing
  // anything.
  ASSERT_EQ(points.size(), 25u) << "unicode-data's PropList.txt is needed";
  for (char32_t c : points) {
    const std::string space = utf8(c);
    EXPECT_EQ(trim_unicode_white_space(space + "设备 1" + space + space), "设备 1")
        << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_TRUE(is_blank(space)) << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(UnicodeWhiteSpace, KeepsLookAlikesThatAreNotWhiteSpace) {
  // zero width space, Mongolian vowel separator, byte order mark, NUL
  for (char32_t c : {U'\u200B', U'\u180E', U'\uFEFF', U'\0'}) {
    // For NUL this is a two-byte text, so the trim has to go by length and not stop at a
    // terminator.
    const std::string text = utf8(c) + "x";
    EXPECT_EQ(trim_unicode_white_space(text), text) << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_FALSE(is_blank(utf8(c))) << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(UnicodeWhiteSpace, BlankTexts) {
  struct Case {
    std::string text;
    bool blank;
  };
  const Case cases[] = {
      {"", true},      {" \t\r\n", true}, {"\u3000\u00A0", true}, {" a ", false},
      {"\xFF", false}, {" \xC3 ", false}, {"  \u4E00", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_blank(c.text), c.blank) << c.text;
}

TEST(UnicodeWhiteSpace, InvalidBytesStayAndInnerSpaceStays) {
  // C3 opens a two-byte sequence, but a space is no continuation byte. C3 therefore counts as one
  // byte of text and the space after it is still trimmed.
  EXPECT_EQ(trim_unicode_white_space(" \xFF a\xC3 "), "\xFF a\xC3");
  EXPECT_EQ(trim_unicode_white_space("\u2003a b\u2003"), "a b");
}

TEST(Utf8, WellFormedness) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"学习舱", true},
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate U+D800
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE5\xAD", false},          // cut short
      {"\x80", false},              // lone continuation
      {"a\xFE", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << ::testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace tavix::store
