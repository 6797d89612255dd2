#pragma once
// The machine's identity, read from the system's machine-id file.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace tavix::store {

// Answers the machine id, or a Windows-numbered error code.
using MachineIdSource = std::function<std::expected<std::string, std::uint32_t>()>;

// Checks one machine-id file's content: 32 hexadecimal digits, optionally
// followed by a line feed. Empty or "uninitialized" (a machine that has not
// finished its first boot) is kNotReady; anything else is kBadFormat.
std::expected<std::string, std::uint32_t> machine_id_from_content(std::string_view content);

// Reads the candidates in order and answers the first valid id. When none is
// valid: the error of the first candidate that exists, or kFileNotFound.
std::expected<std::string, std::uint32_t> read_machine_id(std::span<const std::filesystem::path> candidates);

// /etc/machine-id, then /var/lib/dbus/machine-id.
MachineIdSource system_machine_id_source();

}  // namespace tavix::store
