/*
 * Supplies the linetype names of a database and paints a sample line for one of them. The names
 * are gathered by walking the linetype table; a sample goes from name to id, from id to the
 * pattern length that sets the scale, and then through a temporary line drawn into a memory bitmap
 * that is copied to the item. Missing tables, records or names give an empty list, a null id or no
 * drawing.
 */
#include "drawcore/ui/KvLinetypeSample.h"

#include <cmath>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/draw/KvDrawToDC.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvIdList.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

namespace KvLinetypeSample {

namespace {

CString RecordName(const QyDbObjectId& id, QyDbLinetypeTableRecord* given) {
  const TCHAR* name = nullptr;
  if (given != nullptr && given->objectId() == id) {
    given->getName(name);
    return name != nullptr ? CString(name) : CString();
  }
  KvIdListDirectReadObject read(id);
  auto* record = dynamic_cast<QyDbLinetypeTableRecord*>(read.GetObjectW());
  if (record == nullptr) return CString();
  record->getName(name);
  return name != nullptr ? CString(name) : CString();
}

}  // namespace

std::vector<CString> ListNames(QyDbDatabase* database, QyDbLinetypeTableRecord* given) {
  std::vector<CString> names;
  if (database == nullptr) return names;
  KvIdListDirectReadObject readTable(database->linetypeTableId());
  auto* table = dynamic_cast<QyDbLinetypeTable*>(readTable.GetObjectW());
  if (table == nullptr) return names;
  QyDbSymbolTableIterator* walk = nullptr;
  if (table->newIterator(walk, true, true) != Qycore::eOk || walk == nullptr) return names;
  bool byLayer = false, byBlock = false, continuous = false;
  for (; !walk->done(); walk->step(true, true)) {
    QyDbObjectId id;
    if (walk->getRecordId(id) != Qycore::eOk) continue;
    const CString name = RecordName(id, given);
    // Also passes over records that could not be read, since these come back with an empty name.
    if (name.IsEmpty()) continue;
    if (name.CompareNoCase(_T("ByLayer")) == 0) {
      byLayer = true;
    } else if (name.CompareNoCase(_T("ByBlock")) == 0) {
      byBlock = true;
    } else if (name.CompareNoCase(_T("Continuous")) == 0) {
      continuous = true;
    } else {
      names.push_back(name);
    }
  }
  delete walk;
  // Each insertion goes to the front, so the reverse order here gives ByLayer, ByBlock, Continuous
  // at the top.
  if (continuous) names.insert(names.begin(), CString(_T("Continuous")));
  if (byBlock) names.insert(names.begin(), CString(_T("ByBlock")));
  if (byLayer) names.insert(names.begin(), CString(_T("ByLayer")));
  return names;
}

QyDbObjectId FindLinetype(QyDbDatabase* database, const CString& name) {
  QyDbObjectId id;
  if (database == nullptr || name.IsEmpty()) return id;
  KvIdListDirectReadObject readTable(database->linetypeTableId());
  auto* table = dynamic_cast<QyDbLinetypeTable*>(readTable.GetObjectW());
  // A failed search answers a fresh null id, whatever the call may have left in the variable.
  if (table == nullptr || table->getAt(name, id, true) != Qycore::eOk) return QyDbObjectId();
  return id;
}

void DrawSample(const DRAWITEMSTRUCT& draw, QyDbDatabase* database, const CString& name) {
  const QyDbObjectId id = FindLinetype(database, name);
  if (id.isNull() || draw.pDC == nullptr) return;
  double pattern = 0.0;
  {
    // The inner block ends the read of the record before the line that uses the linetype is drawn.
    KvIdListDirectReadObject read(id);
    auto* record = dynamic_cast<QyDbLinetypeTableRecord*>(read.GetObjectW());
    if (record == nullptr) return;
    // Gaps have negative lengths, so absolute values are summed: 12 and -6 make 18, not 6.
    for (int i = 0; i < record->numDashes(); ++i) pattern += std::fabs(record->dashLengthAt(i));
  }
  const int w = kSampleWidth;
  const int h = static_cast<int>(draw.rcItem.bottom - draw.rcItem.top) - 2;
  if (h <= 0) return;
  // A zero here would divide by zero below. The line's own scale cancels the drawing's: with
  // ltscale 2 and a pattern of 128, 64 x 0.5 / 128 gives 0.25, and 0.25 x 2 shrinks the pattern to
  // 64.
  const double ltscale = database->ltscale() != 0.0 ? database->ltscale() : 1.0;
  // A pattern longer than the sample is shrunk so that one repeat spans it.
  const double scale = pattern <= w ? 1.0 / ltscale : w * (1.0 / ltscale) / pattern;
  QyDbLine line(QyGePoint3d(0, h * 0.5, 0), QyGePoint3d(w, h * 0.5, 0));
  // Colour 7 is black on a light ground, but the display paints it from the palette, white,
  // which would vanish on the sample's white ground: the line takes the black it stands for.
  QyCmColor black;
  black.setRGB(0, 0, 0);
  black.setColorMethod(QyCmColor::kByColor);
  line.setColor(black);
  line.setLinetype(id);
  line.setLinetypeScale(scale);
  CDC memory;
  CBitmap bitmap;
  if (!memory.CreateCompatibleDC(draw.pDC) || !bitmap.CreateCompatibleBitmap(draw.pDC, w, h))
    return;
  memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, w, h, GetSysColor(COLOR_WINDOW));
  const COLORREF background = 0xFFFFFF;
  if (Kv::DrawEntityToDc(&line, w, h, 0, 0, w, h, &memory, database, &background))
    draw.pDC->BitBlt(kSampleLeft, static_cast<int>(draw.rcItem.top) + 1, w, h, &memory, 0, 0,
                     SRCCOPY);
}

}  // namespace KvLinetypeSample
