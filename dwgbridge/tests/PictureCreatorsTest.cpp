// The raster image and wipeout creators both ways: images of no width or height are not read,
// images whose picture the kit never loaded are read at the recorded pixel size, sizes are
// corrected on writing only when asked, options, boundaries and the definition cross through
// the maps; wipeouts are written with their area, their display options and every common
// property.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/picture/QyDbRasterImage.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/picture/QyDbOle2Frame.h"
#include "cadapi/picture/QyDbWipeout.h"
#include "dwgbridge/sdk/OdDbOle2Frame.h"
#endif
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/CreatorOdDbRasterImage.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDbRasterImage.h"
#include "dwgbridge/tests/CreatorTestSupport.h"

namespace {

using bridgetest::CreatorTest;
using namespace OdDbRasterImageEnums;

// Absolute tolerance for lengths that come out of multiplying or dividing pixel vectors. Sizes and
// ids that cross unchanged are compared exactly instead.
constexpr double kTol = 1e-9;

// The option to correct image sizes, restored when the scope ends.
class CorrectImageSizeScope {
 public:
  // The saved value is taken in the initializer list, so it is read before the body overwrites the
  // option.
  explicit CorrectImageSizeScope(bool on) : m_saved(Kv::IsCorrectImageSize()) {
    Kv::SetIsCorrectImageSize(on);
  }
  // Running in the destructor restores the option even when a failed ASSERT leaves the test body
  // early. Otherwise later tests in the same process would run with this one's setting.
  ~CorrectImageSizeScope() { Kv::SetIsCorrectImageSize(m_saved); }
  // A copy would restore the option a second time, at a moment its owner did not choose.
  CorrectImageSizeScope(const CorrectImageSizeScope&) = delete;
  CorrectImageSizeScope& operator=(const CorrectImageSizeScope&) = delete;

