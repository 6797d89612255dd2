/*
 * Adds up the resident memory of this program's page processes. One pass over /proc builds a table
 * of ids, parents and names; an entry with the engine's program name is then followed up through
 * its parents, and counts only if that path meets this process. When nothing matches or /proc
 * cannot be opened, the sum is zero, not an error.
 */
#include "page_process_size.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>

namespace tavix::shell {
namespace {

constexpr std::string_view kPageProcessName = "WebKitWebProces";  // the kernel keeps 15 characters

struct ProcessEntry {
  long parent = 0;
  std::string name;
};

std::map<long, ProcessEntry> all_processes() {
  std::map<long, ProcessEntry> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string id = entry.path().filename().string();
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The name may itself hold spaces and brackets, so it runs from the first "(" to the last ")".
    // In "42 (a) b) S 7" the name is "a) b" and the parent is 7.
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size()) continue;
    // After the name: the state, then the parent's id.
    const auto parent_at = line.find(' ', close + 2);
    if (parent_at == std::string::npos) continue;
    found[std::stol(id)] =
        ProcessEntry{std::atol(line.c_str() + parent_at + 1), line.substr(open + 1, close - open - 1)};
  }
  return found;
}

// The step limit ends the walk even if ids reused during the scan form a loop.
bool descends_from(const std::map<long, ProcessEntry>& processes, long id, long root) {
  for (int depth = 0; depth < 16; ++depth) {
    auto at = processes.find(id);
    if (at == processes.end() || at->second.parent <= 1) return false;
    if (at->second.parent == root) return true;
    id = at->second.parent;
  }
  return false;
}

std::uint64_t resident_mib(long id) {
  std::ifstream statm("/proc/" + std::to_string(id) + "/statm");
  std::uint64_t size = 0;
  std::uint64_t resident = 0;
  // The second field counts pages: 51200 pages of 4096 bytes give 200 MiB, fractions dropped. A
  // process that ended since the scan counts as 0.
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

}  // namespace

std::uint64_t page_processes_resident_mib() {
  const auto processes = all_processes();
  const long self = static_cast<long>(getpid());
  std::uint64_t total = 0;
  for (const auto& [id, entry] : processes)
    if (entry.name == kPageProcessName && descends_from(processes, id, self)) total += resident_mib(id);
  return total;
}

}  // namespace tavix::shell
