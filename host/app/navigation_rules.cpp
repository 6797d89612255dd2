#include "navigation_rules.h"

#include "local_origin.h"

namespace tavix::app {

bool may_navigate(std::string_view uri, std::string_view cloud_origin) {
  return is_local_uri(uri) || is_local_blob_uri(uri) || has_origin(uri, cloud_origin) || uri == "about:blank" ||
         uri == "about:srcdoc";
}

bool may_show_in_main_frame(std::string_view uri) { return is_local_uri(uri); }

}  // namespace tavix::app