 private:
  bool m_saved;
};

class PictureCreators : public CreatorTest {
 protected:
  // A kit image with one-pixel vectors (0.5, 0) and (0, 0.25) at (1, 2) of the given size in
  // pixels, referring to the definition.
  OdDbRasterImagePtr KitImage(double width, double height, OdDbObjectId definition) {
    // The two vectors set below cover one pixel each, so the whole image spans 0.5 * width by 0.25
    // * height. A size of 640 by 480 gives 320 by 120, the numbers the tests expect.
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageSizePoint(OdGePoint2d(width, height));
    image->setInsertionPoint(OdGePoint3d(1, 2, 0));
    image->setUPixel(OdGeVector3d(0.5, 0, 0));
    image->setVPixel(OdGeVector3d(0, 0.25, 0));
    image->setImageDefId(definition);
    return image;
  }
  // Stand-ins of an image definition on both sides: ids the maps can record.
  OdDbObjectId odDefinition() { return odDb->getNamedObjectsDictionaryId(); }
  QyDbObjectId qyDefinition() { return qyDb->modelSpace(); }
};

// A kit size of 1 by 1 marks a picture that was not loaded, and then each direction is scaled by
// its recorded size: 0.5 * 640 = 320 and 0.25 * 480 = 120. The directions are independent, so a
// recorded width of 0 leaves u at 0.5 while v still becomes 120. A real kit size wins over the
// record, 0.5 * 64 = 32 and 0.25 * 48 = 12, and a DWF import ignores the record altogether.
TEST_F(PictureCreators, ImagesReadAtTheRecordedPixelSizeWhenTheKitNeverLoadedThePicture) {
  struct Case {
    const char* name;
    double kitWidth, kitHeight;
    int32_t recordedWidth, recordedHeight;
    bool dwf;
    double wantU, wantV;  // lengths of the read vectors
  } cases[] = {
      {"not loaded, recorded 640 by 480", 1, 1, 640, 480, false, 320, 120},
      {"not loaded, recorded 0 by 480", 1, 1, 0, 480, false, 0.5, 120},
      {"not loaded, not recorded", 1, 1, -1, -1, false, 0.5, 0.25},
      {"loaded at 64 by 48", 64, 48, 640, 480, false, 32, 12},
      {"DWF import", 1, 1, 640, 480, true, 0.5, 0.25},
  };
  // Only the address of this value is used: a non-null last argument makes the converter treat the
  // drawing as a DWF import.
  const int dwfData = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvOptDatabase converter(odDb.get(), qyDb.get(), nullptr, nullptr, c.dwf ? &dwfData : nullptr);
    // The definition's id is translated through this map, so it has to be recorded before the
    // creator runs. The check of imageDefId below depends on it.
    converter.imageDefs().recordOd2Qy(odDefinition(), qyDefinition());
    // The value -1 means that no size is recorded at all, whereas 0 is recorded, which keeps the
    // second and third cases apart.
    if (c.recordedWidth >= 0)
      converter.recordImageDefSize(qyDefinition(), c.recordedWidth, c.recordedHeight);
    OdDbRasterImagePtr od = KitImage(c.kitWidth, c.kitHeight, odDefinition());
    od->setBrightness(70);
    od->setClipped(true);
    od->setDisplayOpt(kTransparent, true);
    // The creator is driven directly rather than through the Read helper, because it needs this
    // converter with its recorded definition and size.
    OdStaticRxObject<CreatorOdDbRasterImage> creator;
    creator.m_pConverter = &converter;
    // The entity was given no block to go into, so the test owns it. The cast below only borrows
    // the pointer.
    std::unique_ptr<QyDbEntity> qy(creator.GetKvEntity(od.get(), nullptr));
    auto* image = QyDbRasterImage::cast(qy.get());
    ASSERT_NE(image, nullptr);
    QyGePoint3d origin;
    QyGeVector3d u, v;
    image->getOrientation(origin, u, v);
    EXPECT_NEAR(origin.y, 2.0, kTol);
    EXPECT_NEAR(u.length(), c.wantU, kTol);
    EXPECT_NEAR(v.length(), c.wantV, kTol);
    EXPECT_EQ(image->imageDefId(), qyDefinition());
    EXPECT_EQ(image->brightness(), 70);
    // Option 16 is never set on the kit image as such; it has to follow from setClipped(true)
    // above.
    EXPECT_TRUE(image->isSetDisplayOpt(16)) << "the kit's clipping state";
    EXPECT_TRUE(image->isSetDisplayOpt(kTransparent));
    // The test does not set kShow itself, yet the read image must have it.
    EXPECT_TRUE(image->isSetDisplayOpt(kShow));
    // No clip boundary was given, so the outline is the image's four corners with the first one
    // repeated at the end.
    EXPECT_EQ(image->getVertices().length(), 5) << "the corners, closed";
  }
}

// A zero pixel vector gives the image no extent in that direction, and the reader answers with
// null instead of an entity. A wipeout with the same flaw must still arrive.
TEST_F(PictureCreators, ImagesWithoutWidthOrHeightAreNotReadButWipeoutsAre) {
  OdDbRasterImagePtr flat = KitImage(1, 1, OdDbObjectId());
  flat->setVPixel(OdGeVector3d());
  EXPECT_EQ(Read(flat.get()), nullptr);
#ifndef KV_SERVER_FAMILY
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  wipeout->setUPixel(OdGeVector3d());
  std::unique_ptr<QyDbEntity> read = Read(wipeout.get());
  EXPECT_NE(QyDbWipeout::cast(read.get()), nullptr);
#endif
}

