/*
 * Finds the sheets of a drawing by their title blocks and cuts each one into a DWG or PDF file of
 * its own. CollectTitleBlockFrames keeps the block references that carry both expected attributes
 * and pairs each with the border polyline near it; FrameCutFunction then cuts every window found.
 * The PDF way goes through a temporary file and an off-screen drawing, which changes the current
 * control, so that control is restored before the next sheet. A failed sheet is only logged.
 */
#include "plugins/sampleapp/KvFrameCut.h"

#include <unistd.h>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/output/CKvDrawToDC.h"
#include "plugins/sampleapp/KvOutputNames.h"
#include "plugins/sampleapp/SampleAppCut.h"
#include "platform/win/Debug.h"
#include "platform/win/WinPath.h"

namespace sampleapp {
namespace {

// The tag decides, not its text: an attribute with a null text reads as empty and still counts.
// Block references without these tags are turned away here.
bool ReadNumberAndName(const QyDbBlockReference* reference, CString& number, CString& name) {
  int tagged = 0;
  for (const QyDbObjectId& id : reference->attributeIds()) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.openStatus() != Qycore::eOk || attribute->tagConst() == nullptr) continue;
    const CString tag(attribute->tagConst());
    const TCHAR* text = attribute->textStringConst();
    if (tag == _T("fd_qxg_th")) {
      number = text != nullptr ? text : _T("");
      ++tagged;
    } else if (tag == _T("fd_qxg_tzmc")) {
      name = text != nullptr ? text : _T("");
      ++tagged;
    }
  }
  return tagged == 2;
}

// The sheet cut to an intermediate DXF of the per-user temporary folder, read again into an
// off-screen drawing and printed from there to the PDF; the intermediate goes afterwards.
bool CutSheetToPdf(const TitleBlockRecord& record, const CutPage& page, const CString& target) {
  // Once there is a name, the file is removed at the end whether or not the cut and the export
  // succeeded.
  const CString intermediate = KvDraw::GetTmpFileName(L"dxf");
  if (intermediate.IsEmpty()) return false;
  bool exported = false;
  if (CutWindowToFile(record.min, record.max, intermediate, page)) {
    // Remembered before the off-screen drawing exists, because opening that drawing replaces the
    // current control.
    COcxDlg* previous = KvDraw::GetCurOcxHandle();
    {
      // The inner scope destroys the off-screen drawing before the previous control is made
      // current again and before the intermediate file is deleted.
      CKvDrawToDC sheet;
      if (sheet.OpenDwgFile(intermediate, nullptr, Qycore::kReadAll))
        exported = KvDraw::ExprotPdf(sheet.GetOcxHandle(), target, page.height, page.width, nullptr,
                                     0, 0, nullptr, nullptr) != 0;
    }
    // Reading made the off-screen drawing's document the active one: the next sheet is cut
    // from the open drawing again.
    KvDraw::SetCurOcxHandle(previous);
  }
  ::unlink(WinNativePath(intermediate.GetString()).c_str());
  return exported;
}

}  // namespace

