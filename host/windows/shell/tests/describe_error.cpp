// Prints the system's description of one error code or HRESULT (given in
// hexadecimal), as the program writes it into its failure texts.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "windows_text.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const auto code = static_cast<std::uint32_t>(std::wcstoul(argv[1], nullptr, 16));
  const std::string text = tavix::store::system_message(code);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