// The same image is written twice. Its vectors are 320 and 120 long and its picture is recorded as
// 640 by 480, so the corrected pixel vectors are 320 / 640 = 0.5 and 120 / 480 = 0.25.
TEST_F(PictureCreators, WritingCorrectsTheSizeOnlyWhenAskedAndCarriesTheClipBoundary) {
  for (bool correct : {false, true}) {
    SCOPED_TRACE(correct ? "corrected" : "as they are");
    // Declared inside the loop, so each pass sets the option for itself and puts it back before
    // the next.
    CorrectImageSizeScope scope(correct);
    KvOptDatabase converter(odDb.get(), qyDb.get());
    // The converter is switched to writing, and the map filled in the Qy to Od direction, before
    // the creator is called.
    converter.setWriting();
    converter.imageDefs().recordQy2Od(qyDefinition(), odDefinition());
    converter.recordImageDefSize(qyDefinition(), 640, 480);
    QyDbRasterImage qy;
    // These vectors span the whole image, unlike the one-pixel vectors that KitImage sets on the
    // kit side.
    qy.setOrientation(QyGePoint3d(1, 2, 0), QyGeVector3d(320, 0, 0), QyGeVector3d(0, 120, 0));
    qy.setImageDefId(qyDefinition());
    // A rectangular boundary is given by two opposite corners, so two points are expected back and
    // not four or five.
    QyArray<QyGePoint2d> boundary;
    boundary.append(QyGePoint2d(0, 0));
    boundary.append(QyGePoint2d(100, 50));
    qy.setClipBoundary(QyDbRasterImage::kRect, boundary);
    // This is the counterpart of the reading test: option 16 here must come out as isClipped() on
    // the kit image.
    qy.setDisplayOpt(16, true);
    qy.setContrast(30);
    OdStaticRxObject<CreatorOdDbRasterImage> creator;
    creator.m_pConverter = &converter;
    OdSmartPtr<OdDbEntity> written = creator.GetOdEntity(&qy, nullptr);
    auto* od = OdDbRasterImage::cast(written.get());
    ASSERT_NE(od, nullptr);
    OdGePoint3d origin;
    OdGeVector3d u, v;
    // The kit's getOrientation also answers with whole-image vectors, pixel vector times size: 0.5
    // * 640 and 320 * 1 are both 320. That is why these two checks do not depend on the option.
    od->getOrientation(origin, u, v);
    // Either way the image spans its vectors. Corrected, it is as many pixels big as its
    // picture, each pixel its share of them; as they are, it is one pixel big.
    EXPECT_NEAR(u.x, 320.0, kTol);
    EXPECT_NEAR(v.y, 120.0, kTol);
    EXPECT_EQ(od->imageSize().x, correct ? 640.0 : 1.0);
    EXPECT_EQ(od->imageSize().y, correct ? 480.0 : 1.0);
    EXPECT_NEAR(od->uPixel().x, correct ? 0.5 : 320.0, kTol);
    EXPECT_NEAR(od->vPixel().y, correct ? 0.25 : 120.0, kTol);
    EXPECT_EQ(od->imageDefId(), odDefinition());
    EXPECT_EQ(od->clipBoundaryType(), kRect);
    ASSERT_EQ(od->clipBoundary().size(), 2u);
    EXPECT_DOUBLE_EQ(od->clipBoundary()[1].x, 100.0);
    EXPECT_TRUE(od->isClipped());
    EXPECT_EQ(od->contrast(), 30);
    // The boundary is checked once more after a save, so it must survive in the file and not just
    // in the object in memory.
    OdDbEntityPtr saved = SaveAndReread(od);
    ASSERT_NE(OdDbRasterImage::cast(saved.get()), nullptr);
    EXPECT_EQ(OdDbRasterImage::cast(saved.get())->clipBoundary().size(), 2u);
  }
}

