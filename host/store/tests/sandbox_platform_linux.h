#pragma once
// The Linux side of the store sandbox: XDG folders from a test's own
// environment variables, the machine-bound protector with a machine id the
// test chooses, and the reasons the POSIX file layer gives.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "machine_bound_protector.h"
#include "protection_fixtures.h"
#include "xdg_store_folders.h"

namespace tavix::store::testing {

inline constexpr const char* kThisMachine = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kOtherMachine = "fedcba9876543210fedcba9876543210";

// The code a blob that does not open here fails with (ERROR_INVALID_DATA).
inline constexpr std::uint32_t kUnopenableBlobCode = 13;

// A blob of the booth's other platform.
inline constexpr std::string_view kOtherPlatformBlob = kWindowsProtectionBlob;

class PlatformStore {
 public:
  PlatformStore(const std::filesystem::path& config_home, const std::filesystem::path& data_home,
                const std::filesystem::path& home) {
    variables_["HOME"] = home.string();
    variables_["XDG_CONFIG_HOME"] = config_home.string();
    variables_["XDG_DATA_HOME"] = data_home.string();
  }
  PlatformStore(const PlatformStore&) = delete;
  PlatformStore& operator=(const PlatformStore&) = delete;

  const StoreFolders& folders() const { return folders_; }
  const DataProtector& protector() const { return protector_; }

  // Environment seen by the store; erase or change entries before a call.
  std::map<std::string, std::string>& variables() { return variables_; }

  void lose_roaming_folder() {
    variables_.erase("HOME");
    variables_.erase("XDG_CONFIG_HOME");
  }
  void lose_local_folder() {
    variables_.erase("HOME");
    variables_["XDG_DATA_HOME"] = "relative/data";
  }
  static std::string roaming_folder_lost_reason() {
    return "neither XDG_CONFIG_HOME nor HOME is set to an absolute path";
  }
  static std::string local_folder_lost_reason() { return "neither XDG_DATA_HOME nor HOME is set to an absolute path"; }

  // This machine loses its machine id (ERROR_FILE_NOT_FOUND).
  std::optional<std::uint32_t> break_protection() {
    machine_id_.reset();
    return 2;
  }

 private:
  std::map<std::string, std::string> variables_;
  std::optional<std::string> machine_id_ = std::string(kThisMachine);
  XdgStoreFolders folders_{[this](std::string_view name) -> std::optional<std::string> {
    const auto found = variables_.find(std::string(name));
    if (found == variables_.end()) return std::nullopt;
    return found->second;
  }};
  MachineBoundProtector protector_{[this]() -> std::expected<std::string, std::uint32_t> {
    if (!machine_id_) return std::unexpected(2u);
    return *machine_id_;
  }};
};

// The protection of another machine: what it seals does not open here.
inline const DataProtector& other_machine_protector() {
  static const MachineBoundProtector protector(
      []() -> std::expected<std::string, std::uint32_t> { return std::string(kOtherMachine); });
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
      return "Not a directory (os error 20)";
    case Fault::FolderAtPath:
      return "Is a directory (os error 21)";
    case Fault::LinkAtPath:
      return "Too many levels of symbolic links (os error 40)";
  }
  return {};
}

// ---- a copy that the saving user cannot write --------------------------------
// Permission bits do not stop root, so when the tests run as root the saving
// user is an unprivileged one, in a child process.

inline constexpr uid_t kSavingUser = 65534;

// Gives the saving user the sandbox's files and folders.
inline void hand_to_saving_user(const std::filesystem::path& tree) {
  if (::geteuid() != 0) return;
  ::lchown(tree.c_str(), kSavingUser, kSavingUser);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
    ::lchown(entry.path().c_str(), kSavingUser, kSavingUser);
}

// The file cannot be opened for writing, nor replaced in its folder.
inline void make_unwritable(const std::filesystem::path& file) {
  std::filesystem::permissions(file, std::filesystem::perms(0400));
  std::filesystem::permissions(file.parent_path(), std::filesystem::perms(0500));
}

inline void make_writable(const std::filesystem::path& file) {
  std::filesystem::permissions(file.parent_path(), std::filesystem::perms(0700));
  std::filesystem::permissions(file, std::filesystem::perms(0600));
}

// Runs `body` as the saving user; answers whether it returned true.
inline bool as_saving_user(const std::function<bool()>& body) {
  if (::geteuid() != 0) return body();
  const pid_t child = ::fork();
  if (child == 0) {
    const bool dropped = ::setgid(kSavingUser) == 0 && ::setuid(kSavingUser) == 0;
    ::_exit(dropped && body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tavix::store::testing
