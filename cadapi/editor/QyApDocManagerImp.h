#pragma once
// The document manager of the library, one per process (Kv::qyDocManager). Command text from the
// command line, the drawing control and plug-ins reaches a document's command runner here; the
// manager keeps the ten most recently run commands, the resource handles that plug-ins push
// around their dialogs, and the document reactors, which it tells of documents in order of
// registration.
//
// The server family has no command runner: a request runs the registered command at once, and
// the arguments stay with the manager until the next request (getCommandParam).
#include <cstddef>
#include <deque>

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocManagerReactor.h"
#include "kernel/core/CReactorControl.h"

class KvDocArx;

class QyApDocManagerImp : public QyApDocManager, public CReactorControl<QyApDocManagerReactor> {
  QYRX_DECLARE_MEMBERS(QyApDocManagerImp)
 public:
  // The manager of the process (made on first use and never destroyed, so that reactors and
  // documents that go at the end of the process may still reach it).
  static QyApDocManagerImp& Get();
  QyApDocManagerImp() = default;
  ~QyApDocManagerImp() override;
  QyApDocManagerImp(const QyApDocManagerImp&) = delete;
  QyApDocManagerImp& operator=(const QyApDocManagerImp&) = delete;

  // A reactor is held once and never owned.
  void addReactor(QyApDocManagerReactor* reactor) override { RegisterReactor(reactor); }
  void removeReactor(QyApDocManagerReactor* reactor) override { RemoveReactor(reactor); }
  // Each goes to every reactor in order of registration; a reactor may come or go meanwhile.
  void FireDocumentCreatedEvent(QyApDocument* document);
  void FireDocumentBeDestroyedEvent(QyApDocument* document);
  void FireDocumentDestroyedEvent(const TCHAR* fileName);

  // Desktop: 0 when the text was queued, run or handed on; 11 with no document given and none
  // active; 3 for a document in a fast exit or still initialising, for a direct request that
  // found no command, and for a timed request to a view that has no window yet;
  // 3002 when the command ran and the document then asked for a fast exit: the host has then
  // released the document's control, and the document with it. A running command
  // of the document is cancelled first unless the request is direct. Server: the command runs
  // at once when there is one of that name; always 0.
  Qycore::ErrorStatus sendStringToExecute(QyApDocument* document, const TCHAR* text,
                                          bool activate = true, bool wrapUpInactiveDoc = false,
                                          bool echo = true, resbuf* arguments = nullptr,
                                          bool direct = false, bool timed = false) override;
#ifndef KV_SERVER_FAMILY
  // The same for a document of the library (null: the active one).
  Qycore::ErrorStatus sendStringToExecute(KvDocArx* document, const TCHAR* text,
                                          bool activate = true, bool wrapUpInactiveDoc = false,
                                          bool echo = true, resbuf* arguments = nullptr,
                                          bool direct = false, bool timed = false);
  Qycore::ErrorStatus sendStringToExecute(std::nullptr_t, const TCHAR* text, bool activate = true,
                                          bool wrapUpInactiveDoc = false, bool echo = true,
                                          resbuf* arguments = nullptr, bool direct = false,
                                          bool timed = false) {
    return sendStringToExecute(static_cast<KvDocArx*>(nullptr), text, activate, wrapUpInactiveDoc,
                               echo, arguments, direct, timed);
  }
#else
  // The arguments of the last request (kept by the manager).
  resbuf* getCommandParam() const { return m_arguments; }
#endif
  void GetRecentCommands(std::vector<CString>& commands) override;
  // The texts run recently, newest first (at most kMaxRecentTexts).
  const std::deque<CString>& RecentTexts() const { return m_recent; }
  void ClearRecentTexts() { m_recent.clear(); }
  static constexpr size_t kMaxRecentTexts = 10;

  QyApDocument* curDocument() const override;
  QyApDocument* document(const QyDbDatabase* database) const override;
  // Documents are opened, made and closed by the drawing control, not here: 20050.
  Qycore::ErrorStatus openDocument(const TCHAR* fileName) override;
  Qycore::ErrorStatus newDocument() override;
  Qycore::ErrorStatus closeDocument(QyApDocument* document) override;
  // The manager does not count documents: -1.
  int documentCount() const override { return -1; }

  // Saves the handle current for this manager (the one pushed last, else the module state's)
  // and installs the given one in the module state.
  void pushResourceHandle(HINSTANCE instance) override;
  void pushQycoreResourceHandle() override {}
  // Installs the handle saved last; nothing with nothing saved. Once every push is undone the
  // manager has no pushed handle, and the restored one stays installed.
  void popResourceHandle() override;
  HINSTANCE CurrentPushedHandle() const { return m_pushed; }
  size_t PushedHandleCount() const { return m_handles.size(); }

  static constexpr Qycore::ErrorStatus kNoDocument = static_cast<Qycore::ErrorStatus>(11);
  static constexpr Qycore::ErrorStatus kRefused = Qycore::eInvalidInput;
  static constexpr Qycore::ErrorStatus kRanAndFreed = static_cast<Qycore::ErrorStatus>(3002);
  static constexpr Qycore::ErrorStatus kNotImplemented = static_cast<Qycore::ErrorStatus>(20050);

 private:
  std::deque<HINSTANCE> m_handles;
  HINSTANCE m_pushed = nullptr;
  std::deque<CString> m_recent;
#ifdef KV_SERVER_FAMILY
  resbuf* m_arguments = nullptr;
#endif
};