#ifndef KV_SERVER_FAMILY
TEST_F(PictureCreators, WipeoutsAreWrittenWithTheirAreaOptionsAndEveryCommonProperty) {
  // Written without the common step, a wipeout lost its layer, colour, line weight and the
  // rest and took the database's defaults.
  QyDbSymbolTable* layers = nullptr;
  qyDb->getLayerTable(layers, QyDb::kForWrite);
  // Once added to the table the record belongs to the database, so it is closed and not deleted.
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(_T("MASKS"));
  QyDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Qycore::eOk);
  layer->close();
  layers->close();
  // The kit database needs a layer of its own. The two are paired by id in the converter's layer
  // map further down; the equal names alone do not link them.
  OdDbLayerTableRecordPtr kitLayer = OdDbLayerTableRecord::createObject();
  kitLayer->setName(OdString("MASKS"));
  const OdDbObjectId kitLayerId =
      OdDbSymbolTablePtr(odDb->getLayerTableId().safeOpenObject(true))->add(kitLayer.get());

  QyDbObject* opened = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, qyDb->modelSpace(), QyDb::kForWrite), Qycore::eOk);
  auto* space = QyDbBlockTableRecord::cast(opened);
  // The wipeout goes into model space before its properties are set, and it stays open until the
  // creator has read it.
  auto* qy = new QyDbWipeout();
  QyDbObjectId id;
  ASSERT_EQ(space->appendAcDbEntity(id, qy), Qycore::eOk);
  space->close();
  // A 4 by 2 rectangle whose first point is repeated to close it. Five vertices are therefore
  // expected on the kit side, the third of them at (4, 2).
  QyArray<QyGePoint3d> area;
  for (const QyGePoint3d& p : {QyGePoint3d(0, 0, 0), QyGePoint3d(4, 0, 0), QyGePoint3d(4, 2, 0),
                               QyGePoint3d(0, 2, 0), QyGePoint3d(0, 0, 0)})
    area.append(p);
  qy->setVertices(area);
  qy->setLayer(layerId);
  qy->setColorIndex(3);
  qy->setLineWeight(QyDb::kLnWt050);
  // Set on purpose although the written wipeout must not have it: the display options of a wipeout
  // are not copied from the source.
  qy->setDisplayOpt(QyDbRasterImage::kTransparent, true);

  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  converter.layers().recordQy2Od(layerId, kitLayerId);
  // Here the creator is looked up in the registry by the entity, so the test also covers that a
  // wipeout finds its creator there.
  ProtocolExtension handle;
  CEntityCreators::create(handle, &converter);
  EntityCreator* creator = handle.m_pRegistry->creatorFor(qy);
  ASSERT_NE(creator, nullptr);
  // With a target block passed in, the creator appends the new entity itself, which m_bAppended
  // and the owner id confirm.
  OdDbBlockTableRecordPtr kitSpace = odDb->getModelSpaceId().safeOpenObject(true);
  OdSmartPtr<OdDbEntity> written = creator->GetOdEntity(qy, kitSpace.get());
  // Copied out before destroy gives up the registry; the creator pointer is not used after that.
  const bool appended = creator->m_bAppended;
  CEntityCreators::destroy(handle);
  qy->close();
  auto* od = OdDbWipeout::cast(written.get());
  ASSERT_NE(od, nullptr);
  EXPECT_TRUE(appended);
  EXPECT_EQ(od->ownerId(), odDb->getModelSpaceId());
  EXPECT_EQ(od->layerId(), kitLayerId);
  EXPECT_EQ(od->colorIndex(), 3);
  EXPECT_EQ(od->lineWeight(), OdDb::LineWeight(50));
  // The source had only kTransparent set by the test, yet the result must have kShow and kClip and
  // lack kTransparent.
  EXPECT_TRUE(od->isSetDisplayOpt(kShow));
  EXPECT_TRUE(od->isSetDisplayOpt(kClip));
  EXPECT_FALSE(od->isSetDisplayOpt(kTransparent));
  OdGePoint3dArray vertices;
  od->getVertices(vertices);
  ASSERT_EQ(vertices.size(), 5u);
  EXPECT_NEAR(vertices[2].x, 4.0, kTol);
  EXPECT_NEAR(vertices[2].y, 2.0, kTol);
}

