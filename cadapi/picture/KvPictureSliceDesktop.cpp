#include "cadapi/picture/KvPictureSliceFamily.h"
#include "cadapi/picture/QyDbKvQrCode.h"
#include "cadapi/picture/QyDbOle2Frame.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/picture/QyDbWipeout.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

// The image base, the raster image's parent in the desktop family.
const KvClassRow kDesktopFirst[] = {
    {&QyDbImage::rxInit, 44, nullptr, _T("图像")},
};

const KvClassRow kDesktopClasses[] = {
    // A custom-style class: no number, its own names.
    {&QyDbKvQrCode::rxInit, -2, nullptr, nullptr},
    {&QyDbOle2Frame::rxInit, 91, _T("OLE")},
    {&QyDbWipeout::rxInit, 98, _T("WIPEOUT")},
};

}  // namespace

std::span<const KvClassRow> KvPictureSliceFamily::First() { return kDesktopFirst; }

std::span<const KvClassRow> KvPictureSliceFamily::Classes() { return kDesktopClasses; }

void KvPictureSliceFamily::ClassesRegistered() { QyDbImage::desc()->setDynmainRegenType(3); }
