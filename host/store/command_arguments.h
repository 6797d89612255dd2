#pragma once
// Reads the store commands' arguments from the call's argument object. A
// failure is the bridge's own text naming the argument and the command; the
// command's body is then not run.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "enrollment_record.h"

namespace tavix::store {

// `activation`: an object with the text members apiBase, deviceId,
// deviceSecret and wordLabUrl, and the optional members campusName, campusId,
// tenantName, deviceLabel and activatedAt (text, null or absent).
// Other members are ignored.
std::expected<EnrollmentRecord, std::string> read_activation_argument(std::string_view command,
                                                                      const nlohmann::json& args);

// `legacyInstallationId`: text, null or absent (null and absent: none offered).
std::expected<std::optional<std::string>, std::string> read_legacy_installation_id_argument(std::string_view command,
                                                                                            const nlohmann::json& args);

}  // namespace tavix::store
