#pragma once
// The page side of the bridge: the two user scripts the host injects into the
// top frame of local pages, filled in with this run's secret and the
// application's identity. One runs in the page's own script world and
// publishes `tavixHost`; the other runs in the host's world, the only world
// that sees the host's channel, and holds the secret.

#include <string>
#include <string_view>

namespace tavix::bridge {

// Name under which the host's world posts to the host
// (window.webkit.messageHandlers.tavixHost, in that world only).
inline constexpr std::string_view kMessageChannel = "tavixHost";
// Where the host's world tells the host that the page loaded a player into
// its frame ("player") or blanked it at the end of a visit ("blank").
inline constexpr std::string_view kPlayerFrameChannel = "tavixPlayerFrame";
// The host's own script world: the bridge's channel, and the watchdog's
// questions to the page process.
inline constexpr std::string_view kHostWorld = "tavix-host";

struct PageBridgeScripts {
  // For the page's world: `tavixHost`, with the application's identity.
  std::string page;
  // For the host's world: the channel's end, with the secret.
  std::string host_world;
};

PageBridgeScripts page_bridge_scripts(std::string_view secret, std::string_view product_name, std::string_view version,
                                      std::string_view identifier);

}  // namespace tavix::bridge
