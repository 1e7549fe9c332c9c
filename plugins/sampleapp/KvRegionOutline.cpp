#include "plugins/sampleapp/KvRegionOutline.h"

#include <memory>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CWnd.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {

const wchar_t* const kFlagLineLayer = L"MyFlagLineLayer";

namespace {

bool Matches(const QyDbEntity* entity, const CString& wanted) {
  if (const QyDbText* text = QyDbText::cast(entity); text != nullptr)
    return CString(text->textStringConst()) == wanted;
  if (const QyDbMText* mtext = QyDbMText::cast(entity); mtext != nullptr)
    return mtext->contents() == wanted;
  return false;
}

// The first model-space text whose string (or multi-line raw contents) is exactly `wanted`.
QyDbObjectId FindText(QyDbDatabase* database, const CString& wanted) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
  if (space.openStatus() != Qycore::eOk) return QyDbObjectId();
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator, true, true) != Qycore::eOk || iterator == nullptr)
    return QyDbObjectId();
  QyDbObjectId found;
  for (; found.isNull() && !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() == Qycore::eOk && Matches(entity.object(), wanted)) found = id;
  }
  delete iterator;
  return found;
}

bool InsertionPoint(const QyDbObjectId& id, QyGePoint3d& point) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  if (const QyDbText* text = QyDbText::cast(entity.object()); text != nullptr) {
    point = text->position();
    return true;
  }
  if (const QyDbMText* mtext = QyDbMText::cast(entity.object()); mtext != nullptr) {
    point = mtext->location();
    return true;
  }
  return false;
}

std::vector<QyDbObjectId> Selected(KplDbgSelSet& selection) {
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return std::vector<QyDbObjectId>(ids.begin(), ids.end());
}

void EraseMarkerLayer() {
  resbuf* filter = Kv::qyutBuildList(8, kFlagLineLayer, 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  for (const QyDbObjectId& id : Selected(selection)) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) entity->erase();
  }
}

struct PolylinesOf {
  std::vector<QyDbPolyline*> lines;
  ~PolylinesOf() {
    for (QyDbPolyline* line : lines) delete line;
  }
};

// The pieces of the proxies crossing the window, in the current space only while the
// boundary search looks at them. The search reads the drawing, so the pieces must be in it;
// they are erased again afterwards and the proxies, which a query must not change, stay. Undo
// records none of it, and the modified flags are put back.
class TemporaryProxyPieces {
 public:
  TemporaryProxyPieces(QyDbDatabase* database, const QyGePoint3d& low, const QyGePoint3d& high)
      : m_database(database), m_noUndo(database->imp()->UndoController(), false) {
    resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("ACAD_PROXY_ENTITY"), 0);
    KplDbgSelSet selection;
    selection.crossingSelect(low, high, filter);
    Kv::qyutRelRb(filter);
    const std::vector<QyDbObjectId> proxies = Selected(selection);
    if (proxies.empty()) return;
    m_modified = database->imp()->IsModifyed();
    m_commandModified = database->imp()->IsCommandModifyed();
    for (const QyDbObjectId& id : proxies) Explode(id);
  }
  ~TemporaryProxyPieces() {
    if (m_pieces.empty()) return;
    for (const QyDbObjectId& id : m_pieces) {
      QyDbObjectPointer<QyDbEntity> piece(id, QyDb::kForWrite);
      if (piece.openStatus() == Qycore::eOk) piece->erase();
    }
    m_database->imp()->SetModifyed(m_modified);
    m_database->imp()->SetCommandModifyed(m_commandModified);
  }
  TemporaryProxyPieces(const TemporaryProxyPieces&) = delete;
  TemporaryProxyPieces& operator=(const TemporaryProxyPieces&) = delete;

 private:
  void Explode(const QyDbObjectId& id) {
    QyArray<void*> pieces;
    {
      QyDbObjectPointer<QyDbProxyEntity> proxy(id, QyDb::kForRead);
      if (proxy.openStatus() != Qycore::eOk || proxy->explode(pieces) != Qycore::eOk) return;
    }
    for (void* item : pieces) {
      auto* piece = static_cast<QyDbEntity*>(item);
      if (KplDbgUtils::addToCurrentSpace(piece, m_database) != Qycore::eOk) {
        delete piece;
        continue;
      }
      m_pieces.push_back(piece->objectId());
      piece->close();
    }
  }

  QyDbDatabase* m_database;
  CNoRecordUndoManager m_noUndo;
  std::vector<QyDbObjectId> m_pieces;
  bool m_modified = false;
  bool m_commandModified = false;
};

