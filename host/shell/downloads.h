#pragma once
// Files the booth's own page exports (an <a download> of a Blob it made) go to
// the user's download folder. Any other download (one a framed page starts)
// is refused. The engine writes each file into a private staging folder
// (0700) inside the download folder; when it has finished, the file is moved
// to the suggested name, or " (n)" before the extension, by a move that never
// replaces anything at that name and never follows a link there. When every
// name is taken the file is not kept, and the page is told with the window
// event "tavix:download-failed" (detail: { fileName, message }). A file that
// was placed is announced with "tavix:download-placed" (detail: { fileName },
// the name the page asked for), so the page reports an export only then.

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "signal_connection.h"

namespace tavix::shell {

struct DownloadOutcome {
  bool placed = false;
  std::string path;   // where the file was placed
  std::string error;  // why it was not
};

class Downloads {
 public:
  using Observer = std::function<void(const DownloadOutcome&)>;

  // `view` is the main window's web view, the page that is told of failures.
  Downloads(WebKitWebContext* web_context, WebKitWebView* view);
  ~Downloads();
  Downloads(const Downloads&) = delete;
  Downloads& operator=(const Downloads&) = delete;

  // Called once for every download that ends: placed, refused or failed.
  void observe(Observer observer) { observers_.push_back(std::move(observer)); }

#ifdef TAVIX_TEST_BUILD
  // Test builds only: runs when a finished file is about to be placed, with
  // the folder and the first name that will be tried.
  using PlacingProbe = std::function<void(const std::filesystem::path& folder, const std::string& name)>;
  void probe_placing(PlacingProbe probe) { probe_ = std::move(probe); }
#endif

 private:
  struct Entry;

  static void on_started(WebKitWebContext*, WebKitDownload* download, gpointer self);
  static gboolean on_decide_destination(WebKitDownload* download, const char* suggested, gpointer self);
  static void on_failed(WebKitDownload* download, GError* error, gpointer self);
  static void on_finished(WebKitDownload* download, gpointer self);

  DownloadOutcome place(Entry& entry);
  // Dispatches the window event `event` with `detail_json` (a JSON object) as its detail.
  void tell_page(const char* event, const std::string& detail_json);
  void report(const DownloadOutcome& outcome);

  WebKitWebView* view_;
  SignalConnection handler_;
  std::map<WebKitDownload*, std::unique_ptr<Entry>> entries_;
  std::vector<Observer> observers_;
#ifdef TAVIX_TEST_BUILD
  PlacingProbe probe_;
#endif
};

}  // namespace tavix::shell
