#pragma once
// Application-data folders after the XDG base directory rules: roaming is the
// config home ($XDG_CONFIG_HOME, else $HOME/.config), local is the data home
// ($XDG_DATA_HOME, else $HOME/.local/share).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store_folders.h"

namespace tavix::store {

// Reads one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
EnvironmentLookup process_environment();

class XdgStoreFolders final : public StoreFolders {
 public:
  explicit XdgStoreFolders(EnvironmentLookup environment);

  std::expected<std::filesystem::path, std::string> roaming_app_data() const override;
  std::expected<std::filesystem::path, std::string> local_app_data() const override;

 private:
  std::expected<std::filesystem::path, std::string> base_folder(std::string_view variable,
                                                                std::string_view home_relative) const;

  EnvironmentLookup environment_;
};

}  // namespace tavix::store
