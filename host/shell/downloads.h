#pragma once
// Files the page exports (an <a download> of a Blob) go to the user's download
// folder under the name the page suggests; an existing file is never
// overwritten, the new one gets a " (n)" suffix instead.

#include <webkit2/webkit2.h>

#include "signal_connection.h"

namespace tavix::shell {

class Downloads {
 public:
  explicit Downloads(WebKitWebContext* web_context);
  ~Downloads();
  Downloads(const Downloads&) = delete;
  Downloads& operator=(const Downloads&) = delete;

 private:
  static void on_started(WebKitWebContext*, WebKitDownload* download, gpointer);
  static gboolean on_decide_destination(WebKitDownload* download, const char* suggested, gpointer);

  SignalConnection handler_;
};

}  // namespace tavix::shell
