// Complex line types: a dash pattern whose elements may also place a text or a shape along the
// line. The builder lays the pattern along one segment in logic coordinates (integer dash
// ends plus the strokes of the shapes and texts); the two KvT walks do the same in any space
// and return floating-point dashes, one for a lone segment and one for a polyline whose
// pattern runs on across its vertices.
#include <cmath>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/builder/KvComplexDashedLine.h"
#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/builder/KvTextStrokes.h"
#include "kernel/view/KvViewData.h"

using KvBuilder::PoolNew;
using DashRuns = KvBuilder::RunGatherer<SpaceData::stuDashedLineProperyUnit>;
using TextRun = SpaceData::stuShxTextProperyUnit;

namespace {

// The two walks in any space stop after this many elements.
constexpr int kMaxWalkSteps = 800;
// Segments shorter than this along their driving axis are not walked.
constexpr double kMinWalkExtent = 0.0001;
// Underline and overline offsets in glyph heights, single-precision as the fonts give them.
constexpr double kUnderlineAt = double(-0.2f);
constexpr double kOverlineAt = double(1.2f);

bool IsEmbedded(const Kv::stuComplexLineTypeUnit& e) { return e.type == 2 || e.type == 3; }

// Whether a pattern has a length at all: one of no (finite) length cannot be walked.
bool IsWalkable(const std::vector<Kv::stuComplexLineTypeUnit>& pattern) {
  double total = 0.0;
  for (const Kv::stuComplexLineTypeUnit& e : pattern) {
    if (!std::isfinite(e.length)) return false;
    total += std::fabs(e.length);
  }
  return total > 0.0 && std::isfinite(total);
}

// The last run of a chain.
TextRun* LastOf(TextRun* run) {
  while (run != nullptr && run->next != nullptr) run = run->next;
  return run;
}

// Appends a chain behind the caller's chain given by its tail and head.
void AppendChain(TextRun* chain, TextRun*& tail, TextRun*& head) {
  if (chain == nullptr) return;
  if (tail == nullptr) {
    tail = chain;
    if (head == nullptr) head = chain;
  } else {
    tail->next = chain;
  }
  tail = LastOf(chain);
}

void AddSeg(std::vector<Kv::stuLineSeg>& output, double x1, double y1, double x2, double y2) {
  Kv::stuLineSeg seg;
  seg.x1 = x1;
  seg.y1 = y1;
  seg.x2 = x2;
  seg.y2 = y2;
  output.push_back(seg);
}

// The embedded text or shape of an element drawn at a position in document coordinates.
TextRun* DrawElement(const GraphUnitOpt* builder, const Kv::stuComplexLineTypeUnit& e,
                     const QyGePoint2d& at, double direction) {
  if (builder == nullptr) return nullptr;
  const double rotation = e.rotation + (e.rotationMode != 0 ? direction : 0.0);
  return builder->CreateComplexDashedLineText(at, KvStringA(e.text), static_cast<int64_t>(e.fontId),
                                              static_cast<int64_t>(e.bigFontId), e.scale, rotation,
                                              1.0, e.offsetX, e.offsetY, e.shapeNumber);
}

// A segment walked by length: the point at distance d from the start.
struct Walk {
  double x1, y1, ux, uy;
  double X(double d) const { return x1 + ux * d; }
  double Y(double d) const { return y1 + uy * d; }
};

}  // namespace

// --- One embedded text or shape ---

