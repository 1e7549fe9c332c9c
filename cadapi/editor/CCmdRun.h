#pragma once
// The command runner of a document and the process-wide manager that decides which document's
// runner may run now. A request (text, echo, arguments, direct) is looked up in the command
// table (aliases too), queued behind a running command of the same document, echoed, recorded
// in the history that the command line browses, announced to the kernel and the editor
// reactors around the command's function, and cancelled with the queue when the document is
// told to end its commands. Desktop family only.
#include <deque>
#include <list>

#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "platform/win/CString.h"

class KvDocArx;

class CCmdRun {
 public:
  explicit CCmdRun(KvDocArx* document) : m_document(document) {}
  virtual ~CCmdRun();
  CCmdRun(const CCmdRun&) = delete;
  CCmdRun& operator=(const CCmdRun&) = delete;

  // Takes over the arguments in every case. 1 when the request was taken (run, queued or
  // remembered), 0 when it was refused or a direct request found no command.
  int RunCmd(const CString& text, bool echo, resbuf* arguments, bool direct);
  // Ends the running command and everything queued behind it.
  void ExitAllCmd();

  const CString& GetPrvCmd() const { return m_previous; }
  void SetPrvCmd(const CString& text) { m_previous = text; }
  void ClearPrvCmd() { m_previous.Empty(); }
  // History browsing: Up starts at the most recent entry and goes older, wrapping; Down goes
  // newer, wrapping, and is refused before the first Up.
  bool MoveUpKey();
  bool MoveDownKey();
  CString GetListCommad() const;
  int HistoryPosition() const { return m_position; }
  const std::list<CString>& History() const { return m_history; }
  void SetIsAutoRestoreCmdStatus(bool restore) { m_autoRestore = restore; }
  bool IsAutoRestoreCmdStatus() const { return m_autoRestore; }
  // The command line after a tool that outlived its command callback: the command prompt again.
  void RestoreCmdStatus() { PrintPrompt(); }
  KvDocArx* Document() const { return m_document; }

 protected:
  friend class CCmdRunManager;
  void ImpRunOpt(const CString& text, bool echo, resbuf* arguments);
  int ImpRunOptHelper(const CString& text, resbuf* arguments);

 private:
  struct Request {
    CString text;
    bool echo;
    resbuf* arguments;
  };
  void Print(const CString& text);
  void PrintPrompt();

  CString m_previous;
  std::deque<Request> m_queue;
  KvDocArx* m_document;
  bool m_autoRestore = true;
  std::list<CString> m_history;
  int32_t m_position = 0;
  bool m_browsing = false;
};

class CCmdRunManager : public KvSystemEventReactor {
 public:
  // The one manager; it hears the kernel's sudden exit.
  static CCmdRunManager& Get();
  ~CCmdRunManager();

  int Dispatch(CCmdRun* runner, const CString& text, bool echo, resbuf* arguments, bool direct);
  CCmdRun* RunningRunner() const { return m_running; }
  bool IsSuddenExit() const { return m_suddenExit != 0; }

  // The list Kv::qyedCommand ran, with the cursor on its next unread item (owned).
  void SetScriptedInput(resbuf* list, resbuf* cursor);
  resbuf* ScriptedInput() const { return m_scripted; }
  resbuf* ScriptedCursor() const { return m_scriptedCursor; }
  void SetScriptedCursor(resbuf* cursor) { m_scriptedCursor = cursor; }
  // Frees the scripted input and clears the cursor.
  void ClearScriptedInput();

 protected:
  void SystemSuddenExitInMessageCycle() override;

 private:
  CCmdRunManager();
  CCmdRun* m_running = nullptr;
  CCmdRun* m_pending = nullptr;
  CString m_pendingText;
  int32_t m_pendingEcho = 1;
  resbuf* m_pendingArguments = nullptr;
  int32_t m_suddenExit = 0;
  resbuf* m_scripted = nullptr;
  resbuf* m_scriptedCursor = nullptr;
};

using KvStartCommandFunction = bool (*)(const TCHAR* text, const TCHAR* extraData);

namespace Kv {
// The process-wide start filter; null removes it. A refusing filter skips only the command's
// function.
void SetKvStartCommandFunction(KvStartCommandFunction filter);
// The running flag of the document whose queue is being drained; 0 when none.
int IsRuningCommand();
// Runs the command named by the list's first text (a registered command or an alias of one) in
// the active document at once, also inside a running command; the rest of the list answers its
// prompts before they wait for the user. Takes the list in every case and nulls the caller's
// pointer. 5100 when the command ran; -5001 without an active document, when the document
// refused, or when the name is no command; 5014 with no list or when the first item is not a
// non-empty text.
int qyedCommand(resbuf*& list);
int qyedCommand(resbuf*&& list);
// The list built as Kv::qyutBuildList builds it from (code, value) pairs ending with 0 or 5000.
int qyedCommand(int code, ...);
}  // namespace Kv
