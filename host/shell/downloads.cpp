/*
 * Follows each download through the engine's signals and places the finished file in the user's
 * download folder. The start handler creates an entry keyed by the download; the destination
 * handler points the engine at a fresh staging folder; a failure leaves its reason in the entry.
 * The finish handler takes the entry out of the map, moves the file to its final name, then
 * informs the page and the observers. Destroying an entry removes its staging folder, so the move
 * must come first.
 */
#include "downloads.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/download_names.h"
#include "app/local_origin.h"
#include "app/navigation_rules.h"
#include "app/no_replace_move.h"
#include "gobject_ptr.h"

namespace tavix::shell {
namespace {

// The name of the file inside its staging folder while the engine writes it.
constexpr const char* kStagedName = "download";
// mkdtemp replaces the six X characters, which must stand at the end of the pattern.
constexpr const char* kStagingPattern = ".tavix-download-XXXXXX";
constexpr std::string_view kNotSaved = "导出的文件未能保存：";

// Closes its file descriptor on every way out of a scope. Copying is deleted because two owners
// would close the same number twice; a negative value, from a failed open, is left alone.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::filesystem::path download_folder() {
  if (const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return folder;
  // Without a user-dirs configuration the usual name under the home folder.
  return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

std::string system_reason(int error) { return std::strerror(error); }

// Text that cannot be UTF-8 is replaced, never thrown over.
std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// One download the booth follows from its start to its end.
struct Downloads::Entry {
  bool refused = false;
  std::string suggested;
  std::filesystem::path folder;
  std::filesystem::path staging;  // empty until made
  std::string failure;            // set when the engine or the staging failed
  std::vector<SignalConnection> handlers;

  Entry() = default;
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
  ~Entry() {
    // Whatever is left of the staging folder (a file that could not be
    // placed, a partial write) goes with it.
    if (staging.empty()) return;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
  }
};

Downloads::Downloads(WebKitWebContext* web_context, WebKitWebView* view)
    : view_(view), handler_(web_context, "download-started", G_CALLBACK(on_started), this) {}

Downloads::~Downloads() = default;

void Downloads::on_started(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  auto* downloads = static_cast<Downloads*>(self);
  auto entry = std::make_unique<Entry>();
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  // A download without an address counts as refused too.
  entry->refused = !uri || !app::may_download(uri);
  entry->handlers.emplace_back(download, "decide-destination", G_CALLBACK(on_decide_destination), self);
  entry->handlers.emplace_back(download, "failed", G_CALLBACK(on_failed), self);
  entry->handlers.emplace_back(download, "finished", G_CALLBACK(on_finished), self);
  // Read before the move below, which leaves `entry` null.
  const bool refused = entry->refused;
  downloads->entries_[download] = std::move(entry);
  // Cancelled only once the entry is in the map, because the handlers of the signals that follow
  // look it up there.
  if (refused) webkit_download_cancel(download);
}

gboolean Downloads::on_decide_destination(WebKitDownload* download, const char* suggested, gpointer self) {
  auto* downloads = static_cast<Downloads*>(self);
  auto found = downloads->entries_.find(download);
  if (found == downloads->entries_.end() || found->second->refused) {
    // Handled, with no destination: nothing is written anywhere.
    webkit_download_cancel(download);
    return TRUE;
  }
  Entry& entry = *found->second;
  entry.suggested = suggested ? suggested : "";
  entry.folder = download_folder();
  std::error_code error;
  // The error is not examined: if the folder could not be made, mkdtemp fails next and its errno
  // becomes the reason.
  std::filesystem::create_directories(entry.folder, error);
  // Staging lies inside the download folder itself, so the later move normally stays within one
  // file system.
  std::string pattern = (entry.folder / kStagingPattern).string();
  if (!mkdtemp(pattern.data())) {  // mkdtemp makes the folder with mode 0700
    entry.failure = system_reason(errno);
    webkit_download_cancel(download);
    return TRUE;
  }
  entry.staging = pattern;
  GCharPtr uri(g_filename_to_uri((entry.staging / kStagedName).c_str(), nullptr, nullptr));
  if (!uri) {
    entry.failure = "invalid staging path";
    webkit_download_cancel(download);
    return TRUE;
  }
  webkit_download_set_destination(download, uri.get());
  return TRUE;
}

void Downloads::on_failed(WebKitDownload* download, GError* error, gpointer self) {
  auto* downloads = static_cast<Downloads*>(self);
  auto found = downloads->entries_.find(download);
  if (found == downloads->entries_.end()) return;
  // The first reason stays: after a staging failure the handler above cancels the download, and
  // the engine's cancellation text must not replace the real cause.
  if (found->second->failure.empty()) found->second->failure = error && error->message ? error->message : "failed";
}

// WebKit emits "finished" after "failed" as well, so successful, failed and refused downloads all
// end here.
void Downloads::on_finished(WebKitDownload* download, gpointer self) {
  auto* downloads = static_cast<Downloads*>(self);
  auto found = downloads->entries_.find(download);
  if (found == downloads->entries_.end()) return;
  // The entry (and its staging folder) ends with this call.
  std::unique_ptr<Entry> entry = std::move(found->second);
  downloads->entries_.erase(found);

  DownloadOutcome outcome;
  bool tell = false;
  // A refusal leaves both `tell` and `placed` false, so the page hears nothing and only the
  // observers get the outcome.
  if (entry->refused) {
    const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
    outcome.error = std::string("refused: not the booth's own page: ") + (uri ? uri : "");
  } else if (!entry->failure.empty() || entry->staging.empty()) {
    outcome.error = entry->failure.empty() ? std::string("no destination") : entry->failure;
    tell = true;
  } else {
    outcome = downloads->place(*entry);
    tell = !outcome.placed;
  }
  // Computed now because the reset below destroys the suggested name.
  const std::string file_name = app::plain_file_name(entry->suggested);
  // The staging folder is gone before anyone hears of the outcome.
  entry.reset();
  if (tell) {
    downloads->tell_page("tavix:download-failed",
                         json_text({{"fileName", file_name}, {"message", std::string(kNotSaved) + outcome.error}}));
  } else if (outcome.placed) {
    downloads->tell_page("tavix:download-placed", json_text({{"fileName", file_name}}));
  }
  downloads->report(outcome);
}

// Works through descriptors of the two folders, so both ends of the move stay the folders opened
// here even if a path is renamed meanwhile. Each failure returns with `placed` unset and the
// reason in `error`.
DownloadOutcome Downloads::place(Entry& entry) {
  DownloadOutcome outcome;
  Descriptor folder(open(entry.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) {
    outcome.error = system_reason(errno);
    return outcome;
  }
  // O_NOFOLLOW makes the open fail if the staging path has become a symbolic link; the download
  // folder is opened without it, so that one may be a link.
  Descriptor staging(open(entry.staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (staging.get() < 0) {
    outcome.error = system_reason(errno);
    return outcome;
  }
#ifdef TAVIX_TEST_BUILD
  if (probe_) probe_(entry.folder, app::plain_file_name(entry.suggested));
#endif
  // The lambda attempts the move under the name it is given and returns the result, so trying a
  // name and taking it are one step.
  auto placed = app::place_under_free_name(entry.suggested, [&](const std::string& name) {
    return app::move_without_replacing(staging.get(), kStagedName, folder.get(), name.c_str());
  });
  if (!placed) {
    outcome.error = placed.error();
    return outcome;
  }
  outcome.placed = true;
  outcome.path = (entry.folder / *placed).string();
  return outcome;
}

// The detail is pasted into the script as an object literal, so it must be serialised JSON, whose
// quotes and backslashes are escaped. The event name goes between single quotes unescaped and must
// be a plain fixed text.
void Downloads::tell_page(const char* event, const std::string& detail_json) {
  const char* shown = webkit_web_view_get_uri(view_);
  // Checked at the moment of telling, since the view may have moved to another address during the
  // download; the event is then dropped.
  if (!shown || !app::is_local_uri(shown)) return;
  const std::string script =
      std::string("window.dispatchEvent(new CustomEvent('") + event + "', { detail: " + detail_json + " }));";
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void Downloads::report(const DownloadOutcome& outcome) {
  for (const auto& observer : observers_) observer(outcome);
}

}  // namespace tavix::shell
