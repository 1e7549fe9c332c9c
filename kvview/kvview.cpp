// kvview: the drawing control in an X window. kvview [--lang KEY] [--toolbars LIST] [--properties]
// [--headless] FILE starts the drawing system, makes one control filling its frame, reads FILE into
// it and runs the presenter until the window is closed. LIST names the control's tool bar files,
// separated by commas: a bare name is a file of the resource folder, a path a file anywhere.
// --properties gives the control its property window, shown beside the view, as the desktop
// program does.
// --headless opens and regenerates the drawing and ends, for scripts; without a display the
// program says so and ends with status 2.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/core/KvToolkitUtil.h"
#include "drawcore/control/KvDraw.h"
#include "kvview/KvViewFrame.h"
#include "kvview/KvViewRead.h"
#include "platform/present/UiPresenter.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"

namespace {

constexpr int kUsageStatus = 1;
constexpr int kNoDisplayStatus = 2;

struct Options {
  std::string language;
  std::string toolbars;
  bool headless = false;
  bool properties = false;
  std::string file;
};

void Usage() {
  std::fputs("usage: kvview [--lang KEY] [--toolbars LIST] [--properties] [--headless] FILE\n",
             stderr);
}

// False for anything but the documented arguments.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--properties") {
      options.properties = true;
    } else if (arg == "--lang" && i + 1 < argc) {
      options.language = argv[++i];
    } else if (arg == "--toolbars" && i + 1 < argc) {
      options.toolbars = argv[++i];
    } else if (arg.rfind("--", 0) == 0 || !options.file.empty()) {
      return false;
    } else {
      options.file = arg;
    }
  }
  return !options.file.empty();
}

CString Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return CString(wide.c_str());
}

// The frame: 1024 x 720 (the work area's size at most), in the middle of the work area.
RECT FrameRect(const RECT& area) {
  const LONG width = std::min<LONG>(1024, area.right - area.left);
  const LONG height = std::min<LONG>(720, area.bottom - area.top);
  const LONG left = area.left + (area.right - area.left - width) / 2;
  const LONG top = area.top + (area.bottom - area.top - height) / 2;
  return RECT{left, top, left + width, top + height};
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Shows the control's property window; false when it is not available (no property editor
// was loaded).
bool ShowProperties(COcxDlg* control) {
  KvDraw::ShowPropertyEditWindow(control, 1);
  return KvDraw::IsShowPropertyEditWindow(control) != 0;
}

// Starts the system, opens the drawing in a frame at the rectangle, runs the pump while the
// presenter shows it (none: headless), and shuts everything down. The exit status.
int Run(const Options& options, const RECT& area, UiPresenter* presenter) {
  if (!KvDraw::InitKvDraw()) {
    std::fputs("kvview: the drawing system did not start\n", stderr);
    return EXIT_FAILURE;
  }
  if (!options.language.empty()) KvDraw::LoadLanguage(Wide(options.language), CString());
  CMyMultiMonitor::SetWorkArea(area);
  // The switch is read when a control is made, so it comes before the frame's control.
  if (options.properties) KvDraw::EnablePropertyEditWindow(true);
  int status = EXIT_SUCCESS;
  {
    KvViewFrame frame;
    CString error;
    if (!frame.Create(Wide("kvview - " + FileName(options.file)), FrameRect(area),
                      Wide(options.toolbars))) {
      std::fputs("kvview: the control could not be made\n", stderr);
      status = EXIT_FAILURE;
    } else if (options.properties && !ShowProperties(frame.Control())) {
      std::fputs("kvview: the property window could not be shown\n", stderr);
      status = EXIT_FAILURE;
    } else if (!KvViewReadDrawing(frame.Control(), Wide(options.file), error)) {
      std::fprintf(stderr, "kvview: %s: %s\n", options.file.c_str(),
                   WinWideToMultiByte(CStringW(error).GetString(), CP_UTF8).c_str());
      status = EXIT_FAILURE;
    } else if (presenter != nullptr) {
      MSG msg{};
      while (GetMessage(&msg, nullptr, 0, 0) > 0)
        if (!UiPreTranslateMessage(&msg)) DispatchMessage(&msg);
    }
    frame.Release();
  }
  KvDraw::UnInitKvDraw();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return kUsageStatus;
  }
  if (!PathFileExistsA(options.file.c_str())) {
    std::fprintf(stderr, "kvview: %s: no such file\n", options.file.c_str());
    return kUsageStatus;
  }
  if (options.headless) return Run(options, RECT{0, 0, 1920, 1080}, nullptr);
  const char* display = std::getenv("DISPLAY");
  UiPresenter presenter(display);
  if (display == nullptr || *display == '\0' || !presenter.Connected()) {
    std::fputs("no X display (set DISPLAY or use xvfb-run)\n", stderr);
    return kNoDisplayStatus;
  }
  presenter.Install();
  return Run(options, presenter.WorkArea(), &presenter);
}
