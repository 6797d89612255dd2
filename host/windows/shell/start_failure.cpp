#include "start_failure.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace tavix::windows {

void suppress_system_error_dialogs() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}

void write_error_line(std::string_view text) {
  // A program of the graphical subsystem has a standard error only when its
  // starter gave it one; without one the line goes nowhere.
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (!error || error == INVALID_HANDLE_VALUE) return;
  const std::string line = std::string(text) + "\n";
  DWORD written = 0;
  WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void fail_start(std::string_view text) {
  write_error_line(text);
  ExitProcess(kStartFailure);
}

}  // namespace tavix::windows
