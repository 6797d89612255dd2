// Reading the page's bridge messages, dispatching commands and encoding answers.

#include <gtest/gtest.h>
#include <sodium.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "bridge/bridge_reply.h"
#include "bridge/bridge_request.h"
#include "bridge/bridge_secret.h"
#include "bridge/command_dispatch.h"
#include "bridge/page_bridge_script.h"

using nlohmann::json;
using namespace tavix::bridge;

namespace {
// As long as the secrets new_bridge_secret makes, 64 characters.
const std::string kSecret(64, 'a');
}

TEST(BridgeRequest, OnlyThisRunsSecretMatches) {
  EXPECT_TRUE(secret_matches(kSecret, kSecret));
  // One of equal length with other characters, one a character short, one a character long, and an
  // empty one; a comparison of only the common prefix would let the second or third through.
  for (const std::string& given : {std::string(64, 'b'), kSecret.substr(1), kSecret + "a", std::string()}) {
    SCOPED_TRACE(given);
    EXPECT_FALSE(secret_matches(given, kSecret));
  }
  // An empty secret (never generated) matches nothing.
  EXPECT_FALSE(secret_matches("", ""));
}

TEST(BridgeRequest, ReadsTheThreeOperations) {
  // The arguments travel as JSON text inside the message and stay text here; read_command_args
  // parses them later.
  auto invoke = read_bridge_request({{"kind", "invoke"}, {"command", "load_cabin_activation"}, {"args", R"({"a":1})"}});
  ASSERT_TRUE(invoke);
  // std::get throws if the variant holds another request, so a wrong kind fails the test at this
  // point.
  const auto& call = std::get<InvokeRequest>(*invoke);
  EXPECT_EQ(call.command, "load_cabin_activation");
  EXPECT_EQ(call.args, std::optional<std::string>(R"({"a":1})"));

  // Arguments the page could not write as JSON arrive as nothing (or as
  // something that is not text); the command decides what that means.
  for (const json& args : {json(nullptr), json(true)}) {
    // Odd arguments do not make the request itself invalid. They become nullopt, just like absent
    // ones, and read_command_args turns that into an error naming the command.
    auto odd = read_bridge_request({{"kind", "invoke"}, {"command", "x"}, {"args", args}});
    ASSERT_TRUE(odd);
    EXPECT_EQ(std::get<InvokeRequest>(*odd).args, std::nullopt);
  }
  auto no_args = read_bridge_request({{"kind", "invoke"}, {"command", "x"}});
  ASSERT_TRUE(no_args);
  EXPECT_EQ(std::get<InvokeRequest>(*no_args).args, std::nullopt);

  auto fullscreen = read_bridge_request({{"kind", "setFullscreen"}, {"enabled", true}});
  ASSERT_TRUE(fullscreen);
  EXPECT_TRUE(std::get<SetFullscreenRequest>(*fullscreen).enabled);

  auto state = read_bridge_request({{"kind", "windowState"}});
  ASSERT_TRUE(state);
  EXPECT_TRUE(std::holds_alternative<WindowStateRequest>(*state));
}

TEST(BridgeRequest, RefusesEverythingElse) {
  struct Case {
    json fields;
    std::string_view error;
  };
  // The kind is judged first, then the field that kind needs. A message that is a bare string has
  // no kind, even if its text is the name of an operation. Values are not converted: the text
  // "true" is refused where the boolean true is accepted.
  const Case cases[] = {
      {{{"kind", "close"}}, kRefusedUnknownOperation},
      {{{"kind", "setTitle"}}, kRefusedUnknownOperation},
      {{{"kind", nullptr}}, kRefusedUnknownOperation},
      {json::object(), kRefusedUnknownOperation},
      {json("windowState"), kRefusedUnknownOperation},
      {{{"kind", "invoke"}}, kRefusedCommandName},
      {{{"kind", "invoke"}, {"command", nullptr}}, kRefusedCommandName},
      {{{"kind", "invoke"}, {"command", true}}, kRefusedCommandName},
      {{{"kind", "setFullscreen"}}, kRefusedFullscreenFlag},
      {{{"kind", "setFullscreen"}, {"enabled", "true"}}, kRefusedFullscreenFlag},
      {{{"kind", "setFullscreen"}, {"enabled", nullptr}}, kRefusedFullscreenFlag},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    auto request = read_bridge_request(c.fields);
    ASSERT_FALSE(request);
    EXPECT_EQ(request.error(), c.error);
  }
}

