#pragma once
// A throw-away home for the store: temporary roaming and local folders (under
// a folder whose name is not ASCII, so every path goes through the platform's
// text conversions), the platform's own protection, and the platform facts the
// tests' tables are parametrised by (sandbox_platform_*.h).

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "store_environment.h"

#ifdef _WIN32
#include "sandbox_platform_windows.h"
#else
#include "sandbox_platform_linux.h"
#endif

namespace tavix::store::testing {

namespace fs = std::filesystem;

// A path as UTF-8 text, as the store's failure texts carry it.
inline std::string text_of(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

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

// A new empty folder in the system's temporary folder.
inline fs::path make_temporary_folder() {
  static std::mt19937_64 names{std::random_device{}()};
  for (;;) {
    std::ostringstream name;
    name << std::hex << names();
    const fs::path folder = fs::temp_directory_path() / fs::path(u8"tavix-store-学习舱-") += name.str();
    if (fs::create_directory(folder)) return folder;
  }
}

class StoreSandbox {
 public:
  StoreSandbox() = default;
  ~StoreSandbox() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  StoreSandbox(const StoreSandbox&) = delete;
  StoreSandbox& operator=(const StoreSandbox&) = delete;

  const fs::path& root() const { return root_; }
  // The two application-data folders the store is given.
  fs::path config_home() const { return root_ / "config"; }
  fs::path data_home() const { return root_ / "data"; }
  fs::path roaming_folder() const { return config_home() / "com.velmo.durvo.cabin"; }
  fs::path local_folder() const { return data_home() / "com.velmo.durvo.cabin"; }
  fs::path roaming(std::string_view name) const { return roaming_folder() / name; }
  fs::path local(std::string_view name) const { return local_folder() / name; }

  const StoreEnvironment& env() const { return env_; }
  const DataProtector& protector() const { return platform_.protector(); }
  // The platform's own handles (the environment variables on Linux, say).
  PlatformStore& platform() { return platform_; }

  // Makes an application-data folder impossible to determine; the store's
  // text then carries the platform's reason.
  void lose_roaming_folder() { platform_.lose_roaming_folder(); }
  void lose_local_folder() { platform_.lose_local_folder(); }
  static std::string roaming_folder_lost_text() {
    return "无法定位学习舱漫游存储目录：" + PlatformStore::roaming_folder_lost_reason();
  }
  static std::string local_folder_lost_text() {
    return "无法定位学习舱本地存储目录：" + PlatformStore::local_folder_lost_reason();
  }

  // Makes the protection fail from now on and answers the code it then fails
  // with; nullopt where the platform's protection cannot be made to fail.
  std::optional<std::uint32_t> break_protection() { return platform_.break_protection(); }

 private:
  fs::path root_ = make_temporary_folder();
  PlatformStore platform_{config_home(), data_home(), root_ / "home"};
  StoreEnvironment env_{platform_.folders(), platform_.protector()};
};

}  // namespace tavix::store::testing
