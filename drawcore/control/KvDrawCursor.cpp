// The cursor of a control: the cursor its view shows, what its display draws at the cursor and
// the sizes of both, where the cursor stands, and the Delete key's switch.
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CCmdRun.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliHotKey.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/commands/ViewCursorManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvCursorDrawManager.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "platform/ui/WinMessage.h"

namespace {

// The document of a control that may still change its cursor; null without a control or while
// the document goes.
COcxDoc* LiveDocument(COcxDlg* control) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  return document != nullptr && !document->IsFastExit() ? document : nullptr;
}

// The cursor (the default one for null) becomes current and the view's, and shows at once; the
// current one before is the answer.
HCURSOR MakeCurrent(COcxDoc* document, HCURSOR cursor) {
  const HCURSOR previous = document->Cursors().CurrentCursor();
  COcxDoc::SetCursorOf(document, cursor);
  return previous;
}

bool GoingDown() {
  return KvSystemEventManager::IsSuddenExitApping() || KvSystemEventManager::IsSystemDestroying();
}

IntelliHotKey* HotKeyOf(COcxDlg* control) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  QyApDocument* apDocument = document != nullptr ? document->QyApDoc() : nullptr;
  IntelliCmdDocDataContainer& container = IntelliCmdDocDataContainer::Get();
  if (apDocument == nullptr || !container.hasData(apDocument)) return nullptr;
  return container.docData(apDocument)->HotKey();
}

}  // namespace

int KvDraw::EnableDeleteKey(COcxDlg* control, int on) {
  if (control == nullptr) {
    const bool previous = KvDrawData::Get().enableDeleteKey;
    KvDrawData::Get().enableDeleteKey = on != 0;
    return previous ? 1 : 0;
  }
  IntelliHotKey* keys = HotKeyOf(control);
  if (keys == nullptr) return 0;
  const bool previous = keys->IsDeleteKeyEnabled();
  keys->SetDeleteKeyEnabled(on != 0);
  return previous ? 1 : 0;
}

HCURSOR KvDraw::GetCursor(COcxDlg* control) {
  COcxDoc* document = LiveDocument(control);
  return document != nullptr ? document->Cursors().CurrentCursor() : nullptr;
}

HCURSOR KvDraw::SetCursor(COcxDlg* control, HCURSOR cursor) {
  COcxDoc* document = LiveDocument(control);
  return document != nullptr ? MakeCurrent(document, cursor) : nullptr;
}

HCURSOR KvDraw::SetCursor(COcxDlg* control, const CString& cursorFile) {
  COcxDoc* document = LiveDocument(control);
  if (document == nullptr) return nullptr;
  const HCURSOR cursor = KvDrawData::Get().loadCursorFile(cursorFile);
  return cursor != nullptr ? MakeCurrent(document, cursor) : nullptr;
}

HCURSOR KvDraw::SetCursor(COcxDlg* control, InternalCursorType kind) {
  COcxDoc* document = LiveDocument(control);
  if (document == nullptr) return nullptr;
  if (kind == kViewDefaultCursor) return MakeCurrent(document, nullptr);
  const KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  const HCURSOR cursor = resources != nullptr ? resources->GetResource(kind) : nullptr;
  return cursor != nullptr ? MakeCurrent(document, cursor) : nullptr;
}

void KvDraw::SetDefaultCursor(HCURSOR cursor, COcxDlg* control) {
  if (control == nullptr) {
    Kv::SetDefaultCursor(cursor);
    return;
  }
  COcxDoc* document = LiveDocument(control);
  if (document == nullptr) return;
  document->Cursors().SetDefaultCursor(cursor);
  MakeCurrent(document, cursor);
  if (void* display = document->DisplayHandle())
    KvCursorDrawManager::SetCursorType(display, cursor != nullptr
                                                    ? KvCursorDrawManager::kIconCursor
                                                    : KvCursorDrawManager::kCrossCursor);
}

void KvDraw::SetDefaultCursor(const CString& cursorFile, COcxDlg* control) {
  if (const HCURSOR cursor = KvDrawData::Get().loadCursorFile(cursorFile))
    SetDefaultCursor(cursor, control);
}

KvDraw::DrawCursorType KvDraw::SetDrawCursor(COcxDlg* control, DrawCursorType type) {
  COcxDoc* document = LiveDocument(control);
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  if (display == nullptr) return kDrawCursorCross;
  const auto previous = static_cast<DrawCursorType>(KvCursorDrawManager::GetCursorType(display));
  KvCursorDrawManager::SetCursorType(display, type);
  return previous;
}

void KvDraw::GetCursorPickRect(COcxDlg* control, int& width) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr) {
    width = Kv::CursorRectWidth();
  } else if (void* display = document->DisplayHandle()) {
    width = KvCursorDrawManager::GetCursorRectWidth(display);
  } else {
    width = static_cast<int>(document->CursorRectWidth());
  }
}

int KvDraw::SetCursorPickRect(COcxDlg* control, int width) {
  if (width < 0) return 0;
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document != nullptr && document->IsFastExit()) return 1;
  if (KvSystemEventManager::IsSystemDestroying()) return 0;
  if (document == nullptr) {
    if (!GoingDown()) Kv::SetCursorRectWidth(width);
    return 1;
  }
  if (void* display = document->DisplayHandle())
    KvCursorDrawManager::SetCursorRectWidth(display, width);
  // The document keeps it as well: a pick measures its box with the document's width, and the
  // displays it makes later start from it.
  document->SetCursorRectWidth(static_cast<float>(width));
  return 1;
}

void KvDraw::GetCursorCrossLong(COcxDlg* control, int& length) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr) {
    length = Kv::CursorCrossLong();
  } else if (void* display = document->DisplayHandle()) {
    length = KvCursorDrawManager::GetCursorCrossLong(display);
  } else {
    length = document->CursorCrossLong();
  }
}

int KvDraw::SetCursorCrossLong(COcxDlg* control, int length, bool duringCommand) {
  if (length < 0) return 0;
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document != nullptr && document->IsFastExit()) return 1;
  if (KvSystemEventManager::IsSystemDestroying()) return 0;
  if (document == nullptr) {
    if (!duringCommand && Kv::IsRuningCommand() != 0) return 0;
    if (!GoingDown()) Kv::SetCursorCrossLong(length);
    return 1;
  }
  if (!duringCommand && document->IsRunningCommand()) return 0;
  if (void* display = document->DisplayHandle())
    KvCursorDrawManager::SetCursorCrossLong(display, length);
  // The document keeps it as well, for the displays it makes later.
  document->SetCursorCrossLong(length);
  return 1;
}

void KvDraw::SetInputCursorPos(COcxDlg* control, const QyGePoint3d& point) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr) return;
  const CPoint pixel = DocToViewCoord(control, point);
  KvCursorDrawManager::DrawCursor(document->DisplayHandle(), QyGePoint2d(pixel.x, pixel.y));
  QyGePoint3d inUcs = point;
  if (QyDbDatabase* database = document->GetDatabase())
    inUcs.transformBy(database->getUcsMatrix().inverse());
  if (CInformationFace* information = document->GetInformationFace())
    information->SetCursorCoord(inUcs.x, inUcs.y, 0.0);
}

QyGePoint3d KvDraw::GetInputCursorPos(COcxDlg* control) {
  QyGePoint3d point(0.0, 0.0, 0.0);
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document != nullptr) document->Cursors().GetCursorDocPos(point);
  return point;
}
