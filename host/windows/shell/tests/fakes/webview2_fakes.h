/*
 * Lets tests drive the page handlers without a browser engine. A test builds an argument object
 * holding what the engine would report, passes it to a handler, and then reads the public fields
 * that the handler's put_ calls changed. Reference counts from ComObject govern the objects'
 * lifetimes, so a getter that hands out an interface pointer adds a reference for its caller.
 * Members the fakes do not model answer E_NOTIMPL, which gives a handler that starts to use one a
 * failure instead of invented data. FakeEnvironment turns a handler's stream into a FakeResponse,
 * which travels back to the test through FakeResourceRequestedArgs.
 */
#pragma once
// Fakes of the WebView2 interfaces the page handlers take (see README.md: they
// encode our reading of the WebView2 documentation).

#include <WebView2.h>

#include <optional>
#include <string>
#include <vector>

#include "com_object.h"

namespace tavix::windows::fakes {

// The text getters below hand out a fresh copy per call, so the caller's string stays independent
// of the fake's own field. The copy is taken from c_str(), so a text with an embedded null
// character would end there.
inline HRESULT give_text(const std::wstring& text, LPWSTR* out) {
  *out = co_text_copy(text.c_str());
  // A null copy is reported as a failure, so a getter cannot claim success while leaving the
  // caller without a string.
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Holds the web view's switches as plain fields. ICoreWebView2Settings3 extends
// ICoreWebView2Settings2, which extends ICoreWebView2Settings, so one object can serve a handler
// that asks for any of the three.
class FakeSettings final : public ComObject<ICoreWebView2Settings3, IID_ICoreWebView2Settings3> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // The base template is given just the Settings3 id, so the two ancestor ids are accepted here.
    // One pointer serves both because the interfaces form a single inheritance chain.
    if (IsEqualIID(iid, IID_ICoreWebView2Settings) || IsEqualIID(iid, IID_ICoreWebView2Settings2)) {
      *out = static_cast<ICoreWebView2Settings3*>(this);
      // The caller releases what QueryInterface gives it. Without this reference that release
      // would free the object while the test still holds it.
      AddRef();
      return S_OK;
    }
    // Settings3 itself and ids not listed above are left to the base class to answer.
    return ComObject::QueryInterface(iid, out);
  }
  // For the switches the settings test checks, the starting value is the opposite of the expected
  // one: script and web messages start off, the others on. A setting the handler forgets to write
  // therefore fails the test instead of passing by luck. The engine itself starts with script and
  // web messages on, so these are not its defaults.
  BOOL script = FALSE, web_message = FALSE, dialogs = TRUE, status_bar = TRUE, dev_tools = TRUE, menus = TRUE,
       host_objects = TRUE, zoom = TRUE, error_page = TRUE, keys = TRUE;

// Writes a getter and setter pair over one field. The override keyword makes a misspelled setting
// name a compile error, since no interface method would match it.
#define TAVIX_FAKE_FLAG(Name, member)                          \
  HRESULT STDMETHODCALLTYPE get_##Name(BOOL* value) override { \
    *value = member;                                           \
    return S_OK;                                               \
  }                                                            \
  HRESULT STDMETHODCALLTYPE put_##Name(BOOL value) override {  \
    member = value;                                            \
    return S_OK;                                               \
  }
  // This line, for example, becomes get_IsScriptEnabled and put_IsScriptEnabled, both working on
  // the field script.
  TAVIX_FAKE_FLAG(IsScriptEnabled, script)
  TAVIX_FAKE_FLAG(IsWebMessageEnabled, web_message)
  TAVIX_FAKE_FLAG(AreDefaultScriptDialogsEnabled, dialogs)
  TAVIX_FAKE_FLAG(IsStatusBarEnabled, status_bar)
  TAVIX_FAKE_FLAG(AreDevToolsEnabled, dev_tools)
  TAVIX_FAKE_FLAG(AreDefaultContextMenusEnabled, menus)
  TAVIX_FAKE_FLAG(AreHostObjectsAllowed, host_objects)
  TAVIX_FAKE_FLAG(IsZoomControlEnabled, zoom)
  TAVIX_FAKE_FLAG(IsBuiltInErrorPageEnabled, error_page)
  TAVIX_FAKE_FLAG(AreBrowserAcceleratorKeysEnabled, keys)
