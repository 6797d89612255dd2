#pragma once
// Reads one message the page posted to the host bridge. Every message carries
// this run's bridge secret, which only the host's own injected script knows;
// a message without it (from a framed page, or from a script posting to the
// channel directly) is refused before anything else is read from it, and a
// message larger than any command needs is refused before any of it is
// copied out (see shell/page_bridge.cpp).

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace tavix::bridge {

struct InvokeRequest {
  std::string command;
  // The arguments as the JSON text the page script wrote; absent when the
  // page's value could not be written as JSON.
  std::optional<std::string> args;
};

struct SetFullscreenRequest {
  bool enabled;
};

struct WindowStateRequest {};

using BridgeRequest = std::variant<InvokeRequest, SetFullscreenRequest, WindowStateRequest>;

// Constant-time comparison of the message's secret with this run's; an empty
// secret (never generated) matches nothing.
bool secret_matches(std::string_view given, std::string_view secret);

// `fields` holds the members the host reads from a message whose secret has
// matched: "kind", "command", "args" and "enabled", each a text or a boolean
// when the message has one there, null or absent otherwise.
std::expected<BridgeRequest, std::string> read_bridge_request(const nlohmann::json& fields);

// No command's message comes near this: a message whose texts and keys add up
// to more characters is refused.
inline constexpr std::size_t kMostMessageChars = 256 * 1024;

// The bridge's own failure texts.
inline constexpr std::string_view kRefusedUnauthorised = "主机桥拒绝了调用：调用方未获授权";
inline constexpr std::string_view kRefusedTooLarge = "主机桥拒绝了调用：消息过大";
inline constexpr std::string_view kRefusedUnknownOperation = "主机桥拒绝了调用：不支持的操作";
inline constexpr std::string_view kRefusedCommandName = "主机桥拒绝了调用：命令名必须是文本";
inline constexpr std::string_view kRefusedFullscreenFlag = "全屏切换失败：参数必须是 true 或 false";

}  // namespace tavix::bridge
