#pragma once
// The one entry of plug-ins and the drawing control to the open drawings: the current document,
// command text to run in a document, the recently run commands, the resource handle that dialogs
// load from, and the reactors that hear of documents. The class takes part in the run-time
// class tree only after its rxInit has been called.
#include <vector>

#include "cadapi/runtime/QyDbTypes.h"
#include "cadapi/runtime/QyRxObject.h"
#include "platform/win/CString.h"

class QyApDocManagerReactor;
class QyApDocument;
class QyDbDatabase;
struct resbuf;

class QyApDocManager : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyApDocManager)
 public:
  virtual void addReactor(QyApDocManagerReactor* reactor) = 0;
  virtual void removeReactor(QyApDocManagerReactor* reactor) = 0;
  // Runs the text in the document (null: the active one). The arguments belong to the call
  // from here on: they go with the command or are freed. Activation and the wrap-up of an
  // inactive document are accepted and not used.
  virtual Qycore::ErrorStatus sendStringToExecute(QyApDocument* document, const TCHAR* text,
                                                  bool activate = true,
                                                  bool wrapUpInactiveDoc = false, bool echo = true,
                                                  resbuf* arguments = nullptr, bool direct = false,
                                                  bool timed = false) = 0;
  // Appends the recently run commands, newest first.
  virtual void GetRecentCommands(std::vector<CString>& commands) = 0;
  virtual QyApDocument* curDocument() const = 0;
  // The document whose working database this is; null when none is.
  virtual QyApDocument* document(const QyDbDatabase* database) const = 0;
  virtual Qycore::ErrorStatus openDocument(const TCHAR* fileName) = 0;
  virtual Qycore::ErrorStatus newDocument() = 0;
  virtual Qycore::ErrorStatus closeDocument(QyApDocument* document) = 0;
  virtual int documentCount() const = 0;
  // Makes the module's resources current until the paired popResourceHandle.
  virtual void pushResourceHandle(HINSTANCE instance) = 0;
  virtual void pushQycoreResourceHandle() = 0;
  virtual void popResourceHandle() = 0;
};

namespace Kv {
// The document manager: made when the library loads, kept to the end of the process.
QyApDocManager* qyDocManager();
}  // namespace Kv
