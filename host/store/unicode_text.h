#pragma once
// UTF-8 checks and Unicode white-space trimming for the store's texts.

#include <string_view>

namespace tavix::store {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// `text` without Unicode white space (the White_Space property) at both ends.
// Bytes that are not well-formed UTF-8 count as non-space.
std::string_view trim_unicode_white_space(std::string_view text);

// True when nothing but Unicode white space is left after trimming.
bool is_blank(std::string_view text);

}  // namespace tavix::store
