#include "drawcore/core/KvDrawData.h"

#include <cstdio>
#include <cstring>

#include "base/core/KvDebug.h"
#include "drawcore/core/InitGDIPlus.h"
#include "drawcore/core/KvTzFileDisplay.h"
#include "platform/ui/CursorFile.h"
#include "platform/win/Debug.h"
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
    // The library goes with the process here, after the thread's text converters are gone:
    // the text is plain ASCII made and handed to the debug output as it is, converting nothing.
    const char* file = std::strrchr(__FILE__, '/');
    char text[160];
    std::snprintf(text, sizeof text, "(File:%s,Line:%d) m_isInitOcx error",
                  file != nullptr ? file + 1 : __FILE__, __LINE__);
    WinDebugWrite(text);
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
