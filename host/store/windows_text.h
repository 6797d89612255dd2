#pragma once
// Text at the Windows seam: the system speaks UTF-16, every text the page
// sees is UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavix::store {

// UTF-16 to UTF-8; an unpaired surrogate (possible in file names) becomes
// U+FFFD.
std::string utf8_from_wide(std::wstring_view wide);

// UTF-8 to UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring wide_from_utf8(std::string_view utf8);

// The system's message for an error code or HRESULT, without the final line
// break; empty when the system has none.
std::string system_message(std::uint32_t code);

// "<message> (HRESULT 0x80070002)".
std::string hresult_reason(std::int32_t result);

}  // namespace tavix::store
