// Reading the page's bridge messages, dispatching commands and encoding answers.

#include <gtest/gtest.h>
#include <sodium.h>
#include <stdlib.h>

#include <filesystem>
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
const std::string kSecret(64, 'a');
}

TEST(BridgeRequest, RefusesMessagesWithoutThisRunsSecret) {
  const json cases[] = {
      json::object({{"kind", "windowState"}}),
      json::object({{"kind", "windowState"}, {"secret", std::string(64, 'b')}}),
      json::object({{"kind", "windowState"}, {"secret", kSecret.substr(1)}}),
      json::object({{"kind", "windowState"}, {"secret", kSecret + "a"}}),
      json::object({{"kind", "windowState"}, {"secret", 42}}),
      json::array({kSecret}),
      json("windowState"),
  };
  for (const auto& message : cases) {
    SCOPED_TRACE(message.dump());
    auto request = read_bridge_request(message, kSecret);
    ASSERT_FALSE(request);
    EXPECT_EQ(request.error(), kRefusedUnauthorised);
  }
  // An empty secret (never generated) matches nothing.
  EXPECT_FALSE(read_bridge_request({{"kind", "windowState"}, {"secret", ""}}, ""));
}

TEST(BridgeRequest, ReadsTheThreeOperations) {
  auto invoke = read_bridge_request(
      {{"secret", kSecret}, {"kind", "invoke"}, {"command", "load_cabin_activation"}, {"args", {{"a", 1}}}}, kSecret);
  ASSERT_TRUE(invoke);
  const auto& call = std::get<InvokeRequest>(*invoke);
  EXPECT_EQ(call.command, "load_cabin_activation");
  EXPECT_EQ(call.args, json({{"a", 1}}));

  auto no_args = read_bridge_request({{"secret", kSecret}, {"kind", "invoke"}, {"command", "x"}}, kSecret);
  ASSERT_TRUE(no_args);
  EXPECT_EQ(std::get<InvokeRequest>(*no_args).args, json::object());

  auto fullscreen = read_bridge_request({{"secret", kSecret}, {"kind", "setFullscreen"}, {"enabled", true}}, kSecret);
  ASSERT_TRUE(fullscreen);
  EXPECT_TRUE(std::get<SetFullscreenRequest>(*fullscreen).enabled);

  auto state = read_bridge_request({{"secret", kSecret}, {"kind", "windowState"}}, kSecret);
  ASSERT_TRUE(state);
  EXPECT_TRUE(std::holds_alternative<WindowStateRequest>(*state));
}

TEST(BridgeRequest, RefusesEverythingElse) {
  struct Case {
    json message;
    std::string_view error;
  };
  const Case cases[] = {
      {{{"kind", "close"}}, kRefusedUnknownOperation},
      {{{"kind", "setTitle"}, {"title", "x"}}, kRefusedUnknownOperation},
      {{{"kind", "setSize"}, {"width", 10}}, kRefusedUnknownOperation},
      {{{"kind", 1}}, kRefusedUnknownOperation},
      {json::object(), kRefusedUnknownOperation},
      {{{"kind", "invoke"}}, kRefusedCommandName},
      {{{"kind", "invoke"}, {"command", 7}}, kRefusedCommandName},
      {{{"kind", "setFullscreen"}}, kRefusedFullscreenFlag},
      {{{"kind", "setFullscreen"}, {"enabled", "true"}}, kRefusedFullscreenFlag},
      {{{"kind", "setFullscreen"}, {"enabled", 1}}, kRefusedFullscreenFlag},
  };
  for (const auto& c : cases) {
    json message = c.message;
    message["secret"] = kSecret;
    SCOPED_TRACE(message.dump());
    auto request = read_bridge_request(message, kSecret);
    ASSERT_FALSE(request);
    EXPECT_EQ(request.error(), c.error);
  }
}

class CommandDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store commands must not touch the real user's folders.
    home_ = std::filesystem::temp_directory_path() / ("tavix-dispatch-" + std::to_string(getpid()));
    std::filesystem::create_directories(home_);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
      setenv(name, (home_ / name).c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(home_); }
  std::filesystem::path home_;
};

TEST_F(CommandDispatch, OnlyTheFourExactNamesReachTheStore) {
  for (const char* name : {"Load_cabin_activation", "LOAD_CABIN_ACTIVATION", "load_cabin_activation ", "", "eval",
                           "set_fullscreen", "get_or_create_cabin_installation"}) {
    SCOPED_TRACE(name);
    auto answer = dispatch_command(name, json::object());
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), std::string(kUnknownCommandPrefix) + name);
  }
  for (const char* name : {"load_cabin_activation", "save_cabin_activation", "clear_cabin_activation",
                           "get_or_create_cabin_installation_id"}) {
    SCOPED_TRACE(name);
    auto answer = dispatch_command(name, json::object());
    if (!answer) {
      EXPECT_FALSE(answer.error().starts_with(kUnknownCommandPrefix)) << answer.error();
    }
  }
}

TEST(BridgeReply, ResolvesWithTheValueOrRejectsWithTheBareText) {
  EXPECT_EQ(json::parse(encode_reply(json(nullptr))), json({{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(json::parse(encode_reply(json({{"deviceId", "d"}}))),
            json({{"ok", true}, {"value", {{"deviceId", "d"}}}}));
  EXPECT_EQ(json::parse(encode_reply(std::unexpected(std::string("学习舱激活信息不完整")))),
            json({{"ok", false}, {"error", "学习舱激活信息不完整"}}));
  // A cause from the operating system that is not valid UTF-8 still answers.
  auto damaged = json::parse(encode_reply(std::unexpected(std::string("无法读取：\xff\xfe"))));
  EXPECT_EQ(damaged["ok"], false);
  EXPECT_TRUE(damaged["error"].get<std::string>().starts_with("无法读取："));
}

TEST(BridgeScript, CarriesTheSecretAndTheApplicationAsData) {
  ASSERT_GE(sodium_init(), 0);
  const std::string secret = new_bridge_secret();
  EXPECT_EQ(secret.size(), 64u);
  EXPECT_NE(secret, new_bridge_secret());

  const std::string script = page_bridge_script(secret, "Tavix学习舱", "0.5.13", "com.velmo.durvo.cabin");
  EXPECT_NE(script.find("const secret = \"" + secret + "\";"), std::string::npos);
  EXPECT_NE(script.find(R"({"identifier":"com.velmo.durvo.cabin","name":"Tavix学习舱","version":"0.5.13"})"),
            std::string::npos);
  EXPECT_EQ(script.find("__TAVIX_"), std::string::npos);
}
