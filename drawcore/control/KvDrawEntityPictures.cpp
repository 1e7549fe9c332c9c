// The static face's pictures drawn into a caller's device context or handed back as data
// texts: a window of a control's drawing, and one entity fitted into the picture.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/core/KvBase64.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/draw/KvDrawToDC.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/output/KvBitmapFiles.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/desktop/KvFileKinds.h"
#include "platform/ui/CDC.h"
#include "platform/win/WinPath.h"

namespace {

constexpr const char* kDataTextHead = "data:image/jpg;base64,";
// The side of an entity picture when none is given, and the sizes GetImageSize leaves.
constexpr int kDefaultEntitySide = 1000;
constexpr int kUnknownImageSide = 10;

// The margin around an entity's extents of dx by dy: the given one when it is at least 0 and
// below the smaller side, else a tenth of the larger side, or of the smaller side when that
// tenth would still swallow the smaller side.
double EntityMargin(double margin, double dx, double dy) {
  const double smaller = std::min(dx, dy);
  if (margin >= 0 && margin < smaller) return margin;
  const double larger = std::max(dx, dy);
  return larger / 10 > smaller ? smaller / 10 : larger / 10;
}

// The file's bytes as a data text; empty when the file cannot be read or holds nothing, so that
// a picture that was not written is never handed back as one.
std::string DataTextOf(const CString& path) {
  std::ifstream in(WinNativePath(path.GetString()), std::ios::binary);
  if (!in) return std::string();
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  if (bytes.empty()) return std::string();
  return kDataTextHead +
         KvBase64::base64_encode(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

// A temporary picture written by `write`, read back as a data text and deleted.
template <typename Write>
int WriteDataText(std::string& text, Write write) {
  text.clear();
  const CString file = KvDraw::GetTmpFileName(L"jpg");
  if (file.IsEmpty()) return 0;
  if (write(file) != 0) text = DataTextOf(file);
  ::unlink(WinNativePath(file.GetString()).c_str());
  return text.empty() ? 0 : 1;
}

}  // namespace

int KvDraw::DrawToDc(COcxDlg* control, CDC* dc, int x, int y, int width, int height, double x1,
                     double y1, double x2, double y2, unsigned long* background, int /*option1*/,
                     int /*option2*/) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr || dc == nullptr) return 0;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const COLORREF ground =
      background != nullptr ? static_cast<COLORREF>(*background) : document->GetViewBkColor();
  // The kernel's renderer of this build reads neither option.
  return KvDrawServices::PictureWriters().DrawToDc(document, dc, x, y, width, height,
                                                   QyGePoint2d(x1, y1), QyGePoint2d(x2, y2), ground)
             ? 1
             : 0;
}

int KvDraw::DrawToJpgBase64(COcxDlg* control, std::string& text, double x1, double y1, double x2,
                            double y2, int width, int height, unsigned long* background) {
  return WriteDataText(text, [&](const CString& file) {
    return DrawToJpg(control, file, x1, y1, x2, y2, width, height, background);
  });
}

int KvDraw::DrawEntityToDc(QyDbEntity* entity, int width, int height, CDC* dc,
                           unsigned long* background, QyDbDatabase* database, double margin) {
  if (entity == nullptr || dc == nullptr) return 0;
  if (database == nullptr) database = entity->database();
  QyDbExtents extents;
  if (entity->getGeomExtents(extents) != Qycore::eOk) return 0;
  const QyGePoint3d low = extents.minPoint();
  const QyGePoint3d high = extents.maxPoint();
  const double around = EntityMargin(margin, high.x - low.x, high.y - low.y);
  COLORREF ground = 0;
  if (background != nullptr) ground = static_cast<COLORREF>(*background);
  return Kv::DrawEntityToDc(entity, width, height, low.x - around, low.y - around, high.x + around,
                            high.y + around, dc, database,
                            background != nullptr ? &ground : nullptr)
             ? 1
             : 0;
}

int KvDraw::DrawEntityToJpg(QyDbEntity* entity, const CString& path, int width, int height,
                            unsigned long* background, QyDbDatabase* database) {
  if (entity == nullptr || path.IsEmpty()) return 0;
  if (width <= 0) width = kDefaultEntitySide;
  if (height <= 0) height = kDefaultEntitySide;
  CDC screen;
  CDC memory;
  CBitmap bitmap;
  if (!memory.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, width, height))
    return 0;
  CBitmap* old = memory.SelectObject(&bitmap);
  const int drawn = DrawEntityToDc(entity, width, height, &memory, background, database, -1);
  if (old != nullptr) memory.SelectObject(old);
  if (drawn == 0) return 0;
  return SaveBitmapByExtension(path, bitmap) ? 1 : 0;
}

int KvDraw::DrawEntityToJpgBase64(QyDbEntity* entity, std::string& text, int width, int height,
                                  unsigned long* background, QyDbDatabase* database) {
  return WriteDataText(text, [&](const CString& file) {
    return DrawEntityToJpg(entity, file, width, height, background, database);
  });
}

int KvDraw::GetImageSize(const CString& path, int& width, int& height) {
  width = height = kUnknownImageSide;
  return KvT::GetImageSize(path, width, height) ? 1 : 0;
}
