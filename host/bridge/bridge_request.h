#pragma once
// Reads one message the page posted to the host bridge. Every message carries
// this run's bridge secret, which only the host's own injected script knows;
// a message without it (from a framed page, or from a script posting to the
// channel directly) is refused before anything runs.

#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace tavix::bridge {

struct InvokeRequest {
  std::string command;
  nlohmann::json args;
};

struct SetFullscreenRequest {
  bool enabled;
};

struct WindowStateRequest {};

using BridgeRequest = std::variant<InvokeRequest, SetFullscreenRequest, WindowStateRequest>;

std::expected<BridgeRequest, std::string> read_bridge_request(const nlohmann::json& message, std::string_view secret);

// The bridge's own failure texts.
inline constexpr std::string_view kRefusedUnauthorised = "主机桥拒绝了调用：调用方未获授权";
inline constexpr std::string_view kRefusedUnknownOperation = "主机桥拒绝了调用：不支持的操作";
inline constexpr std::string_view kRefusedCommandName = "主机桥拒绝了调用：命令名必须是文本";
inline constexpr std::string_view kRefusedFullscreenFlag = "全屏切换失败：参数必须是 true 或 false";

}  // namespace tavix::bridge
