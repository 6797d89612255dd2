#pragma once
// The booth's installation id: kept in "cabin-installation-v1.txt" in both
// store folders; a stored id wins, else the page's legacy id is adopted, else
// a new random UUID is made.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "store_environment.h"

namespace tavix::store {

inline constexpr std::string_view kInstallationFileName = "cabin-installation-v1.txt";

// 8 to 120 characters, each A-Z, a-z, 0-9, ".", "_", ":" or "-".
bool has_installation_id_form(std::string_view text);

// Answers the installation id or a command error text.
std::expected<std::string, std::string> get_or_create_installation_id(const std::optional<std::string>& legacy_id,
                                                                      const StoreEnvironment& env);

}  // namespace tavix::store
