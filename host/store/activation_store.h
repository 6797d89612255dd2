#pragma once
// The enrollment record store: two copies of "cabin-activation-v1.json", one
// in the roaming store folder and one in the local one, written on every save;
// a load takes the first intact copy.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "enrollment_record.h"
#include "store_environment.h"

namespace tavix::store {

inline constexpr std::string_view kActivationFileName = "cabin-activation-v1.json";

// Every failure is one command error text.
std::expected<void, std::string> save_activation(const EnrollmentRecord& record, const StoreEnvironment& env);
std::expected<std::optional<EnrollmentRecord>, std::string> load_activation(const StoreEnvironment& env);
std::expected<void, std::string> clear_activation(const StoreEnvironment& env);

// Reads a record from one copy's bytes; the failure is the copy's cause
// ("内容已损坏", "版本不受支持", ...).
std::expected<EnrollmentRecord, std::string> read_record(std::string_view bytes, const DataProtector& protector);

}  // namespace tavix::store
