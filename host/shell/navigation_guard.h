#pragma once
// Keeps foreign pages out of the main window: navigations outside the allowed
// origins are refused, a foreign page never replaces the booth's own page in
// the main frame, and no new window is ever opened. A crashed page process is
// replaced by a fresh start page.

#include <webkit2/webkit2.h>

#include <string>

#include "signal_connection.h"

namespace tavix::shell {

class NavigationGuard {
 public:
  NavigationGuard(WebKitWebView* view, std::string cloud_origin, std::string start_uri);
  ~NavigationGuard();
  NavigationGuard(const NavigationGuard&) = delete;
  NavigationGuard& operator=(const NavigationGuard&) = delete;

 private:
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void on_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);

  WebKitWebView* view_;
  std::string cloud_origin_;
  std::string start_uri_;
  SignalConnection policy_handler_;
  SignalConnection load_handler_;
  SignalConnection crash_handler_;
};

}  // namespace tavix::shell