double HalfViewWidth() {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  CWnd* view = KvDraw::GetKvDrawView(control);
  if (view == nullptr) return 0.0;
  RECT client{};
  view->GetClientRect(&client);
  return KvDraw::ViewLongToDocCoord(control, (client.right - client.left) / 2);
}

}  // namespace

bool FindTextAndHighlightFunction(const KvResbuf* input, KvResbuf*) {
  QyDbDatabase* database = WorkingDatabase();
  CString wanted;
  if (input == nullptr || database == nullptr || !input->AtString(0, wanted) || wanted.IsEmpty())
    return false;
  const QyDbObjectId textId = FindText(database, wanted);
  QyGePoint3d point;
  if (textId.isNull() || !InsertionPoint(textId, point)) return false;
  std::unique_ptr<QyDbHatch> hatch(
      KvDraw::BuilderHatchFromPoint(point, 1, nullptr, nullptr, CString()));
  if (hatch == nullptr) return false;

  EraseMarkerLayer();
  KvDraw::StopAllTwinkeEnt(KvDraw::GetCurOcxHandle());
  const QyDbObjectId layer =
      KplDbgUtils::addLayer(kFlagLineLayer, QyDbObjectId(), nullptr, database);
  PolylinesOf outlines;
  hatch->getPolylines(outlines.lines);
  for (QyDbPolyline*& line : outlines.lines) {
    line->setLayer(layer);
    line->setColorIndex(6);
    if (KplDbgUtils::addToCurrentSpace(line, database) != Qycore::eOk) continue;
    const QyDbObjectId id = line->objectId();
    line->close();
    line = nullptr;  // the drawing owns it now
    KvDraw::TwinkeEnt(id, -1);
  }
  KplDbgUtils::putEntityInView(textId, 500);
  return true;
}

bool FindRegionFunction(const KvResbuf* input, KvResbuf* output) {
  QyDbDatabase* database = WorkingDatabase();
  QyGePoint3d point;
  if (input == nullptr || database == nullptr || !input->AtPoint(0, point)) return false;
  double size = 0.0;
  if (!input->AtDouble(1, size)) size = HalfViewWidth();
  if (!(size > 0.0)) return false;  // no window to search (and no NaN) reaches the search
  const QyGePoint3d low(point.x - size / 2, point.y - size / 2, 0);
  const QyGePoint3d high(point.x + size / 2, point.y + size / 2, 0);

  std::unique_ptr<QyDbHatch> hatch;
  {
    TemporaryProxyPieces pieces(database, low, high);
    QyDbExtents window(low, high);
    hatch.reset(KvDraw::BuilderHatchFromPoint(point, 1, &window, nullptr, CString()));
  }
  if (hatch == nullptr) return false;
  PolylinesOf outlines;
  const int previous = KvDraw::SetDisplayPrecision(1000);
  hatch->getPolylines(outlines.lines);
  KvDraw::SetDisplayPrecision(previous);
  if (outlines.lines.empty() || outlines.lines.front() == nullptr) return false;
  const QyDbPolyline* first = outlines.lines.front();
  for (unsigned int i = 0; i < first->numVerts(); ++i) {
    QyGePoint3d vertex;
    if (first->getPointAt(i, vertex) == Qycore::eOk && output != nullptr) output->AddPoint(vertex);
  }
  return true;
}

}  // namespace sampleapp
