/*
 * Turns a message's members into one of three typed requests. Each member is checked for presence
 * and JSON type before it is read, because nlohmann::json throws on a read of the wrong type, and
 * the first mismatch returns a fixed refusal text.
 */
#include "bridge_request.h"

namespace tavix::bridge {

std::expected<BridgeRequest, std::string> read_bridge_request(const nlohmann::json& fields) {
  if (!fields.is_object()) return std::unexpected(std::string(kRefusedUnknownOperation));
  auto kind = fields.find("kind");
  if (kind == fields.end() || !kind->is_string()) return std::unexpected(std::string(kRefusedUnknownOperation));

  const auto& name = kind->get_ref<const std::string&>();
  if (name == "invoke") {
    auto command = fields.find("command");
    if (command == fields.end() || !command->is_string()) return std::unexpected(std::string(kRefusedCommandName));
    auto args = fields.find("args");
    // Missing or non-text arguments do not refuse the call here; `args` stays empty and
    // read_command_args later answers with a failure naming the command.
    InvokeRequest call{command->get<std::string>(), std::nullopt};
    if (args != fields.end() && args->is_string()) call.args = args->get<std::string>();
    return call;
  }
  if (name == "setFullscreen") {
    auto enabled = fields.find("enabled");
    if (enabled == fields.end() || !enabled->is_boolean()) return std::unexpected(std::string(kRefusedFullscreenFlag));
    return SetFullscreenRequest{enabled->get<bool>()};
  }
  if (name == "windowState") return WindowStateRequest{};
  return std::unexpected(std::string(kRefusedUnknownOperation));
}

}  // namespace tavix::bridge
