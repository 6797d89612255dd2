#pragma once
// Which documents the booth's web view may show where. Local pages (the asset
// set and the blobs it makes) only ever in the main frame; the main frame only
// ever local pages. What a frame shows otherwise is limited by the content
// policy for the booth's own frames, and is the framed page's own business in
// frames nested inside it. Downloads come only from the booth's own page.

#include <string_view>

namespace tavix::app {

enum class FrameKind { main, sub };

// A document about to be shown in a frame of the given kind.
bool may_show(std::string_view uri, FrameKind frame);

// A download about to start.
bool may_download(std::string_view uri);

}  // namespace tavix::app
