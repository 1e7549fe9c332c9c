/*
 * Builds the list of sheet frames from one example that the user picks in the drawing. Each search
 * has two stages: a pick filtered by entity type, then a From method that checks the example,
 * takes over its layer and collects the matching entities of that layer. The old list is cleared
 * only after the example has passed, so a false return leaves the frames as they were. Numbers are
 * given from 1 in the order of finding. RemoveNestedFrames is a separate step for the caller to
 * run afterwards.
 */
#include "cadshell/batch/CNewBatchPrintFrameSearch.h"

#include <set>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadshell/batch/CNewBatchPrintSearchTkFormLine.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeTol.h"
#include "platform/win/MessageBox.h"

namespace {

constexpr int kPicked = 5100;

// The picked entity, or null when the pick did not end normally.
QyDbObjectId Pick(const TCHAR* prompt, const TCHAR* types) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, types, 0);
  QyDbObjectId id;
  QyGePoint3d point;
  const int result = KplDbgUtils::selectEnt(prompt, filter, id, point);
  // The filter list belongs to this function and is released whether or not the pick succeeded.
  Kv::qyutRelRb(filter);
  return result == kPicked ? id : QyDbObjectId();
}

// Takes over the filter and releases it, so the caller must neither use nor release it afterwards.
QyArray<QyDbObjectId> SelectAll(resbuf* filter) {
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

// On failure the two corners are left untouched, and the callers skip or reject the entity.
bool Extents(const QyDbEntity& entity, QyGePoint3d& minimum, QyGePoint3d& maximum) {
  QyDbExtents extents;
  if (entity.getGeomExtents(extents) != Qycore::eOk) return false;
  minimum = extents.minPoint();
  maximum = extents.maxPoint();
  return true;
}

// Two opposite corners are enough because frames are upright boxes; z plays no part. The
// comparison is strict: (10,10)-(50,40) lies inside (0,0)-(100,80), but a box starting at x = 0
// does not. Two equal frames are therefore not inside each other, and both stay.
bool Inside(const BatchPrintFrame& inner, const BatchPrintFrame& outer) {
  const auto within = [&outer](const QyGePoint3d& p) {
    return p.x > outer.minCorner.x && p.x < outer.maxCorner.x && p.y > outer.minCorner.y &&
           p.y < outer.maxCorner.y;
  };
  return within(inner.minCorner) && within(inner.maxCorner);
}

}  // namespace

// The result depends on the current zoom. With a pixel of 2 units a gap of 1.5 between the ends of
// a polyline still counts as closed; zoomed in to 0.5 units a pixel, it no longer does.
double CNewBatchPrintFrameSearch::PixelTolerance() {
  return KvDraw::ViewLongToDocCoord(KvDraw::GetCurOcxHandle(), 1);
}

void CNewBatchPrintFrameSearch::Say(const TCHAR* text) const {
  KvDraw::KvMessageBox(text, MB_OK, owner);
}

// An empty result is only reported; the searches still return true, because the list was rebuilt.
void CNewBatchPrintFrameSearch::EndWithFrames() {
  if (static_cast<int32_t>(frames.size()) == 0) Say(_T("没有搜索到图框"));
}

bool CNewBatchPrintFrameSearch::IsClosedFramePolyline(const QyDbPolyline& polyline,
                                                      double tolerance, CString& message) {
  const unsigned int count = polyline.numVerts();
  if (count < 3) {
    message = _T("选择的PL线端点太少，不可能构成一个图框外包");
    return false;
  }
  // The closed flag settles it without looking at the points. A border drawn as five vertices with
  // the last on the first has no flag and passes through the comparison of its ends below.
  if (polyline.isClosed()) return true;
  QyGePoint3d first, last;
  polyline.getPointAt(0, first);
  polyline.getPointAt(count - 1, last);
  if (first.isEqualTo(last, QyGeTol(tolerance))) return true;
  message = _T("选择的PL线端不闭合，不可能构成一个图框外包");
  return false;
}

bool CNewBatchPrintFrameSearch::SearchPolylineFrames() {
  const QyDbObjectId picked = Pick(_T("选择图框的闭合PL线"), _T("*POLYLINE"));
  return !picked.isNull() && SearchPolylineFramesFrom(picked);
}

bool CNewBatchPrintFrameSearch::SearchPolylineFramesFrom(const QyDbObjectId& picked) {
  const double tolerance = PixelTolerance();
  {
    // The example is opened in a block of its own, so it is closed again before the loop, which
    // can meet it once more among the entities of its layer.
    QyDbObjectPointer<QyDbPolyline> polyline(picked, QyDb::kForRead);
    if (polyline.openStatus() != Qycore::eOk) return false;
    CString message;
    if (!IsClosedFramePolyline(*polyline.object(), tolerance, message)) {
      Say(message);
      return false;
    }
    frames.clear();
    layerName = polyline->layerEx();
  }
  // In the filter, group code 8 is the layer, and the last 0 ends the argument list.
  const QyArray<QyDbObjectId> ids =
      SelectAll(Kv::qyutBuildList(KvRb::kString2, _T("*POLYLINE"), 8, layerName.GetString(), 0));
  int32_t number = 1;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbPolyline> polyline(ids[i], QyDb::kForRead);
    CString unused;
    BatchPrintFrame frame;
    // Entities that do not open as a polyline, are not closed or have no extents are passed over
    // without a message; only the picked example gets one.
    if (polyline.openStatus() != Qycore::eOk ||
        !IsClosedFramePolyline(*polyline.object(), tolerance, unused) ||
        !Extents(*polyline.object(), frame.minCorner, frame.maxCorner)) {
      continue;
    }
    // The number grows only for accepted entities, so if the second of three is rejected the
    // others become 1 and 2.
    frame.number = number++;
    frames.push_back(frame);
  }
  EndWithFrames();
  return true;
}

