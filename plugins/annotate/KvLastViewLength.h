#pragma once
// The view-length labels Kv_ViewLength made last, one per document: the next click or the end
// of the command erases them. A document's entry goes with the document, so a later run never
// opens a record of a drawing that was closed.
#include <map>

#include "cadapi/editor/QyApDocManagerReactor.h"
#include "cadapi/runtime/QyDbObjectId.h"

class QyApDocument;

namespace annotate {

class KvLastViewLength : public QyApDocManagerReactor {
 public:
  // The one kept for the plug-in; it hears the document manager from its first use.
  static KvLastViewLength& Instance();
  // Stops hearing the document manager (the plug-in's unload) and forgets every entry.
  static void Release();

  // Null when the document has none.
  QyDbObjectId last(QyApDocument* document) const;
  void setLast(QyApDocument* document, const QyDbObjectId& id);
  // Erases the document's last labels when they can still be opened for write, and forgets them.
  void clearLast(QyApDocument* document);

  void documentToBeDestroyed(QyApDocument* document) override;

 private:
  std::map<QyApDocument*, QyDbObjectId> m_last;
};

}  // namespace annotate