SpaceData::stuShxTextProperyUnit* GraphUnitOpt::CreateComplexDashedLineText(
    QyGePoint2d position, KvStringA text, int64_t fontId, int64_t bigFontId, double scale,
    double rotation, double widthFactor, double offsetX, double offsetY,
    int32_t shapeNumber) const {
  if (text.empty() && shapeNumber == 0) return nullptr;
  if (viewData == nullptr || spaceData == nullptr || !Kv::HasShxFilesManager()) return nullptr;
  KvShxFilesManage& fonts = Kv::ShxFilesManager();
  const KvStringA t = KvShxFilesManage::ProcUnicode(text);

  // Offsets in the element's rotated frame, then the rotation about the position.
  const QyGeMatrix2d placement = QyGeMatrix2d::rotation(rotation, position) *
                                 QyGeMatrix2d::translation(QyGeVector2d(offsetX, offsetY));
  const KvText::Affine place =
      KvText::AffineOfPlane(viewData->GetMatDToL()).After(KvText::AffineOf(placement));

  static uint32_t s_xs[KvText::kStrokeScratchSize];
  static uint32_t s_ys[KvText::kStrokeScratchSize];
  KvText::StrokeRuns runs(spaceData, s_xs, s_ys);
  double penX = position.x, penY = position.y;

  if (shapeNumber != 0) {
    double w = 0.0, hh = 0.0, extent = 0.0;
    KvShxFilesManage::CharType type = KvShxFilesManage::kSingleByteChar;
    const stuShxPline* plines = nullptr;
    if (fonts.GetData(fontId, bigFontId, static_cast<unsigned short>(shapeNumber), w, hh, type,
                      plines, extent, false))
      runs.Records(plines, place.After(KvText::Frame(penX, penY, scale * widthFactor * 0.5, 0.0,
                                                     0.0, scale * 0.5)));
    return runs.Release();
  }

  bool underline = false, overline = false;
  const char* at = t.c_str();
  KvText::Glyph g;
  while (KvText::NextGlyph(fonts, fontId, bigFontId, at, underline, overline, g)) {
    const double w = g.width, hh = g.height;
    const stuShxPline* plines = g.plines;
    // A glyph of no height has no size: its scale is 0, so it draws nothing and takes no room.
    const double k = hh != 0.0 ? 1.6 / hh * scale : 0.0;
    if (k == 0.0 || !std::isfinite(k)) continue;
    const double ax = k * widthFactor * 0.5;
    const KvText::Affine glyph = place.After(KvText::Frame(penX, penY, ax, 0.0, 0.0, k * 0.5));
    runs.Records(plines, glyph);
    if (underline) runs.Line(0.0, kUnderlineAt * hh, w, kUnderlineAt * hh, glyph);
    if (overline) runs.Line(0.0, kOverlineAt * hh, w, kOverlineAt * hh, glyph);
    penX += w * ax;
  }
  return runs.Release();
}

// --- One segment in logic coordinates ---

SpaceData::stuDashedLinePropery* GraphUnitOpt::CreateComplexDashedLine(
    double x1, double y1, double x2, double y2,
    const std::vector<Kv::stuComplexLineTypeUnit>* pattern, bool bSolidIfShort,
    SpaceData::stuDashedLineProperyUnit** lastRun) const {
  if (spaceData == nullptr || viewData == nullptr || pattern == nullptr || pattern->empty())
    return nullptr;
  const double direction = QyGeVector2d(x2 - x1, y2 - y1).angle();
  unsigned ox1, oy1, ox2, oy2;
  unsigned char code1 = 0, code2 = 0;
  double cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
  if (!spaceData->LineClip(cx1, cy1, cx2, cy2, ox1, oy1, ox2, oy2, code1, code2)) return nullptr;
  // The walk starts at the end with the smaller x (with equal x, at the first end).
  const bool swapEnds = cx2 < cx1;
  const double sx = swapEnds ? cx2 : cx1, sy = swapEnds ? cy2 : cy1;
  const double ex = swapEnds ? cx1 : cx2, ey = swapEnds ? cy1 : cy2;
  const double dx = ex - sx;
  const double dy = std::fabs(ey - sy);
  const bool up = ey >= sy;
  const bool xDriven = dx > dy;

  static uint32_t s_xs[5120];
  static uint32_t s_ys[5120];
  DashRuns runs(s_xs, s_ys, c_uiMaxCoordArraySize);
  auto finish = [&](SpaceData::stuShxTextProperyUnit* texts) -> SpaceData::stuDashedLinePropery* {
    runs.Close();
    if (lastRun != nullptr) *lastRun = runs.Last();
    SpaceData::stuDashedLinePropery* prop = PoolNew<SpaceData::stuDashedLinePropery>();
    prop->first = runs.Release();
    prop->firstText = texts;
    return prop;
  };

  const std::vector<Kv::stuComplexLineTypeUnit>& p = *pattern;
  if ((xDriven ? dx : dy) < c_dMinLineTypeSpace || !IsWalkable(p)) {
    // A pattern of no length cannot be laid either: such a segment is short of any pattern.
    if (!bSolidIfShort && (xDriven ? dx : dy) < c_dMinLineTypeSpace) return nullptr;
    runs.AddPair(sx, sy, ex, ey);
    return finish(nullptr);
  }

  const size_t n = p.size();
  const double len = std::sqrt(dx * dx + dy * dy);
  std::vector<double> stepX(n), stepY(n);
  for (size_t j = 0; j < n; ++j) {
    const double logic = viewData->DlongToLlong(std::fabs(p[j].length));
    stepX[j] = logic * dx / len;
    stepY[j] = logic * dy / len;
  }
  auto before = [&](double x, double y) { return xDriven ? x < ex : (up ? y < ey : y > ey); };

  TextRun* textHead = nullptr;
  TextRun* textTail = nullptr;
  double t = sx, u = sy;
  size_t j = 0;
  for (uint32_t i = 0; i < maxDashedLineNum; ++i) {
    const double nx = t + stepX[j];
    const double ny = up ? u + stepY[j] : u - stepY[j];
    if (!before(nx, ny)) {
      // The last piece always reaches the clipped end.
      runs.AddPair(t, u, ex, ey);
      break;
    }
    if (p[j].length > 0.0 || i == 0) runs.AddPair(t, u, nx, ny);
    const size_t next = j + 1 < n ? j + 1 : 0;
    if (IsEmbedded(p[j]) && before(nx + stepX[next], up ? ny + stepY[next] : ny - stepY[next])) {
      const QyGePoint3d at = viewData->LToD(QyGePoint3d(t, u, 0.0));
      AppendChain(DrawElement(this, p[j], QyGePoint2d(at.x, at.y), direction), textTail, textHead);
    }
    j = next;
    t = nx;
    u = ny;
  }
  return finish(textHead);
}

