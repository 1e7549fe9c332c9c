/*
 * Runs the image insertion from file choice to stored entity. InsertImageCommand picks and
 * measures a file, shows the dialog, has AskPlacement fill in a Placement, and hands it all to
 * PlaceImage. PlaceImage finds or makes the image dictionary, then the definition in it, then the
 * image that refers to that definition. The database is written to only in PlaceImage, so a
 * cancelled dialog or prompt leaves the drawing as it was.
 */
#include "drawcore/output/KvInsertImageCommand.h"

#include <cmath>
#include <cwchar>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/output/KvInsertImageDialog.h"
#include "drawcore/output/KvInsertImageFile.h"
#include "drawcore/output/KvInsertImageGetAngle.h"
#include "drawcore/output/KvInsertImageGetPostion.h"
#include "drawcore/output/KvInsertImageGetScale.h"
#include "drawcore/prompt/KplDbgUiPrAngleDef.h"
#include "drawcore/prompt/KplDbgUiPrDistDef.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "geometry/api/QyGeVector3d.h"

namespace {

// Below this the sides give no reference length for the scale's outline.
constexpr double kNoLength = 0.00001;

CString Text(const char* key, const wchar_t* defaultText) {
  return CString(KvDrawLanguage::Instance()->GetString(key, defaultText, nullptr).GetString());
}

// Where, how large and how turned the image goes.
struct Placement {
  // The angle is in radians; the scale multiplies the width and height taken from the dialog.
  QyGePoint3d origin;
  double scale = 1;
  double angle = 0;
};

// The placement the dialog typed or, for what it leaves to the screen, the prompts give; false
// when a prompt is not answered.
bool AskPlacement(const KvInsertImageDialog& dialog, double w, double h, Placement& at) {
  // The order point, scale, angle is fixed by the outlines: the scale's needs the origin, and the
  // angle's needs both origin and scale. Each outline is declared before its prompt, so it
  // outlives the prompt that holds its address.
  if (dialog.m_pointOnScreen) {
    KvInsertImageGetPostion outline(w, h);
    KplDbgUiPrPoint prompt(Text("ID_INSERTBLK_TIP1", L"\n 指定插入点:").GetString());
    prompt.setWorldDraw(&outline);
    if (prompt.go() != KplDbgUiPrBase::kValue) return false;
    at.origin = prompt.value();
  } else {
    at.origin = QyGePoint3d(std::wcstod(dialog.m_x.GetString(), nullptr),
                            std::wcstod(dialog.m_y.GetString(), nullptr),
                            std::wcstod(dialog.m_z.GetString(), nullptr));
  }
  if (dialog.m_scaleOnScreen) {
    // A third of the summed sides is the length the outline measures against: 300 by 150 gives
    // 150. Sides near zero fall back to 1.0.
    double reference = (w + h) / 3;
    if (reference < kNoLength) reference = 1.0;
    KvInsertImageGetScale outline(w, h, reference, at.origin);
    KplDbgUiPrDistDef prompt(Text("IDarx_scale", L"指定缩放比例因子").GetString(), nullptr, 3, 1.0);
    prompt.setBasePt(at.origin);
    prompt.setWorldDraw(&outline);
    if (prompt.go() != KplDbgUiPrBase::kValue) return false;
    // A typed number is the factor itself; otherwise the factor comes from the outline that
    // followed the pick.
    at.scale = prompt.typed() ? prompt.value() : outline.Scale();
  } else {
    at.scale = std::wcstod(dialog.m_scale.GetString(), nullptr);
  }
  if (dialog.m_angleOnScreen) {
    KvInsertImageGetAngle outline(w, h, at.scale, at.origin);
    KplDbgUiPrAngleDef prompt(Text("IDarx_angle", L"指定旋转角度:").GetString(), nullptr, 0, 0,
                              _T("0"));
    prompt.setBasePt(at.origin);
    prompt.setWorldDraw(&outline);
    if (prompt.go() != KplDbgUiPrBase::kValue) return false;
    at.angle = prompt.value();
  } else {
    // The dialog's field is in degrees, so 90 becomes about 1.5708; the prompt's value above is
    // taken without conversion.
    at.angle = std::wcstod(dialog.m_angle.GetString(), nullptr) * M_PI / 180;
  }
  return true;
}

// The image dictionary of the database, made when missing; the null id when it cannot be had.
QyDbObjectId ImageDictionary(QyDbDatabase* database) {
  QyDbDictionary* named = nullptr;
  // Opened for writing because a missing image dictionary is added to it below.
  if (database == nullptr ||
      database->getNamedObjectsDictionary(named, QyDb::kForWrite) != Qycore::eOk ||
      named == nullptr)
    return QyDbObjectId();
  QyDbObjectId id;
  if (named->getAt(QyDbRasterImageDef::kImageDictionaryName, id) != Qycore::eOk) {
    auto* images = new QyDbDictionary();
    // Once setAt succeeds the database owns the new dictionary and it is only closed; after a
    // failure it is still ours to delete, and the id is reset so that callers see null.
    if (named->setAt(QyDbRasterImageDef::kImageDictionaryName, images, id) == Qycore::eOk) {
      images->close();
    } else {
      delete images;
      id = QyDbObjectId();
    }
  }
  named->close();
  return id;
}

// The definition kept under the name, whatever file it names; a new one for the path when the
// name has none. The null id when none can be stored.
QyDbObjectId Definition(const QyDbObjectId& dictionary, const CString& name, const CString& path) {
  QyDbObjectPointer<QyDbDictionary> images(dictionary, QyDb::kForWrite);
  if (images.openStatus() != Qycore::eOk) return QyDbObjectId();
  QyDbObjectId id;
  // A hit returns before the path is looked at, so the stored source file stays as it is.
  if (images->getAt(name.GetString(), id) == Qycore::eOk) return id;
  auto* definition = new QyDbRasterImageDef();
  definition->setSourceFileName(path.GetString());
  if (images->setAt(name.GetString(), definition, id) != Qycore::eOk) {
    // Same ownership rule as for the dictionary: delete what was not taken in, close what was.
    delete definition;
    return QyDbObjectId();
  }
  definition->close();
  return id;
}

void PlaceImage(const CString& name, const CString& path, double w, double h, const Placement& at) {
  QyDbDatabase* database = Kv::qydbHostApplicationServices()->workingDatabase();
  const QyDbObjectId dictionary = ImageDictionary(database);
  if (dictionary.isNull()) return;
  const QyDbObjectId definition = Definition(dictionary, name, path);
  if (definition.isNull()) return;
  const double c = std::cos(at.angle), s = std::sin(at.angle);
  const double across = w * at.scale, up = h * at.scale;
  auto* image = new QyDbRasterImage();
  // The two vectors are the image's full bottom and left edges, the second being the first's
  // direction turned a quarter left. For 200 by 100 at scale 2 and 90 degrees, across is 400 and
  // up is 200, giving (0, 400, 0) and (-200, 0, 0).
  image->setOrientation(at.origin, QyGeVector3d(across * c, across * s, 0),
                        QyGeVector3d(-up * s, up * c, 0));
  image->setImageDefId(definition);
  image->setDisplayOpt(2, true);
  image->setDisplayOpt(4, true);
  // The image passes to the database only on success, hence the delete otherwise.
  if (KplDbgUtils::addToCurrentSpaceAndClose(image, database) != Qycore::eOk) delete image;
}

}  // namespace