#undef TAVIX_FAKE_FLAG
  HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR) override { return E_NOTIMPL; }
};

// Keeps what a handler answered in a form a test can compare: the status, the header text exactly
// as passed, and the body as bytes. The stream is consumed at construction and not kept, which is
// why get_Content has nothing to offer.
class FakeResponse final : public ComObject<ICoreWebView2WebResourceResponse, IID_ICoreWebView2WebResourceResponse> {
 public:
  // A null stream is a valid answer without content and leaves the body empty, as the 404 test
  // expects. Reading starts at the stream's current position, so a handler must pass its stream
  // positioned at the first byte.
  FakeResponse(IStream* content, int status, std::wstring headers) : status(status), headers(std::move(headers)) {
    if (!content) return;
    unsigned char chunk[4096];
    ULONG read = 0;
    // Both conditions are needed: a failed read ends the loop, and so does a successful read of
    // zero bytes at the end. A short last read may return S_FALSE, which SUCCEEDED accepts, so its
    // bytes are kept. A stream of 5000 bytes that fills each request as far as it can gives 4096,
    // then 904, then 0.
    while (SUCCEEDED(content->Read(chunk, sizeof(chunk), &read)) && read > 0)
      body.insert(body.end(), chunk, chunk + read);
  }
  int status;
  std::wstring headers;
  std::vector<unsigned char> body;

  HRESULT STDMETHODCALLTYPE get_Content(IStream**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpResponseHeaders**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_StatusCode(int* value) override {
    *value = status;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_StatusCode(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR) override { return E_NOTIMPL; }
};

// Supports just the creation of responses. The new response leaves through Detach, so its
// reference passes to the caller, who must release it. Null headers become an empty text, and the
// reason phrase is ignored.
class FakeEnvironment final : public ComObject<ICoreWebView2Environment, IID_ICoreWebView2Environment> {
 public:
  HRESULT STDMETHODCALLTYPE
  CreateCoreWebView2Controller(HWND, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler*) override {
    return E_NOTIMPL;
  }
  // The engine's response carries the headers as given, one "Name: value" a line.
  HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR, LPCWSTR headers,
                                                      ICoreWebView2WebResourceResponse** response) override {
    *response = make_com<FakeResponse>(content, status, headers ? headers : L"").Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(ICoreWebView2NewBrowserVersionAvailableEventHandler*,
                                                           EventRegistrationToken*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(EventRegistrationToken) override { return E_NOTIMPL; }
};

// A request reduced to its address, with the method fixed to GET. Request headers and content are
// not modelled, so a handler has to decide from the address and the method.
class FakeRequest final : public ComObject<ICoreWebView2WebResourceRequest, IID_ICoreWebView2WebResourceRequest> {
 public:
  explicit FakeRequest(std::wstring uri) : uri(std::move(uri)) {}
  std::wstring uri;
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* value) override { return give_text(uri, value); }
  HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* value) override { return give_text(L"GET", value); }
  HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Content(IStream**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders**) override { return E_NOTIMPL; }
};

// Carries one request to the handler and the handler's answer back. The request is built from the
// address at construction and lives as long as these arguments hold it.
class FakeResourceRequestedArgs final
    : public ComObject<ICoreWebView2WebResourceRequestedEventArgs, IID_ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  explicit FakeResourceRequestedArgs(std::wstring uri) : request(make_com<FakeRequest>(std::move(uri))) {}
  ComPtr<FakeRequest> request;
  // Stays null until the handler calls put_Response, which lets a test tell "no answer given" from
  // an answer with an error status.
  ComPtr<ICoreWebView2WebResourceResponse> response;
  // The downcast holds as long as the response came from FakeEnvironment, which makes FakeResponse
  // objects. The pointer is borrowed: it is valid while these arguments keep the response, and
  // null when there was no answer.
  FakeResponse* answer() const { return static_cast<FakeResponse*>(response.Get()); }

  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** value) override {
    *value = request.Get();
    // The caller owns the reference it receives. Without this line its release would drop the one
    // that the request field relies on.
    request->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* value) override {
    response = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT*) override { return E_NOTIMPL; }
};

