/*
 * Drives run_store_command by command name and checks its JSON answers and exact error texts. The
 * calls work in the temporary folders of a StoreSandbox, whose environment they are given.
 * activation() supplies one complete argument, which the tests send unchanged or with a single
 * member altered. A call can be stopped by an unknown name, by an argument of the wrong shape or
 * by the command's own body, and the error text differs for each.
 */
#include "store_commands.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "store_sandbox.h"

namespace tavix::store {
namespace {

using nlohmann::json;
using testing::read_file;
using testing::StoreSandbox;

// Sends campusId as null, leaves out tenantName, deviceLabel and activatedAt, and adds
// somethingElse, which the store does not keep. The save and load test relies on all of these.
json activation() {
  return {{"campusName", "北区校园"},
          {"campusId", nullptr},
          {"apiBase", "https://cloud.example.com/api/v1"},
          {"deviceId", "dev-1"},
          {"deviceSecret", "secret-1"},
          {"wordLabUrl", "https://cloud.example.com/word-lab/"},
          {"somethingElse", {{"nested", true}}}};
}

TEST(StoreCommandNames, OnlyTheFourExactNames) {
  for (const char* name : {"load_cabin_activation", "save_cabin_activation", "clear_cabin_activation",
                           "get_or_create_cabin_installation_id"})
    EXPECT_TRUE(is_store_command(name)) << name;
  // Near misses: matching neither folds case nor trims, so even one trailing space makes a name
  // unknown.
  for (const char* name : {"Load_cabin_activation", "SAVE_CABIN_ACTIVATION", "clear_cabin_activation ", "",
                           "get_or_create_cabin_installation", "loadCabinActivation"})
    EXPECT_FALSE(is_store_command(name)) << name;
}

TEST(StoreCommands, SaveLoadClearThroughTheSeam) {
  StoreSandbox sandbox;
  const auto& env = sandbox.env();
  // An empty store is no failure: load and clear both succeed with null.
  EXPECT_EQ(run_store_command("load_cabin_activation", json::object(), env), json(nullptr));
  EXPECT_EQ(run_store_command("clear_cabin_activation", json::object(), env), json(nullptr));
  EXPECT_EQ(run_store_command("save_cabin_activation", {{"activation", activation()}}, env), json(nullptr));

  // Looks at the raw roaming copy, because a load could drop the unknown member even if the file
  // had kept it.
  const auto bytes = read_file(sandbox.roaming("cabin-activation-v1.json")).value_or("");
  EXPECT_EQ(bytes.find("somethingElse"), std::string::npos);

  // Seven members went in and nine come back: somethingElse is gone, and the three that were left
  // out appear as explicit nulls.
  const json expected = {
      {"campusName", "北区校园"}, {"campusId", nullptr},        {"tenantName", nullptr},
      {"deviceLabel", nullptr},   {"activatedAt", nullptr},     {"apiBase", "https://cloud.example.com/api/v1"},
      {"deviceId", "dev-1"},      {"deviceSecret", "secret-1"}, {"wordLabUrl", "https://cloud.example.com/word-lab/"}};
  EXPECT_EQ(run_store_command("load_cabin_activation", json::object(), env), expected);
  EXPECT_EQ(run_store_command("clear_cabin_activation", json::object(), env), json(nullptr));
  EXPECT_EQ(run_store_command("load_cabin_activation", json::object(), env), json(nullptr));
}

TEST(StoreCommands, InstallationIdWithEveryFormOfLegacyArgument) {
  for (const json& args : {json::object(), json{{"legacyInstallationId", nullptr}},
                           json{{"legacyInstallationId", "legacy-installation-1"}}}) {
    // A fresh sandbox for each form, so that an id stored in an earlier round cannot decide the
    // answer.
    StoreSandbox sandbox;
    const auto id = run_store_command("get_or_create_cabin_installation_id", args, sandbox.env());
    ASSERT_TRUE(id.has_value()) << args;
    ASSERT_TRUE(id->is_string()) << args;
    // Only a text argument fixes the id in advance; for an absent or null one the test can check
    // no more than that some text comes back.
    if (args.contains("legacyInstallationId") && args["legacyInstallationId"].is_string()) {
      EXPECT_EQ(*id, "legacy-installation-1");
    }
  }
}

TEST(StoreCommands, BodyFailureIsTheBareCommandErrorText) {
  StoreSandbox sandbox;
  auto blank = activation();
  // Spaces around an ideographic space are still text, so the argument check lets them through and
  // the body refuses the record as incomplete. Its message therefore carries no command or
  // argument name.
  blank["deviceId"] = " \u3000 ";
  const auto answer = run_store_command("save_cabin_activation", {{"activation", blank}}, sandbox.env());
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), "学习舱激活信息不完整");
  // The sandbox only names this folder, so its absence shows that the refused save wrote nothing
  // there.
  EXPECT_FALSE(std::filesystem::exists(sandbox.config_home()));
}

