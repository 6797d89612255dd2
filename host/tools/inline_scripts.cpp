#include "inline_scripts.h"

#include <algorithm>
#include <cctype>

// A hand-written scanner rather than an HTML parser library: the policy hash
// covers the exact bytes between the tags, and parsers normalise text (line
// endings, character references, encodings) before handing it out. The scanner
// follows the tokenizer rules that matter for finding script elements: comments,
// quoted attribute values, and the raw-text content that ends at "</script".

namespace tavix::buildtool {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool starts_with_icase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - std::min(at, text.size()) < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (lower(text[at + i]) != word[i]) return false;
  return true;
}

// Position right after the tag name's end ('>' or space or '/'), or npos.
bool tag_name_ends(std::string_view html, std::size_t at) {
  return at >= html.size() || is_space(html[at]) || html[at] == '>' || html[at] == '/';
}

struct OpenTag {
  std::size_t end = std::string_view::npos;  // index just past '>'
  bool has_src = false;
};

// Reads the attributes of a start tag from just after its name to its '>'.
OpenTag read_open_tag(std::string_view html, std::size_t at) {
  OpenTag tag;
  std::size_t i = at;
  while (i < html.size()) {
    while (i < html.size() && (is_space(html[i]) || html[i] == '/')) ++i;
    if (i >= html.size()) break;
    if (html[i] == '>') {
      tag.end = i + 1;
      return tag;
    }
    std::size_t name_start = i;
    while (i < html.size() && !is_space(html[i]) && html[i] != '>' && html[i] != '=' && html[i] != '/') ++i;
    std::string name;
    for (std::size_t k = name_start; k < i; ++k) name += lower(html[k]);
    if (name == "src") tag.has_src = true;
    while (i < html.size() && is_space(html[i])) ++i;
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && is_space(html[i])) ++i;
      if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
        char quote = html[i];
        auto close = html.find(quote, i + 1);
        if (close == std::string_view::npos) return tag;
        i = close + 1;
      } else {
        while (i < html.size() && !is_space(html[i]) && html[i] != '>') ++i;
      }
    }
  }
  return tag;
}

}  // namespace

std::vector<std::string> inline_script_texts(std::string_view html) {
  std::vector<std::string> scripts;
  std::size_t i = 0;
  while (i < html.size()) {
    auto lt = html.find('<', i);
    if (lt == std::string_view::npos) break;
    if (html.substr(lt, 4) == "<!--") {
      auto close = html.find("-->", lt + 4);
      if (close == std::string_view::npos) break;
      i = close + 3;
      continue;
    }
    if (starts_with_icase(html, lt + 1, "script") && tag_name_ends(html, lt + 7)) {
      OpenTag tag = read_open_tag(html, lt + 7);
      if (tag.end == std::string_view::npos) break;
      // Script content is raw text: it ends at the first "</script" followed by
      // a tag-name terminator.
      std::size_t search = tag.end;
      std::size_t close = std::string_view::npos;
      while (true) {
        auto candidate = html.find("</", search);
        if (candidate == std::string_view::npos) break;
        if (starts_with_icase(html, candidate + 2, "script") && tag_name_ends(html, candidate + 8)) {
          close = candidate;
          break;
        }
        search = candidate + 2;
      }
      if (close == std::string_view::npos) break;
      std::string_view text = html.substr(tag.end, close - tag.end);
      if (!tag.has_src && !text.empty()) scripts.emplace_back(text);
      auto gt = html.find('>', close);
      i = gt == std::string_view::npos ? html.size() : gt + 1;
      continue;
    }
    i = lt + 1;
  }
  return scripts;
}

}  // namespace tavix::buildtool
