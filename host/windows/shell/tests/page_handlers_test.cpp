// The booth's answers to its WebView2 web view, through fakes of the engine's
// interfaces (fakes/README.md): settings, the local origin's answers (the
// table shared with Linux), the bridge's gate, navigation, new windows,
// permissions, downloads and the crash budget.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "bridge/bridge_request.h"
#include "fakes/webview2_fakes.h"
#include "local_answer_cases.h"
#include "page_handlers.h"
#include "test_files.h"
#include "windows_text.h"

using namespace tavix;
using namespace tavix::windows;
using namespace tavix::windows::fakes;
using store::utf8_from_wide;
using store::wide_from_utf8;

namespace {

// 64 characters long, the same length as the run of zeros that the oversized message test uses as
// a wrong secret.
constexpr char kSecret[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Takes the place of the window and web view. It carries nothing out and records what the handlers
// asked for, so tests can check both that an action happened and that it did not happen twice.
struct RecordedActions final : PageActions {
  int start_pages = 0;
  int render_ends = 0;
  std::vector<std::string> gave_up;
  std::vector<nlohmann::json> replies;
  std::vector<std::string> scripts;
  std::vector<bool> fullscreen;

  void load_start_page() override { ++start_pages; }
  void end_render_processes() override { ++render_ends; }
  void give_up(const std::string& reason) override { gave_up.push_back(reason); }
  // Parses the reply at once, so text that is not valid JSON throws here and fails the test that
  // caused it.
  void post_json(const std::wstring& json) override { replies.push_back(nlohmann::json::parse(utf8_from_wide(json))); }
  void run_script(const std::wstring& script) override { scripts.push_back(utf8_from_wide(script)); }
  void set_fullscreen(bool enabled) override { fullscreen.push_back(enabled); }
  bridge::WindowState window_state() override { return {.title = "Tavix · 学习舱", .width = 1440, .height = 900}; }
};

// Gives each test a downloads folder of its own and removes it with its contents afterwards. The
// process id keeps parallel runs apart and the counter keeps the tests of one run apart: with
// process 1234 the names end in 1234-0, then 1234-1.
class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("tavix-handlers-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter_++));
    // Creates the downloads folder and the staging folder inside it in one call. Tests write
    // staged files directly, which would fail without the folder.
    std::filesystem::create_directories(path_ / ".tavix-cabin-staging");
  }
  ~TempFolder() {
    std::error_code ignored;
    // The overload with an error code is used so that a failed removal cannot throw out of the
    // destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  DownloadFolders folders() const { return {path_.wstring(), (path_ / ".tavix-cabin-staging").wstring()}; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

// Wires real handlers and a real application context to recorded actions, a temporary folder and a
// clock the tests move by hand.
class PageHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto built = app::build_app_context();
    ASSERT_TRUE(built) << built.error();
    context_.emplace(std::move(*built));
    // The clock is passed as a function that reads now_ on every call, so adding to now_ in a test
    // moves time for the handlers without waiting. The context must be in its final place first,
    // because the handlers are built on it.
    handlers_.emplace(*context_, kSecret, actions_, downloads_.folders(), [this] { return now_; });
  }

  // Sends one message as the engine would and gives back the reply it caused. A reply has to be
  // posted before the handler returns to be seen here.
  nlohmann::json post(const std::wstring& source, const std::optional<std::wstring>& text) {
    auto args = make_com<FakeWebMessageArgs>(source, text);
    const auto before = actions_.replies.size();
    EXPECT_EQ(handlers_->on_web_message_received(args.Get()), S_OK);
    // Compares the counts so that an earlier reply is not mistaken for this one. With no new reply
    // the result is a null JSON value, which tests check with is_null().
    return actions_.replies.size() > before ? actions_.replies.back() : nlohmann::json();
  }

  HRESULT fail(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
    return handlers_->on_process_failed(make_com<FakeProcessFailedArgs>(kind).Get());
  }

  std::optional<app::AppContext> context_;
  RecordedActions actions_;
  TempFolder downloads_;
  // One hour past the clock's epoch, so looking back over the crash window does not reach negative
  // times.
  app::CrashBudget::Clock::time_point now_{std::chrono::hours(1)};
  // Declared last so that it is destroyed first, while the context, actions and folder given to it
  // still exist.
  std::optional<PageHandlers> handlers_;
};

const std::wstring kPage = L"tavix://localhost/index.html";

// Binary mode keeps line endings as they are. A missing file reads as an empty text, so a
// comparison with expected content still fails.
std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds the wire form of a call, id, secret and request joined by colons: id 7 gives
// "7:<secret>:{"kind":"windowState"}". The JSON comes last and may contain colons itself, so a
// reader can split at the first two alone.
std::wstring message(long long id, std::string_view secret, const nlohmann::json& request) {
  return wide_from_utf8(std::to_string(id) + ":" + std::string(secret) + ":" + request.dump());
}

}  // namespace