TEST(StoreCommands, ArgumentFailuresNameArgumentAndCommandAndRunNothing) {
  const auto without = [](const char* member) {
    auto a = activation();
    a.erase(member);
    return json{{"activation", a}};
  };
  const auto with = [](const char* member, json value) {
    auto a = activation();
    a[member] = std::move(value);
    return json{{"activation", a}};
  };
  struct Case {
    const char* command;
    json args;
    std::string text;
  };
  // A key in the wrong case counts as missing, while a null activation is present but not an
  // object. Members that must be text and members that may be null get different texts: a null
  // apiBase is refused, whereas campusName is refused here only for being an array.
  const Case cases[] = {
      {"save_cabin_activation", json::object(), "命令 save_cabin_activation 的参数 activation 缺失"},
      {"save_cabin_activation", {{"Activation", activation()}}, "命令 save_cabin_activation 的参数 activation 缺失"},
      {"save_cabin_activation", {{"activation", nullptr}}, "命令 save_cabin_activation 的参数 activation 不是对象"},
      {"save_cabin_activation", {{"activation", "text"}}, "命令 save_cabin_activation 的参数 activation 不是对象"},
      {"save_cabin_activation",
       {{"activation", json::array()}},
       "命令 save_cabin_activation 的参数 activation 不是对象"},
      {"save_cabin_activation", without("deviceId"),
       "命令 save_cabin_activation 的参数 activation 的成员 deviceId 缺失"},
      {"save_cabin_activation", without("deviceSecret"),
       "命令 save_cabin_activation 的参数 activation 的成员 deviceSecret 缺失"},
      {"save_cabin_activation", with("apiBase", nullptr),
       "命令 save_cabin_activation 的参数 activation 的成员 apiBase 必须是文本"},
      {"save_cabin_activation", with("wordLabUrl", 42),
       "命令 save_cabin_activation 的参数 activation 的成员 wordLabUrl 必须是文本"},
      {"save_cabin_activation", with("campusName", json::array({"a"})),
       "命令 save_cabin_activation 的参数 activation 的成员 campusName 必须是文本或 null"},
      {"save_cabin_activation", with("activatedAt", false),
       "命令 save_cabin_activation 的参数 activation 的成员 activatedAt 必须是文本或 null"},
      {"get_or_create_cabin_installation_id",
       {{"legacyInstallationId", 12345678}},
       "命令 get_or_create_cabin_installation_id 的参数 legacyInstallationId 必须是文本或 null"},
      {"get_or_create_cabin_installation_id",
       {{"legacyInstallationId", json::object()}},
       "命令 get_or_create_cabin_installation_id 的参数 legacyInstallationId 必须是文本或 null"},
  };
  for (const auto& c : cases) {
    StoreSandbox sandbox;
    const auto answer = run_store_command(c.command, c.args, sandbox.env());
    ASSERT_FALSE(answer.has_value()) << c.args;
    EXPECT_EQ(answer.error(), c.text) << c.args;
    EXPECT_FALSE(std::filesystem::exists(sandbox.config_home())) << c.args;
    EXPECT_FALSE(std::filesystem::exists(sandbox.data_home())) << c.args;
  }
}

TEST(StoreCommands, AnUnknownNameRunsNothing) {
  StoreSandbox sandbox;
  // The argument is valid, so the capital S alone causes the refusal, and the message repeats the
  // name as it was sent.
  const auto answer = run_store_command("Save_cabin_activation", {{"activation", activation()}}, sandbox.env());
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), "未知的主机命令：Save_cabin_activation");
  EXPECT_FALSE(std::filesystem::exists(sandbox.config_home()));
}

}  // namespace
}  // namespace tavix::store
