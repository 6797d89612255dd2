/*
 * Finds the config and data folders from environment variables, read through the lookup function
 * given to the constructor. Both public queries go through base_folder(), which tries the XDG
 * variable, then HOME with a fixed suffix, and otherwise answers an error text. The folders are
 * neither created nor looked for on disk.
 */
#include "xdg_store_folders.h"

#include <cstdlib>

namespace tavix::store {

namespace {

// An empty or relative value counts as not set: the base directory rules
// call relative paths invalid and tell to ignore them.
std::optional<std::filesystem::path> absolute_value(const EnvironmentLookup& environment, std::string_view name) {
  auto value = environment(name);
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

EnvironmentLookup process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // getenv() needs a terminated string, which a string_view does not promise.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

XdgStoreFolders::XdgStoreFolders(EnvironmentLookup environment) : environment_(std::move(environment)) {}

std::expected<std::filesystem::path, std::string> XdgStoreFolders::base_folder(std::string_view variable,
                                                                               std::string_view home_relative) const {
  // With XDG_CONFIG_HOME=conf and HOME=/home/u the relative value is skipped and the answer is
  // /home/u/.config.
  if (auto folder = absolute_value(environment_, variable)) return *folder;
  if (auto home = absolute_value(environment_, "HOME")) return *home / home_relative;
  return std::unexpected(std::string("neither ") + std::string(variable) + " nor HOME is set to an absolute path");
}

std::expected<std::filesystem::path, std::string> XdgStoreFolders::roaming_app_data() const {
  return base_folder("XDG_CONFIG_HOME", ".config");
}

std::expected<std::filesystem::path, std::string> XdgStoreFolders::local_app_data() const {
  return base_folder("XDG_DATA_HOME", ".local/share");
}

}  // namespace tavix::store
