/*
 * Carries requests from the booth's page to the host and the answers back. The constructor draws a
 * secret, injects the page's script and the host world's script built with it, and listens on one
 * message channel. Each message then goes through on_message in a fixed order: the address shown,
 * the secret, the size, the fields, and only then the request itself; the first check that fails
 * sends a refusal. The reply is held by shared ownership, so an answer may come after the handler
 * has returned.
 */
#include "page_bridge.h"

#include <sodium.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/local_origin.h"
#include "bridge/bridge_reply.h"
#include "bridge/bridge_request.h"
#include "bridge/bridge_secret.h"
#include "bridge/command_dispatch.h"
#include "bridge/message_gate.h"
#include "bridge/page_bridge_script.h"
#include "gobject_ptr.h"

namespace tavix::shell {
namespace {

struct UserScriptUnref {
  void operator()(WebKitUserScript* script) const noexcept { webkit_user_script_unref(script); }
};

// One pending answer to the page: the reply handle and the script context the
// answer's value is created in.
class PendingReply {
 public:
  // Takes references of its own, since the signal only lends the reply and the context while the
  // handler runs, and a fullscreen answer can come later.
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(retain(context)) {}
  ~PendingReply() {
    if (reply_) webkit_script_message_reply_unref(reply_);
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  // A refusal goes back as an ordinary returned text too, not as a rejected promise, so the
  // receiving script has to read the text to tell it from a result.
  void answer(const std::expected<nlohmann::json, std::string>& result) {
    const std::string text = bridge::encode_reply(result);
    auto value = adopt(jsc_value_new_string(context_.get(), text.c_str()));
    webkit_script_message_reply_return_value(reply_, value.get());
  }

 private:
  WebKitScriptMessageReply* reply_;
  GObjectPtr<JSCContext> context_;
};

// The message's secret, read straight from the message object; nothing when
// it is not a text of the secret's length.
std::optional<std::string> secret_of(JSCValue* gate, JSCValue* message, std::size_t length) {
  // The arguments are pairs of type and value closed by G_TYPE_NONE. The length is cast because a
  // variadic call converts nothing: a size_t would not match G_TYPE_INT.
  auto found = adopt(jsc_value_object_invoke_method(gate, "secretOf", JSC_TYPE_VALUE, message, G_TYPE_INT,
                                                    static_cast<int>(length), G_TYPE_NONE));
  JSCContext* context = jsc_value_get_context(message);
  // The context is shared with later calls, so an exception raised here must not stay pending on
  // it.
  if (jsc_context_get_exception(context)) jsc_context_clear_exception(context);
  if (!found || !jsc_value_is_string(found.get())) return std::nullopt;
  GCharPtr text(jsc_value_to_string(found.get()));
  if (!text) return std::nullopt;
  return std::string(text.get());
}

// The gate script is handed the limit and answers with a number: zero or more passes, while a
// negative number, NaN or a value of another type counts as too large.
bool within_size_limit(JSCValue* gate, JSCValue* message) {
  auto size = adopt(jsc_value_object_invoke_method(gate, "sizeOf", JSC_TYPE_VALUE, message, G_TYPE_INT,
                                                   static_cast<int>(bridge::kMostMessageChars), G_TYPE_NONE));
  JSCContext* context = jsc_value_get_context(message);
  if (jsc_context_get_exception(context)) jsc_context_clear_exception(context);
  return size && jsc_value_is_number(size.get()) && jsc_value_to_double(size.get()) >= 0;
}

// The members the host reads, copied out one by one: texts and booleans as
// they are, any other value as null.
nlohmann::json read_fields(JSCValue* message) {
  // Members not listed here are dropped, and an undefined one is left out instead of becoming
  // null. A message with kind "a", enabled 1 and extra true gives kind "a" and enabled null, with
  // no entry for the rest.
  nlohmann::json fields = nlohmann::json::object();
  for (const char* name : {"kind", "command", "args", "enabled"}) {
    auto member = adopt(jsc_value_object_get_property(message, name));
    if (!member || jsc_value_is_undefined(member.get())) continue;
    if (jsc_value_is_string(member.get())) {
      GCharPtr text(jsc_value_to_string(member.get()));
      fields[name] = text ? std::string(text.get()) : std::string();
    } else if (jsc_value_is_boolean(member.get())) {
      fields[name] = static_cast<bool>(jsc_value_to_boolean(member.get()));
    } else {
      fields[name] = nullptr;
    }
  }
  return fields;
}

}  // namespace

PageBridge::PageBridge(WebKitWebView* view, WindowControls& window, const app::AppContext& context)
    : view_(view),
      manager_(webkit_web_view_get_user_content_manager(view)),
      window_(window),
      secret_(bridge::new_bridge_secret()) {
  const auto scripts = bridge::page_bridge_scripts(secret_, context.product_name, context.version, context.identifier);
  // Both scripts are limited to addresses under the local origin, and the list of patterns must
  // end with a null pointer. Injection at document start puts them in place before the page's own
  // scripts run.
  const std::string allowed = std::string(app::kLocalOrigin) + "/*";
  const std::array<const char*, 2> allow_list = {allowed.c_str(), nullptr};
  const std::string world(bridge::kHostWorld);
  std::unique_ptr<WebKitUserScript, UserScriptUnref> host_side(webkit_user_script_new_for_world(
      scripts.host_world.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      world.c_str(), allow_list.data(), nullptr));
  std::unique_ptr<WebKitUserScript, UserScriptUnref> page_side(
      webkit_user_script_new(scripts.page.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list.data(), nullptr));
  // The manager takes its own reference on each script, so the local owners can let go when the
  // constructor ends.
  webkit_user_content_manager_add_script(manager_, page_side.get());
  webkit_user_content_manager_add_script(manager_, host_side.get());

  // The channel exists in the host's world only: no page script and no frame
  // can post to it, or even see that it is there.
  const std::string channel(bridge::kMessageChannel);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager_, channel.c_str(), world.c_str());
  // The detail after the double colon limits the handler to messages of this channel.
  const std::string signal = "script-message-with-reply-received::" + channel;
  handler_ = SignalConnection(manager_, signal.c_str(), G_CALLBACK(on_message), this);
}

// A plain memset on memory about to be freed may be optimised away; sodium_memzero is not.
PageBridge::~PageBridge() { sodium_memzero(secret_.data(), secret_.size()); }

// Evaluates the gate script once for each new script context and keeps the result. Holding a
// reference on the context keeps its address from being reused, which the pointer comparison
// relies on. If the script fails, the null result is kept as well, and messages from that context
// are refused until another context takes its place.
JSCValue* PageBridge::gate_in(JSCContext* context) {
  if (gate_context_.get() != context) {
    gate_context_ = retain(context);
    const auto script = bridge::message_gate_script();
    gate_ = adopt(jsc_context_evaluate(context, script.data(), static_cast<gssize>(script.size())));
    if (jsc_context_get_exception(context)) jsc_context_clear_exception(context);
    if (gate_ && !jsc_value_is_object(gate_.get())) gate_.reset();
  }
  return gate_.get();
}

gboolean PageBridge::on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                gpointer self) {
  // The local keeps its trailing underscore because a plain "bridge" would hide the namespace used
  // below.
  auto* bridge_ = static_cast<PageBridge*>(self);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));

  // Only a page of the local origin shown in the main window may be answered.
  const char* shown = webkit_web_view_get_uri(bridge_->view_);
  // The address is asked of the web view, not taken from the message, so the sender has no say in
  // it. A null address, as before the first load, is refused.
  if (!shown || !app::is_local_uri(shown)) {
    pending->answer(std::unexpected(std::string(bridge::kRefusedUnauthorised)));
    return TRUE;
  }
  // The secret first, straight from the message object: a message without
  // it is refused before anything else of it is read or copied.
  JSCValue* gate_script = bridge_->gate_in(jsc_value_get_context(value));
  if (!gate_script || !jsc_value_is_object(value)) {
    pending->answer(std::unexpected(std::string(bridge::kRefusedUnauthorised)));
    return TRUE;
  }
  auto secret = secret_of(gate_script, value, bridge_->secret_.size());
  const bool authorised = secret && bridge::secret_matches(*secret, bridge_->secret_);
  // Wiped before the branch, so that the refusal path clears the copy too.
  if (secret) sodium_memzero(secret->data(), secret->size());
  // A missing or wrong secret gets the same text as a foreign address, so the answer does not tell
  // which check failed.
  if (!authorised) {
    pending->answer(std::unexpected(std::string(bridge::kRefusedUnauthorised)));
    return TRUE;
  }
  if (!within_size_limit(gate_script, value)) {
    pending->answer(std::unexpected(std::string(bridge::kRefusedTooLarge)));
    return TRUE;
  }
  auto request = bridge::read_bridge_request(read_fields(value));
  if (!request) {
    pending->answer(std::unexpected(request.error()));
    return TRUE;
  }

  // The last branch takes whatever is neither of the two named types, so a request type added to
  // the variant would be answered with the window state until it gets a branch of its own.
  std::visit(
      [&](const auto& call) {
        using Call = std::decay_t<decltype(call)>;
        if constexpr (std::is_same_v<Call, bridge::InvokeRequest>) {
          // Commands run synchronously, to their end, inside this delivery.
          pending->answer(bridge::dispatch_command(call.command, call.args));
        } else if constexpr (std::is_same_v<Call, bridge::SetFullscreenRequest>) {
          // The callback captures the shared pointer by value, which keeps the reply alive until
          // the window reports back. Success is answered with JSON null, as there is no value to
          // return.
          bridge_->window_.set_fullscreen(call.enabled, [pending](std::expected<void, std::string> done) {
            if (done)
              pending->answer(nlohmann::json(nullptr));
            else
              pending->answer(std::unexpected(done.error()));
          });
        } else {
          pending->answer(bridge::to_json(bridge_->window_.state()));
        }
      },
      *request);
  return TRUE;
}

}  // namespace tavix::shell