// Two failures are kept apart: text that does not parse, and text that parses to something other
// than an object. An empty text belongs to the first, while "null" and "[]" are valid JSON and
// belong to the second.
TEST(CommandArguments, AnythingButAJsonObjectIsTheArgumentFailureNamingTheCommand) {
  const std::string command = "save_cabin_activation";
  const std::string not_json = "命令 save_cabin_activation 的参数无法转换为 JSON";
  const std::string not_object = "命令 save_cabin_activation 的参数必须是 JSON 对象";
  struct Case {
    std::optional<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {std::nullopt, not_json},         // a BigInt, a cycle, a function
      {R"({"a":"\ud800"})", not_json},  // a lone surrogate
      {R"({"a":"\udc00x"})", not_json},
      {"{", not_json},
      {"", not_json},
      {"5", not_object},
      {"null", not_object},
      {"[]", not_object},
      {R"("text")", not_object},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.value_or("(none)"));
    auto read = read_command_args(command, c.args);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), c.error);
  }
  // A complete surrogate pair is accepted where the lone halves above fail. It joins to one
  // character: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
  auto read = read_command_args(command, R"({"activation":{"deviceId":"\ud83d\ude00"}})");
  ASSERT_TRUE(read);
  EXPECT_EQ((*read)["activation"]["deviceId"], "\U0001F600");
}

TEST(BridgeReply, ResolvesWithTheValueOrRejectsWithTheBareText) {
  // The replies are parsed before they are compared, so key order and spacing in the encoded text
  // are free. A null result still carries its "value" key.
  EXPECT_EQ(json::parse(encode_reply(json(nullptr))), json({{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(json::parse(encode_reply(json({{"deviceId", "d"}}))), json({{"ok", true}, {"value", {{"deviceId", "d"}}}}));
  EXPECT_EQ(json::parse(encode_reply(std::unexpected(std::string("学习舱激活信息不完整")))),
            json({{"ok", false}, {"error", "学习舱激活信息不完整"}}));
  // A cause from the operating system that is not valid UTF-8 still answers.
  auto damaged = json::parse(encode_reply(std::unexpected(std::string("无法读取：\xff\xfe"))));
  // The JSON library throws by default when it writes invalid UTF-8, so encode_reply has to handle
  // such text for the page to get an answer at all. Only the readable start is checked; what
  // stands for the two bad bytes is left open.
  EXPECT_EQ(damaged["ok"], false);
  EXPECT_TRUE(damaged["error"].get<std::string>().starts_with("无法读取："));
}

TEST(BridgeScript, CarriesTheSecretAndTheApplicationAsData) {
  // sodium_init returns 0 the first time, 1 if it has already run and -1 on failure, so a repeated
  // call passes too.
  ASSERT_GE(sodium_init(), 0);
  const std::string secret = new_bridge_secret();
  EXPECT_EQ(secret.size(), 64u);
  // A second call has to give another value, as a constant of the right length would pass the size
  // check.
  EXPECT_NE(secret, new_bridge_secret());

  const auto scripts = page_bridge_scripts(secret, "Tavix学习舱", "0.5.13", "com.velmo.durvo.cabin");
  // The secret goes to the host's world only; the page's world gets the
  // application's identity and never the secret.
  EXPECT_NE(scripts.host_world.find("const secret = \"" + secret + "\";"), std::string::npos);
  EXPECT_EQ(scripts.page.find(secret), std::string::npos);
  // The keys stand in alphabetical order because the JSON object sorts them, although the call
  // above passes the name, the version and then the identifier.
  EXPECT_NE(scripts.page.find(R"({"identifier":"com.velmo.durvo.cabin","name":"Tavix学习舱","version":"0.5.13"})"),
            std::string::npos);
  for (const auto* script : {&scripts.page, &scripts.host_world})
    EXPECT_EQ(script->find("__TAVIX_"), std::string::npos);
}
