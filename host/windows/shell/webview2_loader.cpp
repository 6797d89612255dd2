/*
 * Holds the loader DLL and its one needed export together: load() returns an object only when both
 * were obtained, and the module stays loaded for as long as that object lives.
 */
#include "webview2_loader.h"

#include <utility>

#include "program_folder.h"
#include "windows_text.h"

namespace tavix::windows {

std::expected<WebView2Loader, std::string> WebView2Loader::load() {
  auto folder = program_folder();
  if (!folder) return std::unexpected(folder.error());
  const std::wstring path = *folder + L"\\" + kLoaderName;
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) return std::unexpected(store::system_message(GetLastError()));
  auto create = reinterpret_cast<CreateEnvironmentFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "CreateCoreWebView2EnvironmentWithOptions")));
  if (!create) {
    // Read before FreeLibrary, which may replace the thread's last error.
    const DWORD error = GetLastError();
    FreeLibrary(module);
    return std::unexpected(store::system_message(error));
  }
  return WebView2Loader(module, create);
}

// The source is left with a null module, so its destructor frees nothing.
WebView2Loader::WebView2Loader(WebView2Loader&& other) noexcept
    : module_(std::exchange(other.module_, nullptr)), create_environment_(other.create_environment_) {}

WebView2Loader::~WebView2Loader() {
  if (module_) FreeLibrary(module_);
}

}  // namespace tavix::windows
