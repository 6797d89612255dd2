#pragma once
// Hands a page's command call to the host command it names. Exactly the four
// store commands exist (compared case-sensitively); any other name is answered
// with the bridge's own failure.

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tavix::bridge {

std::expected<nlohmann::json, std::string> dispatch_command(std::string_view command, const nlohmann::json& args);

inline constexpr std::string_view kUnknownCommandPrefix = "主机桥拒绝了调用：没有这个主机命令：";

}  // namespace tavix::bridge
