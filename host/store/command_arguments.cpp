/*
 * Turns the JSON arguments of a store command into typed values, or into an error text naming the
 * command and the argument. The activation object is checked against a table of members, which
 * decides for each one whether it is required and which record field it fills. Checking stops at
 * the first failure, so a partly filled record never reaches the caller.
 */
#include "command_arguments.h"

#include <array>

namespace tavix::store {

namespace {

// The argument failures: "命令 <command> 的参数 <argument> ..." (the command
// <command>'s argument <argument> ...).
std::string argument_failure(std::string_view command, std::string_view argument, std::string_view what) {
  // The last part brings its own leading space and, where needed, the member: " 的成员 apiBase 缺失"
  // follows the argument name directly.
  return "命令 " + std::string(command) + " 的参数 " + std::string(argument) + std::string(what);
}

// Null means either that the member is absent or that the value is not an object, so arguments of
// another JSON type read as a missing argument. The pointer refers into the caller's JSON and is
// valid only while that is unchanged.
const nlohmann::json* find_member(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// Exactly one of the two field pointers is set: text when required is true, optional_text when it
// is false. The reading loop picks the pointer by required alone, so a row that breaks this would
// go through a null member pointer.
struct Member {
  const char* name;
  bool required;
  std::string EnrollmentRecord::*text = nullptr;
  std::optional<std::string> EnrollmentRecord::*optional_text = nullptr;
};

// In the order they are checked; the first failing member is reported.
const std::array<Member, 9> kActivationMembers = {{
    {"campusName", false, nullptr, &EnrollmentRecord::campusName},
    {"campusId", false, nullptr, &EnrollmentRecord::campusId},
    {"tenantName", false, nullptr, &EnrollmentRecord::tenantName},
    {"deviceLabel", false, nullptr, &EnrollmentRecord::deviceLabel},
    {"activatedAt", false, nullptr, &EnrollmentRecord::activatedAt},
    {"apiBase", true, &EnrollmentRecord::apiBase, nullptr},
    {"deviceId", true, &EnrollmentRecord::deviceId, nullptr},
    {"deviceSecret", true, &EnrollmentRecord::deviceSecret, nullptr},
    {"wordLabUrl", true, &EnrollmentRecord::wordLabUrl, nullptr},
}};

}  // namespace

std::expected<EnrollmentRecord, std::string> read_activation_argument(std::string_view command,
                                                                      const nlohmann::json& args) {
  constexpr std::string_view kArgument = "activation";
  const nlohmann::json* activation = find_member(args, "activation");
  if (!activation) return std::unexpected(argument_failure(command, kArgument, " 缺失"));
  if (!activation->is_object()) return std::unexpected(argument_failure(command, kArgument, " 不是对象"));

  EnrollmentRecord record;
  for (const auto& member : kActivationMembers) {
    const nlohmann::json* value = find_member(*activation, member.name);
    const std::string named = std::string(" 的成员 ") + member.name;
    // A required member set to null is present but not text, so it gets the "must be text" error.
    // Blank text passes here and is refused later by save_activation.
    if (member.required) {
      if (!value) return std::unexpected(argument_failure(command, kArgument, named + " 缺失"));
      if (!value->is_string()) return std::unexpected(argument_failure(command, kArgument, named + " 必须是文本"));
      record.*member.text = value->get<std::string>();
    } else if (value && !value->is_null()) {
      // Null or absent leaves the field without a value, while a number such as 7 is an error
      // rather than being converted.
      if (!value->is_string())
        return std::unexpected(argument_failure(command, kArgument, named + " 必须是文本或 null"));
      record.*member.optional_text = value->get<std::string>();
    }
  }
  return record;
}

std::expected<std::optional<std::string>, std::string> read_legacy_installation_id_argument(
    std::string_view command, const nlohmann::json& args) {
  const nlohmann::json* legacy = find_member(args, "legacyInstallationId");
  // Arguments that are not an object also end here, as find_member answers null for them.
  if (!legacy || legacy->is_null()) return std::optional<std::string>();
  if (!legacy->is_string())
    return std::unexpected(argument_failure(command, "legacyInstallationId", " 必须是文本或 null"));
  return std::optional<std::string>(legacy->get<std::string>());
}

}  // namespace tavix::store
