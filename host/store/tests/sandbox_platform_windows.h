#pragma once
// The Windows side of the store sandbox: the known-folder seam answering the
// sandbox's folders, the Data Protection API itself, and the reasons the Win32
// file layer gives.

#include <windows.h>

#include <knownfolders.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "data_protection_api_protector.h"
#include "file_layer.h"
#include "known_folder_store_folders.h"
#include "protection_fixtures.h"
#include "strict_base64.h"
#include "windows_text.h"

namespace tavix::store::testing {

// The code a blob that does not open here fails with (ERROR_INVALID_DATA).
inline constexpr std::uint32_t kUnopenableBlobCode = 13;

// A blob of the booth's other platform.
inline constexpr std::string_view kOtherPlatformBlob = kLinuxProtectionBlob;

// What the shell answers for a folder it cannot determine
// (HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)).
inline constexpr std::int32_t kFolderNotFound = static_cast<std::int32_t>(0x80070002);

class PlatformStore {
 public:
  PlatformStore(const std::filesystem::path& config_home, const std::filesystem::path& data_home,
                const std::filesystem::path&)
      : config_home_(config_home), data_home_(data_home) {}
  PlatformStore(const PlatformStore&) = delete;
  PlatformStore& operator=(const PlatformStore&) = delete;

  const StoreFolders& folders() const { return folders_; }
  const DataProtector& protector() const { return protector_; }

  void lose_roaming_folder() { roaming_lost_ = true; }
  void lose_local_folder() { local_lost_ = true; }
  static std::string roaming_folder_lost_reason() { return hresult_reason(kFolderNotFound); }
  static std::string local_folder_lost_reason() { return hresult_reason(kFolderNotFound); }

  // The system's protection cannot be made to fail from outside.
  std::optional<std::uint32_t> break_protection() { return std::nullopt; }

 private:
  std::filesystem::path config_home_;
  std::filesystem::path data_home_;
  bool roaming_lost_ = false;
  bool local_lost_ = false;
  KnownFolderStoreFolders folders_{[this](const GUID& id) -> std::expected<std::filesystem::path, std::int32_t> {
    const bool roaming = IsEqualGUID(id, FOLDERID_RoamingAppData);
    if (!roaming && !IsEqualGUID(id, FOLDERID_LocalAppData)) return std::unexpected(E_INVALIDARG);
    if (roaming ? roaming_lost_ : local_lost_) return std::unexpected(kFolderNotFound);
    return roaming ? config_home_ : data_home_;
  }};
  DataProtectionApiProtector protector_;
};

// The protection of another machine: what it seals does not open here. A
// blob from the booth's Linux protection stands for it.
inline const DataProtector& other_machine_protector() {
  struct OtherMachine final : DataProtector {
    std::expected<std::vector<unsigned char>, std::uint32_t> protect(std::span<const unsigned char>) const override {
      return *decode_base64_strict(kLinuxProtectionBlob);
    }
    std::expected<SecretBytes, std::uint32_t> unprotect(std::span<const unsigned char>) const override {
      return std::unexpected(kUnopenableBlobCode);
    }
  };
  static const OtherMachine protector;
  return protector;
}

// The faults the tables provoke, and the reason the file layer gives for each.
enum class Fault {
  FileOnTheWay,  // a file where a folder of the path belongs
  FolderAtPath,  // a folder where the file belongs
  LinkAtPath,    // a link where the file belongs
};

inline std::string reason_of(Fault fault) {
  switch (fault) {
    case Fault::FileOnTheWay:
      return os_reason(ERROR_DIRECTORY);
    case Fault::FolderAtPath:
      return os_reason(ERROR_ACCESS_DENIED);
    case Fault::LinkAtPath:
      return os_reason(kWindowsStoppedOnSymlink);
  }
  return {};
}

// ---- a copy that the saving user cannot write --------------------------------

// Another program holds the file open, sharing reading only: it can be read
// but not opened for writing. (The read-only attribute would not do under
// wine, which keeps it as permission bits, and the tests may run as root.)
inline std::map<std::wstring, HANDLE>& files_held_open() {
  static std::map<std::wstring, HANDLE> held;
  return held;
}

inline void hand_to_saving_user(const std::filesystem::path&) {}

inline void make_unwritable(const std::filesystem::path& file) {
  files_held_open()[file.native()] =
      CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline void make_writable(const std::filesystem::path& file) {
  const auto held = files_held_open().find(file.native());
  if (held == files_held_open().end()) return;
  CloseHandle(held->second);
  files_held_open().erase(held);
}

inline bool as_saving_user(const std::function<bool()>& body) { return body(); }

}  // namespace tavix::store::testing
