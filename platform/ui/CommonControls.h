#pragma once
// The start-up calls of the window system's control classes and of the framework's control
// support. The headless windows need nothing started, but each call is recorded
// (CommonControlsStarted), so that a test sees what a program started.
#include "platform/win/WinTypes.h"

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
// Every class of the first common-controls set.
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;

// Registers the classes named in dwICC; FALSE (nothing recorded) for a null or wrongly sized
// request.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* request);
// Loads the rich edit control, second version; TRUE.
BOOL AfxInitRichEdit2();
// Lets dialogs hold controls of other components.
void AfxEnableControlContainer();

// What a process started so far: the calls of each kind, and the classes of every common
// controls request together.
struct CommonControlsRecord {
  int commonControlsCalls = 0;
  DWORD commonControlClasses = 0;
  int richEdit2Calls = 0;
  int controlContainerCalls = 0;
};
CommonControlsRecord CommonControlsStarted();