TEST_F(PageHandlersTest, SettingsTurnOffWhatTheBoothNeverShows) {
  auto settings = make_com<FakeSettings>();
  ASSERT_EQ(handlers_->apply_settings(settings.Get()), S_OK);
  // Script and web messages start off in FakeSettings, so these two lines prove that the handler
  // switched them on; the checks below prove the opposite for the rest.
  EXPECT_TRUE(settings->script);
  EXPECT_TRUE(settings->web_message);
  EXPECT_FALSE(settings->dialogs);
  EXPECT_FALSE(settings->menus);
  EXPECT_FALSE(settings->status_bar);
  EXPECT_FALSE(settings->dev_tools);
  EXPECT_FALSE(settings->host_objects);
  EXPECT_FALSE(settings->zoom);
  EXPECT_FALSE(settings->keys);
}

TEST_F(PageHandlersTest, EveryLocalRequestIsAnsweredAsOnLinux) {
  auto environment = make_com<FakeEnvironment>();
  for (const auto& c : test::kLocalAnswerCases) {
    SCOPED_TRACE(c.uri);
    auto args = make_com<FakeResourceRequestedArgs>(wide_from_utf8(c.uri));
    ASSERT_EQ(handlers_->on_resource_requested(environment.Get(), args.Get()), S_OK);
    ASSERT_TRUE(args->answer());
    EXPECT_EQ(args->answer()->status, 200);
    std::string headers = "Content-Type: " + std::string(c.mime_type);
    // Only pages carry a policy, looked up by the same key as the file. The whole header text is
    // compared, so an extra header or a different order fails too.
    if (c.page) headers += "\r\nContent-Security-Policy: " + context_->page_policies.at(c.key);
    EXPECT_EQ(utf8_from_wide(args->answer()->headers), headers);
    // The key's first character is dropped to get the staged file's name. The body is compared
    // byte for byte with that file.
    EXPECT_EQ(std::string(args->answer()->body.begin(), args->answer()->body.end()),
              test::staged(std::string(c.key).substr(1)));
  }
}

TEST_F(PageHandlersTest, OtherOriginsGetNothingOfTheAssetSet) {
  auto environment = make_com<FakeEnvironment>();
  // A port or a user name makes the address differ from the plain local origin, although the host
  // and path look the same.
  for (const wchar_t* uri : {L"tavix://localhost:1/index.html", L"tavix://user@localhost/index.html"}) {
    auto args = make_com<FakeResourceRequestedArgs>(uri);
    ASSERT_EQ(handlers_->on_resource_requested(environment.Get(), args.Get()), S_OK);
    // An answer must still be set. Refusal here means an explicit 404 with no body, not a request
    // left to the engine.
    ASSERT_TRUE(args->answer());
    EXPECT_EQ(args->answer()->status, 404);
    EXPECT_TRUE(args->answer()->body.empty());
  }
}

TEST_F(PageHandlersTest, NavigationFollowsTheSameRulesAsOnLinux) {
  struct Case {
    const wchar_t* uri;
    app::FrameKind frame;
    bool allowed;
  };
  // The rules for the two frame kinds are nearly mirror images: the main frame may show the local
  // page and no outside address, while a sub frame may show the outside address and not the local
  // page. The same address therefore appears twice with opposite results.
  const Case cases[] = {
      {L"tavix://localhost/index.html", app::FrameKind::main, true},
      {L"https://cloud.example.com/word-lab/", app::FrameKind::main, false},
      {L"about:blank", app::FrameKind::main, false},
      {L"tavix://localhost/index.html", app::FrameKind::sub, false},
      {L"blob:tavix://localhost/5c0e", app::FrameKind::sub, false},
      {L"https://cloud.example.com/word-lab/", app::FrameKind::sub, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8_from_wide(c.uri));
    auto args = make_com<FakeNavigationArgs>(c.uri);
    ASSERT_EQ(handlers_->on_navigation_starting(args.Get(), c.frame), S_OK);
    EXPECT_EQ(args->cancel == FALSE, c.allowed);
  }
}

