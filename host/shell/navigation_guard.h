#pragma once
// Keeps the booth's page and foreign pages apart: the main frame shows only
// pages of the local origin, no frame ever shows one, and no new window is
// ever opened. A crashed page process is replaced by a fresh start page a few
// times; when it keeps crashing, the guard gives up and the program ends.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "app/crash_budget.h"
#include "signal_connection.h"

namespace tavix::shell {

class NavigationGuard {
 public:
  // `give_up` is called once, with a description, when the crash budget is spent.
  NavigationGuard(WebKitWebView* view, std::string start_uri, std::function<void(std::string)> give_up);
  ~NavigationGuard();
  NavigationGuard(const NavigationGuard&) = delete;
  NavigationGuard& operator=(const NavigationGuard&) = delete;

 private:
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void on_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);

  std::string start_uri_;
  std::function<void(std::string)> give_up_;
  app::CrashBudget crashes_;
  bool given_up_ = false;
  SignalConnection policy_handler_;
  SignalConnection load_handler_;
  SignalConnection crash_handler_;
};

}  // namespace tavix::shell