TEST_F(PictureCreators, OleFramesKeepTheirDocumentBytesAndItemValuesBothWays) {
  // A compound file's header and more than one chunk of the file's binary groups.
  std::vector<unsigned char> document = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  // The cast wraps at 256, so i = 20 gives 260 and is stored as 4. The changing values make a lost
  // or reordered chunk show up in the comparison. The document is 508 bytes long.
  for (int i = 0; i < 500; ++i) document.push_back(static_cast<unsigned char>(i * 13));
  // The second pass shows that a frame without a document still carries its corners and item
  // values.
  for (bool withDocument : {true, false}) {
    SCOPED_TRACE(withDocument ? "with a document" : "without one");
    QyDbOle2Frame qy;
    QyRectangle3d corners;
    corners.upLeft = QyGePoint3d(0, 10, 0);
    corners.upRight = QyGePoint3d(20, 10, 0);
    corners.lowRight = QyGePoint3d(20, 0, 0);
    corners.lowLeft = QyGePoint3d(0, 0, 0);
    qy.setPosition(corners);
    // The values in this block differ from one another where they can, so that two fields swapped
    // on the way would be noticed.
    qy.unhandled_setUnknown(7, 1, 2);
    qy.unhandled_setHimetricSize(2000, 1000);
    qy.setItemId(42);
    qy.setDrawAspect(QyDbOle2Frame::kIcon);
    qy.setAdviseType(QyDbOle2Frame::kThumbnail);
    qy.setMonikerAssigned(true);
    qy.setOutputQuality(QyDbOle2Frame::kHighPhoto);
    if (withDocument)
      qy.setCompoundDocument(document.data(), static_cast<int32_t>(document.size()));
    OdSmartPtr<OdDbEntity> written = Write(&qy);
    auto* od = OdDbOle2Frame::cast(written.get());
    ASSERT_NE(od, nullptr);
    EXPECT_EQ(od->compoundDocumentSize(), withDocument ? document.size() : 0u);
    EXPECT_EQ(od->unhandled_unknown0(), 7);
    EXPECT_EQ(od->unhandled_himetricWidth(), 2000);
    EXPECT_EQ(od->itemId(), 42u);
    // The kit getters are compared with the CAD API's enumerators directly, because the numbers
    // cross unchanged.
    EXPECT_EQ(od->drawAspect(), QyDbOle2Frame::kIcon);
    EXPECT_EQ(od->adviseType(), QyDbOle2Frame::kThumbnail);
    EXPECT_TRUE(od->monikerAssigned());
    EXPECT_EQ(od->outputQuality(), QyDbOle2Frame::kHighPhoto);
    // Through a saved file and back into the CAD API.
    OdDbEntityPtr saved = SaveAndReread(od);
    std::unique_ptr<QyDbEntity> read = Read(saved.get());
    auto* back = QyDbOle2Frame::cast(read.get());
    ASSERT_NE(back, nullptr);
    // Null and 0 are the starting values so that the pass without a document ends with an empty
    // vector.
    unsigned char* bytes = nullptr;
    int32_t size = 0;
    back->getCompoundDocument(&bytes, &size);
    std::vector<unsigned char> got;
    if (bytes != nullptr) got.assign(bytes, bytes + size);
    // The buffer handed out belongs to the caller and is released with free, not delete. The bytes
    // have been copied by then, and free accepts null.
    std::free(bytes);
    EXPECT_EQ(got, withDocument ? document : std::vector<unsigned char>());
    QyRectangle3d position;
    back->position(position);
    EXPECT_DOUBLE_EQ(position.upRight.x, 20.0);
    EXPECT_DOUBLE_EQ(position.lowLeft.y, 0.0);
    // The type was not set by the test; the frame reads back as embedded with or without a
    // document.
    EXPECT_EQ(back->getType(), QyDbOle2Frame::kEmbedded);
  }
}
#endif

}  // namespace
