#pragma once
// Application-data folders on Windows: the user's known folders Roaming
// (FOLDERID_RoamingAppData) and Local (FOLDERID_LocalAppData) application
// data.

#include <windows.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>

#include "store_folders.h"

namespace tavix::store {

// Answers a known folder's path, or the HRESULT of the failure.
using KnownFolderSource = std::function<std::expected<std::filesystem::path, std::int32_t>(const GUID& folder)>;

// The shell's answer for the current user: SHGetKnownFolderPath with no flags
// and no access token.
KnownFolderSource shell_known_folders();

class KnownFolderStoreFolders final : public StoreFolders {
 public:
  explicit KnownFolderStoreFolders(KnownFolderSource source);

  std::expected<std::filesystem::path, std::string> roaming_app_data() const override;
  std::expected<std::filesystem::path, std::string> local_app_data() const override;

 private:
  std::expected<std::filesystem::path, std::string> folder(const GUID& id) const;

  KnownFolderSource source_;
};

}  // namespace tavix::store
