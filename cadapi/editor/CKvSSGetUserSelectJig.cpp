#include "cadapi/editor/CKvSSGetUserSelectJig.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

// The point turned about the centre by the angle (radians, counter-clockwise).
QyGePoint2d Turn(const QyGePoint2d& point, const QyGePoint2d& centre, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  return QyGePoint2d(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
}

KvDocArx* AsArx(KvDocBase* document) { return dynamic_cast<KvDocArx*>(document); }

void Print(KvDocBase* document, const CString& text) {
  if (KvDocArx* arx = AsArx(document)) arx->GetCmdFace()->AcutPrintfNoFormat(text);
}

void Redraw(KvDocBase* document) {
  if (KvDocArx* arx = AsArx(document)) arx->RedrawView();
}

void Unhighlight(const std::set<QyDbObjectId>& ids, Kv::KvSSHighlightCallback callback,
                 void* data) {
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (callback != nullptr && callback(entity.object(), false, data)) continue;
    entity->unhighlight();
  }
}

bool Contains(const CString& text, const TCHAR* part) { return text.Find(part) >= 0; }

}  // namespace

// --- The rubber rectangle ---

void CKvSSGetUserSelectEntity::Corners(QyGePoint2d corners[4]) const {
  const QyGePoint2d a(m_first.x, m_first.y);
  // The second corner in the view's axes about the first, the box there, and back.
  const QyGePoint2d b = Turn(QyGePoint2d(m_second.x, m_second.y), a, -m_rotation);
  corners[0] = a;
  corners[1] = Turn(QyGePoint2d(b.x, a.y), a, m_rotation);
  corners[2] = Turn(b, a, m_rotation);
  corners[3] = Turn(QyGePoint2d(a.x, b.y), a, m_rotation);
}

bool CKvSSGetUserSelectEntity::IsCrossing() const {
  // Along the screen's x axis: the world turned back by the view's twist.
  const double c = std::cos(m_rotation), s = std::sin(m_rotation);
  return m_first.x * c + m_first.y * s > m_second.x * c + m_second.y * s;
}

bool CKvSSGetUserSelectEntity::worldDraw(QyGiWorldDraw* draw) {
  m_hasFill = false;
  if (m_placingFirst) return true;
  QyGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(7);
  traits.setLineType(QyDbObjectId());
  traits.setLayer(QyDbObjectId());
  traits.resolveTraits();
  QyGePoint2d corners[4];
  Corners(corners);
  for (int i = 0; i < 4; ++i) {
    const QyGePoint2d& from = corners[i];
    const QyGePoint2d& to = corners[(i + 1) % 4];
    draw->geometry().line(QyGePoint3d(from.x, from.y, m_first.z),
                          QyGePoint3d(to.x, to.y, m_first.z));
  }
  const bool crossing = IsCrossing();
  if (m_jig != nullptr) m_jig->setUseDashPen(crossing);
  void* display = m_document != nullptr ? m_document->DisplayHandle() : nullptr;
  const KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return true;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int i = 0; i < 4; ++i) {
    const QyGePoint2d v = view->DToV(corners[i]);
    x1 = i == 0 ? v.x : std::min(x1, v.x);
    y1 = i == 0 ? v.y : std::min(y1, v.y);
    x2 = i == 0 ? v.x : std::max(x2, v.x);
    y2 = i == 0 ? v.y : std::max(y2, v.y);
  }
  // Device pixels held as 32-bit values: far corners are clamped, not wrapped.
  auto pixel = [](double v) {
    return static_cast<int32_t>(std::clamp(std::lround(v), -(1L << 30), 1L << 30));
  };
  m_fill.minX = pixel(x1);
  m_fill.minY = pixel(y1);
  m_fill.maxX = pixel(x2);
  m_fill.maxY = pixel(y2);
  m_fill.crossing = crossing ? 1 : 0;
  m_hasFill = true;
  return true;
}

int CKvSSGetUserSelectEntity::FillRect(CDC* dc, int, int, int, int, int w, int h, int kind, void*,
                                       bool, bool fill, uint32_t, const KvSSGetFillRecord* record) {
  if (dc == nullptr || record == nullptr || !fill || kind != 2) return 1;
  const int left = std::max(record->minX, 0), top = std::max(record->minY, 0);
  const int right = std::min(record->maxX, w), bottom = std::min(record->maxY, h);
  if (left >= right || top >= bottom) return 1;
  // ARGB 0x4600FF00 for a crossing, 0x460000FF for a window, laid over what is drawn.
  const uint32_t argb = record->crossing != 0 ? 0x4600FF00u : 0x460000FFu;
  const unsigned alpha = argb >> 24;
  const unsigned red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
  auto mix = [alpha](unsigned under, unsigned over) {
    return static_cast<BYTE>((over * alpha + under * (255 - alpha) + 127) / 255);
  };
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const COLORREF under = dc->GetPixel(x, y);
      if (under == CLR_INVALID) continue;
      dc->SetPixel(x, y,
                   RGB(mix(GetRValue(under), red), mix(GetGValue(under), green),
                       mix(GetBValue(under), blue)));
    }
  }
  return 1;
}

