/*
 * Registers the window class, creates the one top-level window and turns its messages into calls
 * on the object that owns it. A static callback finds that object through the window's user data,
 * so the object must stay at its address while the window lives. Size requests come in logical
 * pixels, are scaled to the window's DPI and grown by the frame, while state reports convert back.
 * The fullscreen flag and the monitor area kept with it steer the message handler as well as the
 * switch itself.
 */
#include "main_window.h"

#include "windows_text.h"

using tavix::store::system_message;
using tavix::store::utf8_from_wide;
using tavix::store::wide_from_utf8;

namespace tavix::windows {
namespace {

constexpr DWORD kFramedStyle = WS_OVERLAPPEDWINDOW;
constexpr int kIconResource = 1;

// Before the window exists there is no handle to ask, so the first size is computed with the
// system DPI.
UINT dpi_of(HWND window) { return window ? GetDpiForWindow(window) : GetDpiForSystem(); }

// MulDiv rounds to the nearest pixel: 1440 logical at 144 DPI gives 1440 * 144 / 96 = 2160.
int scaled(int logical, UINT dpi) { return MulDiv(logical, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }

ATOM register_class() {
  // The static runs the registration once per process; a failure is kept as zero and not tried
  // again.
  static const ATOM atom = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    // Messages sent while the window is being created get default handling; create() puts in the
    // real procedure afterwards.
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = kWindowClass;
    window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(kIconResource));
    window_class.hIconSm =
        static_cast<HICON>(LoadImageW(window_class.hInstance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    return RegisterClassExW(&window_class);
  }();
  return atom;
}

}  // namespace

std::expected<std::unique_ptr<MainWindow>, std::string> MainWindow::create(const app::WindowConfig& config) {
  if (!register_class()) return std::unexpected("cannot register the window class: " + system_message(GetLastError()));
  std::unique_ptr<MainWindow> window(new MainWindow(config));
  const SIZE size = window->frame_size_for(config.width, config.height);
  const std::wstring title = wide_from_utf8(config.title);
  // The system places the window; it is not centred.
  HWND handle = CreateWindowExW(0, kWindowClass, title.c_str(), kFramedStyle, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                                size.cy, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!handle) return std::unexpected("cannot create the main window: " + system_message(GetLastError()));
  window->window_ = handle;
  // The object pointer goes in before the procedure that reads it, so the first message to arrive
  // there already finds its object.
  SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window.get()));
  SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::procedure));
  return window;
}

// Default handling is put back first, so destroying the window here neither calls into an object
// being torn down nor posts a quit message. After WM_DESTROY the handle is null and nothing is
// left to do.
MainWindow::~MainWindow() {
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
    DestroyWindow(window_);
  }
}

SIZE MainWindow::frame_size_for(int width, int height) const {
  const UINT dpi = dpi_of(window_);
  RECT rect{0, 0, scaled(width, dpi), scaled(height, dpi)};
  // The rectangle grows outwards from the content area, so left and top may turn negative; the
  // size is therefore taken as differences.
  AdjustWindowRectExForDpi(&rect, kFramedStyle, FALSE, 0, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void MainWindow::show() {
  ShowWindow(window_, config_.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  UpdateWindow(window_);
}

void MainWindow::on_resized(Resized resized) { resized_ = std::move(resized); }

void MainWindow::set_fullscreen(bool enabled) {
  // A repeated request must stop here: entering twice would save the frameless style and the
  // monitor-sized placement as the state to return to.
  if (enabled == fullscreen_) return;
  if (enabled) {
    // The place to come back to is taken once, when fullscreen starts.
    saved_placement_ = WINDOWPLACEMENT{};
    saved_placement_.length = sizeof(saved_placement_);
    GetWindowPlacement(window_, &saved_placement_);
    saved_style_ = GetWindowLongPtrW(window_, GWL_STYLE);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    fullscreen_ = true;
    // Only the frame bits are cleared. Others, such as the maximized and visible bits, stay set.
    SetWindowLongPtrW(window_, GWL_STYLE, saved_style_ & ~static_cast<LONG_PTR>(kFramedStyle));
    fullscreen_area_ = monitor.rcMonitor;
    const RECT& area = fullscreen_area_;
    SetWindowPos(window_, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  } else {
    // Cleared before the placement is restored; otherwise the WM_WINDOWPOSCHANGING case would
    // force the window back over the monitor.
    fullscreen_ = false;
    SetWindowLongPtrW(window_, GWL_STYLE, saved_style_);
    SetWindowPlacement(window_, &saved_placement_);
    // Moves nothing: SWP_FRAMECHANGED makes the system recompute the frame after the style change.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
}

bridge::WindowState MainWindow::state() const {
  bridge::WindowState state;
  const int length = GetWindowTextLengthW(window_);
  // One extra character for the terminator; the resize then cuts the text to the length really
  // copied.
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  title.resize(static_cast<std::size_t>(GetWindowTextW(window_, title.data(), length + 1)));
  state.title = utf8_from_wide(title);
  RECT client{};
  GetClientRect(window_, &client);
  const UINT dpi = dpi_of(window_);
  // The reverse of scaled(): 2160 pixels at 144 DPI are reported as 1440.
  state.width = MulDiv(client.right - client.left, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi));
  state.height = MulDiv(client.bottom - client.top, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi));
  state.fullscreen = fullscreen_;
  // A window that was maximized before fullscreen keeps its maximized bit, so IsZoomed alone would
  // still say yes.
  state.maximized = !fullscreen_ && IsZoomed(window_) != FALSE;
  state.minimized = IsIconic(window_) != FALSE;
  state.focused = GetForegroundWindow() == window_;
  state.visible = IsWindowVisible(window_) != FALSE;
  state.decorated = !fullscreen_;
  state.resizable = true;
  return state;
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  return self->handle_message(message, wparam, lparam);
}

LRESULT MainWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      // Not in fullscreen: there the window is exactly the monitor.
      if (!fullscreen_) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
        // Computed on each request, so the minimum follows the current DPI: a 1024 wide content
        // area needs 1536 pixels at 144 DPI, plus the frame.
        const SIZE least = frame_size_for(config_.min_width, config_.min_height);
        limits->ptMinTrackSize = {least.cx, least.cy};
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGING:
      // In fullscreen the window stays over its monitor, whatever else asks
      // to move it (under X, a late answer of the window manager to an
      // earlier move).
      if (fullscreen_) {
        auto* position = reinterpret_cast<WINDOWPOS*>(lparam);
        position->x = fullscreen_area_.left;
        position->y = fullscreen_area_.top;
        position->cx = fullscreen_area_.right - fullscreen_area_.left;
        position->cy = fullscreen_area_.bottom - fullscreen_area_.top;
        // With either flag left set, the system would ignore the position or size written above.
        position->flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
      }
      return DefWindowProcW(window_, message, wparam, lparam);
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      // In fullscreen this call passes through WM_WINDOWPOSCHANGING too, which replaces the
      // suggested rectangle with the monitor's.
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      if (resized_) {
        RECT client{};
        GetClientRect(window_, &client);
        resized_(client);
      }
      return 0;
    case WM_DESTROY:
      // Keeps the destructor from destroying the window a second time; the quit message then ends
      // the message loop.
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

}  // namespace tavix::windows
