#pragma once
// Message boxes never block without a person to answer them. Without a script (a program) the
// box's caption and text go to the debug sink and the default button is the answer, unless a
// presenter asks a person (WinSetMessageBoxAsker). A test installs a WinMessageBoxScript: each
// box takes the next scripted answer; a box with none left is recorded as unexpected and
// answered with its default button, so the test can fail on it.
#include "platform/win/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_CANCELTRYCONTINUE 0x00000006u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFBUTTON4 0x00000300u
#define MB_DEFMASK 0x00000F00u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return MessageBoxW(owner, text, caption, type);
}
// MFC's box with the application's caption.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);

// Who answers a box for a person: a presenter installs one (its thread shows the box). A box
// without a script asks it with its owner, UTF-8 text and caption and type; an answer of 0
// means nobody could answer, and the box goes to the debug sink with its default button as
// before. Null removes it; the one before is answered.
using WinMessageBoxAsker = int (*)(HWND owner, const std::string& text, const std::string& caption,
                                   UINT type);
WinMessageBoxAsker WinSetMessageBoxAsker(WinMessageBoxAsker asker);

// The button a box of this type answers with when nobody chooses (MB_DEFBUTTONn of its buttons).
int WinDefaultButton(UINT type);

struct WinMessageBoxRecord {
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  UINT type = 0;
  int answer = 0;
  bool scripted = false;  // false: no scripted answer was left for it
};

class WinMessageBoxScript {
 public:
  WinMessageBoxScript();
  ~WinMessageBoxScript();
  WinMessageBoxScript(const WinMessageBoxScript&) = delete;
  WinMessageBoxScript& operator=(const WinMessageBoxScript&) = delete;

  // Queues the answer of the next box.
  WinMessageBoxScript& Answer(int button);
  std::vector<WinMessageBoxRecord> Shown() const;       // every box, in order
  std::vector<WinMessageBoxRecord> Unexpected() const;  // boxes without a scripted answer
  size_t Pending() const;                               // scripted answers not used yet

  struct State;

 private:
  std::shared_ptr<State> m_state;
  std::shared_ptr<State> m_previous;
};
