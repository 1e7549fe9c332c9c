// The static face's backgrounds: the picture behind a control's drawing, the reactors that
// paint there, and the reference points between drawing and map coordinates.
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/output/CKvCDCBackGroud.h"
#include "drawcore/output/CKvImageBackGround.h"

namespace {

// The map's reference data: the map centre, the drawing point that matches it and the map
// module's file name, shared by every control of the process.
struct GisReference {
  QyGePoint2d centre{11591028.865881287, 3592594.7654435136};
  QyGePoint2d origin{0, 0};
  double resolution = 152.87405657035217;
  CString moduleName{_T("gismap52.dll")};
  bool loadImageLibrary = true;
};

GisReference& Gis() {
  static GisReference reference;
  return reference;
}

}  // namespace

int KvDraw::OpenBackgroundImageFile(COcxDlg* control, const CPoint& position, const CString& path,
                                    int transparency, ImagePos imagePos, bool repaint) {
  if (control == nullptr || control->ImageBackground() == nullptr) return 0;
  CKvImageBackGround* background = control->ImageBackground();
  if (path.IsEmpty()) {
    background->DeleteImage();
  } else {
    // The type is checked on the name before anything is fetched, so an address of a type
    // the picture cannot decode is never downloaded.
    CString name = path;
    if (name.Find(_T("://")) >= 0 && name.FindOneOf(_T("?#")) >= 0)
      name = name.Left(name.FindOneOf(_T("?#")));
    if (!CKvImageBackGround::IsPictureType(name)) return 0;
    const CDownLoadToTempFile local(path);
    if (local.Path().IsEmpty()) return 0;
    if (!background->SetImageFile(position, local.Path(), transparency, imagePos)) return 0;
  }
  ClearDisplayBuffer(control);
  if (repaint) UpdateDisplay(control);
  return 1;
}

void KvDraw::RegistDrawBackGroundReactor(COcxDlg* control, KvDrawBackGroundReactor* reactor) {
  if (control == nullptr || reactor == nullptr || control->DcBackground() == nullptr) return;
  control->DcBackground()->RegisterReactor(reactor);
}

void KvDraw::UnRegistDrawBackGroundReactor(COcxDlg* control, KvDrawBackGroundReactor* reactor) {
  if (control == nullptr || reactor == nullptr || control->DcBackground() == nullptr) return;
  control->DcBackground()->RemoveReactor(reactor);
}

void KvDraw::SetKvGisDefaultData(const QyGePoint2d& mapPoint, double scale,
                                 const QyGePoint2d* drawingPoint, const CString* moduleName) {
  GisReference& gis = Gis();
  if (moduleName != nullptr) {
    gis.moduleName = *moduleName;
    gis.loadImageLibrary = false;
  }
  gis.centre = mapPoint;
  gis.resolution = scale;
  gis.origin = drawingPoint != nullptr ? *drawingPoint : mapPoint;
}

QyGePoint3d KvDraw::KvCadToGisCoord(const QyGePoint3d& point) {
  const GisReference& gis = Gis();
  return QyGePoint3d(point.x + gis.centre.x - gis.origin.x, point.y + gis.centre.y - gis.origin.y,
                     point.z);
}

QyGePoint3d KvDraw::KvGisToCadCoord(const QyGePoint3d& point) {
  const GisReference& gis = Gis();
  return QyGePoint3d(point.x + gis.origin.x - gis.centre.x, point.y + gis.origin.y - gis.centre.y,
                     point.z);
}
