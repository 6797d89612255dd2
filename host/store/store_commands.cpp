/*
 * Maps a command name to a store operation and brings its outcome into one shape, a JSON value or
 * an error text. Commands that take arguments read them first and stop at a bad one before the
 * store is touched. Errors from the lower layers are passed on unchanged, so the wording comes
 * from the step that failed. A command with nothing to return and a load that finds nothing both
 * answer JSON null.
 */
#include "store_commands.h"

#include <array>

#include "activation_store.h"
#include "command_arguments.h"
#include "installation_identity.h"

namespace tavix::store {

namespace {

constexpr std::string_view kLoad = "load_cabin_activation";
constexpr std::string_view kSave = "save_cabin_activation";
constexpr std::string_view kClear = "clear_cabin_activation";
constexpr std::string_view kInstallationId = "get_or_create_cabin_installation_id";

// Read by is_store_command only; run_store_command compares the names itself, so a new command has
// to be added in both places.
constexpr std::array<std::string_view, 4> kCommands = {kLoad, kSave, kClear, kInstallationId};

using Answer = std::expected<nlohmann::json, std::string>;

Answer null_or_failure(const std::expected<void, std::string>& outcome) {
  if (!outcome) return std::unexpected(outcome.error());
  return nlohmann::json(nullptr);
}

Answer run_load(const StoreEnvironment& env) {
  const auto record = load_activation(env);
  if (!record) return std::unexpected(record.error());
  const auto& stored = *record;
  // The outer result tells whether the load worked, the inner one whether a record is stored; an
  // empty store is therefore an answer, not an error.
  if (!stored) return nlohmann::json(nullptr);
  return to_page_json(*stored);
}

Answer run_save(const nlohmann::json& args, const StoreEnvironment& env) {
  const auto record = read_activation_argument(kSave, args);
  if (!record) return std::unexpected(record.error());
  return null_or_failure(save_activation(*record, env));
}

Answer run_installation_id(const nlohmann::json& args, const StoreEnvironment& env) {
  const auto legacy = read_legacy_installation_id_argument(kInstallationId, args);
  if (!legacy) return std::unexpected(legacy.error());
  auto id = get_or_create_installation_id(*legacy, env);
  if (!id) return std::unexpected(id.error());
  return nlohmann::json(std::move(*id));
}

}  // namespace

bool is_store_command(std::string_view name) {
  for (auto known : kCommands)
    if (known == name) return true;
  return false;
}

Answer run_store_command(std::string_view name, const nlohmann::json& args) {
  // Only this overload asks for the system environment, so a call that brings its own never sets
  // up the real folders and protector.
  return run_store_command(name, args, system_store_environment());
}

Answer run_store_command(std::string_view name, const nlohmann::json& args, const StoreEnvironment& env) {
  // Load and clear do not look at args, so unexpected arguments cannot make them fail.
  if (name == kLoad) return run_load(env);
  if (name == kSave) return run_save(args, env);
  if (name == kClear) return null_or_failure(clear_activation(env));
  if (name == kInstallationId) return run_installation_id(args, env);
  // The bridge asks is_store_command() first; this answers a call made anyway.
  return std::unexpected("未知的主机命令：" + std::string(name));
}

}  // namespace tavix::store
