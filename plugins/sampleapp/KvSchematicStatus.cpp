#include "plugins/sampleapp/KvSchematicStatus.h"

#include <cmath>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/KvSchematicSymbols.h"
#include "plugins/sampleapp/KvSelectionIds.h"

namespace sampleapp {
namespace {

constexpr int kGreen = 3;
constexpr int kRed = 1;
// A blade switched on: this long at 45 degrees (pi taken as 3.14159265); off: this long and
// level, so short that it is not seen, and still found again where it was.
constexpr double kBladeOnLength = 3.4463;
constexpr double kBladeAngle = 0.7853981625;
constexpr double kBladeOffHalf = 0.00001;
constexpr double kArrowTextHeight = 5.29;
constexpr double kArrowTextGap = 3;
// How far a fill's corner may lie outside its box and still be the box's fill.
constexpr double kWithinBox = 1e-6;

// The label and the second piece of the one text item (of type 1000) the functions take.
bool ReadPieces(const KvResbuf* input, CString& label, CString& second) {
  if (input == nullptr || input->GetCount() < 1 || input->ItemDataType(0) != 1000) return false;
  CString text;
  if (!input->AtString(0, text)) return false;
  CStringArray pieces;
  SplitCommaList(text, pieces);
  if (pieces.GetSize() < 2) return false;
  label = pieces[0];
  second = pieces[1];
  return true;
}

bool ReadLabelAndState(const KvResbuf* input, CString& label, bool& on) {
  CString state;
  if (!ReadPieces(input, label, state)) return false;
  on = state == _T("Y");
  return true;
}

void SetBox(QyDbSolid* solid, const QyGePoint3d& c1, const QyGePoint3d& c2, bool on) {
  // The outline runs through the vertices 0, 1, 3, 2: this order fills the whole box.
  solid->setPointAt(0, c1);
  solid->setPointAt(1, QyGePoint3d(c1.x, c2.y, 0));
  solid->setPointAt(2, QyGePoint3d(c2.x, c1.y, 0));
  solid->setPointAt(3, c2);
  solid->setColorIndex(on ? kGreen : kRed, true);
}

// The fill of the box: the first solid of the crossing window that lies within the box. A solid
// that only crosses it, an arrowhead or the fill of a box next to it, is another symbol's and is
// left as it is.
QyDbObjectId FillOfBox(const QyGePoint3d& c1, const QyGePoint3d& c2) {
  QyArray<QyDbObjectId> solids;
  if (!SelectCrossing(c1, c2, _T("SOLID"), solids)) return QyDbObjectId();
  const double lowX = std::fmin(c1.x, c2.x) - kWithinBox,
               highX = std::fmax(c1.x, c2.x) + kWithinBox;
  const double lowY = std::fmin(c1.y, c2.y) - kWithinBox,
               highY = std::fmax(c1.y, c2.y) + kWithinBox;
  for (int32_t i = 0; i < solids.length(); ++i) {
    QyDbObjectPointer<QyDbSolid> solid(solids[i], QyDb::kForRead);
    if (solid.openStatus() != Qycore::eOk) continue;
    bool within = true;
    for (uint16_t k = 0; k < 4 && within; ++k) {
      QyGePoint3d v;
      within = solid->getPointAt(k, v) == Qycore::eOk && v.x >= lowX && v.x <= highX &&
               v.y >= lowY && v.y <= highY;
    }
    if (within) return solids[i];
  }
  return QyDbObjectId();
}

bool ApplyRectStatus(const CString& label, bool on) {
  QyGePoint3d c1, c2;
  if (!FindLabelRectBetweenLines(label, c1, c2) && !FindLabelRectPolyline(label, c1, c2))
    return false;
  const QyDbObjectId existing = FillOfBox(c1, c2);
  if (!existing.isNull()) {
    QyDbObjectPointer<QyDbSolid> fill(existing, QyDb::kForWrite);
    if (fill.openStatus() != Qycore::eOk) return false;
    SetBox(fill.object(), c1, c2, on);
    return true;
  }
  // A new fill is shaped before it joins the drawing, so that a failure leaves no stray solid.
  auto* fill = new QyDbSolid();
  SetBox(fill, c1, c2, on);
  if (KplDbgUtils::addToCurrentSpaceAndClose(fill) != Qycore::eOk) {
    delete fill;
    return false;
  }
  return true;
}

bool ApplySwitchStatus(const CString& label, bool on) {
  QyArray<QyDbObjectId> texts, blades;
  if (!FindAllLabelTexts(label, texts)) return false;
  for (int32_t i = 0; i < texts.length(); ++i) {
    const QyDbObjectId blade = FindSwitchBlade(texts[i]);
    if (!blade.isNull()) blades.append(blade);
  }
  if (blades.length() == 0) return false;
  QyGeVector3d half = QyGeVector3d::kXAxis * kBladeOffHalf;
  if (on) {
    half = QyGeVector3d::kXAxis * (kBladeOnLength * 0.5);
    half.rotateBy(kBladeAngle, QyGeVector3d::kZAxis);
  }
  for (int32_t i = 0; i < blades.length(); ++i) {
    QyDbObjectPointer<QyDbLine> line(blades[i], QyDb::kForWrite);
    if (line.openStatus() != Qycore::eOk) return false;
    const QyGePoint3d s = line->startPoint(), e = line->endPoint();
    // The blade turns about its midpoint, which never moves.
    const QyGePoint3d m = s + (e - s) * 0.5;
    line->setStartPoint(m + half);
    line->setEndPoint(m - half);
  }
  return true;
}

}  // namespace

void SplitCommaList(const CString& text, CStringArray& pieces) {
  int start = 0;
  CString piece = text.Tokenize(_T(","), start);
  while (start != -1) {
    pieces.Add(piece);
    piece = text.Tokenize(_T(","), start);
  }
}

bool SetRectStatusFunction(const KvResbuf* input, KvResbuf*) {
  CString label;
  bool on = false;
  return ReadLabelAndState(input, label, on) && ApplyRectStatus(label, on);
}

bool SetSwitchStatusFunction(const KvResbuf* input, KvResbuf*) {
  CString label;
  bool on = false;
  return ReadLabelAndState(input, label, on) && ApplySwitchStatus(label, on);
}

bool WriteTextAtArrowFunction(const KvResbuf* input, KvResbuf*) {
  CString label, words;
  if (!ReadPieces(input, label, words)) return false;
  QyGePoint3d p[3];
  {
    QyDbObjectPointer<QyDbSolid> solid(FindArrowSolid(label), QyDb::kForRead);
    if (solid.openStatus() != Qycore::eOk) return false;
    for (uint16_t i = 0; i < 3; ++i) solid->getPointAt(i, p[i]);
  }
  // The arrowhead is a triangle: its tip is the vertex not level with the other two.
  QyGePoint3d tip = p[0], base = p[1];
  if (std::fabs(p[0].y - p[2].y) < 0.1) {
    tip = p[1];
    base = p[0];
  } else if (std::fabs(p[0].y - p[1].y) < 0.1) {
    tip = p[2];
    base = p[0];
  }
  // The text goes beyond the tip, the way the arrow points.
  const double gap = (tip - base).y < 0 ? -kArrowTextGap : kArrowTextGap;
  const QyGePoint3d at = tip + QyGeVector3d::kYAxis * gap;
  auto* text = new QyDbText();
  text->setAlignmentPoint(at);
  text->setPosition(at);
  text->setVerticalMode(QyDb::kTextVertMid);
  text->setHorizontalMode(QyDb::kTextCenter);
  text->setHeight(kArrowTextHeight);
  text->setTextString(words.GetString());
  if (KplDbgUtils::addToCurrentSpaceAndClose(text) != Qycore::eOk) {
    delete text;
    return false;
  }
  return true;
}

}  // namespace sampleapp
