/*
 * Finds or makes the folders for exports, then moves a finished file from staging to a free name.
 * place_download supplies a single-move attempt to the shared naming code, which picks the names
 * and acts on each result. Names cross that boundary as UTF-8 and paths stay wide.
 */
#include "download_placement.h"

// windows.h first: the folder headers need its definitions.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <memory>

#include "windows_text.h"

namespace tavix::windows {
namespace {

struct CoTaskMemFreer {
  void operator()(wchar_t* text) const noexcept { CoTaskMemFree(text); }
};

}  // namespace

std::expected<DownloadFolders, std::string> download_folders() {
  wchar_t* raw = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_Downloads, KF_FLAG_CREATE, nullptr, &raw);
  // Owned before the result is checked, because the shell's buffer must be freed whether or not
  // the call succeeded.
  std::unique_ptr<wchar_t, CoTaskMemFreer> path(raw);
  if (FAILED(found)) return std::unexpected(store::hresult_reason(found));
  DownloadFolders folders{path.get(), std::wstring(path.get()) + L"\\" + kStagingFolderName};
  // A staging folder left by an earlier run is fine; any other error ends the setup.
  if (!CreateDirectoryW(folders.staging.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return std::unexpected(store::system_message(GetLastError()));
  return folders;
}

app::PlaceAttempt move_without_replacing(const std::wstring& from, const std::wstring& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {app::PlaceResult::placed, {}};
  // Read at once, since GetFileAttributesW below can overwrite the thread's last error.
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return {app::PlaceResult::taken, {}};
  // A folder at the name answers "access denied": taken too, when something is there.
  if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES)
    return {app::PlaceResult::taken, {}};
  // With nothing at the name, a denied move ends up here as a real failure, so another name is not
  // mistaken for the cure.
  return {app::PlaceResult::failed, store::system_message(error)};
}

std::expected<std::wstring, std::string> place_download(const std::wstring& staged, const std::wstring& folder,
                                                        const std::wstring& suggested) {
  auto placed = app::place_under_free_name(store::utf8_from_wide(suggested), [&](const std::string& name) {
    return move_without_replacing(staged, folder + L"\\" + store::wide_from_utf8(name));
  });
  if (!placed) {
    // The delete's own result is ignored; the caller gets the reason the placing failed.
    DeleteFileW(staged.c_str());
    return std::unexpected(placed.error());
  }
  return store::wide_from_utf8(*placed);
}

}  // namespace tavix::windows
