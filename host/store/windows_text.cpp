/*
 * Converts between UTF-16 and UTF-8 with the Windows conversion calls and builds readable error
 * texts. hresult_reason() gets its wording from system_message(), which fetches UTF-16 and passes
 * it through utf8_from_wide().
 */
#include "windows_text.h"

#include <windows.h>

#include <cstdio>
#include <limits>
#include <memory>

namespace tavix::store {

namespace {

struct LocalFreeDeleter {
  void operator()(wchar_t* text) const noexcept { LocalFree(text); }
};

}  // namespace

std::string utf8_from_wide(std::wstring_view wide) {
  // One UTF-16 unit becomes at most three UTF-8 bytes, so this limit keeps the computed size
  // within int. Longer input gives an empty string, just as empty input does.
  if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3)) return {};
  const int length = static_cast<int>(wide.size());
  // This call only measures. The explicit length means no terminator is needed or counted.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::wstring wide_from_utf8(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  const int length = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

std::string system_message(std::uint32_t code) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, which LocalFree() must
  // release on each return below.
  const std::unique_ptr<wchar_t, LocalFreeDeleter> owned(buffer);
  if (length == 0 || !buffer) return {};
  std::wstring_view text(buffer, length);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.remove_suffix(1);
  return utf8_from_wide(text);
}

std::string hresult_reason(std::int32_t result) {
  char code[16];
  // 0x80070002 arrives as a negative number; the unsigned cast keeps its bits for the eight hex
  // digits.
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(static_cast<std::uint32_t>(result)));
  std::string message = system_message(static_cast<std::uint32_t>(result));
  if (message.empty()) message = "unknown error";
  return message + " (HRESULT " + code + ")";
}

}  // namespace tavix::store
