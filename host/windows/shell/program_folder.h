#pragma once
// The folder this program's file is in.

#include <expected>
#include <string>

namespace tavix::windows {

std::expected<std::wstring, std::string> program_folder();

}  // namespace tavix::windows
