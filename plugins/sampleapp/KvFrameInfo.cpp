#include "plugins/sampleapp/KvFrameInfo.h"

#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "plugins/sampleapp/CSearchTable2.h"
#include "plugins/sampleapp/KvLayerFrames.h"

namespace sampleapp {
namespace {

// From the title block's insertion point.
const QyGeVector3d kLeaderOffset(35070.692, 10381.04, 0);
const QyGeVector3d kDesignerOffset(35070.692, 2238.687, 0);

const LayerFrame& ChosenFrame(const std::vector<LayerFrame>& frames) {
  for (const LayerFrame& frame : frames) {
    const CString leader = ReadTitleField(frame.min, frame.max, kLeaderOffset);
    const CString designer = ReadTitleField(frame.min, frame.max, kDesignerOffset);
    if (!leader.IsEmpty() && !designer.IsEmpty()) return frame;
  }
  return frames.back();
}

}  // namespace

bool ReadFrameInfo(const FrameTableSearch& search, KvResbuf* output) {
  std::vector<LayerFrame> frames;
  CollectLayerFrames(frames);
  if (frames.empty()) return true;
  const LayerFrame& frame = ChosenFrame(frames);
  FrameTableRows rows;
  resbuf* filter = Kv::qyutBuildList(8, _T("图框"), 0);
  if (search) (void)search(frame.min, frame.max, rows, filter);
  Kv::qyutRelRb(filter);
  if (output != nullptr) output->AddLong(static_cast<int32_t>(rows.size()));
  for (const std::vector<CString>& row : rows) {
    CString line = _T("\n");
    if (output != nullptr) output->AddLong(static_cast<int32_t>(row.size()));
    for (const CString& cell : row) {
      if (output != nullptr) output->AddString(cell.GetString());
      line += _T(" ") + cell;
    }
    Kv::qyutPrompt(line.GetString());
  }
  return true;
}

bool GetInfoFunction(const KvResbuf* /*input*/, KvResbuf* output) {
  return ReadFrameInfo(
      [](const QyGePoint3d& first, const QyGePoint3d& second, FrameTableRows& rows,
         const resbuf* filter) {
        CSearchTable2 search;
        return search.Search(first, second, rows, filter);
      },
      output);
}

}  // namespace sampleapp
