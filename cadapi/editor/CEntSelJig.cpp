/*
 * Lets the user pick a point and finds the entity under it. Kv::qyedEntSel runs the jig's drag,
 * maps its status to a return code, and only after an accepted point searches the display units
 * there. The point travels from sampler through m_picked to the caller.
 */
#include "cadapi/editor/CEntSelJig.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KplDbgDisableOrtho.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdImpJigOsnap.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"

CEntSelJig::~CEntSelJig() {
  // Another jig that has become the current one in the meantime keeps its place.
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

QyEdJig::DragStatus CEntSelJig::sampler() {
  setSpecialCursorType(8);
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, 3);
  // Any other status leaves the last accepted point in place.
  if (status == kNormal) m_picked = point;
  return status;
}

QyEdJig::DragStatus CEntSelJig::DoEntSel(QyGePoint3d& point, const TCHAR* prompt, void* display) {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  // Without a document no drag runs and this value is the result.
  DragStatus status = kCancel;
  {
    // Taking the options empties the last input keyword; the scope's end resets them.
    CKvQyedInitGet options(document);
    setUserInputControls(options.GetQyEdJigUserInputControls());
    setKeywordList(options.Options().keywords.GetString());
    if (prompt != nullptr && document != nullptr)
      document->GetCmdFace()->AcutPrintfNoFormat(CString(prompt));
    if (document != nullptr) {
      // The pick box shows over the display while the pick runs.
      KvSpecialCursor pickBox(display, kPickCursorKind);
      status = drag(nullptr, nullptr, 1, 5);
    }
    if (status == kNormal) {
      point = m_picked;
    } else if (status >= 1 && status <= 20) {
      const CString keyword = getInputKeyword(status);
      if (keyword.IsEmpty())
        status = kCancel;
      else if (document != nullptr)
        document->SetLastInput(keyword);
    }
  }
  return status;
}

namespace Kv {

int qyedEntSel(const TCHAR* prompt, int32_t name[2], QyGePoint3d& point) {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (document == nullptr) return KvRb::kError;
  QyDbDatabase* database = QyEdImpJigOsnap::Database(document);
  int status;
  {
    // The scope ends before the search, so both disablers cover the pick alone.
    QyEdImpJigOsnapTmpDisable noSnap(database);
    QyEdImpJigOrthoTmpDisable noOrtho(database);
    CEntSelJig jig;
    status = jig.DoEntSel(point, prompt, document->DisplayHandle());
  }
  // Up to the normal status, each return leaves point and name as the caller passed them.
  if (status >= 1 && status <= 20) return KvRb::kKeyword;
  if (status == QyEdJig::kCancel) return KvRb::kCancel;
  if (status == QyEdJig::kNull) return 5000;
  if (status != QyEdJig::kNormal) return KvRb::kError;
  // The search needs the point as picked, so it comes before the conversion below. With a user
  // coordinate system that is only shifted to origin (10, 0, 0), a pick at (12, 5, 0) is returned
  // as (2, 5, 0), also when no entity is found.
  const std::vector<QyEdImpJigOsnap::Unit> units =
      QyEdImpJigOsnap::UnitsAt(document, point, QyEdImpJigOsnap::Aperture(document));
  if (database != nullptr) point = database->getUcsMatrix().inverse() * point;
  if (units.empty()) return 5101;
  // When several units lie within the aperture, the first one found names the entity.
  qydbGetAdsName(name, units.front().id);
  return KvRb::kNormal;
}

}  // namespace Kv
