#include "cadapi/picture/KvPictureSlice.h"

#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/QyRxClass.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/picture/QyDbKvQrCode.h"
#include "cadapi/picture/QyDbOle2Frame.h"
#include "cadapi/picture/QyDbWipeout.h"
#endif

namespace {

const KvClassRow kPictureClasses[] = {
#ifndef KV_SERVER_FAMILY
    {&QyDbImage::rxInit, 44, nullptr, _T("图像")},
#endif
    {&QyDbRasterImage::rxInit, 45, _T("IMAGE"), _T("光栅图像")},
    // Custom-style classes: no number, their own names.
    {&QyDbKvImageMark::rxInit, -2, nullptr, nullptr},
#ifndef KV_SERVER_FAMILY
    {&QyDbKvQrCode::rxInit, -2, nullptr, nullptr},
    {&QyDbOle2Frame::rxInit, 91, _T("OLE")},
    {&QyDbWipeout::rxInit, 98, _T("WIPEOUT")},
#endif
};

void ClassesRegistered() {
  // Images have a regeneration kind of their own.
#ifndef KV_SERVER_FAMILY
  QyDbImage::desc()->setDynmainRegenType(3);
#endif
  QyDbRasterImage::desc()->setDynmainRegenType(3);
}

}  // namespace

KvStartSlice KvPictureSlice() {
  return {.classes = kPictureClasses, .classesRegistered = &ClassesRegistered};
}
