#pragma once
// The content security policy every page of the booth is served under, and the
// header text of one page: the policy with the script hash sources added to its
// script-src directive.

#include <span>
#include <string>
#include <string_view>

namespace tavix::policy {

// `cloud_origin` is the scheme and host of the cloud platform ("https://host").
std::string base_content_policy(std::string_view cloud_origin);

// Adds, in order, the global hash sources, the page's own hash sources and the
// shell's extra sources to the script-src directive of `base`.
std::string page_policy_header(std::string_view base, std::span<const std::string_view> global_hashes,
                               std::span<const std::string_view> page_hashes,
                               std::span<const std::string> shell_sources = {});

}  // namespace tavix::policy
