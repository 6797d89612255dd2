#pragma once
// The booth's answers to what its WebView2 web view asks, the same rules as on
// Linux: the local origin served from the embedded set with each page's
// policy header, the bridge (source, secret and size before anything is read),
// which documents may be shown where, no new windows, no permissions, no
// script dialogs, downloads only from the booth's own page, and the crash
// budget. Each handler takes the engine's event arguments; webview_host.cpp
// subscribes them.

#include <WebView2.h>
#include <wrl/client.h>

#include <chrono>
#include <expected>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/crash_budget.h"
#include "app/navigation_rules.h"
#include "download_placement.h"
#include "page_actions.h"

namespace tavix::windows {

// The filter the resource handler is registered for: every request of the
// local origin.
inline constexpr wchar_t kLocalRequestFilter[] = L"tavix://localhost/*";

// Given to the web view at creation: lets a player page start playing without
// a click, as on Linux.
inline constexpr wchar_t kBrowserArguments[] = L"--autoplay-policy=no-user-gesture-required";

class PageHandlers {
 public:
  using Now = std::function<app::CrashBudget::Clock::time_point()>;

  PageHandlers(const app::AppContext& context, std::string secret, PageActions& actions, DownloadFolders folders,
               Now now = app::CrashBudget::Clock::now);

  // Context menu, script dialogs, status bar, the browser's keys (print,
  // find, reload, zoom), developer tools and host objects off; scripts and
  // web messages on.
  HRESULT apply_settings(ICoreWebView2Settings* settings);

  HRESULT on_resource_requested(ICoreWebView2Environment* environment,
                                ICoreWebView2WebResourceRequestedEventArgs* args);
  HRESULT on_navigation_starting(ICoreWebView2NavigationStartingEventArgs* args, app::FrameKind frame);
  HRESULT on_new_window_requested(ICoreWebView2NewWindowRequestedEventArgs* args);
  HRESULT on_permission_requested(ICoreWebView2PermissionRequestedEventArgs* args);
  HRESULT on_script_dialog_opening(ICoreWebView2ScriptDialogOpeningEventArgs* args);
  HRESULT on_web_message_received(ICoreWebView2WebMessageReceivedEventArgs* args);
  HRESULT on_process_failed(ICoreWebView2ProcessFailedEventArgs* args);

  // A download: refused unless the booth's own page started it; else staged
  // in the private folder. Answers the operation to follow (null when refused).
  HRESULT on_download_starting(ICoreWebView2DownloadStartingEventArgs* args);
  // The operation's state changed: a finished file is placed, a failed one
  // removed.
  HRESULT on_download_state_changed(ICoreWebView2DownloadOperation* operation);

 private:
  void answer(long long id, const std::expected<nlohmann::json, std::string>& result);

  const app::AppContext& context_;
  std::string secret_;
  PageActions& actions_;
  DownloadFolders folders_;
  Now now_;
  app::CrashBudget crashes_;
  bool given_up_ = false;
  bool ending_on_purpose_ = false;
  struct Staged {
    Microsoft::WRL::ComPtr<ICoreWebView2DownloadOperation> operation;  // kept until it ends
    std::wstring staged_path;
    std::wstring suggested_name;
  };
  std::map<ICoreWebView2DownloadOperation*, Staged> downloads_;
  unsigned long next_staged_ = 0;
};

}  // namespace tavix::windows
