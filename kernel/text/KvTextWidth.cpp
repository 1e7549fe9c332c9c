// The box of a single-line text for extents.
#include "kernel/text/KvTextWidth.h"

#include <algorithm>

#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/text/KvTrueTypeMetrics.h"
#include "platform/win/CodePage.h"

namespace {

// The height at which TrueType advances are measured, and the factor from that face's cell
// height to the height of a text.
constexpr double kMeasureHeight = 400.0;
constexpr double kTrueTypeFactor = 1.42;

// Sums unplaced advances along the base line; when decoding stops early, the width gathered so far
// is returned.
double TrueTypeWidth(KvShxFilesManage& fonts, const char* text, const char* face, bool bold,
                     int pitchAndFamily, double height, double widthFactor) {
  const int charset = KvText::CharsetOfCodePage(GetACP());
  // With height 10 and width factor 1 this is 10 / 400 * 1.42 = 0.0355, so an advance of 200 units
  // adds 7.1 to the width.
  const double scale = height / kMeasureHeight * kTrueTypeFactor * widthFactor;
  double width = 0.0;
  bool underline = false;
  const char* at = text;
  while (*at != 0) {
    int consumed = 0;
    bool doubleByte = false;
    const int code = fonts.GetCharCode(at, KvShxFile::kBigfontVersion, consumed, doubleByte, true);
    // The test on consumed keeps the loop finite, since a code that takes no bytes would leave the
    // pointer where it is.
    if (code == -1 || consumed <= 0) break;
    at += consumed;
    if (code == -2) continue;
    if (code == -3) {
      // The underline changes the face of what follows, not its advances.
      underline = !underline;
      continue;
    }
    width += scale * KvText::TrueTypeAdvance(face, static_cast<uint32_t>(code), bold, charset,
                                             pitchAndFamily & 0xFF, kMeasureHeight);
  }
  return width;
}

}  // namespace

namespace KvT {

bool CalcTextWidth(KvExtents& extents, const QyGePoint3d& insertion, const QyGeVector3d&,
                   double rotation, double height, double widthFactor, double unused,
                   const char* text, bool mirrorA, bool mirrorB, bool unused2,
                   GraphUnitOpt::TextHorzMode horz, GraphUnitOpt::TextVertMode vert,
                   int64_t textFont, int64_t bigFont, const QyGeMatrix2d* outer, const char* face,
                   bool bold, bool, int, int pitchAndFamily) {
  // Tested before the font manager is fetched, so an empty text succeeds even when the kernel was
  // never started.
  if (text == nullptr || *text == 0) {
    extents.addPoint(insertion);
    return true;
  }
  // A kernel that was never started has no font manager to measure with.
  KvShxFilesManage* fonts = KernelData::Instance().m_shxFilesManager.get();
  if (fonts == nullptr) return false;
  double width = 0.0;
  if (face == nullptr || *face == 0) {
    // ShxText converts and measures in the same way before it draws; the two must stay in step or
    // the extents drift from the drawn text.
    const KvStringA t = KvShxFilesManage::ProcUnicode(KvStringA(text));
    width = fonts->ComputeShxTextWidth(t.c_str(), textFont, bigFont, height, widthFactor);
  } else {
    width = TrueTypeWidth(*fonts, text, face, bold, pitchAndFamily, height, widthFactor);
  }
  QyGePoint2d start;
  QyGeMatrix2d placement;
  // The alignment shift is made in the text's unrotated frame: from insertion (0, 0), width 20,
  // height 10, horz 2 and vert 3 give start (-20, -10). Rotation, mirrors and outer are left to
  // placement.
  GraphUnitOpt::ComputeText(QyGePoint2d(insertion.x, insertion.y), width, horz, vert, height,
                            rotation, unused, mirrorA, mirrorB, unused2, outer, start, placement);
  // All four corners are needed once the text is turned: a 20 by 10 box at 45 degrees
  // counterclockwise about its start reaches x from -7.07 to 14.1, while its diagonal ends at x 0
  // and 7.07.
  const QyGePoint2d corners[4] = {placement * start,
                                  placement * QyGePoint2d(start.x, start.y + height),
                                  placement * QyGePoint2d(start.x + width, start.y),
                                  placement * QyGePoint2d(start.x + width, start.y + height)};
  // Seeded from a real corner, as zeros would pull the origin into the box.
  QyGePoint2d lo = corners[0], hi = corners[0];
  for (const QyGePoint2d& c : corners) {
    lo.x = std::min(lo.x, c.x);
    lo.y = std::min(lo.y, c.y);
    hi.x = std::max(hi.x, c.x);
    hi.y = std::max(hi.y, c.y);
  }
  extents.set(lo, hi);
  return true;
}

}  // namespace KvT
