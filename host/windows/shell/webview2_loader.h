#pragma once
// WebView2's loader, WebView2Loader.dll beside the program, loaded by its full
// path when the web view is about to be made. Loading it ourselves (instead of
// importing it) turns a missing or damaged loader into an ordinary start
// failure (status 101 and a line on standard error) rather than the system's
// "cannot start" dialog, and never searches other folders for it.

#include <windows.h>

#include <WebView2.h>

#include <expected>
#include <string>

namespace tavix::windows {

using CreateEnvironmentFunction = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                                                           ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

class WebView2Loader {
 public:
  static std::expected<WebView2Loader, std::string> load();
  ~WebView2Loader();
  WebView2Loader(WebView2Loader&& other) noexcept;
  WebView2Loader& operator=(WebView2Loader&&) = delete;
  WebView2Loader(const WebView2Loader&) = delete;
  WebView2Loader& operator=(const WebView2Loader&) = delete;

  CreateEnvironmentFunction create_environment() const { return create_environment_; }

 private:
  WebView2Loader(HMODULE module, CreateEnvironmentFunction create) : module_(module), create_environment_(create) {}
  HMODULE module_;
  CreateEnvironmentFunction create_environment_;
};

inline constexpr wchar_t kLoaderName[] = L"WebView2Loader.dll";

}  // namespace tavix::windows