namespace KvT {

// --- One segment in any space ---

bool CalcComplexDashedLine(double x1, double y1, double x2, double y2,
                           const std::vector<Kv::stuComplexLineTypeUnit>& pattern,
                           const GraphUnitOpt* builder, std::vector<Kv::stuLineSeg>& output,
                           SpaceData::stuShxTextProperyUnit*& tail,
                           SpaceData::stuShxTextProperyUnit*& head, bool bDrawEnds,
                           const QyGeMatrix2d* matrix) {
  const double dx = std::fabs(x2 - x1), dy = std::fabs(y2 - y1);
  const bool xDriven = dx > dy;
  if (pattern.size() < 2 || !((xDriven ? dx : dy) >= kMinWalkExtent) || !IsWalkable(pattern)) {
    AddSeg(output, x1, y1, x2, y2);
    return true;
  }
  const double len = std::sqrt(dx * dx + dy * dy);
  QyGeVector2d dir(x2 - x1, y2 - y1);
  if (matrix != nullptr) dir = (*matrix * QyGePoint2d(x2, y2)) - (*matrix * QyGePoint2d(x1, y1));
  const double direction = dir.angle();
  const Walk walk{x1, y1, (x2 - x1) / len, (y2 - y1) / len};
  const size_t n = pattern.size();
  const size_t outputBefore = output.size();

  double d = 0.0;
  bool saved = false;
  double savedD = 0.0;
  size_t j = 0;
  for (int i = 0; i < kMaxWalkSteps; ++i) {
    const Kv::stuComplexLineTypeUnit& e = pattern[j];
    const double nd = d + std::fabs(e.length);
    if (nd >= len) {
      if (bDrawEnds || e.length > 0.0) {
        const double from = saved ? savedD : d;
        AddSeg(output, walk.X(from), walk.Y(from), x2, y2);
      }
      break;
    }
    if (e.length > 0.0 || (i == 0 && bDrawEnds))
      AddSeg(output, walk.X(d), walk.Y(d), walk.X(nd), walk.Y(nd));
    const size_t next = j + 1 < n ? j + 1 : 0;
    if (IsEmbedded(e)) {
      if (nd + std::fabs(pattern[next].length) < len) {
        QyGePoint2d at(walk.X(d), walk.Y(d));
        if (matrix != nullptr) at = *matrix * at;
        AppendChain(DrawElement(builder, e, at, direction), tail, head);
        saved = false;
      } else if (j > 0 && pattern[j - 1].length < 0.0) {
        // A final piece then starts where the gap before the text began.
        saved = true;
        savedD = d - std::fabs(pattern[j - 1].length);
      } else {
        saved = false;
      }
    } else {
      saved = false;
    }
    j = next;
    d = nd;
  }
  if (output.size() == outputBefore) AddSeg(output, x1, y1, x2, y2);
  return true;
}

// --- One segment of a polyline whose pattern runs on ---

bool CalcComplexDashedLine2(double x1, double y1, double x2, double y2,
                            const std::vector<Kv::stuComplexLineTypeUnit>& pattern,
                            const GraphUnitOpt* builder, std::vector<Kv::stuLineSeg>& output,
                            SpaceData::stuShxTextProperyUnit*& tail,
                            SpaceData::stuShxTextProperyUnit*& head, int32_t& index, double& used,
                            double remaining, bool bLastSegment, const QyGeMatrix2d* matrix,
                            bool bLogicCoord) {
  const double dx = std::fabs(x2 - x1), dy = std::fabs(y2 - y1);
  const bool xDriven = dx > dy;
  if (pattern.size() < 2 || !((xDriven ? dx : dy) >= kMinWalkExtent) || !IsWalkable(pattern)) {
    AddSeg(output, x1, y1, x2, y2);
    index = 0;
    used = 0.0;
    return true;
  }
  const double len = std::sqrt(dx * dx + dy * dy);
  QyGeVector2d dir(x2 - x1, y2 - y1);
  if (matrix != nullptr) dir = (*matrix * QyGePoint2d(x2, y2)) - (*matrix * QyGePoint2d(x1, y1));
  const double direction = dir.angle();
  const Walk walk{x1, y1, (x2 - x1) / len, (y2 - y1) / len};
  const size_t n = pattern.size();
  auto abslen = [&](size_t j) { return std::fabs(pattern[j].length); };

  // The position carried from the previous segment; anything out of range starts afresh.
  size_t r = index >= 0 && static_cast<size_t>(index) < n ? static_cast<size_t>(index) : 0;
  double p = std::isfinite(used) && used >= 0.0 && used <= abslen(r) ? used : 0.0;

  auto place = [&](size_t j, double startD) {
    if (!IsEmbedded(pattern[j])) return;
    bool fits;
    if (remaining >= 0.0) {
      const double gap = j > 0 && pattern[j - 1].length < 0.0 ? abslen(j - 1) : 0.0;
      fits = remaining > gap;
    } else {
      const double following = j + 1 < n ? abslen(j + 1) : 0.0;
      fits = startD + following < len;
    }
    if (!fits) return;
    QyGePoint2d at(walk.X(startD), walk.Y(startD));
    if (bLogicCoord && builder != nullptr && builder->GetViewData() != nullptr)
      at = builder->GetViewData()->LToD(at);
    if (matrix != nullptr) at = *matrix * at;
    AppendChain(DrawElement(builder, pattern[j], at, direction), tail, head);
  };

  // The rest of element r.
  const double rest = abslen(r) - p;
  if (rest >= len) {
    if (pattern[r].length > 0.0 || bLastSegment) AddSeg(output, x1, y1, x2, y2);
    if (p == 0.0) place(r, 0.0);
    index = static_cast<int32_t>(r);
    used = p + len;
    return !output.empty();
  }
  if (pattern[r].length > 0.0 && rest > 0.0) AddSeg(output, x1, y1, walk.X(rest), walk.Y(rest));
  if (p == 0.0) place(r, 0.0);

  index = 0;
  used = 0.0;
  double d = rest;
  size_t j = r + 1 < n ? r + 1 : 0;
  for (int i = 0; i < kMaxWalkSteps; ++i) {
    const double nd = d + abslen(j);
    place(j, d);
    if (nd >= len) {
      if (pattern[j].length > 0.0 || bLastSegment) AddSeg(output, walk.X(d), walk.Y(d), x2, y2);
      index = static_cast<int32_t>(j);
      used = abslen(j) - (nd - len);
      break;
    }
    if (pattern[j].length > 0.0) AddSeg(output, walk.X(d), walk.Y(d), walk.X(nd), walk.Y(nd));
    d = nd;
    j = j + 1 < n ? j + 1 : 0;
  }
  return !output.empty();
}

}  // namespace KvT
