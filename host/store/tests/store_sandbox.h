#pragma once
// A throw-away home for the store: temporary config and data folders, and a
// machine-bound protector whose machine id the test chooses.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "machine_bound_protector.h"
#include "store_environment.h"
#include "xdg_store_folders.h"

namespace tavix::store::testing {

namespace fs = std::filesystem;

inline constexpr const char* kThisMachine = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kOtherMachine = "fedcba9876543210fedcba9876543210";

inline void write_file(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The faults the tables provoke, and the reason the file layer gives for each.
enum class Fault {
  FileOnTheWay,    // a file where a folder of the path belongs
  FolderAtPath,    // a folder where the file belongs
  LinkAtPath,      // a link where the file belongs
};

inline std::string reason_of(Fault fault) {
  switch (fault) {
    case Fault::FileOnTheWay: return "Not a directory (os error 20)";
    case Fault::FolderAtPath: return "Is a directory (os error 21)";
    case Fault::LinkAtPath: return "Too many levels of symbolic links (os error 40)";
  }
  return {};
}

class StoreSandbox {
 public:
  StoreSandbox() {
    std::string pattern = (fs::temp_directory_path() / "tavix-store-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    variables_["HOME"] = (root_ / "home").string();
    variables_["XDG_CONFIG_HOME"] = config_home().string();
    variables_["XDG_DATA_HOME"] = data_home().string();
  }
  ~StoreSandbox() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  StoreSandbox(const StoreSandbox&) = delete;
  StoreSandbox& operator=(const StoreSandbox&) = delete;

  const fs::path& root() const { return root_; }
  fs::path config_home() const { return root_ / "config"; }
  fs::path data_home() const { return root_ / "data"; }
  fs::path roaming_folder() const { return config_home() / "com.velmo.durvo.cabin"; }
  fs::path local_folder() const { return data_home() / "com.velmo.durvo.cabin"; }
  fs::path roaming(std::string_view name) const { return roaming_folder() / name; }
  fs::path local(std::string_view name) const { return local_folder() / name; }

  // Environment seen by the store; erase or change entries before a call.
  std::map<std::string, std::string>& variables() { return variables_; }
  // nullopt: no machine id file on this machine.
  void set_machine_id(std::optional<std::string> id) { machine_id_ = std::move(id); }

  const StoreEnvironment& env() const { return env_; }
  const DataProtector& protector() const { return protector_; }

 private:
  fs::path root_;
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
  StoreEnvironment env_{folders_, protector_};
};

}  // namespace tavix::store::testing
