// cadshell: the desktop program. cadshell [--startcmd=NAME] [--type=KIND] [FILE] starts the
// drawing system, shows the main frame with FILE (else a new drawing) and runs until the frame
// is closed. Without a display it says so and ends with status 2.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/core/KvToolkitUtil.h"
#include "cadshell/CKvCADApp.h"
#include "cadshell/KvCADProgram.h"
#include "cadshell/KvCADResources.h"
#include "platform/present/UiPresenter.h"
#include "platform/win/CodePage.h"

namespace {

constexpr int kNoDisplayStatus = 2;

CString Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return CString(wide.c_str());
}

// The program's objects, made before main runs.
KvCADProgram theProgram;
CKvCADApp& theApp = theProgram.app;

}  // namespace

int main(int argc, char** argv) {
  std::vector<CString> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Wide(argv[i]));
  theApp.UiSetArguments(arguments);
  // The browser library's sub-processes show nothing and need no display.
  if (CKvCADApp::KindOf(arguments) != CKvCADApp::kBrowserProcess) {
    theApp.InitInstance();
    theApp.ExitInstance();
    return theApp.StartFailureStatus();
  }
  const char* display = std::getenv("DISPLAY");
  UiPresenter presenter(display);
  if (display == nullptr || *display == '\0' || !presenter.Connected()) {
    std::fputs("no X display (set DISPLAY or use xvfb-run)\n", stderr);
    return kNoDisplayStatus;
  }
  presenter.Install();
  CMyMultiMonitor::SetWorkArea(presenter.WorkArea());
  KvCADAddProgramResources();
  if (!theApp.InitInstance()) {
    theApp.ExitInstance();
    return theApp.StartFailureStatus();
  }
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0) > 0)
    if (!theApp.PreTranslateMessage(&msg)) DispatchMessage(&msg);
  return theApp.ExitInstance();
}
