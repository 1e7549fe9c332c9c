#include "cadapi/picture/tests/PictureTestStart.h"

#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/picture/QyDbKvQrCode.h"
#include "cadapi/picture/QyDbOle2Frame.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/picture/QyDbWipeout.h"
#include "cadapi/runtime/QyRxClass.h"

void KvTestStart::Picture() {
  Layout();
  // In the order, with the numbers and names of Kv::InitArx.
#ifndef KV_SERVER_FAMILY
  QyDbImage::rxInit(nullptr, 44, _T("图像"));
#endif
  QyDbRasterImage::rxInit(_T("IMAGE"), 45, _T("光栅图像"));
  QyDbKvImageMark::rxInit(nullptr, -2, nullptr);
#ifndef KV_SERVER_FAMILY
  QyDbKvQrCode::rxInit(nullptr, -2, nullptr);
  QyDbOle2Frame::rxInit(_T("OLE"), 91, nullptr);
  QyDbWipeout::rxInit(_T("WIPEOUT"), 98, nullptr);
  // Images have a regeneration kind of their own.
  QyDbImage::desc()->setDynmainRegenType(3);
#endif
  QyDbRasterImage::desc()->setDynmainRegenType(3);
}
