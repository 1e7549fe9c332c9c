#include "plugins/sampleapp/KvLayerFrames.h"

#include <algorithm>
#include <map>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/KvOutputNames.h"
#include "plugins/sampleapp/SampleAppCut.h"
#include "platform/win/MessageBox.h"

namespace sampleapp {
namespace {

const TCHAR* const kFrameLayer = _T("图框");
const QyGeVector3d kNameOffset(54636.343, 16471.993, 0);

QyArray<QyDbObjectId> Ids(KplDbgSelSet& selection) {
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

}  // namespace

CString FindNearestText(const QyGePoint3d& point, double half, double limit) {
  const QyGeVector3d corner(half, half, 0);
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("TEXT"), 0);
  KplDbgSelSet selection;
  selection.crossingSelect(point - corner, point + corner, filter);
  Kv::qyutRelRb(filter);
  // A second text at exactly the same distance is not taken.
  std::map<double, CString> byDistance;
  const QyArray<QyDbObjectId> ids = Ids(selection);
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbText> text(ids[i], QyDb::kForRead);
    if (text.openStatus() != Qycore::eOk) continue;
    const double distance = text->position().distanceTo(point);
    const TCHAR* contents = text->textStringConst();
    if (distance <= limit) byDistance.emplace(distance, contents != nullptr ? contents : _T(""));
  }
  return byDistance.empty() ? CString() : byDistance.begin()->second;
}

CString ReadTitleField(const QyGePoint3d& first, const QyGePoint3d& second,
                       const QyGeVector3d& offset) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("INSERT"), 8, kFrameLayer, 0);
  KplDbgSelSet selection;
  selection.windowSelect(first, second, filter);
  Kv::qyutRelRb(filter);
  CString result;
  const QyArray<QyDbObjectId> ids = Ids(selection);
  for (int32_t i = 0; i < ids.length() && result.IsEmpty(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> reference(ids[i], QyDb::kForRead);
    if (reference.openStatus() != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbBlockTableRecord> block(reference->blockTableRecord(), QyDb::kForRead);
    if (block.openStatus() != Qycore::eOk) continue;
    result = FindNearestText(reference->position() + offset, 2000, 8750);
  }
  return result;
}

void CollectLayerFrames(std::vector<LayerFrame>& frames) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("LWPOLYLINE"), 8, kFrameLayer, 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  const QyArray<QyDbObjectId> ids = Ids(selection);
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbPolyline> polyline(ids[i], QyDb::kForRead);
    if (polyline.openStatus() != Qycore::eOk || polyline->numVerts() != 4) continue;
    LayerFrame frame;
    for (unsigned int v = 0; v < 4; ++v) {
      QyGePoint3d p;
      polyline->getPointAt(v, p);
      if (v == 0) {
        frame.min = frame.max = QyGePoint3d(p.x, p.y, 0);
        continue;
      }
      frame.min = QyGePoint3d(std::min(frame.min.x, p.x), std::min(frame.min.y, p.y), 0);
      frame.max = QyGePoint3d(std::max(frame.max.x, p.x), std::max(frame.max.y, p.y), 0);
    }
    frames.push_back(frame);
  }
}

CString DrawingNameOf(const LayerFrame& frame) {
  return ReadTitleField(frame.min, frame.max, kNameOffset);
}

bool GetCoordFunction(const KvResbuf*, KvResbuf* output) {
  std::vector<LayerFrame> frames;
  CollectLayerFrames(frames);
  for (size_t i = 0; i < frames.size() && output != nullptr; ++i) {
    CString path;
    path.Format(_T("c:\\Sample\\%s%d.dwg"), DrawingNameOf(frames[i]).GetString(),
                static_cast<int>(i));
    output->AddPoint(frames[i].min);
    output->AddPoint(frames[i].max);
    output->AddString(path.GetString());
  }
  return !frames.empty();
}

bool TavikFunction(const KvResbuf* input, KvResbuf*) {
  CString folder;
  // No folder is guessed for the caller: an empty one is refused.
  if (input == nullptr || !input->AtString(0, folder) || folder.IsEmpty()) return false;
  std::vector<LayerFrame> frames;
  CollectLayerFrames(frames);
  if (frames.empty()) return true;
  CutPage page;
  page.width = 297.0;
  page.height = 210.0;
  KvOutputNames names;
  int failed = 0;
  for (size_t j = 0; j < frames.size(); ++j) {
    const CString name = DrawingNameOf(frames[j]);
    if (name.IsEmpty()) continue;
    CString path;
    path.Format(_T("%s/%s%d.dwg"), folder.GetString(), names.Take(name).GetString(),
                static_cast<int>(j));
    const QyGeVector3d margin(100, 100, 0);
    if (!CutWindowToFile(frames[j].min - margin, frames[j].max + margin, path, page)) ++failed;
  }
  CString message(_T("切图成功"));
  if (failed > 0) message.Format(_T("切图失败: %d 个图框未能切出"), failed);
  AfxMessageBox(message.GetString(), MB_OK);
  return true;
}

}  // namespace sampleapp
