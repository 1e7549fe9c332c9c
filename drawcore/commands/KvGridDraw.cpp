/*
 * Draws the model view's background grid as lines or dots, taking it from system variables and the
 * current view. Update only marks the custom background as modified; the drawing happens later,
 * when WordDrawBackGround is called for the layout. That method finds the drawing point two view
 * sides above and left of the view and lets ComputeArea turn it into a snapped corner, spacings
 * and counts. A static map leads from a document to its grid, and the constructor and destructor
 * keep it up to date.
 */
#include "drawcore/commands/KvGridDraw.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/runtime/KvIdList.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;

QyCmColor Rgb(uint8_t r, uint8_t g, uint8_t b) {
  QyCmColor color;
  color.setRGB(r, g, b);
  return color;
}

// The first multiple of the spacing at or right of x, and at or below y.
double SnapRight(double x, double s) {
  // fmod keeps the sign of x, hence the two cases. With s = 10, 23 leaves 3 and goes to 30, while
  // -23 leaves -3 and goes to -20.
  const double r = std::fmod(x, s);
  if (KvT::IsZero(r, KvBase::kDblEpsilon)) return x;
  return r > 0 ? x + (s - r) : x - r;
}

double SnapDown(double y, double s) {
  const double r = std::fmod(y, s);
  if (KvT::IsZero(r, KvBase::kDblEpsilon)) return y;
  // With s = 10, 23 goes to 20; -23 leaves -3, so 7 is taken off and it goes to -30.
  return r > 0 ? y - r : y - (r + s);
}

// The length covered by whole blocks of five spacings.
double WholeBlocks(double length, double s) {
  double covered = length - std::fmod(length, s);
  // A length of 127 with s = 10 is cut to 120 and then to 100, two blocks of five, for which Count
  // gives 11 grid points.
  covered -= std::fmod(covered, 5 * s);
  return covered;
}

// The grid points along a covered length: its ends and every spacing between, at most the cap.
int64_t Count(double covered, double s) {
  const double steps = std::round(covered / s);
  // Written as a negation so that NaN, which fails every comparison, also ends here.
  if (!(steps >= 0)) return 1;
  // Tested before the cast, since converting a double too large for int64_t is undefined.
  if (steps >= static_cast<double>(KvGridDraw::kMaxLinesPerAxis))
    return KvGridDraw::kMaxLinesPerAxis;
  return static_cast<int64_t>(steps) + 1;
}

// The grids of the live documents; user-interface thread only.
std::map<const KvDocBase*, KvGridDraw*>& Grids() {
  static std::map<const KvDocBase*, KvGridDraw*> grids;
  return grids;
}

}  // namespace

KvGridDraw::KvGridDraw(KvDocArx* document) : m_document(document) {
  if (document != nullptr) Grids()[document] = this;
}

KvGridDraw::~KvGridDraw() {
  auto it = Grids().find(m_document);
  // A later grid of the same document replaces the map entry; the older one must not erase it when
  // it goes.
  if (it != Grids().end() && it->second == this) Grids().erase(it);
}

KvGridDraw* KvGridDraw::Of(const KvDocBase* document) {
  auto it = Grids().find(document);
  return it != Grids().end() ? it->second : nullptr;
}

bool KvGridDraw::ComputeArea(double sx, double sy, double pixelSize, double side,
                             const QyGePoint2d& start, bool asLines, Area& area) {
  // The negated comparisons reject NaN as well as spacings that are too small.
  if (!(sx >= 1e-6) || !(sy >= 1e-6) || !std::isfinite(sx) || !std::isfinite(sy)) return false;
  const double d = (asLines ? 21.0 : 42.0) * pixelSize;
  if (!(d <= 9e8) || !(d >= 1e-7)) return false;
  const double least = std::min(sx, sy);
  if (d > least) {
    // Closer than g pixels on screen: a multiple of five of the spacing, the same both ways.
    const int64_t n = static_cast<int64_t>(d / least);
    // Rounds n to the nearest multiple of five: 8 gives 10, 7 gives 5, and 2 gives 0, which is
    // raised to 1 below. The limits on d and the spacings keep n under about 9e14, so the cast and
    // the sum fit.
    int64_t k = 5 * (n / 5) + (n % 5 > 2 ? 5 : 0);
    if (k < 0) return false;
    if (k == 0) k = 1;
    sx = sy = static_cast<double>(k) * sy;
  }
  const double length = 6 * side * pixelSize;
  if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(length)) return false;
  area.sx = sx;
  area.sy = sy;
  area.left = SnapRight(start.x, sx);
  area.top = SnapDown(start.y, sy);
  area.columns = Count(WholeBlocks(length, sx), sx);
  area.rows = Count(WholeBlocks(length, sy), sy);
  return true;
}

