/*
 * Checks how the XDG variables and HOME become the list of paths at which the store keeps a file.
 * The table test feeds made-up variables through paths_for, so it never depends on the real
 * environment. The last test instead sets the process's own variables and runs a command without
 * passing an environment, which covers the default lookup from end to end.
 */
#include "store_paths.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "store_commands.h"
#include "store_sandbox.h"
#include "xdg_store_folders.h"

namespace tavix::store {
namespace {

using Variables = std::map<std::string, std::string>;

std::expected<std::vector<std::filesystem::path>, std::string> paths_for(const Variables& variables) {
  const XdgStoreFolders folders([&](std::string_view name) -> std::optional<std::string> {
    // The map's default comparison cannot search by string_view, hence the copy. A variable
    // missing from the map is unset, while an empty value is passed on as empty text, so the table
    // can tell the two apart.
    const auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  });
  return resolve_store_paths(folders, "cabin-activation-v1.json");
}

using Paths = std::vector<std::filesystem::path>;

TEST(StorePaths, FollowTheXdgBaseDirectoryRules) {
  struct Case {
    const char* name;
    Variables variables;
    std::expected<Paths, std::string> paths;
  };
  // The roaming path comes first, then the local one, and two that coincide are listed once:
  // "/same" and "/same/" give a single path. One folder that cannot be determined fails the whole
  // call, and with no variables at all the roaming folder is the one reported.
  const Case cases[] = {
      {"both XDG homes",
       {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}},
       Paths{"/cfg/com.velmo.durvo.cabin/cabin-activation-v1.json",
             "/data/com.velmo.durvo.cabin/cabin-activation-v1.json"}},
      {"HOME only",
       {{"HOME", "/home/u"}},
       Paths{"/home/u/.config/com.velmo.durvo.cabin/cabin-activation-v1.json",
             "/home/u/.local/share/com.velmo.durvo.cabin/cabin-activation-v1.json"}},
      {"relative and empty XDG values are ignored",
       {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
       Paths{"/home/u/.config/com.velmo.durvo.cabin/cabin-activation-v1.json",
             "/home/u/.local/share/com.velmo.durvo.cabin/cabin-activation-v1.json"}},
      {"one folder for both",
       {{"XDG_CONFIG_HOME", "/same"}, {"XDG_DATA_HOME", "/same/"}},
       Paths{"/same/com.velmo.durvo.cabin/cabin-activation-v1.json"}},
      {"no folder at all",
       {},
       std::unexpected("无法定位学习舱漫游存储目录：neither XDG_CONFIG_HOME nor HOME is set to an absolute path")},
      {"relative HOME",
       {{"HOME", "home/u"}, {"XDG_DATA_HOME", "/data"}},
       std::unexpected("无法定位学习舱漫游存储目录：neither XDG_CONFIG_HOME nor HOME is set to an absolute path")},
      {"no local folder",
       {{"XDG_CONFIG_HOME", "/cfg"}},
       std::unexpected("无法定位学习舱本地存储目录：neither XDG_DATA_HOME nor HOME is set to an absolute path")},
  };
  for (const auto& c : cases) EXPECT_EQ(paths_for(c.variables), c.paths) << c.name;
}

TEST(StorePaths, SystemEnvironmentUsesTheProcessHome) {
  testing::StoreSandbox sandbox;
  ::setenv("XDG_CONFIG_HOME", sandbox.config_home().c_str(), 1);
  ::setenv("XDG_DATA_HOME", sandbox.data_home().c_str(), 1);
  const auto id = run_store_command("get_or_create_cabin_installation_id", nlohmann::json::object());
  ASSERT_TRUE(id.has_value()) << id.error();
  // Both copies must hold the bare id, without JSON quotes or a line end.
  EXPECT_EQ(testing::read_file(sandbox.roaming("cabin-installation-v1.txt")), id->get<std::string>());
  EXPECT_EQ(testing::read_file(sandbox.local("cabin-installation-v1.txt")), id->get<std::string>());
}

}  // namespace
}  // namespace tavix::store
