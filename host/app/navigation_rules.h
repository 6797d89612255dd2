#pragma once
// Where the booth's web view may go. The main frame only ever shows pages of
// the local origin; frames may show the cloud's pages (the content policy
// narrows frames further); downloads of blobs the page made itself are let
// through. Nothing may open a new window.

#include <string_view>

namespace tavix::app {

// A navigation of any frame (the engine does not tell which frame asks).
bool may_navigate(std::string_view uri, std::string_view cloud_origin);

// A response about to be shown in the main frame.
bool may_show_in_main_frame(std::string_view uri);

}  // namespace tavix::app