TEST_F(PageHandlersTest, NewWindowsNeverOpen) {
  auto args = make_com<FakeNewWindowArgs>();
  ASSERT_EQ(handlers_->on_new_window_requested(args.Get()), S_OK);
  // Both checks are needed: handled stops the engine from opening a window itself, and no window
  // given means the handler did not supply one.
  EXPECT_TRUE(args->handled);
  EXPECT_FALSE(args->new_window_given);
}

TEST_F(PageHandlersTest, PermissionsAreRefusedButAutoplayIsLeftAlone) {
  struct Case {
    COREWEBVIEW2_PERMISSION_KIND kind;
    COREWEBVIEW2_PERMISSION_STATE state;
  };
  // Seven kinds must be written as DENY, including the unknown one, so refusal is the general rule
  // and not a list of known kinds. Autoplay is the exception and must keep its starting state.
  const Case cases[] = {
      {COREWEBVIEW2_PERMISSION_KIND_MICROPHONE, COREWEBVIEW2_PERMISSION_STATE_DENY},
      {COREWEBVIEW2_PERMISSION_KIND_CAMERA, COREWEBVIEW2_PERMISSION_STATE_DENY},
      {COREWEBVIEW2_PERMISSION_KIND_GEOLOCATION, COREWEBVIEW2_PERMISSION_STATE_DENY},
      {COREWEBVIEW2_PERMISSION_KIND_NOTIFICATIONS, COREWEBVIEW2_PERMISSION_STATE_DENY},
      {COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ, COREWEBVIEW2_PERMISSION_STATE_DENY},
      {COREWEBVIEW2_PERMISSION_KIND_MULTIPLE_AUTOMATIC_DOWNLOADS, COREWEBVIEW2_PERMISSION_STATE_DENY},
      {COREWEBVIEW2_PERMISSION_KIND_UNKNOWN_PERMISSION, COREWEBVIEW2_PERMISSION_STATE_DENY},
      {COREWEBVIEW2_PERMISSION_KIND_AUTOPLAY, COREWEBVIEW2_PERMISSION_STATE_DEFAULT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto args = make_com<FakePermissionArgs>(c.kind);
    ASSERT_EQ(handlers_->on_permission_requested(args.Get()), S_OK);
    EXPECT_EQ(args->state, c.state);
  }
}

TEST_F(PageHandlersTest, BridgeRefusesForeignSourcesAndWrongSecrets) {
  const nlohmann::json state = {{"kind", "windowState"}};
  struct Case {
    std::wstring source;
    std::string secret;
  };
  // The first two cases pair the right secret with a wrong source, the last three the right source
  // with a wrong secret: first character changed, one character short, and empty. Each check thus
  // has to refuse by itself.
  const Case cases[] = {
      {L"https://cloud.example.com/word-lab/", kSecret},
      {L"tavix://localhost:1/index.html", kSecret},
      {kPage, std::string(kSecret).replace(0, 1, "f")},
      {kPage, std::string(kSecret).substr(1)},
      {kPage, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8_from_wide(c.source) + " " + c.secret);
    auto reply = post(c.source, message(7, c.secret, state));
    // All five get the same error text, so a reply does not reveal which check failed. The id
    // comes back even on refusal, so that the page can match the reply to its call.
    EXPECT_EQ(reply, nlohmann::json({{"id", 7}, {"ok", false}, {"error", bridge::kRefusedUnauthorised}}));
  }
  // Something other than the page script's text gets no answer at all.
  EXPECT_TRUE(post(kPage, std::nullopt).is_null());
  // Without an id there is nothing to address a reply to, so silence is the expected result.
  EXPECT_TRUE(post(kPage, L"no id here").is_null());
}

TEST_F(PageHandlersTest, BridgeRefusesAnOversizedMessageBeforeReadingIt) {
  // Not even JSON: had it been read, the answer would be another refusal.
  const std::wstring huge = L"8:" + wide_from_utf8(kSecret) + L":" + std::wstring(bridge::kMostMessageChars + 1, L'[');
  EXPECT_EQ(post(kPage, huge), nlohmann::json({{"id", 8}, {"ok", false}, {"error", bridge::kRefusedTooLarge}}));
  // The secret comes first: a huge message without it is simply unauthorised.
  const std::wstring foreign =
      L"9:" + std::wstring(64, L'0') + L":" + std::wstring(bridge::kMostMessageChars + 1, L'[');
  // Just the secret differs from the case above, which shows that it is checked before the length.
  EXPECT_EQ(post(kPage, foreign), nlohmann::json({{"id", 9}, {"ok", false}, {"error", bridge::kRefusedUnauthorised}}));
}

TEST_F(PageHandlersTest, BridgeAnswersThePageScriptsCalls) {
  // A call without a result still gets a reply, with ok true and a null value, so the page knows
  // that it has finished.
  auto reply = post(kPage, message(1, kSecret, {{"kind", "setFullscreen"}, {"enabled", true}}));
  EXPECT_EQ(reply, nlohmann::json({{"id", 1}, {"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(actions_.fullscreen, std::vector<bool>{true});

  reply = post(kPage, message(2, kSecret, {{"kind", "windowState"}}));
  EXPECT_EQ(reply["id"], 2);
  EXPECT_EQ(reply["value"]["title"], "Tavix · 学习舱");

  // The command name must be refused as written, and the error text repeats it unchanged.
  reply = post(kPage, message(3, kSecret, {{"kind", "invoke"}, {"command", "Load_cabin_activation"}, {"args", "{}"}}));
  EXPECT_EQ(reply,
            nlohmann::json(
                {{"id", 3}, {"ok", false}, {"error", "主机桥拒绝了调用：没有这个主机命令：Load_cabin_activation"}}));

  // The text "yes" is not accepted as a truth value; the flag has to be a JSON boolean.
  reply = post(kPage, message(4, kSecret, {{"kind", "setFullscreen"}, {"enabled", "yes"}}));
  EXPECT_EQ(reply, nlohmann::json({{"id", 4}, {"ok", false}, {"error", bridge::kRefusedFullscreenFlag}}));
}

TEST_F(PageHandlersTest, DownloadsOnlyFromTheBoothsOwnPage) {
  // The first two belong to another origin. The third is the booth's own address but not a blob,
  // so the origin alone is not enough for a download.
  for (const wchar_t* uri : {L"blob:https://cloud.example.com/5c0e", L"https://cloud.example.com/file.json",
                             L"tavix://localhost/index.html"}) {
    SCOPED_TRACE(utf8_from_wide(uri));
    auto args = make_com<FakeDownloadStartingArgs>(uri, L"C:\\Users\\booth\\Downloads\\file.json");
    ASSERT_EQ(handlers_->on_download_starting(args.Get()), S_OK);
    EXPECT_TRUE(args->cancel);
  }
}

TEST_F(PageHandlersTest, ExportsAreStagedThenPlacedWithoutReplacingAnything) {
  const std::string name = "Tavix_学习舱验收_2026-12-15.json";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the handlers look for a free name.
  std::ofstream(downloads_.path() / wide_from_utf8(name)) << "already here";
  // The plain name is taken from the start, so the first export becomes (1). That file stays in
  // place for the second round, which must then choose (2).
  for (const char* expected : {"Tavix_学习舱验收_2026-12-15 (1).json", "Tavix_学习舱验收_2026-12-15 (2).json"}) {
    auto args = make_com<FakeDownloadStartingArgs>(L"blob:tavix://localhost/5c0e",
                                                   L"C:\\Users\\booth\\Downloads\\" + wide_from_utf8(name));
    ASSERT_EQ(handlers_->on_download_starting(args.Get()), S_OK);
    ASSERT_FALSE(args->cancel);
    EXPECT_TRUE(args->handled);
    // The handler has overwritten the suggested path by now, so this is the staging file and not
    // the name under C:\Users.
    const std::filesystem::path staged(args->path);
    EXPECT_EQ(staged.parent_path(), downloads_.path() / ".tavix-cabin-staging");
    // Plays the engine's part by writing the download where the handler directed it. The state
    // change below must come after this, since completion moves the file.
    std::ofstream(staged) << "report";
    args->operation->state = COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED;
    ASSERT_EQ(handlers_->on_download_state_changed(args->operation.Get()), S_OK);
    // Gone from staging and present under the final name: the export was moved, not copied.
    EXPECT_FALSE(std::filesystem::exists(staged));
    EXPECT_EQ(read(downloads_.path() / wide_from_utf8(expected)), "report");
  }
  EXPECT_EQ(read(downloads_.path() / wide_from_utf8(name)), "already here");
  // The page is told about failures, so a successful export must run no script.
  EXPECT_TRUE(actions_.scripts.empty());
}

TEST_F(PageHandlersTest, AnInterruptedExportLeavesNothingAndTellsThePage) {
  auto args = make_com<FakeDownloadStartingArgs>(L"blob:tavix://localhost/5c0e", L"D:\\report.json");
  ASSERT_EQ(handlers_->on_download_starting(args.Get()), S_OK);
  // Leaves a partial file behind, as a broken download would, so that the cleanup has something to
  // remove.
  std::ofstream(std::filesystem::path(args->path)) << "half";
  args->operation->state = COREWEBVIEW2_DOWNLOAD_STATE_INTERRUPTED;
  ASSERT_EQ(handlers_->on_download_state_changed(args->operation.Get()), S_OK);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(args->path)));
  ASSERT_EQ(actions_.scripts.size(), 1u);
  EXPECT_NE(actions_.scripts[0].find("tavix:download-failed"), std::string::npos);
  // The page is given the bare name from the suggested path D:\report.json, not the folder or the
  // staging name.
  EXPECT_NE(actions_.scripts[0].find("\"fileName\":\"report.json\""), std::string::npos);
}

TEST_F(PageHandlersTest, CrashedPagesAreReloadedThreeTimesWithinTheWindowThenTheProgramEnds) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED), S_OK);
    // The ends fall at 0, 10 and 20 seconds, and the fourth comes at 30, so all of them lie inside
    // the 300 seconds named in the message.
    now_ += std::chrono::seconds(10);
  }
  EXPECT_EQ(actions_.start_pages, 3);
  EXPECT_TRUE(actions_.gave_up.empty());
  // The fourth end must not load the page again; it gives up once, and the reason counts this end
  // too.
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
  EXPECT_EQ(actions_.start_pages, 3);
  EXPECT_EQ(actions_.gave_up, std::vector<std::string>{"the page process ended 4 times within 300 seconds"});
}