bool CNewBatchPrintFrameSearch::SearchBlockFrames() {
  const QyDbObjectId picked = Pick(_T("选择图块图框"), _T("INSERT"));
  return !picked.isNull() && SearchBlockFramesFrom(picked);
}

bool CNewBatchPrintFrameSearch::SearchBlockFramesFrom(const QyDbObjectId& picked) {
  {
    QyDbObjectPointer<QyDbBlockReference> reference(picked, QyDb::kForRead);
    if (reference.openStatus() != Qycore::eOk) return false;
    QyGePoint3d minimum, maximum;
    if (!Extents(*reference.object(), minimum, maximum)) {
      Say(_T("计算图块的外包失败"));
      return false;
    }
    const double w = maximum.x - minimum.x, h = maximum.y - minimum.y;
    // This test also keeps a zero side out of the divisions below.
    if (w < 1e-4 || h < 1e-4) {
      Say(_T("图块的长宽数值不对"));
      return false;
    }
    // A block of 1000 by 90 has a ratio of 11.1 and is refused, while 1000 by 100 is exactly 10
    // and passes. Only the example is tested for size and shape; the references found later need
    // just valid extents.
    if ((w > h && w / h > 10) || (h > w && h / w > 10)) {
      Say(_T("图块的长宽比值不对"));
      return false;
    }
    frames.clear();
    layerName = reference->layerEx();
    blockName.Empty();
    QyDbObjectPointer<QyDbBlockTableRecord> block(reference->blockTableRecord(), QyDb::kForRead);
    const TCHAR* name = nullptr;
    if (block.openStatus() == Qycore::eOk && block->getName(name) == Qycore::eOk &&
        name != nullptr) {
      blockName = name;
    }
  }
  // Layer (8) and block name (2) must both match, so references of the same block on another layer
  // are not listed.
  const QyArray<QyDbObjectId> ids = SelectAll(Kv::qyutBuildList(
      KvRb::kString2, _T("INSERT"), 8, layerName.GetString(), 2, blockName.GetString(), 0));
  int32_t number = 1;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> reference(ids[i], QyDb::kForRead);
    BatchPrintFrame frame;
    if (reference.openStatus() != Qycore::eOk ||
        !Extents(*reference.object(), frame.minCorner, frame.maxCorner)) {
      continue;
    }
    frame.number = number++;
    frames.push_back(frame);
  }
  EndWithFrames();
  return true;
}

bool CNewBatchPrintFrameSearch::SearchLineFrames() {
  const QyDbObjectId picked = Pick(_T("选择组成图框直线"), _T("*POLYLINE,LINE"));
  return !picked.isNull() && SearchLineFramesFrom(picked);
}

bool CNewBatchPrintFrameSearch::SearchLineFramesFrom(const QyDbObjectId& picked) {
  {
    QyDbObjectPointer<QyDbCurve> curve(picked, QyDb::kForRead);
    if (curve.openStatus() != Qycore::eOk) return false;
    layerName = curve->layerEx();
  }
  CNewBatchPrintSearchTkFormLine search(PixelTolerance());
  QyArray<QyDbObjectId> chain;
  BatchPrintFrame first;
  if (!search.FindFrameFromSeed(picked, chain, first.minCorner, first.maxCorner)) {
    Say(_T("根据选择的直线不能搜索到图框"));
    return false;
  }
  search.CommitVisited();
  frames.clear();
  // The frame found from the seed is entered here as number 1, and SearchAll is given 2 as the
  // next number.
  first.number = 1;
  frames.push_back(first);
  int number = 2;
  resbuf* filter =
      Kv::qyutBuildList(KvRb::kString2, _T("*POLYLINE,LINE"), 8, layerName.GetString(), 0);
  search.SearchAll(frames, number, filter);
  // The filter is released here because SearchAll, unlike the local SelectAll, is handed a list
  // that this function still owns.
  Kv::qyutRelRb(filter);
  EndWithFrames();
  return true;
}

bool CNewBatchPrintFrameSearch::RemoveNestedFrames() {
  std::set<int32_t> removed;
  BatchPrintFrameList kept;
  const int32_t count = static_cast<int32_t>(frames.size());
  for (int32_t i = 0; i < count; ++i) {
    // A removed frame needs no round of its own: whatever lies inside it also lies inside the
    // frame that removed it, and is dropped through that one.
    if (removed.count(i) != 0) continue;
    bool dropped = false;
    // Every later frame is compared, also one already removed, and after i is found inside
    // one the scan goes on marking the frames inside i.
    for (int32_t j = i + 1; j < count; ++j) {
      if (Inside(frames[i], frames[j])) {
        dropped = true;
      } else if (Inside(frames[j], frames[i])) {
        removed.insert(j);
      }
    }
    if (!dropped) kept.push_back(frames[i]);
  }
  frames = kept;
  return true;
}
