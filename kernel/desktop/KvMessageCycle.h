#pragma once
// The kernel's message cycles: a command that waits for input runs a nested cycle that takes
// the thread's messages one by one and hands them to the cycle object until the cycle asks to
// end or the manager is told to leave every cycle. Mouse and touch messages of the document's
// view go to the view handlers; messages of the command line go to the command-line handlers;
// an Enter or Esc key-down in either place becomes OnEnter or OnCancel; everything else is
// pre-translated by its window objects and then dispatched to its window as usual, except an
// Enter or Esc key-down that no window took, which goes to the cycle as well.
#include <vector>

#include "kernel/desktop/IMessage.h"

class KvDocBase;
class CCmdFace;

class KvMessageCycle : public IMessage {
 public:
  // kind: 0 for temporary cycles (view tools), 1 for command cycles.
  explicit KvMessageCycle(int kind = 0) : m_kind(kind) {}

  // Mouse, wheel, touch and key messages of the view: to the handlers below; Enter and Esc
  // key-downs to OnPrvMsg; the rest, and whatever no handler took, to OnViewMsg.
  BOOL ViewMsg(const MSG& msg) override;
  // Messages of the command line: Enter and Esc key-downs to OnPrvMsg, the rest to
  // OnCmdEditMsg.
  BOOL CmdEditMsg(const MSG& msg) override;
  // What no handler took: the window's own procedure.
  BOOL OnViewMsg(const MSG& msg) override;
  // Typing: characters and backspace edit the command line's text (when the cycle has one).
  BOOL OnCmdEditMsg(const MSG& msg) override;
  ~KvMessageCycle() override = default;
  virtual void SetExitStatus(int status) { m_exitStatus = status; }
  virtual void UpDisplay() {}
  virtual int IsCanInput() { return 0; }
  // Enter and Esc key-downs: OnEnter(0) and, while the manager lets Esc end cycles, OnCancel.
  virtual BOOL OnPrvMsg(const MSG& msg);
  // Called by the manager around the cycle; a zero start ends the cycle at once.
  virtual int BeginMsgCyc() { return 1; }
  virtual void EndMsgCyc() {}
  // By default both end the cycle.
  virtual BOOL OnCancel();
  virtual BOOL OnEnter(int kind);

  int Kind() const { return m_kind; }
  bool IsEndRequested() const { return m_endRequest; }
  void SetEndRequest(bool end = true) { m_endRequest = end; }
  int InputMode() const { return m_inputMode; }
  void SetInputMode(int mode) { m_inputMode = mode; }
  int ExitStatus() const { return m_exitStatus; }

  // The windows whose messages the cycle takes, and the command line it edits.
  HWND ViewWindow() const { return m_view; }
  HWND CommandWindow() const;
  CCmdFace* CmdFace() const { return m_face; }
  void SetWindows(HWND view, CCmdFace* face) {
    m_view = view;
    m_face = face;
  }

 private:
  int m_kind;
  bool m_endRequest = false;
  int m_inputMode = 0;
  int m_exitStatus = 0;
  HWND m_view = nullptr;
  CCmdFace* m_face = nullptr;
};

// A cycle of a command of a document: it takes the document's view and command line (from
// Kv::RegisterDocWindows).
class KvCmdMessageCycle : public KvMessageCycle {
 public:
  explicit KvCmdMessageCycle(KvDocBase* document);
  KvDocBase* GetDocument() const { return m_document; }

 private:
  KvDocBase* m_document;
};

// A cycle of a view tool, such as panning with the middle button.
class KvTmpMessageCycle : public KvMessageCycle {
 public:
  KvTmpMessageCycle() : KvMessageCycle(0) {}
};

// Hears every message a cycle takes, before the cycle does; true swallows it.
class IKvMessageCycleListener {
 public:
  virtual ~IKvMessageCycleListener() = default;
  virtual bool OnMessageCycleGetMessage(const MSG& msg) = 0;
};

class KvMessageCycleManager {
 public:
  // Runs the cycle: BeginMsgCyc, messages until the cycle's end request, the exit flag or the
  // thread's quit message, then EndMsgCyc. 1 when the cycle asked to end, 0 when it was ended
  // from outside (a quit is passed on to the cycles further out).
  int DoMessageCycle(KvMessageCycle* cycle);
  // Ends every running cycle; cleared when the outermost one has returned.
  void SetExitMessageCycleFlag();
  bool IsExitMessageCycleFlag() const { return m_exit; }
  void SetAllowEscExit(bool allow) { m_allowEscExit = allow; }
  bool IsAllowEscExit() const { return m_allowEscExit; }
  // The innermost running cycle, or null.
  KvMessageCycle* GetCurrentMessageCycle() const {
    return m_cycles.empty() ? nullptr : m_cycles.back();
  }
  int Depth() const { return static_cast<int>(m_cycles.size()); }
  // Whether typed input is taken: always while no cycle runs, else as the innermost cycle says.
  bool IsCanInput() const;

  void AddListener(IKvMessageCycleListener* listener);
  void RemoveListener(IKvMessageCycleListener* listener);
  bool FireMessageCycleGetGetMessage(const MSG& msg);

 private:
  std::vector<KvMessageCycle*> m_cycles;
  std::vector<IKvMessageCycleListener*> m_listeners;
  bool m_exit = false;
  bool m_allowEscExit = true;
};

namespace Kv {
KvMessageCycleManager* MessageCycleManager();
// The view window and command window of a document, for its command cycles. Null face or
// window: none. Unregistering, when the document goes, drops its message manager.
void RegisterDocWindows(KvDocBase* document, HWND view, CCmdFace* face);
void UnregisterDocWindows(KvDocBase* document);
HWND GetDocViewWindow(KvDocBase* document);
CCmdFace* GetDocCmdFace(KvDocBase* document);
}  // namespace Kv
