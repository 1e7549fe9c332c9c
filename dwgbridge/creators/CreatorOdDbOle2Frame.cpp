#include "dwgbridge/creators/CreatorOdDbOle2Frame.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "cadapi/picture/QyDbOle2Frame.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbOle2Frame.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"

QyDbEntity* CreatorOdDbOle2Frame::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbOle2FramePtr od = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbOle2Frame>();
  qy->unhandled_setUnknown(od->unhandled_unknown0(), od->unhandled_unknown1(),
                           od->unhandled_unknown2());
  OdRectangle3d corners;
  od->position(corners);
  QyRectangle3d rectangle;
  rectangle.upLeft = KvGe::ToQy(corners.upLeft);
  rectangle.upRight = KvGe::ToQy(corners.upRight);
  rectangle.lowRight = KvGe::ToQy(corners.lowRight);
  rectangle.lowLeft = KvGe::ToQy(corners.lowLeft);
  qy->setPosition(rectangle);
  qy->setUserType(KvOdText::ToCString(od->userType()));
  qy->setType(static_cast<QyDbOle2Frame::Type>(od->oleType()));
  qy->unhandled_setHimetricSize(od->unhandled_himetricWidth(), od->unhandled_himetricHeight());
  qy->setItemId(od->itemId());
  qy->setAdviseType(static_cast<QyDbOle2Frame::DvAspect>(od->adviseType()));
  qy->setMonikerAssigned(od->monikerAssigned());
  qy->setDrawAspect(static_cast<QyDbOle2Frame::DvAspect>(od->drawAspect()));
  qy->setOutputQuality(static_cast<QyDbOle2Frame::PlotQuality>(od->outputQuality()));

  OdMemoryStreamPtr stream = OdMemoryStream::createNew(2048);
  od->getCompoundDocument(*stream);
  const std::size_t length = static_cast<std::size_t>(stream->length());
  if (length != 0) {
    std::vector<unsigned char> buffer(length, 0);
    stream->seek(0);
    if (stream->getBytes(buffer.data(), length) == length) {
      qy->setCompoundDocument(buffer.data(), static_cast<int32_t>(length));
    }
  }
  ReadEntityDataOd2Kv(qy.get(), od.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbOle2Frame::GetOdEntity(QyDbEntity* entity,
                                                         OdDbBlockTableRecord* block) {
  auto* qy = QyDbOle2Frame::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbOle2FramePtr od = OdDbOle2Frame::createObject();
  od->setDatabaseDefaults(m_pConverter->odDatabase());
  od->unhandled_setUnknown(qy->unhandled_unknown0(), qy->unhandled_unknown1(),
                           qy->unhandled_unknown2());
  od->setOutputQuality(qy->outputQuality());
  od->setDrawAspect(qy->drawAspect());
  od->setItemId(qy->itemId());
  od->unhandled_setHimetricSize(qy->unhandled_himetricWidth(), qy->unhandled_himetricHeight());
  od->setAdviseType(qy->adviseType());
  od->setMonikerAssigned(qy->monikerAssigned());
  QyRectangle3d rectangle;
  qy->position(rectangle);
  od->setPosition({KvGe::ToOd(rectangle.upLeft), KvGe::ToOd(rectangle.upRight),
                   KvGe::ToOd(rectangle.lowRight), KvGe::ToOd(rectangle.lowLeft)});
  unsigned char* bytes = nullptr;
  int32_t size = 0;
  qy->getCompoundDocument(&bytes, &size);
  if (bytes != nullptr) {
    if (size > 0) {
      OdMemoryStreamPtr stream = OdMemoryStream::createNew(2048);
      stream->putBytes(bytes, static_cast<std::size_t>(size));
      stream->seek(0);
      od->setCompoundDocument(static_cast<uint32_t>(size), *stream);
    }
    std::free(bytes);
  }
  ReadEntityDataKv2Od(qy, od.get(), block, true, true);
  return od;
}