// Serves main page and frame navigations alike, because the kind of frame is passed to the handler
// separately and is not part of these arguments.
class FakeNavigationArgs final
    : public ComObject<ICoreWebView2NavigationStartingEventArgs, IID_ICoreWebView2NavigationStartingEventArgs> {
 public:
  explicit FakeNavigationArgs(std::wstring uri) : uri(std::move(uri)) {}
  std::wstring uri;
  // FALSE means the navigation goes ahead, so a handler that does nothing has allowed it. Tests
  // read this field as the decision.
  BOOL cancel = FALSE;
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* value) override { return give_text(uri, value); }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_RequestHeaders(ICoreWebView2HttpRequestHeaders**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* value) override {
    *value = cancel;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL value) override {
    cancel = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64*) override { return E_NOTIMPL; }
};

// Records the two ways a handler can respond to a new window. Marking the request handled without
// supplying a window is what refuses it; leaving it unhandled would let the engine open its own.
class FakeNewWindowArgs final
    : public ComObject<ICoreWebView2NewWindowRequestedEventArgs, IID_ICoreWebView2NewWindowRequestedEventArgs> {
 public:
  BOOL handled = FALSE;
  bool new_window_given = false;
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* value) override { return give_text(L"https://elsewhere.example/", value); }
  HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2*) override {
    // Records just the fact that a window was supplied. The pointer is not kept, so no reference
    // has to be managed.
    new_window_given = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
    handled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) override {
    *value = handled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_WindowFeatures(ICoreWebView2WindowFeatures**) override { return E_NOTIMPL; }
};

// Starts in the DEFAULT state, so a test can tell a handler that wrote DENY from one that left the
// decision to the engine. Writing DEFAULT explicitly looks the same as writing nothing.
class FakePermissionArgs final
    : public ComObject<ICoreWebView2PermissionRequestedEventArgs, IID_ICoreWebView2PermissionRequestedEventArgs> {
 public:
  explicit FakePermissionArgs(COREWEBVIEW2_PERMISSION_KIND kind) : kind(kind) {}
  COREWEBVIEW2_PERMISSION_KIND kind;
  COREWEBVIEW2_PERMISSION_STATE state = COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* value) override { return give_text(L"https://cloud.example.com/", value); }
  HRESULT STDMETHODCALLTYPE get_PermissionKind(COREWEBVIEW2_PERMISSION_KIND* value) override {
    *value = kind;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_PERMISSION_STATE* value) override {
    *value = state;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_State(COREWEBVIEW2_PERMISSION_STATE value) override {
    state = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
};

// A message posted by the top document at `source`; `text` absent: the page
// posted something other than a text.
class FakeWebMessageArgs final
    : public ComObject<ICoreWebView2WebMessageReceivedEventArgs, IID_ICoreWebView2WebMessageReceivedEventArgs> {
 public:
  FakeWebMessageArgs(std::wstring source, std::optional<std::wstring> text)
      : source(std::move(source)), text(std::move(text)) {}
  std::wstring source;
  std::optional<std::wstring> text;
  int text_reads = 0;
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* value) override { return give_text(source, value); }
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* value) override {
    ++text_reads;
    // An absent text is different from an empty one: L"" is still a text and is handed out through
    // give_text, while nullopt fails with E_INVALIDARG, the engine's answer for a message that is
    // not a string. The output is nulled first, so the caller has no stale pointer to free.
    if (!text) {
      *value = nullptr;
      return E_INVALIDARG;
    }
    return give_text(*text, value);
  }
};

