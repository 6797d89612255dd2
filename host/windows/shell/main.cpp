// Entry of the booth's host program on Windows: builds the application
// context on a thread with a large stack, opens the main window with its
// WebView2 web view and runs the message loop until the window is closed.
// Start failures end the program with status 101 and one line on standard
// error, without a dialog.

#include <objbase.h>
#include <windows.h>

#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/context_thread.h"
#include "main_window.h"
#include "start_failure.h"
#include "webview2_loader.h"
#include "webview_host.h"
#include "windows_text.h"

namespace {

using tavix::windows::fail_start;

constexpr std::string_view kRunFailure = "error while running tavix cabin: ";

// COM on this thread for the life of the program (the web view's callbacks
// arrive here).
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tavix::windows::suppress_system_error_dialogs();

  std::optional<std::expected<tavix::app::AppContext, std::string>> built;
  auto thread = tavix::app::run_on_thread_with_stack(tavix::app::kContextThreadStack,
                                                     [&built] { built = tavix::app::build_app_context(); });
  if (!thread) fail_start("unable to create thread with 8MiB stack: " + thread.error());
  if (!built || !*built)
    fail_start("application context failed during creation" + (built ? ": " + built->error() : std::string()));
  const tavix::app::AppContext& context = **built;

  ComApartment com;
  if (FAILED(com.result()))
    fail_start(std::string(kRunFailure) + tavix::store::system_message(static_cast<std::uint32_t>(com.result())));
  auto loader = tavix::windows::WebView2Loader::load();
  if (!loader) fail_start(std::string(kRunFailure) + loader.error());
  auto window = tavix::windows::MainWindow::create(context.main_window);
  if (!window) fail_start(std::string(kRunFailure) + window.error());

  std::optional<std::string> failure;
  HWND handle = (*window)->handle();
  auto host =
      tavix::windows::WebViewHost::start(context, **window, *loader, [&failure, handle](const std::string& why) {
        if (!failure) failure = why;
        DestroyWindow(handle);
      });
  // A machine without the WebView2 runtime ends here, before any window shows.
  if (!host) fail_start(std::string(kRunFailure) + host.error());
  (*window)->show();

  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (failure) {
    host->reset();
    fail_start(std::string(kRunFailure) + *failure);
  }
  return 0;
}
