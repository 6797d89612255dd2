/*
 * Builds the web view through a chain of callbacks: start() requests the environment,
 * on_environment() the controller, on_controller() runs wire(), and the finished script
 * registration opens the start page. start() returns the failures it meets itself; later ones go
 * to failed_. environment_, controller_ and view_ are filled in that order, so a page action may
 * arrive while view_ is still null. The callbacks hold plain pointers to the host and its members,
 * so the host has to outlive them.
 */
#include "webview_host.h"

// windows.h first: the folder headers need its definitions.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "app/local_origin.h"
#include "bridge/bridge_secret.h"
#include "com_object.h"
#include "environment_options.h"
#include "page_script.h"
#include "secure_wipe.h"
#include "windows_text.h"

namespace tavix::windows {
namespace {

using store::wide_from_utf8;

// One handler type per WebView2 event the booth listens to.
template <typename Handler, const IID& Iid, typename Function>
ComPtr<Handler> handler(Function function) {
  // std::function deduces its signature from the lambda, so the event's parameter types are
  // written only once, at the call.
  return callback<Handler, Iid>(std::function(function));
}

// The cast keeps the bits of a negative HRESULT: E_FAIL, 0x80004005, is passed on as 2147500037.
std::string describe(HRESULT result) { return store::system_message(static_cast<std::uint32_t>(result)); }

}  // namespace

std::expected<std::wstring, std::string> user_data_folder(std::string_view identifier) {
  wchar_t* raw = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &raw);
  // The buffer has to be freed whether or not the call succeeded, so the path is copied first and
  // the result is checked only after the free.
  std::wstring folder = raw ? raw : L"";
  CoTaskMemFree(raw);
  if (FAILED(found)) return std::unexpected(describe(found));
  return folder + L"\\" + wide_from_utf8(identifier) + L"\\webview";
}

// secret_ is declared before handlers_ and so is initialised first: it copies the secret before
// the original is moved into the handlers, and both hold the same value. The handlers receive
// *this while the COM pointers declared after them do not exist yet, so their constructor must not
// call back into the host.
WebViewHost::WebViewHost(const app::AppContext& context, MainWindow& window, Failed failed, std::string secret,
                         DownloadFolders folders)
    : context_(context),
      window_(window),
      failed_(std::move(failed)),
      secret_(secret),
      handlers_(context, std::move(secret), *this, std::move(folders)) {}

// The controller is closed while handlers_ still exists, because the event callbacks point to it.
// The secret's bytes are overwritten before the string gives up its memory.
WebViewHost::~WebViewHost() {
  if (controller_) controller_->Close();
  store::wipe_memory(secret_.data(), secret_.size());
}

std::expected<std::unique_ptr<WebViewHost>, std::string> WebViewHost::start(const app::AppContext& context,
                                                                            MainWindow& window,
                                                                            const WebView2Loader& loader,
                                                                            Failed failed) {
  auto data_folder = user_data_folder(context.identifier);
  if (!data_folder) return std::unexpected(data_folder.error());
  // Without a Downloads folder the booth still runs; its exports then fail
  // with the reason, shown by the page.
  DownloadFolders folders = download_folders().value_or(DownloadFolders{});
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<WebViewHost> host(
      new WebViewHost(context, window, std::move(failed), bridge::new_bridge_secret(), std::move(folders)));
  auto options = make_environment_options();
  // The object keeps its address when the unique_ptr is moved to the caller, so this pointer stays
  // valid for the callback as long as the caller keeps the host.
  WebViewHost* self = host.get();
  // The null first argument selects the WebView2 runtime installed on the machine rather than one
  // in a given folder.
  const HRESULT started =
      loader.create_environment()(nullptr, data_folder->c_str(), options.Get(),
                                  handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                          IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
                                      [self](HRESULT result, ICoreWebView2Environment* environment) {
                                        return self->on_environment(result, environment);
                                      })
                                      .Get());
  // No runtime on the machine answers here, at once.
  if (FAILED(started)) return std::unexpected(describe(started));
  // No web view exists yet at this point; the outcome arrives later in on_environment().
  return host;
}

HRESULT WebViewHost::on_environment(HRESULT result, ICoreWebView2Environment* environment) {
  if (FAILED(result) || !environment) {
    // A success code with a null environment would be described as a success, so E_FAIL stands in
    // for it. S_OK is returned because the failure has already been reported through failed_.
    failed_(describe(FAILED(result) ? result : E_FAIL));
    return S_OK;
  }
  // The assignment takes a reference of its own, which keeps the environment alive after this
  // callback returns.
  environment_ = environment;
  const HRESULT asked = environment_->CreateCoreWebView2Controller(
      window_.handle(),
      handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
              IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>([this](
                                                                                 HRESULT made,
                                                                                 ICoreWebView2Controller* controller) {
        return on_controller(made, controller);
      }).Get());
  if (FAILED(asked)) failed_(describe(asked));
  return S_OK;
}

