#include "drawcore/core/KvDrawData.h"

#include "base/core/KvDebug.h"
#include "drawcore/core/InitGDIPlus.h"
#include "drawcore/core/KvTzFileDisplay.h"
#include "platform/ui/CursorFile.h"
#include "platform/win/FileApi.h"

namespace {
// The library's record is made as the library loads, not on its first use, so that it is
// there, and gone, with the library.
[[maybe_unused]] KvDrawData& s_recordAtLoad = KvDrawData::Get();
}  // namespace

KvDrawData& KvDrawData::Get() {
  // Derived only to reach the protected constructor and destructor.
  struct LibraryRecord : KvDrawData {};
  static LibraryRecord record;
  return record;
}

KvDrawData::KvDrawData()
    : gdiplus(new InitGDIPlus(false)), propertyEditReactors(new CPropManagerReactorControl) {
  // The debug object must outlive the record, which may write to it as it goes.
  Kv::BugObj();
}

KvDrawData::~KvDrawData() {
  delete gdiplus;
  gdiplus = nullptr;
  if (systemInitialised) {
    KV_DEBUG_BEGIN_HERE();
    Kv::BugObj().OutInfoEndNoFormat(L"m_isInitOcx error");
    return;
  }
  for (auto& cached : cursorCache) {
    if (cached.second != nullptr) DestroyCursor(cached.second);
  }
  cursorCache.clear();
  delete propertyEditReactors;
  propertyEditReactors = nullptr;
  delete tzFileDisplay;
  tzFileDisplay = nullptr;
}

KvTzFileDisplay* KvDrawData::tzFileDisplayInstance() {
  if (tzFileDisplay == nullptr) tzFileDisplay = new KvTzFileDisplay;
  return tzFileDisplay;
}

HCURSOR KvDrawData::loadCursorFile(const CString& path) {
  if (!PathFileExists(path.GetString())) return nullptr;
  auto cached = cursorCache.find(path);
  if (cached != cursorCache.end()) return cached->second;
  HCURSOR cursor = LoadCursorFromFile(path.GetString());
  cursorCache.emplace(path, cursor);
  return cursor;
}
