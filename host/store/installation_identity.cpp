/*
 * Looks for a usable id in the stored copies, in path order, and the first copy that passes the
 * checks ends the call without a write. When no copy passes, an id is taken from the legacy value
 * or made at random, then written to the resolved paths. Stored and legacy text go through the
 * same trimming and form check, so neither source can bring in an id that the other would refuse.
 */
#include "installation_identity.h"

#include <algorithm>

#include "file_layer.h"
#include "mirrored_write.h"
#include "random_uuid.h"
#include "store_paths.h"
#include "store_texts.h"
#include "unicode_text.h"

namespace tavix::store {

namespace {

bool has_id_length(std::string_view text) { return text.size() >= 8 && text.size() <= 120; }

bool is_id_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == ':' || c == '-';
}

// A stored copy's id; nullopt when it is unreadable, not UTF-8 or not an id.
std::optional<std::string> stored_id(const std::filesystem::path& path) {
  const auto content = read_whole_file(path, kIdFileLimit);
  if (!content || !is_valid_utf8(*content)) return std::nullopt;
  const auto id = trim_unicode_white_space(*content);
  if (!has_installation_id_form(id)) return std::nullopt;
  return std::string(id);
}

std::string adopt_or_make(const std::optional<std::string>& legacy_id) {
  if (legacy_id) {
    const auto trimmed = trim_unicode_white_space(*legacy_id);
    if (has_installation_id_form(trimmed)) return std::string(trimmed);
  }
  return random_uuid_v4();
}

}  // namespace

bool has_installation_id_form(std::string_view text) {
  // Counts bytes, which equals characters here because the accepted ones are all ASCII. all_of
  // alone would accept empty text; the length test refuses it.
  return has_id_length(text) && std::all_of(text.begin(), text.end(), is_id_character);
}

std::expected<std::string, std::string> get_or_create_installation_id(const std::optional<std::string>& legacy_id,
                                                                      const StoreEnvironment& env) {
  const auto paths = resolve_store_paths(env.folders, kInstallationFileName);
  if (!paths) return std::unexpected(paths.error());

  for (const auto& path : *paths)
    if (auto id = stored_id(path)) return *id;

  std::string id = adopt_or_make(legacy_id);
  // With no copy written, the id is withheld: a random one would be different on the next call.
  if (auto written = mirrored_write(*paths, id, texts::kInstallationLabel); !written)
    return std::unexpected(written.error());
  return id;
}

}  // namespace tavix::store
