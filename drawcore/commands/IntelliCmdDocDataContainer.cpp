#include "drawcore/commands/IntelliCmdDocDataContainer.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "drawcore/commands/IntelliCmdDocData.h"

namespace {
// Made as the library loads, so that every document made afterwards gets its handlers.
[[maybe_unused]] IntelliCmdDocDataContainer& s_containerAtLoad = IntelliCmdDocDataContainer::Get();
}  // namespace

IntelliCmdDocDataContainer& IntelliCmdDocDataContainer::Get() {
  // Derived only to reach the protected constructor and destructor.
  struct LibraryContainer : IntelliCmdDocDataContainer {};
  static LibraryContainer container;
  return container;
}

void IntelliCmdDocDataContainer::deleteData(IntelliCmdDocData* data) { delete data; }

IntelliCmdDocData* IntelliCmdDocDataContainer::createData(QyApDocument* document) {
  if (document == nullptr) return nullptr;
  return new IntelliCmdDocData(document->Doc());
}
