/*
 * Asks Windows for the running executable's full path and returns the folder part, or the system's
 * error text.
 */
#include "program_folder.h"

#include <windows.h>

#include "windows_text.h"

namespace tavix::windows {

std::expected<std::wstring, std::string> program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::unexpected(store::system_message(GetLastError()));
    // A length equal to the buffer size means the path was cut, so the buffer doubles from 260 to
    // 520 and on.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

}  // namespace tavix::windows
