#pragma once
// How much memory the engine's page processes of this program hold: the
// resident size of every page process started by this process (directly or
// through the engine's sandbox), added up, in MiB. The engine does not name
// its page processes' ids, so they are found by their program name among this
// process's descendants in /proc.

#include <cstdint>

namespace tavix::shell {

std::uint64_t page_processes_resident_mib();

}  // namespace tavix::shell
