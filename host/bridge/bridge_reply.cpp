#include "bridge_reply.h"

namespace tavix::bridge {

std::string encode_reply(const std::expected<nlohmann::json, std::string>& answer) {
  nlohmann::json reply = answer ? nlohmann::json{{"ok", true}, {"value", *answer}}
                                : nlohmann::json{{"ok", false}, {"error", answer.error()}};
  // A text that is not valid UTF-8 is repaired rather than failing the reply.
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tavix::bridge
