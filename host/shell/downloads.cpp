#include "downloads.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/download_names.h"
#include "gobject_ptr.h"

namespace tavix::shell {
namespace {

std::filesystem::path download_folder() {
  if (const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return folder;
  // Without a user-dirs configuration the usual name under the home folder.
  return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

}  // namespace

Downloads::Downloads(WebKitWebContext* web_context)
    : handler_(web_context, "download-started", G_CALLBACK(on_started), nullptr) {}

Downloads::~Downloads() = default;

void Downloads::on_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
}

gboolean Downloads::on_decide_destination(WebKitDownload* download, const char* suggested, gpointer) {
  const auto folder = download_folder();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const auto path = app::free_download_path(folder, suggested ? suggested : "", [](const std::filesystem::path& p) {
    std::error_code error;
    return std::filesystem::exists(p, error) || error;
  });
  GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  if (!uri) return FALSE;
  webkit_download_set_destination(download, uri.get());
  return TRUE;
}

}  // namespace tavix::shell
