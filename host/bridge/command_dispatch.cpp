#include "command_dispatch.h"

#include <exception>

#include "store_commands.h"

namespace tavix::bridge {

std::expected<nlohmann::json, std::string> dispatch_command(std::string_view command, const nlohmann::json& args) {
  if (!store::is_store_command(command)) return std::unexpected(std::string(kUnknownCommandPrefix) + std::string(command));
  try {
    return store::run_store_command(command, args);
  } catch (const std::exception& failure) {
    // A command failure never ends the process; the page shows the text.
    return std::unexpected("主机命令执行失败：" + std::string(failure.what()));
  }
}

}  // namespace tavix::bridge
