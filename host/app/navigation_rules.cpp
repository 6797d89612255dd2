#include "navigation_rules.h"

#include "local_origin.h"

namespace tavix::app {

bool may_show(std::string_view uri, FrameKind frame) {
  const bool local = is_local_uri(uri) || is_local_blob_uri(uri);
  // A local document in a frame would share the booth page's origin and
  // reach into it; the main frame's blobs are downloads, never pages.
  return frame == FrameKind::main ? is_local_uri(uri) : !local;
}

bool may_download(std::string_view uri) { return is_local_blob_uri(uri); }

}  // namespace tavix::app