// --- The jig ---

void CKvSSGetUserSelectJig::FillOverlay::Draw(CDC* dc) {
  if (!m_entity->m_hasFill || m_entity->m_placingFirst || dc == nullptr) return;
  CBitmap* bitmap = dc->GetCurrentBitmap();
  if (bitmap == nullptr) return;
  CKvSSGetUserSelectEntity::FillRect(dc, 0, 0, 0, 0, bitmap->Width(), bitmap->Height(), 2, nullptr,
                                     true, true, 0, &m_entity->m_fill);
}

CKvSSGetUserSelectJig::CKvSSGetUserSelectJig(KvDocBase* document) : m_entity(this, document) {}

CKvSSGetUserSelectJig::~CKvSSGetUserSelectJig() {
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

QyEdJig::DragStatus CKvSSGetUserSelectJig::sampler() {
  setUserInputControls(kAcceptNullInput);
  // The jig's cursor: the drag puts the display's shape back when it ends, where setting the
  // document's cursor left the selection's shape in place after it.
  setSpecialCursorType(m_entity.m_placingFirst ? 8 : 13);
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, 3);
  if (status == kNormal) {
    if (m_entity.m_placingFirst)
      m_entity.m_first = point;
    else
      m_entity.m_second = point;
  }
  return status;
}

int CKvSSGetUserSelectJig::SelectLoop(const CKvLogicTree& filter, std::set<QyDbObjectId>& building,
                                      std::map<QyDbObjectId, int32_t>& order,
                                      const Options& options, QyGePoint3d& first,
                                      QyGePoint3d* second, KvSSGetSubEntity* subEntities) {
  KvDocArx* document = AsArx(m_entity.m_document);
  KvLayoutViewportComponent* component =
      document != nullptr ? document->GetViewprotComponent() : nullptr;
  if (component == nullptr) return kCancel;
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(component->ActiveViewRecordId(),
                                                        QyDb::kForRead);
    if (view.openStatus() != Qycore::eOk) return kCancel;
  }
  void* display = document->DisplayHandle();
  // Square with the picture: the view data carries the twist its view record pushed into it.
  const KvViewData* shown = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  m_entity.m_rotation = shown != nullptr && !shown->Is3dMode() ? shown->GetViewAng() : 0.0;
  FillOverlay overlay(display, &m_entity);
  KvTempDisplayObjectControlNoBuffer::Append(&overlay);
  const CString prompt = options.prompt != nullptr && options.prompt[0] != 0
                             ? CString(_T("\n ")) + options.prompt
                             : CString(_T("\n 选择对象: "));
  int32_t sequence = 0;
  int status = kNormal;
  bool left = false;
  for (;;) {
    Print(document, prompt);
    m_entity.m_placingFirst = true;
    status = drag(nullptr, nullptr, 0, 5);
    if (status == kNormal) {
      const QyGePoint3d p = m_entity.m_first;
      QyGePoint2d box[4];
      Kv::SSPickBox(document, display, p, m_entity.m_rotation, box);
      const std::set<QyDbObjectId> before = building;
      bool changed = false;
      Kv::SSSelectCorners(box, building, subEntities, options.unhighlight, 1, display, filter,
                          changed, true, true, options.lockedLayers, false, nullptr,
                          options.callback, options.callbackData, true);
      Kv::SSSyncOrder(before, building, order, sequence++);
      if (changed) {
        first = p;
        if (second != nullptr) *second = p;
        Redraw(document);
        if (options.single || !options.continuing) break;
        continue;
      }
      if (options.single) continue;
      Print(document, CString(_T("\n 指定对角点:")));
      m_entity.m_placingFirst = false;
      m_entity.m_second = m_entity.m_first;
      status = drag(nullptr, nullptr, 0, 2);
      m_entity.m_placingFirst = true;
      if (status == kNormal) {
        QyGePoint2d corners[4];
        m_entity.Corners(corners);
        const std::set<QyDbObjectId> beforeRect = building;
        Kv::SSSelectCorners(corners, building, subEntities, options.unhighlight,
                            m_entity.IsCrossing() ? 1 : 2, display, filter, changed, true, false,
                            options.lockedLayers, true, options.rejection, options.callback,
                            options.callbackData, true);
        Kv::SSSyncOrder(beforeRect, building, order, sequence);
        if (changed) {
          first = m_entity.m_first;
          if (second != nullptr) *second = m_entity.m_second;
          Redraw(document);
          if (!options.continuing) break;
        }
        ++sequence;
        continue;
      }
    }
    // Anything but a point.
    if (options.clearOnEscape && !building.empty() && document->getQyEdJigExitStatus() == 1) {
      Kv::SSClearSelection(document, building, order, options.callback, options.callbackData,
                           sequence++);
      continue;
    }
    if (status == kNull) break;
    left = true;
    break;
  }
  KvTempDisplayObjectControlNoBuffer::Del(&overlay);
  // The highlight never outlives the prompt unless asked, also when it was cancelled.
  if (options.unhighlight && !building.empty()) {
    Unhighlight(building, options.callback, options.callbackData);
    Redraw(document);
  }
  if (left) return status;
  return building.empty() ? kNull : kNormal;
}