bool KvGridDraw::Update() {
  if (m_document == nullptr || !m_document->IsModelSpace()) return false;
  KvLayoutViewportComponent* set = m_document->GetViewprotComponent();
  const QyDbObjectId id = set != nullptr ? set->CustomBackgroundId() : QyDbObjectId();
  if (id.isNull()) return false;
  QyDbDatabase* database = m_document->DataBase();
  // Lives until the method returns, so undo recording stays off through the open, the marking and
  // the close.
  CNoRecordUndoManager noUndo(database != nullptr ? database->imp()->UndoController() : nullptr,
                              false);
  QyDbObject* background = nullptr;
  if (Kv::qydbOpenQyDbObject(background, id, QyDb::kForWrite) != Qycore::eOk) return false;
  background->assertWriteEnabled(true, true, true);
  background->close();
  return true;
}

void KvGridDraw::WordDrawBackGround(const QyDbDatabase* database, QyGiWorldDraw* draw,
                                    QyDbObjectId layoutId) {
  if (m_document == nullptr || draw == nullptr || database != m_document->DataBase()) return;
  {
    KvIdListDirectReadObject read(layoutId);
    const QyDbLayout* layout = QyDbLayout::cast(read.GetObjectW());
    if (layout == nullptr || !layout->IsModelSpace()) return;
  }
  QyDbDatabase* db = m_document->DataBase();
  int mode = 0;
  if (!db->imp()->SysVar().GetSysVar(_T("GRIDMODE"), mode) || mode == 0) return;
  QyGePoint3d unit;
  if (!db->imp()->SysVar().GetSysVar(_T("SNAPUNIT"), unit)) return;
  const KvViewData* view = m_document->ViewData();
  if (view == nullptr) return;
  const bool asLines = KvDrawData::Get().drawGridLine;
  const double side = std::max(view->GetVxlong(), view->GetVylong());
  // Two sides before the view's origin: a side of 1000 pixels gives -2000. The covered length of
  // six sides then reaches at most about 4000, past the view on both ends.
  const double corner = std::trunc(6 * side / -3);
  const QyGePoint3d s = KvTempObjects::ClientToDrawing(*view, QyGePoint3d(corner, corner, 0));
  Area area;
  if (!ComputeArea(unit.x, unit.y, view->getPointSize(), side, QyGePoint2d(s.x, s.y), asLines,
                   area))
    return;
  // The mask drops the bits above the low 24, so only the three colour bytes decide.
  const bool white = (m_document->GetViewBkColor() & kWhite) == kWhite;
  QyGiSubEntityTraits& traits = draw->subEntityTraits();
  QyGiWorldGeometry& geometry = draw->geometry();
  const double right = area.left + static_cast<double>(area.columns - 1) * area.sx;
  const double bottom = area.top - static_cast<double>(area.rows - 1) * area.sy;
  if (asLines) {
    const QyCmColor minor = white ? Rgb(230, 230, 230) : Rgb(20, 20, 20);
    const QyCmColor major = white ? Rgb(200, 200, 200) : Rgb(50, 50, 50);
    for (int64_t i = 0; i < area.columns; ++i) {
      const double x = area.left + static_cast<double>(i) * area.sx;
      // Counted from the region's left edge, not from the drawing's origin. As whole blocks are
      // covered, the last column is a major one too, unless the cap cut the count.
      traits.setTrueColor(i % 5 == 0 ? major : minor);
      geometry.line(QyGePoint2d(x, area.top), QyGePoint2d(x, bottom));
    }
    for (int64_t j = 0; j < area.rows; ++j) {
      const double y = area.top - static_cast<double>(j) * area.sy;
      traits.setTrueColor(j % 5 == 0 ? major : minor);
      geometry.line(QyGePoint2d(area.left, y), QyGePoint2d(right, y));
    }
    return;
  }
  if (white)
    traits.setTrueColor(Rgb(10, 10, 10));
  else
    traits.setColor(7);
  for (int64_t i = 0; i < area.columns; ++i) {
    const double x = area.left + static_cast<double>(i) * area.sx;
    for (int64_t j = 0; j < area.rows; ++j) {
      const QyGePoint2d dot(x, area.top - static_cast<double>(j) * area.sy);
      // A line from a point to itself stands for the dot.
      geometry.line(dot, dot);
    }
  }
}
