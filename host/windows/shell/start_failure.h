#pragma once
// How the program ends when it cannot start: status 101 and one line of text
// on standard error, never a dialog (a windowed program shows none of its own,
// and the system's error boxes are switched off for the process).

#include <string_view>

namespace tavix::windows {

inline constexpr int kStartFailure = 101;

// Keeps the system from showing its own error boxes (a missing DLL, a
// critical error) for this process; called first thing at start.
void suppress_system_error_dialogs();

// Writes `text` and a line break to standard error as UTF-8.
void write_error_line(std::string_view text);

[[noreturn]] void fail_start(std::string_view text);

}  // namespace tavix::windows
