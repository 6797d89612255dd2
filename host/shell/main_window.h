#pragma once
// The booth's one window: a GtkWindow holding the web view that shows the
// embedded user interface, with the page bridge, the navigation guard, the
// watchdog on the page process and the refusals (print, context menu, script
// dialogs, file chooser).

#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "gobject_ptr.h"
#include "navigation_guard.h"
#include "page_bridge.h"
#include "page_refusals.h"
#include "page_watchdog.h"
#include "visit_memory.h"
#include "window_controls.h"

namespace tavix::shell {

class MainWindow {
 public:
  MainWindow(WebKitWebContext* web_context, const app::AppContext& context);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows the window and starts loading the start page.
  void open();

  GtkWindow* window() const { return window_.get(); }
  WebKitWebView* view() const { return view_.get(); }
  NavigationGuard& guard() const { return *guard_; }

  // Why the window ended the event loop by itself (its page kept crashing);
  // nothing when it was closed.
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  const app::AppContext& context_;
  // Our own references: the objects outlive their destruction by GTK when the
  // window is closed, so every connection can be undone safely.
  GObjectPtr<GtkWindow> window_;
  GObjectPtr<WebKitWebView> view_;
  std::unique_ptr<WindowControls> controls_;
  std::unique_ptr<PageBridge> bridge_;
  std::unique_ptr<PageRefusals> refusals_;
  std::unique_ptr<NavigationGuard> guard_;
  std::unique_ptr<PageWatchdog> watchdog_;
  std::unique_ptr<VisitMemory> visits_;
  std::optional<std::string> failure_;
  // The window icon, set once the start page is on its way (see open()).
  SourceGuard icon_;
};

}  // namespace tavix::shell
