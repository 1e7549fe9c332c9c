// The static face's drawing aids: the layer and text style of the control's own dimensions,
// the multi-line text editor and the clean-ups of a drawing's unused records.
#include <cstdint>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/global/KvGlobalPurge.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvHandedMText.h"

namespace {

// A null database means the current drawing; the layer and the text style both resolve it here.
QyDbDatabase* OrCurrent(QyDbDatabase* database) {
  return database != nullptr ? database : Kv::qydbCurDwg();
}

}  // namespace

QyDbObjectId KvDraw::getKvDimLayerId(QyDbDatabase* database) {
  QyCmColor red;
  red.setRGB(255, 0, 0);
  red.setColorMethod(QyCmColor::kByColor);
  return KplDbgUtils::addLayer(_T("KvDimLayer"), QyDbObjectId(), &red, OrCurrent(database));
}

void KvDraw::showKvDimLayer(bool show, QyDbDatabase* database) {
  // The id comes from addLayer, so hiding takes the same path as showing; a null id ends the call
  // with nothing changed.
  const QyDbObjectId id = getKvDimLayerId(database);
  if (id.isNull()) return;
  QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
  if (layer.openStatus() != Qycore::eOk) return;
  layer->setIsOff(!show);
}

QyDbObjectId KvDraw::getKvDimTextStyle(QyDbDatabase* database) {
  return KplDbgUtils::addTextStyle(_T("MyDimText"), _T("txt.shx"), _T("hztxt.shx"), 1.0,
                                   OrCurrent(database));
}

bool KvDraw::showMTextDialog(QyDbMText* text) {
  KvResbuf arguments;
  // The argument is the address of the text, carried as a 64-bit number in an object id slot. It
  // is not a database id, so the text must stay alive until the call returns.
  arguments.AddObjectId(static_cast<int64_t>(reinterpret_cast<intptr_t>(text)));
  KvResbuf reply;
  // Named so that it lives until the call below has returned; an unnamed temporary would be gone
  // before it.
  const KvHandedMText handed(text);
  return Kv::CallCustomFunction(_T("Kv_ShowMTextDialog"), &arguments, &reply);
}

// A null database is passed on as it is, not replaced by the current drawing.
void KvDraw::deleteUselessLayer(QyDbDatabase* database) { Kv::deleteUselessLayer(database); }

bool KvDraw::deleteUselessBlockRecord(QyDbDatabase* database) {
  return Kv::deleteUselessBlockRecord(database);
}