namespace Kv {

void SSSyncOrder(const std::set<QyDbObjectId>& before, const std::set<QyDbObjectId>& after,
                 std::map<QyDbObjectId, int32_t>& order, int32_t sequence) {
  if (!IsEnableOrderSelect()) return;
  for (const QyDbObjectId& id : before)
    if (after.count(id) == 0) order.erase(id);
  for (const QyDbObjectId& id : after)
    if (before.count(id) == 0) order[id] = sequence;
}

void SSClearSelection(KvDocBase* document, std::set<QyDbObjectId>& building,
                      std::map<QyDbObjectId, int32_t>& order, KvSSHighlightCallback callback,
                      void* data, int32_t sequence) {
  Unhighlight(building, callback, data);
  Redraw(document);
  const std::set<QyDbObjectId> before = building;
  building.clear();
  SSSyncOrder(before, building, order, sequence);
}

int SSGetUserSelect(const CString& mode, const void* first, const void* second,
                    const CKvLogicTree& filter, int32_t name[2], QyGePoint3d& point1,
                    QyGePoint3d& point2, KvSSGetSubEntity* subEntities) {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (document == nullptr) return KvRb::kError;
  QyDbDatabase* database = document->GetDatabase();
  if (database == nullptr) database = KvServices::ActiveDocument().workingDatabase();
  if (database == nullptr || database->imp() == nullptr) return KvRb::kError;

  const bool keywordsGiven = Contains(mode, _T(":K"));
  const bool promptsGiven = Contains(mode, _T(":$"));
  const bool single = Contains(mode, _T("+.:S"));
  IKvArx* host = ArxData::Get().arxCallback;
  CKvSSGetUserSelectJig::Options options;
  options.single = single;
  options.continuing = !Contains(mode, _T(":NW"));
  options.unhighlight = !Contains(mode, _T(":NH"));
  options.clearOnEscape = Contains(mode, _T(":Q"));
  options.lockedLayers = Contains(mode, _T(":L")) || host == nullptr || !host->IsSelectLockLayer();
  const bool implied = single ? Contains(mode, _T("+L")) : !Contains(mode, _T(":NL"));

  // The pending input options serve this prompt and are reset at its end.
  CKvQyedInitGet init(document);
  CString keywords = init.Options().keywords;
  if (keywordsGiven && second != nullptr && static_cast<const TCHAR*>(second)[0] != 0)
    keywords = static_cast<const TCHAR*>(second);
  const KvPendingInputOptions::KeywordCallback keywordCallback =
      keywordsGiven ? init.Options().keywordCallback : nullptr;
  options.callback = init.Options().highlightCallback;
  options.callbackData = init.Options().highlightData;
  if (promptsGiven && first != nullptr) {
    const auto* texts = static_cast<const TCHAR* const*>(first);
    options.prompt = texts[0];
    options.rejection = texts[1];
  }
  const bool ordered = IsEnableOrderSelect();

  if (implied) {
    std::set<QyDbObjectId> ids;
    std::map<QyDbObjectId, int32_t> sequences;
    const bool hadSelection = !database->imp()->CurSelectEntId().empty();
    if (ordered) {
      for (const auto& [id, sequence] : database->imp()->CurMapSelectEntId())
        if (filter.Test(id)) sequences[id] = sequence;
    } else {
      for (const QyDbObjectId& id : database->imp()->CurSelectEntId())
        if (filter.Test(id)) ids.insert(id);
    }
    if (hadSelection) database->imp()->ClearCurSelectEntId(false);
    const int count = static_cast<int>(ordered ? sequences.size() : ids.size());
    if (count > 0) {
      const bool made = ordered ? SSCreateFromOrder(sequences, name) : SSCreateFromSet(ids, name);
      document->GetCmdFace()->AcutPrintf(_T(" 找到 %d 个，总计 %d 个"), count, count);
      return made ? KvRb::kNormal : KvRb::kError;
    }
  }

  CKvSSGetUserSelectJig jig(document);
  jig.setKeywordList(keywords.GetString());
  jig.setUserInputControls(init.GetQyEdJigUserInputControls());
  std::set<QyDbObjectId> building;
  std::map<QyDbObjectId, int32_t> order;
  const int status = jig.SelectLoop(filter, building, order, options, point1, &point2, subEntities);
  if (status == QyEdJig::kNormal) {
    const bool made = ordered && !order.empty() ? SSCreateFromOrder(order, name)
                                                : SSCreateFromSet(building, name);
    return made ? KvRb::kNormal : KvRb::kError;
  }
  if (status >= 1 && status <= 20) {
    const CString keyword = jig.getInputKeyword(status);
    if (keyword.IsEmpty()) return KvRb::kError;
    document->SetLastInput(keyword);
    if (keywordCallback != nullptr) keywordCallback(keyword.GetString());
    return KvRb::kKeyword;
  }
  if (status == QyEdJig::kCancel) return KvRb::kCancel;
  if (status == QyEdJig::kNull) return 5000;
  return KvRb::kError;
}

}  // namespace Kv
