#pragma once
// The booth's one Win32 window: titled, with the system frame, 1440 x 900
// (logical pixels, the content area) when restored, never smaller than
// 1024 x 700, maximized at start. Fullscreen is the window without its frame
// over the whole monitor it is on; leaving it puts the window back where it
// was (maximized or restored, same place). Requests are applied at once, in
// the order they come, so the newest one decides.

#include <windows.h>

#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "app/window_config.h"
#include "bridge/window_state.h"

namespace tavix::windows {

class MainWindow {
 public:
  using Resized = std::function<void(const RECT& client)>;

  // Creates the window (not shown yet). The title is the config's.
  static std::expected<std::unique_ptr<MainWindow>, std::string> create(const app::WindowConfig& config);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows the window as the config says (maximized at start).
  void show();
  HWND handle() const { return window_; }

  // The web view follows the content area.
  void on_resized(Resized resized);

  void set_fullscreen(bool enabled);
  bool fullscreen() const { return fullscreen_; }
  bridge::WindowState state() const;

 private:
  explicit MainWindow(const app::WindowConfig& config) : config_(config) {}
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
  SIZE frame_size_for(int width, int height) const;

  app::WindowConfig config_;
  HWND window_ = nullptr;
  bool fullscreen_ = false;
  RECT fullscreen_area_{};
  WINDOWPLACEMENT saved_placement_{};
  LONG_PTR saved_style_ = 0;
  Resized resized_;
};

// The window class's name; tests find the window by it.
inline constexpr wchar_t kWindowClass[] = L"TavixCabinMainWindow";

}  // namespace tavix::windows