void InsertImageCommand() {
  CString path;
  CWnd* owner = CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow());
  if (!KvInsertImageFile::Pick(owner, path)) return;
  CString name = KvInsertImageFile::Name(path);
  if (name.IsEmpty()) return;
  int width = 0, height = 0;
  if (!KvInsertImageFile::Size(path, width, height)) {
    Kv::qyutPrintf(_T("%s"), Text("IDarx_open_filed", L"\n 图片文件不能打开").GetString());
    return;
  }
  CKvDrawLocalResource resources;
  KvInsertImageDialog dialog(path, width, height, owner);
  if (dialog.DoModal() != IDOK) return;
  // The dialog can switch to another picture, and the name must follow the path because it is the
  // key of the definition.
  if (dialog.ChosenPath().CompareNoCase(path) != 0) {
    path = dialog.ChosenPath();
    name = KvInsertImageFile::Name(path);
    if (name.IsEmpty()) return;
  }
  // The sides come from the dialog's fields, which start as the pixel size but can be edited; OnOK
  // has refused values below 1.
  const double w = std::wcstod(dialog.m_width.GetString(), nullptr);
  const double h = std::wcstod(dialog.m_height.GetString(), nullptr);
  Placement at;
  if (!AskPlacement(dialog, w, h, at)) return;
  PlaceImage(name, path, w, h, at);
}
