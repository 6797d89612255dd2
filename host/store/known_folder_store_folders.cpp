/*
 * Turns a known-folder id into a path through a replaceable source function, and a failing HRESULT
 * into reason text. The two public lookups differ only in the id they pass to the shared folder
 * step. The source is asked on each call; no path is kept between calls.
 */
#include "known_folder_store_folders.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <memory>

#include "windows_text.h"

namespace tavix::store {

namespace {

struct CoTaskMemFreeDeleter {
  void operator()(wchar_t* path) const noexcept { CoTaskMemFree(path); }
};

}  // namespace

KnownFolderSource shell_known_folders() {
  return [](const GUID& id) -> std::expected<std::filesystem::path, std::int32_t> {
    PWSTR raw = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &raw);
    // The buffer is the caller's to free, even when the call failed.
    const std::unique_ptr<wchar_t, CoTaskMemFreeDeleter> path(raw);
    if (FAILED(result)) return std::unexpected(static_cast<std::int32_t>(result));
    // Guards the line below: building a path from a null pointer is undefined, even after a
    // success code.
    if (!path) return std::unexpected(static_cast<std::int32_t>(E_UNEXPECTED));
    // The path copies the text before the deleter frees the shell's buffer on return.
    return std::filesystem::path(path.get());
  };
}

KnownFolderStoreFolders::KnownFolderStoreFolders(KnownFolderSource source) : source_(std::move(source)) {}

std::expected<std::filesystem::path, std::string> KnownFolderStoreFolders::folder(const GUID& id) const {
  auto path = source_(id);
  if (!path) return std::unexpected(hresult_reason(path.error()));
  return std::move(*path);
}

std::expected<std::filesystem::path, std::string> KnownFolderStoreFolders::roaming_app_data() const {
  return folder(FOLDERID_RoamingAppData);
}

std::expected<std::filesystem::path, std::string> KnownFolderStoreFolders::local_app_data() const {
  return folder(FOLDERID_LocalAppData);
}

}  // namespace tavix::store
