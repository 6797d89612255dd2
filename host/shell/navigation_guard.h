#pragma once
// Keeps the booth's page and foreign pages apart: the main frame shows only
// pages of the local origin, no frame ever shows one, and no new window is
// ever opened. A page process that crashed, was killed for its memory or was
// ended frozen is replaced by a fresh start page a few times; when that keeps
// happening, the guard gives up and the program ends.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "app/crash_budget.h"
#include "signal_connection.h"

namespace tavix::shell {

// Why the page process ended. All but `replaced` (the host swapped a bloated
// but healthy process between two visits) count against the crash budget.
enum class PageEnd { crash, memory, unresponsive, replaced };
const char* page_end_name(PageEnd why);

class NavigationGuard {
 public:
  // `give_up` is called once, with a description, when the crash budget is spent.
  NavigationGuard(WebKitWebView* view, std::string start_uri, std::function<void(std::string)> give_up);
  ~NavigationGuard();
  NavigationGuard(const NavigationGuard&) = delete;
  NavigationGuard& operator=(const NavigationGuard&) = delete;

  // The page process is gone (the engine says so, or the host ended it
  // itself): the start page comes back while the budget lasts, and the booth
  // takes its ordinary start path from there.
  void page_ended(PageEnd why);
  // Test builds: told of every ended page and whether the start page came back.
  void observe(std::function<void(PageEnd, bool reloaded)> observer) { observer_ = std::move(observer); }

 private:
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void on_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);

  WebKitWebView* view_;
  std::string start_uri_;
  std::function<void(std::string)> give_up_;
  app::CrashBudget crashes_;
  bool given_up_ = false;
  std::function<void(PageEnd, bool)> observer_;
  SignalConnection policy_handler_;
  SignalConnection load_handler_;
  SignalConnection crash_handler_;
};

}  // namespace tavix::shell
