/*
 * Copies wide text, terminator included, into CoTaskMemAlloc memory that the receiver frees.
 */
#include "com_object.h"

#include <cstring>
#include <cwchar>

namespace tavix::windows {

LPWSTR co_text_copy(const wchar_t* text) {
  const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (copy) std::memcpy(copy, text, bytes);
  return copy;
}

}  // namespace tavix::windows
