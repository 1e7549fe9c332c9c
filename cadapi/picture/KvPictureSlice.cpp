#include "cadapi/picture/KvPictureSlice.h"

#include "cadapi/picture/KvPictureSliceFamily.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

const KvClassRow kPictureClasses[] = {
    {&QyDbRasterImage::rxInit, 45, _T("IMAGE"), _T("光栅图像")},
    // Custom-style classes: no number, their own names.
    {&QyDbKvImageMark::rxInit, -2, nullptr, nullptr},
};

void ClassesRegistered() {
  // Images have a regeneration kind of their own.
  KvPictureSliceFamily::ClassesRegistered();
  QyDbRasterImage::desc()->setDynmainRegenType(3);
}

}  // namespace

KvStartSlice KvPictureSlice() {
  return {.classes = kPictureClasses,
          .familyFirst = KvPictureSliceFamily::First(),
          .familyClasses = KvPictureSliceFamily::Classes(),
          .classesRegistered = &ClassesRegistered};
}