HRESULT WebViewHost::on_controller(HRESULT result, ICoreWebView2Controller* controller) {
  if (FAILED(result) || !controller) {
    failed_(describe(FAILED(result) ? result : E_FAIL));
    return S_OK;
  }
  // Stored before wire(), which reads controller_. The reference held here also keeps the web view
  // alive.
  controller_ = controller;
  if (HRESULT wired = wire(); FAILED(wired)) {
    // An older runtime lacks an interface the booth needs.
    failed_("the WebView2 runtime is too old for this program: " + describe(wired));
    return S_OK;
  }
  return S_OK;
}

// Settings and event handlers come before the page script, whose completion starts the first
// navigation, so that navigation already passes through the handlers. A failure to get the view,
// its settings or the download interface is returned to on_controller(), possibly after some
// events have been subscribed.
HRESULT WebViewHost::wire() {
  HRESULT done = controller_->get_CoreWebView2(&view_);
  if (FAILED(done)) return done;
  ComPtr<ICoreWebView2Settings> settings;
  if (FAILED(done = view_->get_Settings(&settings))) return done;
  if (FAILED(done = handlers_.apply_settings(settings.Get()))) return done;

  // The web view fills the window's content area.
  window_.on_resized([this](const RECT& client) { controller_->put_Bounds(client); });
  // The current size is applied directly, so the view has its area without waiting for a resize.
  RECT client{};
  GetClientRect(window_.handle(), &client);
  controller_->put_Bounds(client);

  // Each registration overwrites this token. None is kept, as the handlers are never removed one
  // by one.
  EventRegistrationToken token{};
  // The lambdas below capture these plain pointers, which take no reference; both objects belong
  // to this host.
  PageHandlers* page = &handlers_;
  ICoreWebView2Environment* environment = environment_.Get();
  // WebResourceRequested is raised only for addresses that match a filter, so without this line
  // the handler below would not run.
  view_->AddWebResourceRequestedFilter(kLocalRequestFilter, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  view_->add_WebResourceRequested(
      handler<ICoreWebView2WebResourceRequestedEventHandler, IID_ICoreWebView2WebResourceRequestedEventHandler>(
          [page, environment](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
            return page->on_resource_requested(environment, args);
          })
          .Get(),
      &token);
  view_->add_NavigationStarting(
      handler<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler>(
          [page](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
            return page->on_navigation_starting(args, app::FrameKind::main);
          })
          .Get(),
      &token);
  // Frames inside the page raise an event of their own; the same handler serves both and tells
  // them apart by FrameKind.
  view_->add_FrameNavigationStarting(
      handler<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler>(
          [page](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
            return page->on_navigation_starting(args, app::FrameKind::sub);
          })
          .Get(),
      &token);
  view_->add_NewWindowRequested(
      handler<ICoreWebView2NewWindowRequestedEventHandler, IID_ICoreWebView2NewWindowRequestedEventHandler>(
          [page](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
            return page->on_new_window_requested(args);
          })
          .Get(),
      &token);
  view_->add_PermissionRequested(
      handler<ICoreWebView2PermissionRequestedEventHandler, IID_ICoreWebView2PermissionRequestedEventHandler>(
          [page](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
            return page->on_permission_requested(args);
          })
          .Get(),
      &token);
  view_->add_ScriptDialogOpening(
      handler<ICoreWebView2ScriptDialogOpeningEventHandler, IID_ICoreWebView2ScriptDialogOpeningEventHandler>(
          [page](ICoreWebView2*, ICoreWebView2ScriptDialogOpeningEventArgs* args) {
            return page->on_script_dialog_opening(args);
          })
          .Get(),
      &token);
  view_->add_WebMessageReceived(
      handler<ICoreWebView2WebMessageReceivedEventHandler, IID_ICoreWebView2WebMessageReceivedEventHandler>(
          [page](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
            return page->on_web_message_received(args);
          })
          .Get(),
      &token);
  // This also reports the render processes ended by end_render_processes(), which relies on it to
  // bring the page back.
  view_->add_ProcessFailed(
      handler<ICoreWebView2ProcessFailedEventHandler, IID_ICoreWebView2ProcessFailedEventHandler>(
          [page](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) { return page->on_process_failed(args); })
          .Get(),
      &token);

  // DownloadStarting belongs to this later interface, so a runtime without it fails here.
  ComPtr<ICoreWebView2_4> downloads;
  if (FAILED(done = view_->QueryInterface(IID_ICoreWebView2_4, &downloads))) return done;
  downloads->add_DownloadStarting(
      handler<ICoreWebView2DownloadStartingEventHandler, IID_ICoreWebView2DownloadStartingEventHandler>(
          [page](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) {
            // The handler decides first and may cancel the download. Cancel is then read back, and
            // only a download that goes on gets a state handler.
            HRESULT decided = page->on_download_starting(args);
            ComPtr<ICoreWebView2DownloadOperation> operation;
            BOOL cancelled = FALSE;
            args->get_Cancel(&cancelled);
            if (!cancelled && SUCCEEDED(args->get_DownloadOperation(&operation)) && operation) {
              EventRegistrationToken state_token{};
              // The callback uses the operation passed to it; capturing the ComPtr instead would
              // make the operation and its handler keep each other alive.
              operation->add_StateChanged(
                  handler<ICoreWebView2StateChangedEventHandler, IID_ICoreWebView2StateChangedEventHandler>(
                      [page](ICoreWebView2DownloadOperation* changed, IUnknown*) {
                        return page->on_download_state_changed(changed);
                      })
                      .Get(),
                  &state_token);
            }
            return decided;
          })
          .Get(),
      &token);

  // Carries the same secret that handlers_ received in the constructor.
  const std::string script = page_script(secret_, context_.product_name, context_.version, context_.identifier);
  // The script runs in each document created from now on, before the document's own scripts.
  // Registration finishes after wire() has returned, so a failure goes to failed_ instead of the
  // return value.
  view_->AddScriptToExecuteOnDocumentCreated(
      wide_from_utf8(script).c_str(),
      handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
              IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>([this](HRESULT added, LPCWSTR) {
        // The page is shown only once its script is in place.
        if (FAILED(added)) {
          failed_(describe(added));
          return S_OK;
        }
        load_start_page();
        return S_OK;
      }).Get());
  return S_OK;
}

// Does nothing until wire() has obtained the view.
void WebViewHost::load_start_page() {
  if (view_) view_->Navigate(wide_from_utf8(app::kStartUri).c_str());
}

// Needs environment_, so it may be called only once on_environment() has stored it. If the runtime
// cannot list its processes, it simply navigates to the start page.
void WebViewHost::end_render_processes() {
  ComPtr<ICoreWebView2Environment8> processes;
  ComPtr<ICoreWebView2ProcessInfoCollection> list;
  UINT32 count = 0;
  if (FAILED(environment_->QueryInterface(IID_ICoreWebView2Environment8, &processes)) ||
      FAILED(processes->GetProcessInfos(&list)) || !list || FAILED(list->get_Count(&count))) {
    load_start_page();
    return;
  }
  // Ending the page's processes makes the engine report them as ended; the
  // handlers then show the start page afresh.
  for (UINT32 i = 0; i < count; ++i) {
    ComPtr<ICoreWebView2ProcessInfo> info;
    COREWEBVIEW2_PROCESS_KIND kind{};
    INT32 id = 0;
    // An entry that cannot be read is skipped, so the remaining ones are still handled. With a
    // browser, a renderer and a GPU process listed, only the renderer, at index 1, is ended.
    if (FAILED(list->GetValueAtIndex(i, &info)) || FAILED(info->get_Kind(&kind)) || FAILED(info->get_ProcessId(&id)))
      continue;
    if (kind != COREWEBVIEW2_PROCESS_KIND_RENDERER) continue;
    // A process that has already gone yields no handle and is passed over. Terminating does not
    // release the handle, so it is closed separately.
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(id))) {
      TerminateProcess(process, 1);
      CloseHandle(process);
    }
  }
}

void WebViewHost::give_up(const std::string& reason) { failed_(reason); }

// Nothing is queued: a message posted before the view exists is dropped.
void WebViewHost::post_json(const std::wstring& json) {
  if (view_) view_->PostWebMessageAsJson(json.c_str());
}

void WebViewHost::run_script(const std::wstring& script) {
  if (view_)
    view_->ExecuteScript(script.c_str(), handler<ICoreWebView2ExecuteScriptCompletedHandler,
                                                 IID_ICoreWebView2ExecuteScriptCompletedHandler>([](HRESULT, LPCWSTR) {
                                           // The script's result and any error are ignored, so
                                           // callers get no answer from it.
                                           return S_OK;
                                         }).Get());
}

void WebViewHost::set_fullscreen(bool enabled) { window_.set_fullscreen(enabled); }

bridge::WindowState WebViewHost::window_state() { return window_.state(); }

}  // namespace tavix::windows
