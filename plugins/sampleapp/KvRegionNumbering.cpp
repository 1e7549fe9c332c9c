#include "plugins/sampleapp/KvRegionNumbering.h"

#include <cstdint>

#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "plugins/sampleapp/CInBhDialog.h"
#include "plugins/sampleapp/KvRegionMarks.h"
#include "plugins/sampleapp/SampleAppResources.h"

namespace sampleapp {
namespace {

// The picked corners in world coordinates; each prompt after the first draws a rubber line
// from the corner before.
QyArray<QyGePoint3d> PickCorners() {
  QyArray<QyGePoint3d> corners;
  double previous[3] = {0, 0, 0};
  for (;;) {
    double picked[3] = {0, 0, 0};
    const bool first = corners.isEmpty();
    const TCHAR* prompt = first ? _T("\n 点取点：") : _T("\n 点取下一个点：");
    if (Kv::qyedGetPoint(first ? nullptr : previous, prompt, picked) != KvRb::kNormal) break;
    for (int i = 0; i < 3; ++i) previous[i] = picked[i];
    KplDbgUtils::ucsToWcs(picked);
    corners.append(QyGePoint3d(picked[0], picked[1], picked[2]));
  }
  return corners;
}

}  // namespace

bool CreateNumberFunction(const KvResbuf*, KvResbuf*) {
  const QyArray<QyGePoint3d> corners = PickCorners();
  if (corners.length() < 3) return false;
  ResourceScope resources;
  CInBhDialog dialog;
  dialog.m_used = CollectRegionNumbers();
  // In 64 bits, so that a drawing holding the largest number gets a proposal it refuses.
  const int64_t proposed = dialog.m_used.empty() ? 1 : int64_t{*dialog.m_used.rbegin()} + 1;
  dialog.m_number.Format(_T("%I64d"), proposed);
  if (dialog.DoModal() == IDOK) (void)CreateRegionMark(corners, NumberOfText(dialog.m_number));
  return true;
}

}  // namespace sampleapp
