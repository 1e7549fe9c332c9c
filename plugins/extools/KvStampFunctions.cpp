/*
 * Turns a script call's arguments into a stamp in the current space, and selects entities already
 * there to list, erase or measure them. To place one, the source is opened as a local file, read
 * into a KvStampContent as picture pieces or a block, perhaps dragged as a preview, and handed to
 * PlaceStamp. The pieces are moved from the content to the preview, back again, and then into the
 * stamp, so each step must return them before the next one needs them. Functions that work on many
 * entities collect the ids first and then open them one at a time.
 */
#include "plugins/extools/KvStampFunctions.h"

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvStrList.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/extools/CInsertStampJig.h"
#include "plugins/extools/ExToolsArguments.h"
#include "plugins/extools/KvStampDialogs.h"
#include "plugins/extools/KvStampEntity.h"
#include "plugins/extools/KvStampSource.h"

namespace extools {
namespace {

// A smaller scale, so also 0 or a negative one, counts as not given: DrawStampFunction then asks
// the user, while DrawStampExFunction takes 1.
constexpr double kSmallestScale = 0.001;
constexpr int32_t kNoCode = -10;
constexpr int kTypeCode = 5020;
constexpr int kLayerCode = 8;
constexpr const wchar_t* kBarCodeLayer = L"WdprBarCoadLayer";

// The current space's stamps.
QyArray<QyDbObjectId> AllStamps() {
  // The closing 0 ends the list of code and value pairs. The list is freed as soon as the
  // selection has run, and the ids are copied out afterwards.
  resbuf* filter = Kv::qyutBuildList(kTypeCode, _T("StampEntity"), 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

// The drawing's block, with the password given; when that reads nothing and asking is allowed,
// with the one the user types (asked before the first try when none was given). False when the
// user cancels.
bool ReadDrawingBlock(const CString& path, CString password, bool ask, QyDbDatabase* database,
                      QyDbObjectId& block) {
  // With no password and asking allowed, the dialog comes first and there is a single read. With a
  // password given, the dialog comes up only after a read that returned the null id.
  if (password.IsEmpty() && ask) {
    if (!AskStampPassword(password)) return false;
    block = StampBlock(path, password, database);
    return true;
  }
  block = StampBlock(path, password, database);
  // True means no more than "not cancelled": the block may still be null, so the caller has to
  // test it.
  if (!block.isNull() || !ask) return true;
  if (!AskStampPassword(password)) return false;
  block = StampBlock(path, password, database);
  return true;
}

// Drags a preview of the content at the scale from the input cursor; the point it ended at.
bool DragStamp(KvStampContent& content, double scale, QyGePoint3d& at) {
  // The preview is not added to a drawing; the unique pointer owns it and frees it on return. The
  // jig holds a plain pointer to it and is declared later, so it is destroyed first.
  auto preview = std::make_unique<KvStampEntity>();
  preview->setPosition(KvDraw::GetInputCursorPos(KvDraw::GetCurOcxHandle()));
  preview->setBlockId(content.block);
  preview->setScale(QyGeScale3d(scale));
  preview->setImagePieces(std::move(content.pieces));
  CInsertStampJig jig(preview.get());
  const bool placed = jig.DragStamp();
  // The pieces come back whether or not the drag was cancelled, and before the preview is
  // destroyed with whatever it still holds.
  content.pieces = preview->takeImagePieces();
  at = preview->position();
  return placed;
}

// Appends the stamp of the content to the current space, its id to the output and its pieces to
// its record.
bool PlaceStamp(KvStampContent& content, const QyGePoint3d& at, double scale,
                const QyDbObjectId& layer, QyDbDatabase* database, KvResbuf* output) {
  auto stamp = std::make_unique<KvStampEntity>();
  stamp->setPosition(at);
  stamp->setScale(QyGeScale3d(scale));
  stamp->setBlockId(content.block);
  // The chain has to be built before the next line, which moves the pieces out of the content. It
  // is freed on both ways out, after a failed add and after the record is written.
  resbuf* chain = content.pieces.empty() ? nullptr : NewStampImageChain(content.pieces);
  stamp->setImagePieces(std::move(content.pieces));
  stamp->setRotation(0.0);
  if (!layer.isNull()) stamp->setLayer(layer);
  // When adding fails, the unique pointer still owns the stamp and deletes it. After success the
  // drawing owns it, so the pointer is released below and the stamp is closed instead of deleted.
  if (KplDbgUtils::addToCurrentSpace(stamp.get(), database) != Qycore::eOk) {
    Kv::qyutRelRb(chain);
    return false;
  }
  KvStampEntity* placed = stamp.release();
  const QyDbObjectId id = placed->objectId();
  if (output != nullptr) output->AddObjectId(id.asOldId(), kNoCode);
  // The stamp must be closed before its record is written, because WriteStampImageData opens the
  // same id for write.
  placed->close();
  if (chain != nullptr) {
    (void)WriteStampImageData(chain, id);
    Kv::qyutRelRb(chain);
  }
  return true;
}

// Items 1 and 2 place the stamp when both are given and neither is "NULL".
bool PositionGiven(KvStrList& list) {
  const CString x = list.GetStrAt(1);
  const CString y = list.GetStrAt(2);
  // Both items are needed: "0" and "0" place the stamp at the origin, while an empty x with "0"
  // for y starts a drag.
  return !x.IsEmpty() && !y.IsEmpty() && x != _T("NULL") && y != _T("NULL");
}

}  // namespace

// The argument is one text holding a list: 0 the name, 1 and 2 the position, 3 the scale, 4 the
// layer, 5 the password, and 6 "Y" when the user may be asked for a password.
bool DrawStampFunction(const KvResbuf* input, KvResbuf* output) {
  const CString text = ArgumentText(input);
  if (text.IsEmpty()) return false;
  KvStrList list(text);
  const CString name = list.GetStrAt(0);
  KvStampSource source;
  if (name.IsEmpty() || !source.Open(name, true)) return false;
  QyDbDatabase* database = WorkingDatabase();
  const QyDbObjectId layer = LayerOf(list.GetStrAt(4), database);
  KvStampContent content;
  // The kind is judged by the name given, not by the local path, which for a download is that of a
  // temporary file.
  if (IsPictureName(name)) {
    if (!ReadStampPicture(source.Path(), content.pieces)) return false;
  } else if (!ReadDrawingBlock(source.Path(), list.GetStrAt(5), list.GetStrAt(6) == _T("Y"),
                               database, content.block)) {
    return false;
  }
  // An unreadable drawing is caught here, since ReadDrawingBlock returns false only for a
  // cancelled dialog. An empty picture file ends here too, because it is read without error but
  // gives no pieces.
  if (content.block.isNull() && content.pieces.empty()) {
    KvDraw::KvMessageBox(CString(L"打开图章信息不对，可能密码不正确"), 0, nullptr);
    return false;
  }
  double scale = list.GetDoubleAt(3);
  if (scale < kSmallestScale && !AskStampScale(scale)) return false;
  // These coordinates count only when PositionGiven holds; otherwise DragStamp overwrites them
  // with the point where the drag ended.
  QyGePoint3d at(list.GetDoubleAt(1), list.GetDoubleAt(2), 0);
  if (!PositionGiven(list) && !DragStamp(content, scale, at)) return false;
  return PlaceStamp(content, at, scale, layer, database, output);
}

// Takes typed items instead of one text and shows no dialog: a small scale becomes 1, a drawing is
// read without a password, and missing content just returns false.
bool DrawStampExFunction(const KvResbuf* input, KvResbuf* output) {
  CString name;
  if (input == nullptr || !input->AtString(0, name) || name.IsEmpty()) return false;
  KvStampSource source;
  if (!source.Open(name, false)) return false;
  const double x = input->AtDouble(1);
  const double y = input->AtDouble(2);
  double scale = input->AtDouble(3);
  if (scale < kSmallestScale) scale = 1.0;
  CString layerName;
  if (!input->AtString(4, layerName)) layerName.Empty();
  QyDbDatabase* database = WorkingDatabase();
  const QyDbObjectId layer = LayerOf(layerName, database);
  KvStampContent content;
  if (IsPictureName(name)) {
    if (!ReadStampPicture(source.Path(), content.pieces)) return false;
  } else {
    content.block = StampBlock(source.Path(), CString(), database);
  }
  if (content.block.isNull() && content.pieces.empty()) return false;
  // The point given is the picture's lower-left corner; a drawing counts as 10 by 10.
  int width = 0, height = 0;
  (void)KvDraw::GetImageSize(source.Path(), width, height);
  // The stamp is centred on its position, so half the scaled size is added to the corner. A
  // picture of 200 by 100 pixels at scale 0.5 with its corner at (10, 20) gets the position (60,
  // 45).
  const QyGePoint3d at(x + width * 0.5 * scale, y + height * 0.5 * scale, 0);
  return PlaceStamp(content, at, scale, layer, database, output);
}

bool GetAllStampFunction(const KvResbuf*, KvResbuf* output) {
  if (output == nullptr) return true;
  const QyArray<QyDbObjectId> ids = AllStamps();
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<KvStampEntity> stamp(ids[i], QyDb::kForRead);
    // A stamp that cannot be opened is left out whole, so the output stays a run of threes: x, y
    // and handle.
    if (stamp.openStatus() != Qycore::eOk) continue;
    CString handle;
    KplDbgUtils::objIdToHandleStr(ids[i], handle);
    AddOutputDouble(output, stamp->position().x);
    AddOutputDouble(output, stamp->position().y);
    AddOutputString(output, handle);
  }
  return true;
}

bool DeleteAllStampFunction(const KvResbuf*, KvResbuf*) {
  const QyArray<QyDbObjectId> ids = AllStamps();
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<KvStampEntity> stamp(ids[i], QyDb::kForWrite);
    if (stamp.openStatus() == Qycore::eOk) stamp->erase(true);
  }
  return true;
}

bool GetBoundingBoxFunction(const KvResbuf* input, KvResbuf* output) {
  const QyDbObjectId id = ResbufItemToObjectId(input);
  if (id.isNull()) return false;
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  QyDbExtents extents;
  if (entity->getGeomExtents(extents) != Qycore::eOk) return false;
  // All the checks come before the first value is added, so a failed call leaves the output as it
  // was. The order is smallest x and y, then largest x and y.
  if (output != nullptr) {
    AddOutputDouble(output, extents.minPoint().x);
    AddOutputDouble(output, extents.minPoint().y);
    AddOutputDouble(output, extents.maxPoint().x);
    AddOutputDouble(output, extents.maxPoint().y);
  }
  return true;
}

bool IsHaveBarCodeFunction(const KvResbuf* input, KvResbuf*) {
  QyGePoint3d a, b;
  if (input != nullptr) {
    // A point that is missing becomes the origin. Heights are then dropped so that the window's
    // diagonal is measured flat.
    if (!input->AtPoint(0, a)) a = QyGePoint3d::kOrigin;
    if (!input->AtPoint(1, b)) b = QyGePoint3d::kOrigin;
  }
  a.z = 0;
  b.z = 0;
  // The reach is a fifth of the window's diagonal: corners (0, 0) and (30, 40) are 50 apart and
  // give 10. An entity whose lowest corner is at (6, 8, 0) is exactly 10 from the first point and
  // still counts. Distances are taken from the first point alone, so swapping the points can
  // change the answer.
  const double reach = a.distanceTo(b) / 5;
  resbuf* filter = Kv::qyutBuildList(kLayerCode, kBarCodeLayer, 0);
  KplDbgSelSet selection;
  selection.crossingSelect(a, b, filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    // Exactly a stamp or a raster image: classes derived from them do not count.
    const QyRxClass* kind = entity->isA();
    if (kind != KvStampEntity::desc() && kind != QyDbRasterImage::desc()) continue;
    QyDbExtents extents;
    if (entity->getGeomExtents(extents) != Qycore::eOk) continue;
    if (a.distanceTo(extents.minPoint()) <= reach) return true;
  }
  return false;
}

}  // namespace extools
