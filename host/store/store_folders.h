#pragma once
// Where the user's application data lives: the roaming folder (settings that
// follow the user) and the local folder (data of this machine).

#include <expected>
#include <filesystem>
#include <string>

namespace tavix::store {

class StoreFolders {
 public:
  virtual ~StoreFolders() = default;
  // The base folder, or the reason it cannot be determined.
  virtual std::expected<std::filesystem::path, std::string> roaming_app_data() const = 0;
  virtual std::expected<std::filesystem::path, std::string> local_app_data() const = 0;
};

}  // namespace tavix::store
