// store-cli: runs one of the four store commands against this user's store,
// as the booth's page would call it, and prints the answer. A test driver for
// the Windows store layer; the booth itself never runs it.
//
//   store-cli <command> [<arguments as a JSON object>]
//   store-cli --version
//
// The answer's JSON goes to standard output with status 0; a command error
// text to standard error with status 1; a usage fault ends with status 2.
// Arguments arrive as UTF-16 and every output is UTF-8.

#include <windows.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store_commands.h"
#include "windows_text.h"

namespace {

using tavix::store::utf8_from_wide;

void write_bytes(DWORD stream, std::string_view bytes) {
  const HANDLE handle = GetStdHandle(stream);
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

// "<product name> <a.b.c.d>", read from this program's own version resource.
std::optional<std::string> own_version() {
  std::wstring program(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
  if (length == 0 || length >= program.size()) return std::nullopt;
  program.resize(length);

  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> info(size);
  if (!GetFileVersionInfoW(program.c_str(), 0, size, info.data())) return std::nullopt;

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size) || !fixed) return std::nullopt;
  wchar_t* name = nullptr;
  UINT name_length = 0;
  if (!VerQueryValueW(info.data(), L"\\StringFileInfo\\080404B0\\ProductName", reinterpret_cast<void**>(&name),
                      &name_length) ||
      !name)
    return std::nullopt;

  const std::string product = utf8_from_wide(std::wstring_view(name, name_length > 0 ? name_length - 1 : 0));
  return product + " " + std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." + std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
         std::to_string(LOWORD(fixed->dwFileVersionLS));
}

int usage() {
  write_bytes(STD_ERROR_HANDLE, "usage: store-cli <command> [<arguments as a JSON object>] | store-cli --version\n");
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3) return usage();
  const std::string command = utf8_from_wide(argv[1]);
  if (command == "--version") {
    const auto version = own_version();
    if (!version) return 1;
    write_bytes(STD_OUTPUT_HANDLE, *version + "\n");
    return 0;
  }

  nlohmann::json arguments = nlohmann::json::object();
  if (argc == 3) {
    arguments = nlohmann::json::parse(utf8_from_wide(argv[2]), nullptr, /*allow_exceptions=*/false);
    if (arguments.is_discarded()) return usage();
  }
  const auto answer = tavix::store::run_store_command(command, arguments);
  if (!answer) {
    write_bytes(STD_ERROR_HANDLE, answer.error() + "\n");
    return 1;
  }
  write_bytes(STD_OUTPUT_HANDLE, answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  return 0;
}
