// Single-line texts: placement of a text by its alignment, rotation and mirroring, and the
// drawing of its glyph strokes with a pair of SHX fonts into one unit of stroke runs.
#include <algorithm>
#include <new>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvKernelCurves.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/builder/KvTextStrokes.h"
#include "kernel/units/KvGraphUnitShx.h"
#include "kernel/view/KvViewData.h"

namespace {

// Below and above the base line, in glyph heights, where underlines and overlines run.
constexpr double kUnderlineAt = -0.2;
constexpr double kOverlineAt = 1.2;

}  // namespace

bool GraphUnitOpt::ComputeText(const QyGePoint2d& insertion, double width, TextHorzMode horz,
                               TextVertMode vert, double height, double rotation, double,
                               bool mirrorA, bool mirrorB, bool, const QyGeMatrix2d* outer,
                               QyGePoint2d& start, QyGeMatrix2d& placement) {
  placement = QyGeMatrix2d::rotation(rotation, insertion);
  // Line A along x turns the text upside down, line B along y writes it backwards; both about
  // the insertion point and before the rotation.
  const QyGeLine2d lineA(insertion, insertion + QyGeVector2d::kXAxis * 10.0);
  const QyGeLine2d lineB(insertion, insertion + QyGeVector2d::kYAxis * 10.0);
  if (mirrorA && mirrorB)
    placement = placement * QyGeMatrix2d::mirroring(lineB) * QyGeMatrix2d::mirroring(lineA);
  else if (mirrorA)
    placement = placement * QyGeMatrix2d::mirroring(lineA);
  else if (mirrorB)
    placement = placement * QyGeMatrix2d::mirroring(lineB);
  if (outer != nullptr) placement = *outer * placement;

  start = insertion;
  const int32_t h = static_cast<int32_t>(horz);
  const int32_t v = static_cast<int32_t>(vert);
  if (h == 1 || h == 4)
    start.x -= width / 2.0;
  else if (h == 2)
    start.x -= width;
  if (v == 2)
    start.y -= height / 2.0;
  else if (v == 3)
    start.y -= height;
  return true;
}

void GraphUnitOpt::ShxText(const QyGePoint2d& insertion, KvStringA text, TextHorzMode horz,
                           TextVertMode vert, int64_t textFont, int64_t bigFont, double height,
                           double rotation, double widthFactor, double unused, bool mirrorA,
                           bool mirrorB, bool unused2, const QyGeMatrix2d* outer) {
  if (text.empty() || viewData == nullptr || spaceData == nullptr || displayParam == nullptr ||
      !Kv::HasShxFilesManager())
    return;
  KvShxFilesManage& fonts = Kv::ShxFilesManager();
  const KvStringA t = KvShxFilesManage::ProcUnicode(text);
  const double inkWidth =
      fonts.ComputeShxTextWidth(t.c_str(), textFont, bigFont, height, widthFactor);

  QyGePoint2d start;
  QyGeMatrix2d placement;
  ComputeText(insertion, inkWidth, horz, vert, height, rotation, unused, mirrorA, mirrorB, unused2,
              outer, start, placement);

  // The unit's box: the text's ink box through the placement, in logic coordinates.
  const QyGePoint2d corners[4] = {placement * start,
                                  placement * QyGePoint2d(start.x, start.y + height),
                                  placement * QyGePoint2d(start.x + inkWidth, start.y),
                                  placement * QyGePoint2d(start.x + inkWidth, start.y + height)};
  QyGePoint2d lo = corners[0], hi = corners[0];
  for (const QyGePoint2d& c : corners) {
    lo.x = std::min(lo.x, c.x);
    lo.y = std::min(lo.y, c.y);
    hi.x = std::max(hi.x, c.x);
    hi.y = std::max(hi.y, c.y);
  }
  if (!BoundaryKeepsBox(lo.x, lo.y, hi.x, hi.y)) return;
  const QyGePoint3d llo = ToLogic(QyGePoint3d(lo.x, lo.y, 0.0));
  const QyGePoint3d lhi = ToLogic(QyGePoint3d(hi.x, hi.y, 0.0));
  const double z = spaceData->Is3dMode() ? llo.z : 0.0;
  // A box that only overlaps the logic range is clamped, not refused.
  SpaceData::stuGraphUnit* unit =
      NewUnit(llo.x, llo.y, z, lhi.x, lhi.y, z, false, displayParam->unitFlags);
  if (unit == nullptr) return;

  SpaceData::stuShxTextPropery* prop = KvBuilder::PoolNew<SpaceData::stuShxTextPropery>();
  static uint32_t s_xs[KvText::kStrokeScratchSize];
  static uint32_t s_ys[KvText::kStrokeScratchSize];
  {
    KvText::StrokeRuns runs(spaceData, s_xs, s_ys);
    const KvText::Affine toLogic = KvText::AffineOfPlane(viewData->GetMatDToL());
    const KvText::Affine place = toLogic.After(KvText::AffineOf(placement));
    bool underline = false, overline = false;
    double penX = start.x, penY = start.y;
    const char* at = t.c_str();
    KvText::Glyph g;
    while (KvText::NextGlyph(fonts, textFont, bigFont, at, underline, overline, g)) {
      const double w = g.width, hh = g.height;
      const stuShxPline* plines = g.plines;
      // A glyph without height has no scale: it draws nothing and does not move the pen.
      if (hh == 0.0) continue;
      const double s = height / hh;
      const KvText::Affine glyph =
          place.After(KvText::Frame(penX, penY, s * widthFactor, 0.0, 0.0, s));
      runs.Records(plines, glyph);
      if (underline) runs.Line(0.0, kUnderlineAt * hh, w, kUnderlineAt * hh, glyph);
      if (overline) runs.Line(0.0, kOverlineAt * hh, w, kOverlineAt * hh, glyph);
      penX += w * s * widthFactor;
    }
    prop->first = runs.Release();
  }

  bool kept = false;
  if (prop->first != nullptr && IsBuildBuffers()) {
    KvGraphUnitShx* kind = new (std::nothrow) KvGraphUnitShx(displayParam->layer);
    if (kind != nullptr) kept = AttachBuiltKind(unit, kind, kind->BuildShxText(prop, this));
  }
  if (!kept) FreeGraphUnit(unit);
  SpaceData::FreePropDataEx(prop, static_cast<int>(SpaceData::kKindShxText << 8));
}
