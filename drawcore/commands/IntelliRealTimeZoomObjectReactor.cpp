#include "drawcore/commands/IntelliRealTimeZoomObjectReactor.h"

#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliRealTimeZoom.h"

IntelliRealTimeZoomObjectReactor& IntelliRealTimeZoomObjectReactor::Get() {
  // Never destroyed: a record still holding it at the process's end must not reach a dead one.
  static IntelliRealTimeZoomObjectReactor* reactor = new IntelliRealTimeZoomObjectReactor();
  return *reactor;
}

void IntelliRealTimeZoomObjectReactor::openedForModify(const QyDbObject* object) {
  QyDbDatabase* database = object != nullptr ? object->database() : nullptr;
  QyApDocument* document = database != nullptr ? database->imp()->GetDocument() : nullptr;
  if (document == nullptr) return;
  // Only a document whose handlers exist has a wheel zoom to tell; none is made here.
  IntelliCmdDocDataContainer& container = IntelliCmdDocDataContainer::Get();
  if (!container.hasData(document)) return;
  IntelliCmdDocData* data = container.docData(document);
  if (data != nullptr && data->RealTimeZoom() != nullptr) data->RealTimeZoom()->ForgetCursor();
}
