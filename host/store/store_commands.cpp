#include "store_commands.h"

#include <array>

namespace tavix::store {

namespace {
constexpr std::array<std::string_view, 4> kCommands = {
    "load_cabin_activation",
    "save_cabin_activation",
    "clear_cabin_activation",
    "get_or_create_cabin_installation_id",
};
}  // namespace

bool is_store_command(std::string_view name) {
  for (auto known : kCommands)
    if (known == name) return true;
  return false;
}

// Placeholder until the enrollment record store lands.
std::expected<nlohmann::json, std::string> run_store_command(std::string_view name, const nlohmann::json&) {
  return std::unexpected(std::string(name) + "：本机存储尚未就绪");
}

}  // namespace tavix::store