bool FindFrameOfTitleBlock(const QyDbBlockReference* reference, QyGePoint3d& min,
                           QyGePoint3d& max) {
  QyDbExtents block;
  if (reference->getGeomExtents(block) != Qycore::eOk) return false;
  const QyGePoint3d low = block.minPoint(), high = block.maxPoint();
  // All tolerances follow from the title block's width. A block 180 wide asks for a frame of at
  // least 216 each way and allows a distance of 21.6 between the corners.
  const double smallest = 1.2 * (high.x - low.x), margin = smallest / 10;
  resbuf* filter =
      Kv::qyutBuildList(KvRb::kString2, _T("*POLYLINE"), 8, _T("QXG_PICTURE_FRAME_LAYER"), 0);
  KplDbgSelSet selection;
  // The window is the title block widened by the margin on each side, so a border that runs just
  // outside the block is still crossed.
  selection.crossingSelect(QyGePoint3d(low.x - margin, low.y - margin, 0),
                           QyGePoint3d(high.x + margin, high.y + margin, 0), filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  // The title block is expected in the lower right of its sheet, so the lower right corners of
  // block and frame are compared.
  const QyGePoint3d corner(high.x, low.y, 0);
  double best = -1;
  QyDbExtents frame;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyDbExtents extents;
    if (entity->getGeomExtents(extents) != Qycore::eOk) return false;
    const QyGePoint3d fmin = extents.minPoint(), fmax = extents.maxPoint();
    // Both sides must reach 1.2 times the block's width, which drops the block's own outline and
    // small boxes near it.
    if (fmax.x - fmin.x < smallest || fmax.y - fmin.y < smallest) continue;
    // Among the frames near the corner the outer border, farthest from it, wins.
    const double d = QyGePoint3d(fmax.x, fmin.y, 0).distanceTo(corner);
    // A negative best means that nothing has been found yet. With a margin of 21.6, borders whose
    // corners lie 5 and 10 away both qualify and the one at 10 wins; one at 30 is too far and
    // belongs to something else.
    if (d <= margin && (best < 0 || d > best)) {
      frame = extents;
      best = d;
    }
  }
  if (best <= 0) return false;
  // For a block 180 wide the window grows by 0.3 * 21.6 = 6.48 on each side, so the border lies
  // inside the cut and not on its edge. The outputs are set only here, so a failed search leaves
  // them untouched.
  const double grow = 0.3 * margin;
  min = QyGePoint3d(frame.minPoint().x - grow, frame.minPoint().y - grow, frame.minPoint().z);
  max = QyGePoint3d(frame.maxPoint().x + grow, frame.maxPoint().y + grow, frame.maxPoint().z);
  return true;
}

// Appends to the list in selection order. Without a working database the list stays as it was.
void CollectTitleBlockFrames(std::vector<TitleBlockRecord>& records) {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (database == nullptr) return;
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("INSERT"), 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> reference(ids[i], QyDb::kForRead);
    if (reference.openStatus() != Qycore::eOk) continue;
    TitleBlockRecord record;
    // The attributes are read first, so the selection for the frame runs only for references that
    // are title blocks. A title block without a matching frame is left out.
    if (ReadNumberAndName(reference.object(), record.number, record.name) &&
        FindFrameOfTitleBlock(reference.object(), record.min, record.max))
      records.push_back(record);
  }
}

bool FrameCutFunction(const KvResbuf* input, KvResbuf*) {
  CString folder;
  if (input == nullptr || !input->AtString(0, folder) || folder.IsEmpty()) return false;
  // Any value other than 1 cuts to DWG.
  const bool pdf = input->AtLong(1) == 1;
  std::vector<TitleBlockRecord> records;
  CollectTitleBlockFrames(records);
  // Finding no sheet at all is a failure. After this point the function returns true even if
  // single sheets fail, so the caller learns of those only from the debug output.
  if (records.empty()) return false;
  // The page is A4 across, as the sheets are printed.
  CutPage page;
  page.width = 297.0;
  page.height = 210.0;
  // One object serves the whole loop, so it is asked for the name of every sheet in turn; a new
  // one for each sheet would know nothing of the earlier names.
  KvOutputNames names;
  for (const TitleBlockRecord& record : records) {
    const CString number = names.Take(record.number);
    CString path;
    // Built for the PDF case too, since the debug lines name the sheet by this path.
    path.Format(_T("%s/%s.dwg"), folder.GetString(), number.GetString());
    OutputDebugString(_T("kv1..."));
    OutputDebugString(path.GetString());
    bool written = false;
    if (pdf) {
      CString target;
      target.Format(_T("%s/%s.pdf"), folder.GetString(), number.GetString());
      written = CutSheetToPdf(record, page, target);
    } else {
      written = CutWindowToFile(record.min, record.max, path, page);
    }
    OutputDebugString(_T("kv2.11..."));
    if (!written) {
      CString line;
      line.Format(_T("cut of %s failed\n"), path.GetString());
      OutputDebugString(line.GetString());
    }
  }
  return true;
}

}  // namespace sampleapp
