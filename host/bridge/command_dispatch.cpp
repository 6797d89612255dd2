#include "command_dispatch.h"

#include <exception>

#include "store_commands.h"

namespace tavix::bridge {
namespace {

// In the form of the store's own argument failures: "命令 <command> 的参数…"
// (the command <command>'s arguments …).
std::string argument_failure(std::string_view command, std::string_view what) {
  return "命令 " + std::string(command) + " 的参数" + std::string(what);
}

}  // namespace

std::expected<nlohmann::json, std::string> read_command_args(std::string_view command,
                                                             const std::optional<std::string>& args) {
  // A value JSON cannot carry (a BigInt, a cycle) arrives as no text at all; a
  // lone surrogate arrives as an escape no JSON reader accepts.
  if (!args) return std::unexpected(argument_failure(command, "无法转换为 JSON"));
  auto parsed = nlohmann::json::parse(*args, nullptr, false);
  if (parsed.is_discarded()) return std::unexpected(argument_failure(command, "无法转换为 JSON"));
  if (!parsed.is_object()) return std::unexpected(argument_failure(command, "必须是 JSON 对象"));
  return parsed;
}

std::expected<nlohmann::json, std::string> dispatch_command(std::string_view command,
                                                            const std::optional<std::string>& args) {
  if (!store::is_store_command(command))
    return std::unexpected(std::string(kUnknownCommandPrefix) + std::string(command));
  auto arguments = read_command_args(command, args);
  if (!arguments) return std::unexpected(arguments.error());
  try {
    return store::run_store_command(command, *arguments);
  } catch (const std::exception& failure) {
    // A command failure never ends the process; the page shows the text.
    return std::unexpected("主机命令执行失败：" + std::string(failure.what()));
  }
}

}  // namespace tavix::bridge
