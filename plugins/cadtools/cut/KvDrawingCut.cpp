#include "plugins/cadtools/cut/KvDrawingCut.h"

#include <algorithm>
#include <cmath>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/commands/KvDrawFileSave.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/KvModifyTheColor.h"

namespace cadtools {
namespace {

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// The area drawn into a picture whose longer side is the fixed one, the other following the
// area's proportions, so that nothing outside the area shows and nothing is stretched.
bool WritePicture(const QyGePoint3d& min, const QyGePoint3d& max, const CString& path) {
  const double width = max.x - min.x;
  const double height = max.y - min.y;
  if (!(width > 0) || !(height > 0)) return false;
  int pixelWidth = kAreaPictureSide;
  int pixelHeight = kAreaPictureSide;
  if (width >= height)
    pixelHeight = std::max(2, static_cast<int>(std::lround(kAreaPictureSide * height / width)));
  else
    pixelWidth = std::max(2, static_cast<int>(std::lround(kAreaPictureSide * width / height)));
  return KvDraw::DrawToJpg(KvDraw::GetCurOcxHandle(), path, min.x, min.y, max.x, max.y, pixelWidth,
                           pixelHeight, nullptr) != 0;
}

bool WriteCut(const QyGePoint3d& min, const QyGePoint3d& max, const CString& path) {
  KvResbuf in;
  in.AddDouble(min.x);
  in.AddDouble(min.y);
  in.AddDouble(max.x);
  in.AddDouble(max.y);
  in.AddString(path);
  KvResbuf out;
  return Kv::CallCustomFunction(_T("sampleapp_CutDwg"), &in, &out);
}

}  // namespace

bool CutDrawingToFile(const QyGePoint3d& min, const QyGePoint3d& max, const CString& path,
                      bool blackWhite) {
  QyDbDatabase* database = WorkingDatabase();
  if (database == nullptr || path.IsEmpty()) return false;
  // The colours change only for the write and come back when this ends.
  KvModifyTheColor colours;
  if (blackWhite) colours.Do(database, true, nullptr);
  const CString extension = KvDrawFileSave::Extension(path);
  if (extension == _T("bmp") || extension == _T("jpg")) return WritePicture(min, max, path);
  return WriteCut(min, max, path);
}

}  // namespace cadtools