TEST_F(PageHandlersTest, CrashesOlderThanTheWindowNoLongerCount) {
  // Three ends fit in the crash window; the fourth comes just after the first left it.
  for (int i = 0; i < 6; ++i) {
    fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
    // With a window of 300 seconds the step is 101, so the ends come at 0, 101, 202 and 303. At
    // 303 the first is too old to count and three remain, which is still within the budget; the
    // same holds for the fifth and sixth.
    now_ += tavix::app::kCrashWindow / 3 + std::chrono::seconds(1);
  }
  EXPECT_EQ(actions_.start_pages, 6);
  EXPECT_TRUE(actions_.gave_up.empty());
}

TEST_F(PageHandlersTest, AnUnresponsivePageIsEndedAndReloadedOnTheSameBudget) {
  // A hanging page is not reloaded directly. Its process is ended first, and this report is the
  // one that uses up the budget's first place.
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE);
  EXPECT_EQ(actions_.render_ends, 1);
  // Reports repeat while the process is being ended: they count for nothing.
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE);
  EXPECT_EQ(actions_.render_ends, 1);
  // Its end, asked for, brings the start page back without counting again.
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
  EXPECT_EQ(actions_.start_pages, 1);
  // These two ends were not asked for, so they count as the second and third. Together with the
  // reload above they bring the start page loads to 3.
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
  EXPECT_EQ(actions_.start_pages, 3);
  EXPECT_TRUE(actions_.gave_up.empty());
  // The fourth event on the budget gives up at once, which is why the number of processes ended
  // stays at 1.
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE);
  EXPECT_EQ(actions_.render_ends, 1);
  EXPECT_EQ(actions_.gave_up.size(), 1u);
}

TEST_F(PageHandlersTest, TheEnginesOwnEndIsFinalAndHelperProcessesAreItsBusiness) {
  // The end of a frame's or the graphics process leaves the page itself running, so neither causes
  // a reload nor a give-up.
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED);
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED);
  EXPECT_EQ(actions_.start_pages, 0);
  EXPECT_TRUE(actions_.gave_up.empty());
  // Without the browser process there is nothing left to reload into, so a single report gives up
  // regardless of the budget.
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
  EXPECT_EQ(actions_.gave_up.size(), 1u);
  // A page process end reported after that must not start a reload, even though the budget has not
  // been used.
  fail(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
  EXPECT_EQ(actions_.start_pages, 0);
}
