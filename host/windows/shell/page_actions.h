#pragma once
// What the web view's event handlers do to the page and the window. The
// program's own is made over the web view and the main window
// (webview_host.cpp); the handler tests record what is asked of it.

#include <string>

#include "bridge/window_state.h"

namespace tavix::windows {

class PageActions {
 public:
  virtual ~PageActions() = default;
  // Shows the start page afresh (after a crash, or a document that is not ours).
  virtual void load_start_page() = 0;
  // Ends the page's render processes (a page that no longer answers).
  virtual void end_render_processes() = 0;
  // Ends the program with a start failure's status and this text.
  virtual void give_up(const std::string& reason) = 0;
  // Posts a JSON text to the top document (a bridge answer).
  virtual void post_json(const std::wstring& json) = 0;
  // Runs a script in the top document (tells the page of a failed download).
  virtual void run_script(const std::wstring& script) = 0;
  virtual void set_fullscreen(bool enabled) = 0;
  virtual bridge::WindowState window_state() = 0;
};

}  // namespace tavix::windows
