// Feeds arbitrary bytes to the enrollment record load as the roaming copy of
// "cabin-activation-v1.json" and checks what the load may answer: a failure
// naming the copy, or a record that survives being written and read again.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "activation_store.h"
#include "machine_bound_protector.h"
#include "stored_record.h"
#include "xdg_store_folders.h"

namespace {

using namespace tavix::store;
namespace fs = std::filesystem;

// The seed corpus was sealed for this machine id.
constexpr const char* kFuzzMachineId = "f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0";

class FuzzStore {
 public:
  FuzzStore() {
    // Memory-backed when possible: a disk file system flushes a file that is
    // cut and rewritten, which would slow every run down to disk speed.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "tavix-store-fuzz-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(roaming_file().parent_path());
  }
  ~FuzzStore() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path roaming_file() const { return root_ / "config" / "com.velmo.durvo.cabin" / kActivationFileName; }
  const StoreEnvironment& env() const { return env_; }
  const DataProtector& protector() const { return protector_; }

 private:
  fs::path root_;
  XdgStoreFolders folders_{[this](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_CONFIG_HOME") return (root_ / "config").string();
    if (name == "XDG_DATA_HOME") return (root_ / "data").string();
    return std::nullopt;
  }};
  MachineBoundProtector protector_{[]() -> std::expected<std::string, std::uint32_t> { return kFuzzMachineId; }};
  StoreEnvironment env_{folders_, protector_};
};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "store load fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzStore store;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(store.roaming_file(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  const auto loaded = load_activation(store.env());
  if (!loaded) {
    const std::string expected = "学习舱激活信息无法恢复：" + store.roaming_file().string() + "：";
    if (!loaded.error().starts_with(expected)) fail("failure text does not name the roaming copy");
    return 0;
  }
  if (!*loaded) fail("a present copy was answered as nothing stored");

  // A record that loads is written back unchanged by the stored form.
  auto stored = read_stored_record(bytes);
  if (!stored) fail("a record loaded from bytes the stored form refuses");
  const auto rewritten = write_stored_record(*stored);
  if (!rewritten) fail("a loaded record cannot be written again");
  const auto again = read_record(*rewritten, store.protector());
  if (!again || *again != **loaded) fail("a rewritten record reads back differently");
  return 0;
}