// Models just the kind of failure, so decisions made by a handler can rest on nothing else, such
// as an exit code or a reason.
class FakeProcessFailedArgs final
    : public ComObject<ICoreWebView2ProcessFailedEventArgs, IID_ICoreWebView2ProcessFailedEventArgs> {
 public:
  explicit FakeProcessFailedArgs(COREWEBVIEW2_PROCESS_FAILED_KIND kind) : kind(kind) {}
  COREWEBVIEW2_PROCESS_FAILED_KIND kind;
  HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* value) override {
    *value = kind;
    return S_OK;
  }
};

// A download as far as the handlers need it: where it comes from and how far it has got.
// Subscribing to its events is refused, so no notification comes from here; a test changes the
// state and then calls the handler's state method itself.
class FakeDownloadOperation final
    : public ComObject<ICoreWebView2DownloadOperation, IID_ICoreWebView2DownloadOperation> {
 public:
  explicit FakeDownloadOperation(std::wstring uri) : uri(std::move(uri)) {}
  std::wstring uri;
  // Written directly by tests. Set it to COMPLETED or INTERRUPTED before calling
  // on_download_state_changed, since that call reads the state from here.
  COREWEBVIEW2_DOWNLOAD_STATE state = COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS;
  HRESULT STDMETHODCALLTYPE add_BytesReceivedChanged(ICoreWebView2BytesReceivedChangedEventHandler*,
                                                     EventRegistrationToken*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE remove_BytesReceivedChanged(EventRegistrationToken) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE add_EstimatedEndTimeChanged(ICoreWebView2EstimatedEndTimeChangedEventHandler*,
                                                        EventRegistrationToken*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE remove_EstimatedEndTimeChanged(EventRegistrationToken) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE add_StateChanged(ICoreWebView2StateChangedEventHandler*, EventRegistrationToken*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE remove_StateChanged(EventRegistrationToken) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* value) override { return give_text(uri, value); }
  HRESULT STDMETHODCALLTYPE get_ContentDisposition(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_MimeType(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TotalBytesToReceive(INT64*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BytesReceived(INT64*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EstimatedEndTime(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_DOWNLOAD_STATE* value) override {
    *value = state;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_InterruptReason(COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Cancel() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Pause() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Resume() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_CanResume(BOOL*) override { return E_NOTIMPL; }
};

// The engine's default path carries the suggested name.
class FakeDownloadStartingArgs final
    : public ComObject<ICoreWebView2DownloadStartingEventArgs, IID_ICoreWebView2DownloadStartingEventArgs> {
 public:
  FakeDownloadStartingArgs(std::wstring uri, std::wstring default_path)
      : operation(make_com<FakeDownloadOperation>(std::move(uri))), path(std::move(default_path)) {}
  // The handler gets this same object from get_DownloadOperation, so a state the test sets later
  // is seen when the operation is passed in again. Its identity also stays the same across both
  // calls.
  ComPtr<FakeDownloadOperation> operation;
  // Both input and output: it begins as the engine's suggested path, and put_ResultFilePath
  // replaces it with the place the handler chose. After the handler has run, the suggested path is
  // gone from this object.
  std::wstring path;
  BOOL cancel = FALSE;
  // In the engine, TRUE hides its own download display while the download goes on, so this is
  // independent of cancel.
  BOOL handled = FALSE;
  HRESULT STDMETHODCALLTYPE get_DownloadOperation(ICoreWebView2DownloadOperation** value) override {
    *value = operation.Get();
    // Balances the release that the caller owes for the pointer, as in the other interface
    // getters.
    operation->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* value) override {
    *value = cancel;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL value) override {
    cancel = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* value) override { return give_text(path, value); }
  HRESULT STDMETHODCALLTYPE put_ResultFilePath(LPCWSTR value) override {
    // Copies the text, so the caller may free its string straight after the call. The argument
    // must not be null.
    path = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) override {
    *value = handled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
    handled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
};

}  // namespace tavix::windows::fakes
