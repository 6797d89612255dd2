#pragma once
// Finds the inline script elements of an HTML page: script elements with text
// and no src attribute, in document order, each as the exact text between its
// opening and closing tags.

#include <string>
#include <string_view>
#include <vector>

namespace tavix::buildtool {

std::vector<std::string> inline_script_texts(std::string_view html);

}  // namespace tavix::buildtool
