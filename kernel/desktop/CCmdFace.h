#pragma once
// A document's command window: the printed output (the command history pane), the text being
// typed on the command line, and the prompt, which is what was printed after the last line
// break. Observers hear every print and every change of the typed text, so that a window or a
// test can follow the command line.
#include <functional>
#include <vector>

#include "platform/ui/WinMessage.h"
#include "platform/win/CString.h"

class ICmdFaceObserver {
 public:
  virtual ~ICmdFaceObserver() = default;
  virtual void OnCmdFacePrint(const CString& text) { (void)text; }
  virtual void OnCmdFaceTextChanged(const CString& text) { (void)text; }
  // A window that shows the face: whether it can take keys now, and handing it one (true when
  // it took it).
  virtual BOOL IsValidWindow() { return FALSE; }
  virtual BOOL SendKeyboardMsg(const MSG& msg) {
    (void)msg;
    return FALSE;
  }
};

class KvDynamicInputManager;

class CCmdFace {
 public:
  // Makes the command-line window that typed text and keys go to.
  CCmdFace();
  ~CCmdFace();
  CCmdFace(const CCmdFace&) = delete;
  CCmdFace& operator=(const CCmdFace&) = delete;

  HWND GetWindow() const { return m_window; }

  // Prints with the Windows formatting rules; the arguments are never read as a format.
  template <class... Args>
  void AcutPrintf(const TCHAR* format, const Args&... args) {
    CString text;
    text.Format(format, args...);
    AcutPrintfNoFormat(text);
  }
  void AcutPrintfNoFormat(const CString& text);

  // Everything printed so far, and the part of it after the last line break.
  const CString& GetOutput() const { return m_output; }
  CString GetCmdTip() const;
  void ClearOutput();

  // The text being typed.
  const CString& GetCmdText() const { return m_text; }
  void SetCmdText(const CString& text);
  // Tells the observers the typed text again, changed or not.
  void NotifyTextChanged();
  // Typing on the command line: a printable character is added, a backspace takes the last
  // one off; other control characters (Enter, Esc) are left to the message cycle.
  void TypeChar(wchar_t c);

  KvDynamicInputManager* GetDynamicInput() const { return m_dynamicInput; }

  // What the window does with a message that reaches its procedure while no message cycle
  // takes the window's messages (what a cycle of its own passes on is left alone). Null: the
  // message is not handled.
  using MessageHandler = std::function<BOOL(const MSG&)>;
  void SetMessageHandler(MessageHandler handler) { m_handler = std::move(handler); }
  // The handler's answer for the message; 0 when there is none or a cycle owns the window.
  LRESULT HandleMessage(const MSG& msg);

  // Whether an observer's window can take keys, and handing a key to the first that takes it
  // (so that a key typed elsewhere lands on the command line once).
  BOOL IsValidCmdWindow() const;
  BOOL SendKeyboardMsgToCmdWindow(const MSG& msg);

  // Observers are not owned; one registered twice hears once.
  void AddObserver(ICmdFaceObserver* observer);
  void RemoveObserver(ICmdFaceObserver* observer);

 private:
  HWND m_window;
  CString m_output;
  CString m_text;
  KvDynamicInputManager* m_dynamicInput;
  std::vector<ICmdFaceObserver*> m_observers;
  MessageHandler m_handler;
};

// The inputs beside the cursor that typed keys go to first (filled in by the editor's dynamic
// input); the manager keeps the registered ones in order and owns none.
class IKvDynamicInput {
 public:
  virtual ~IKvDynamicInput() = default;
  // Hands a key message to the input's active field; true when it took it.
  virtual bool SendKeyboardMsgToInputWindow(const MSG& msg) {
    (void)msg;
    return false;
  }
  // Whether the user is editing a value in the input.
  virtual bool IsEnableEdit() { return false; }
  // Whether the input shows itself and takes keys, and switching that.
  virtual bool isEnable() const { return false; }
  virtual void setEnable(bool on) { (void)on; }
};

class KvDynamicInputManager {
 public:
  void RegInput(IKvDynamicInput* input);
  void UnRegInput(IKvDynamicInput* input);
  // The dynamic-input switch was flipped: every registered input is switched with it.
  void UpDynInputShow(bool on);
  const std::vector<IKvDynamicInput*>& Inputs() const { return m_inputs; }

 private:
  std::vector<IKvDynamicInput*> m_inputs;
};
