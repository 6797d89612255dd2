#pragma once
// The host's answer to one bridge message, as the JSON text the injected page
// script reads: {"ok":true,"value":...} resolves the page's promise with the
// value, {"ok":false,"error":"..."} rejects it with the bare text.

#include <expected>
#include <string>

#include <nlohmann/json.hpp>

namespace tavix::bridge {

std::string encode_reply(const std::expected<nlohmann::json, std::string>& answer);

}  // namespace tavix::bridge
