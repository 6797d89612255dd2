#pragma once
// The booth's WebView2 web view in the main window: makes the environment
// (user data under Local application data\<identifier>\webview, the local
// scheme, autoplay), the controller filling the window, applies the
// settings, adds the page script and subscribes PageHandlers to the web
// view's events, then shows the start page. It is also the PageActions the
// handlers act through.

#include <WebView2.h>
#include <wrl/client.h>

#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "main_window.h"
#include "page_actions.h"
#include "page_handlers.h"
#include "webview2_loader.h"

namespace tavix::windows {

class WebViewHost final : public PageActions {
 public:
  using Failed = std::function<void(const std::string& reason)>;

  // Starts making the web view; `failed` is called (on the window's thread)
  // when that or a later step fails and the program must end. Fails at once
  // when the runtime is missing.
  static std::expected<std::unique_ptr<WebViewHost>, std::string> start(const app::AppContext& context,
                                                                        MainWindow& window,
                                                                        const WebView2Loader& loader, Failed failed);
  ~WebViewHost() override;

  void load_start_page() override;
  void end_render_processes() override;
  void give_up(const std::string& reason) override;
  void post_json(const std::wstring& json) override;
  void run_script(const std::wstring& script) override;
  void set_fullscreen(bool enabled) override;
  bridge::WindowState window_state() override;

 private:
  WebViewHost(const app::AppContext& context, MainWindow& window, Failed failed, std::string secret,
              DownloadFolders folders);
  HRESULT on_environment(HRESULT result, ICoreWebView2Environment* environment);
  HRESULT on_controller(HRESULT result, ICoreWebView2Controller* controller);
  HRESULT wire();

  const app::AppContext& context_;
  MainWindow& window_;
  Failed failed_;
  std::string secret_;
  PageHandlers handlers_;
  Microsoft::WRL::ComPtr<ICoreWebView2Environment> environment_;
  Microsoft::WRL::ComPtr<ICoreWebView2Controller> controller_;
  Microsoft::WRL::ComPtr<ICoreWebView2> view_;
};

// Local application data\<identifier>\webview.
std::expected<std::wstring, std::string> user_data_folder(std::string_view identifier);

}  // namespace tavix::windows
