#pragma once
// Hands a page's command call to the host command it names. Exactly the four
// store commands exist (compared case-sensitively); any other name is answered
// with the bridge's own failure. The call's arguments must be a JSON object;
// anything else is the bridge's argument failure naming the command, and the
// command does not run.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tavix::bridge {

// `args`: the arguments as JSON text, absent when the page could not write
// them as JSON.
std::expected<nlohmann::json, std::string> dispatch_command(std::string_view command,
                                                            const std::optional<std::string>& args);

// The arguments object of a call, or the argument failure naming `command`.
std::expected<nlohmann::json, std::string> read_command_args(std::string_view command,
                                                             const std::optional<std::string>& args);

inline constexpr std::string_view kUnknownCommandPrefix = "主机桥拒绝了调用：没有这个主机命令：";

}  // namespace tavix::bridge
