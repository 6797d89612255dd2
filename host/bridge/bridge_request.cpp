#include "bridge_request.h"

#include <sodium.h>

namespace tavix::bridge {
namespace {

bool secret_matches(const nlohmann::json& message, std::string_view secret) {
  auto found = message.find("secret");
  if (found == message.end() || !found->is_string() || secret.empty()) return false;
  const auto& given = found->get_ref<const std::string&>();
  return given.size() == secret.size() && sodium_memcmp(given.data(), secret.data(), secret.size()) == 0;
}

}  // namespace

std::expected<BridgeRequest, std::string> read_bridge_request(const nlohmann::json& message, std::string_view secret) {
  if (!message.is_object() || !secret_matches(message, secret)) return std::unexpected(std::string(kRefusedUnauthorised));
  auto kind = message.find("kind");
  if (kind == message.end() || !kind->is_string()) return std::unexpected(std::string(kRefusedUnknownOperation));

  const auto& name = kind->get_ref<const std::string&>();
  if (name == "invoke") {
    auto command = message.find("command");
    if (command == message.end() || !command->is_string()) return std::unexpected(std::string(kRefusedCommandName));
    auto args = message.find("args");
    return InvokeRequest{command->get<std::string>(), args == message.end() ? nlohmann::json::object() : *args};
  }
  if (name == "setFullscreen") {
    auto enabled = message.find("enabled");
    if (enabled == message.end() || !enabled->is_boolean()) return std::unexpected(std::string(kRefusedFullscreenFlag));
    return SetFullscreenRequest{enabled->get<bool>()};
  }
  if (name == "windowState") return WindowStateRequest{};
  return std::unexpected(std::string(kRefusedUnknownOperation));
}

}  // namespace tavix::bridge
