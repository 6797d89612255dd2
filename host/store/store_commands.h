#pragma once
// The four store commands the page may call through the host bridge.
// The bridge matches the command name, then hands the call here.

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "store_environment.h"

namespace tavix::store {

// True for exactly the four command names (case-sensitive).
bool is_store_command(std::string_view name);

// Reads the command's arguments from `args` (an argument failure answers with
// the bridge's own text and runs nothing), runs the command's body and answers
// with its JSON result or with its Chinese command error text.
std::expected<nlohmann::json, std::string> run_store_command(std::string_view name, const nlohmann::json& args);

// The same against a given environment (folders and protection).
std::expected<nlohmann::json, std::string> run_store_command(std::string_view name, const nlohmann::json& args,
                                                             const StoreEnvironment& env);

}  // namespace tavix::store
