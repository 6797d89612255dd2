/*
 * Answers requests for the local scheme from the asset set in memory. A request passes through the
 * address check, the lookup and the decompression, and then gets a response with its type and, for
 * a page, its policy header. A step that fails finishes the request with an error and returns at
 * once, so no request is finished twice. The application context travels as a bare pointer and is
 * read anew on each request.
 */
#include "asset_scheme.h"

#include <libsoup/soup.h>

#include <memory>
#include <string>
#include <utility>

#include "app/local_origin.h"
#include "assets/asset_lookup.h"
#include "assets/brotli_decode.h"
#include "gobject_ptr.h"

namespace tavix::shell {
namespace {

struct SoupHeadersUnref {
  void operator()(SoupMessageHeaders* headers) const noexcept { soup_message_headers_unref(headers); }
};

void fail(WebKitURISchemeRequest* request, GIOErrorEnum code, const char* message) {
  GErrorPtr error(g_error_new_literal(G_IO_ERROR, code, message));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& context = *static_cast<const app::AppContext*>(data);

  // The path without query and fragment; only the local host is served.
  auto path = app::local_request_path(webkit_uri_scheme_request_get_uri(request));
  if (!path) {
    fail(request, G_IO_ERROR_NOT_FOUND, "not an address of the booth");
    return;
  }
  auto found = assets::find_asset(context.asset_set, *path);
  if (!found) {
    fail(request, G_IO_ERROR_NOT_FOUND, "no such asset");
    return;
  }
  auto plain = assets::brotli_decompress(found->asset->brotli, found->asset->plain_size);
  if (!plain) {
    fail(request, G_IO_ERROR_INVALID_DATA, plain.error().c_str());
    return;
  }
  // The bytes stay owned by the stream's GBytes until the engine has read them.
  auto owned = std::make_unique<std::vector<unsigned char>>(std::move(*plain));
  // Pointer and size are taken before the call below, because the order in which arguments are
  // evaluated is unspecified and release() might otherwise empty `owned` first.
  const auto* content = owned->data();
  const auto size = owned->size();
  GBytesPtr bytes(g_bytes_new_with_free_func(
      content, size,
      [](gpointer vector) {
        // Takes the vector back into a unique_ptr, which deletes it at once; this runs when the
        // last reference to the bytes is dropped.
        std::unique_ptr<std::vector<unsigned char>>(static_cast<std::vector<unsigned char>*>(vector));
      },
      owned.release()));
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  const std::string mime_type(assets::mime_type_for(found->key));
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), mime_type.c_str());

  // The response takes ownership of the headers.
  std::unique_ptr<SoupMessageHeaders, SoupHeadersUnref> headers(
      soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
  soup_message_headers_append(headers.get(), "Content-Type", mime_type.c_str());
  if (assets::is_page(found->key)) {
    auto policy = context.page_policies.find(found->key);
    // A page whose key has no policy is answered with an error rather than sent without the
    // header.
    if (policy == context.page_policies.end()) {
      fail(request, G_IO_ERROR_INVALID_DATA, "page without a content policy");
      return;
    }
    soup_message_headers_append(headers.get(), "Content-Security-Policy", policy->second.c_str());
  }
  // release() gives up the local reference, which would otherwise be dropped a second time at
  // return.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers.release());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void serve_asset_set(WebKitWebContext* web_context, const app::AppContext& context) {
  // The cast only fits the gpointer parameter; serve reads the context as const again.
  webkit_web_context_register_uri_scheme(web_context, std::string(app::kLocalScheme).c_str(), serve,
                                         const_cast<app::AppContext*>(&context), nullptr);
}

}  // namespace tavix::shell
