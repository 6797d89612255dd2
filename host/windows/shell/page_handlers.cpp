#include "page_handlers.h"

#include <shlwapi.h>

#include <variant>

#include "app/local_answer.h"
#include "app/local_origin.h"
#include "bridge/bridge_reply.h"
#include "bridge/bridge_request.h"
#include "bridge/command_dispatch.h"
#include "com_object.h"
#include "windows_text.h"

namespace tavix::windows {
namespace {

using store::utf8_from_wide;
using store::wide_from_utf8;

constexpr std::string_view kNotSaved = "导出的文件未能保存：";
// A bridge message is "<id>:<secret>:<JSON>" (see page_script.js); the id is
// a small counter.
constexpr std::size_t kMostIdDigits = 15;

std::string uri_of(const CoText& text) { return utf8_from_wide(text.get()); }

}  // namespace

PageHandlers::PageHandlers(const app::AppContext& context, std::string secret, PageActions& actions,
                           DownloadFolders folders, Now now)
    : context_(context),
      secret_(std::move(secret)),
      actions_(actions),
      folders_(std::move(folders)),
      now_(std::move(now)) {}

HRESULT PageHandlers::apply_settings(ICoreWebView2Settings* settings) {
  struct Switch {
    HRESULT (STDMETHODCALLTYPE ICoreWebView2Settings::*put)(BOOL);
    BOOL value;
  };
  const Switch switches[] = {
      {&ICoreWebView2Settings::put_IsScriptEnabled, TRUE},
      {&ICoreWebView2Settings::put_IsWebMessageEnabled, TRUE},
      {&ICoreWebView2Settings::put_AreDefaultScriptDialogsEnabled, FALSE},
      {&ICoreWebView2Settings::put_AreDefaultContextMenusEnabled, FALSE},
      {&ICoreWebView2Settings::put_IsStatusBarEnabled, FALSE},
      {&ICoreWebView2Settings::put_AreDevToolsEnabled, FALSE},
      {&ICoreWebView2Settings::put_AreHostObjectsAllowed, FALSE},
      {&ICoreWebView2Settings::put_IsZoomControlEnabled, FALSE},
  };
  for (const auto& each : switches)
    if (HRESULT done = (settings->*each.put)(each.value); FAILED(done)) return done;
  // The browser's own keys (print, find, reload, developer tools) need a
  // newer settings interface; a runtime without it is too old for the booth.
  ComPtr<ICoreWebView2Settings3> keys;
  if (HRESULT found = settings->QueryInterface(IID_ICoreWebView2Settings3, &keys); FAILED(found)) return found;
  return keys->put_AreBrowserAcceleratorKeysEnabled(FALSE);
}

HRESULT PageHandlers::on_resource_requested(ICoreWebView2Environment* environment,
                                            ICoreWebView2WebResourceRequestedEventArgs* args) {
  ComPtr<ICoreWebView2WebResourceRequest> request;
  if (HRESULT got = args->get_Request(&request); FAILED(got)) return got;
  CoText uri;
  if (HRESULT got = request->get_Uri(uri.put()); FAILED(got)) return got;

  auto answer = app::answer_local_request(context_, uri_of(uri));
  ComPtr<ICoreWebView2WebResourceResponse> response;
  if (!answer) {
    HRESULT made = environment->CreateWebResourceResponse(nullptr, 404, L"Not Found", L"", &response);
    return FAILED(made) ? made : args->put_Response(response.Get());
  }
  std::wstring headers = L"Content-Type: " + wide_from_utf8(answer->mime_type);
  if (answer->content_policy) headers += L"\r\nContent-Security-Policy: " + wide_from_utf8(*answer->content_policy);
  ComPtr<IStream> content;
  content.Attach(SHCreateMemStream(answer->body.data(), static_cast<UINT>(answer->body.size())));
  if (!content) return E_OUTOFMEMORY;
  HRESULT made = environment->CreateWebResourceResponse(content.Get(), 200, L"OK", headers.c_str(), &response);
  return FAILED(made) ? made : args->put_Response(response.Get());
}

HRESULT PageHandlers::on_navigation_starting(ICoreWebView2NavigationStartingEventArgs* args, app::FrameKind frame) {
  CoText uri;
  if (HRESULT got = args->get_Uri(uri.put()); FAILED(got)) return args->put_Cancel(TRUE);
  if (!app::may_show(uri_of(uri), frame)) return args->put_Cancel(TRUE);
  return S_OK;
}

HRESULT PageHandlers::on_new_window_requested(ICoreWebView2NewWindowRequestedEventArgs* args) {
  // Handled without a new web view: no window opens, and nothing navigates.
  return args->put_Handled(TRUE);
}

HRESULT PageHandlers::on_permission_requested(ICoreWebView2PermissionRequestedEventArgs* args) {
  COREWEBVIEW2_PERMISSION_KIND kind = COREWEBVIEW2_PERMISSION_KIND_UNKNOWN_PERMISSION;
  args->get_PermissionKind(&kind);
  // Playing without a click stays as the browser arguments set it (the player
  // frame's sound); everything else (microphone, camera, location,
  // notifications, clipboard, sensors, files, fonts, MIDI, windows) is refused.
  if (kind == COREWEBVIEW2_PERMISSION_KIND_AUTOPLAY) return S_OK;
  return args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
}

HRESULT PageHandlers::on_script_dialog_opening(ICoreWebView2ScriptDialogOpeningEventArgs*) {
  // Not accepted: alert() returns, confirm() answers false, prompt() null.
  return S_OK;
}

void PageHandlers::answer(long long id, const std::expected<nlohmann::json, std::string>& result) {
  nlohmann::json reply = nlohmann::json::parse(bridge::encode_reply(result));
  reply["id"] = id;
  actions_.post_json(wide_from_utf8(reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

HRESULT PageHandlers::on_web_message_received(ICoreWebView2WebMessageReceivedEventArgs* args) {
  // The page script posts texts only; anything else did not come from it.
  CoText message;
  if (FAILED(args->TryGetWebMessageAsString(message.put()))) return S_OK;
  const std::wstring_view text = message.get();
  const auto first = text.find(L':');
  if (first == std::wstring_view::npos || first == 0 || first > kMostIdDigits) return S_OK;
  long long id = 0;
  for (wchar_t c : text.substr(0, first)) {
    if (c < L'0' || c > L'9') return S_OK;
    id = id * 10 + (c - L'0');
  }

  // Only the top document of a local page is answered.
  CoText source;
  if (FAILED(args->get_Source(source.put())) || !app::is_local_uri(uri_of(source))) {
    answer(id, std::unexpected(std::string(bridge::kRefusedUnauthorised)));
    return S_OK;
  }
  // The secret next, then the size: nothing of the message is read before.
  const std::wstring_view rest = text.substr(first + 1);
  const auto second = rest.find(L':');
  bool authorised = second == secret_.size();
  if (authorised) {
    std::string given(second, '\0');
    for (std::size_t i = 0; i < second; ++i) given[i] = rest[i] < 0x80 ? static_cast<char>(rest[i]) : '\0';
    authorised = bridge::secret_matches(given, secret_);
  }
  if (!authorised) {
    answer(id, std::unexpected(std::string(bridge::kRefusedUnauthorised)));
    return S_OK;
  }
  const std::wstring_view body = rest.substr(second + 1);
  if (body.size() > bridge::kMostMessageChars) {
    answer(id, std::unexpected(std::string(bridge::kRefusedTooLarge)));
    return S_OK;
  }
  auto fields = nlohmann::json::parse(utf8_from_wide(body), nullptr, false);
  auto request = bridge::read_bridge_request(fields.is_discarded() ? nlohmann::json() : fields);
  if (!request) {
    answer(id, std::unexpected(request.error()));
    return S_OK;
  }
  std::visit(
      [&](const auto& call) {
        using Call = std::decay_t<decltype(call)>;
        if constexpr (std::is_same_v<Call, bridge::InvokeRequest>) {
          // Commands run synchronously, to their end, inside this delivery.
          answer(id, bridge::dispatch_command(call.command, call.args));
        } else if constexpr (std::is_same_v<Call, bridge::SetFullscreenRequest>) {
          actions_.set_fullscreen(call.enabled);
          answer(id, nlohmann::json(nullptr));
        } else {
          answer(id, bridge::to_json(actions_.window_state()));
        }
      },
      *request);
  return S_OK;
}

HRESULT PageHandlers::on_process_failed(ICoreWebView2ProcessFailedEventArgs* args) {
  COREWEBVIEW2_PROCESS_FAILED_KIND kind = COREWEBVIEW2_PROCESS_FAILED_KIND_UNKNOWN_PROCESS_EXITED;
  args->get_ProcessFailedKind(&kind);
  if (given_up_) return S_OK;
  switch (kind) {
    case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
      // The whole engine is gone with the web view in it: nothing to reload.
      given_up_ = true;
      actions_.give_up("the web view's browser process ended");
      return S_OK;
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
      if (ending_on_purpose_) {
        // The end we asked for below: already counted.
        ending_on_purpose_ = false;
        actions_.load_start_page();
        return S_OK;
      }
      break;
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
      // Reported again every few seconds while it lasts; once it is being
      // ended, the reports until then count for nothing.
      if (ending_on_purpose_) return S_OK;
      break;
    default:
      // A frame's process (the player's own business) or a helper process
      // the engine restarts itself.
      return S_OK;
  }
  if (!crashes_.admit(now_())) {
    given_up_ = true;
    actions_.give_up("the page process ended " + std::to_string(app::kMostCrashReloads + 1) + " times within " +
                     std::to_string(app::kCrashWindow.count()) + " seconds");
    return S_OK;
  }
  if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE) {
    ending_on_purpose_ = true;
    actions_.end_render_processes();
  } else {
    actions_.load_start_page();
  }
  return S_OK;
}

HRESULT PageHandlers::on_download_starting(ICoreWebView2DownloadStartingEventArgs* args) {
  ComPtr<ICoreWebView2DownloadOperation> operation;
  CoText uri;
  if (FAILED(args->get_DownloadOperation(&operation)) || !operation || FAILED(operation->get_Uri(uri.put())) ||
      !app::may_download(uri_of(uri)))
    return args->put_Cancel(TRUE);
  // The engine's own choice of path carries the page's suggested name, made
  // safe for the file system.
  CoText chosen;
  args->get_ResultFilePath(chosen.put());
  const std::wstring_view chosen_path = chosen.get();
  const auto slash = chosen_path.find_last_of(L"\\/");
  std::wstring suggested(slash == std::wstring_view::npos ? chosen_path : chosen_path.substr(slash + 1));
  const std::wstring staged = folders_.staging + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++next_staged_) + L".part";
  if (HRESULT put = args->put_ResultFilePath(staged.c_str()); FAILED(put)) return args->put_Cancel(TRUE);
  // No download bar: the page tells the person itself.
  args->put_Handled(TRUE);
  downloads_[operation.Get()] = Staged{operation, staged, suggested};
  return S_OK;
}

HRESULT PageHandlers::on_download_state_changed(ICoreWebView2DownloadOperation* operation) {
  auto found = downloads_.find(operation);
  if (found == downloads_.end()) return S_OK;
  COREWEBVIEW2_DOWNLOAD_STATE state = COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS;
  operation->get_State(&state);
  if (state == COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS) return S_OK;
  const Staged staged = std::move(found->second);
  downloads_.erase(found);

  std::string failure;
  if (state == COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED) {
    auto placed = place_download(staged.staged_path, folders_.downloads, staged.suggested_name);
    if (placed) return S_OK;
    failure = placed.error();
  } else {
    DeleteFileW(staged.staged_path.c_str());
    failure = "interrupted";
  }
  const nlohmann::json detail = {{"fileName", app::plain_file_name(utf8_from_wide(staged.suggested_name))},
                                 {"message", std::string(kNotSaved) + failure}};
  actions_.run_script(wide_from_utf8("window.dispatchEvent(new CustomEvent('tavix:download-failed', { detail: " +
                                     detail.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + " }));"));
  return S_OK;
}

}  // namespace tavix::windows
