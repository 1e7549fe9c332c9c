// Groups, multiline styles and raster image definitions of the SDK stand-in: members kept once
// and erased ones left out, elements in offset order with the kit's limits, image sizes read
// from the file header of the four formats, and every field through a DXF round trip.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbDictionaryObjects.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "platform/testing/TempFolder.h"

namespace {

// Turns a refusal into a value: an OdError gives its code and a normal return gives eOk, so a test
// can compare success and failure with one EXPECT_EQ. An exception of any other type passes
// through and fails the test.
template <class F>
OdResult CodeOf(F&& f) {
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// The members initialise in declaration order and db is made by services, so services has to stay
// declared first.
class SdkDictionaryObjects : public ::testing::Test {
 protected:
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();

  OdDbObjectId addLine() {
    OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject(true));
    OdDbLinePtr line = OdDbLine::createObject();
    return space->appendOdDbEntity(line.get());
  }
  // Writes the test's database to memory and reads it back as a second, separate database. The
  // stream is rewound in between so that the reader starts at the first byte.
  OdDbDatabasePtr roundTrip(int version) {
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    db->writeFile(out.get(), OdDb::kDxf, version);
    out->seek(0);
    return services.readFile(out.get());
  }
  // Opens the dictionary by id and converts the entry to T. Callers use the result without a null
  // check, so the key must be present with an object of that class.
  template <class T>
  OdSmartPtr<T> entry(OdDbObjectId dictId, const char* key) {
    OdDbDictionaryPtr dict(dictId.safeOpenObject());
    return OdSmartPtr<T>(dict->getAt(OdString(key), OdDb::kForRead));
  }
};

TEST_F(SdkDictionaryObjects, GroupsKeepMembersOnceAndSurviveTheFile) {
  const OdDbObjectId a = addLine(), b = addLine(), gone = addLine();
  OdDbGroupPtr group = OdDbGroup::createObject();
  group->setDescription("doors");
  group->setSelectable(false);
  // The list holds a twice and a null id on purpose. Only a, b and gone can be members afterwards,
  // in that order.
  for (OdDbObjectId id : {a, b, a, OdDbObjectId(), gone}) group->append(id);
  OdDbGroupPtr anonymous = OdDbGroup::createObject();
  // This group gets no members and no call to setSelectable, so it also shows the defaults after a
  // round trip.
  anonymous->setAnonymous();
  {
    OdDbDictionaryPtr groups(db->getGroupDictionaryId().safeOpenObject(true));
    groups->setAt("DOORS", group.get());
    groups->setAt("*A1", anonymous.get());
  }
  // Erased after it joined the group, so its absence from the listing cannot come from append
  // refusing an erased line.
  gone.safeOpenObject(true)->erase();
  OdDbObjectIdArray ids;
  group->allEntityIds(ids);
  EXPECT_EQ(ids, (OdDbObjectIdArray{a, b}));
  // Object ids belong to one database, so members are matched across the round trip by their
  // handles.
  const OdDbHandle ha = a.getHandle(), hb = b.getHandle();

  for (int version : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
    OdDbDatabasePtr back = roundTrip(version);
    auto read = entry<OdDbGroup>(back->getGroupDictionaryId(false), "DOORS");
    EXPECT_EQ(read->description(), OdString("doors"));
    EXPECT_FALSE(read->isSelectable());
    EXPECT_FALSE(read->isAnonymous());
    // The array still holds two ids from the listing before. A size of 2 therefore also shows that
    // the call replaces the contents, since adding to them would give 4.
    read->allEntityIds(ids);
    ASSERT_EQ(ids.size(), 2u) << version;
    EXPECT_EQ(ids[0].getHandle(), ha);
    EXPECT_EQ(ids[1].getHandle(), hb);
    auto anon = entry<OdDbGroup>(back->getGroupDictionaryId(false), "*A1");
    EXPECT_TRUE(anon->isAnonymous());
    EXPECT_TRUE(anon->isSelectable());
    EXPECT_EQ(anon->numEntities(), 0u);
  }
}

TEST_F(SdkDictionaryObjects, MultilineStylesKeepElementsInOffsetOrderWithinTheKitsLimits) {
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  // One element and the fill flag are set only so that initMlineStyle has something to clear.
  style->addElement(3, OdCmColor(), OdDbObjectId());
  style->setFilled(true);
  style->initMlineStyle();
  EXPECT_EQ(style->numElements(), 0);
  EXPECT_FALSE(style->filled());
  EXPECT_EQ(CodeOf([&] { style->setName("WALL<1>"); }), eInvalidName);
  // Thirty-two characters are already too many for a name.
  EXPECT_EQ(CodeOf([&] { style->setName(OdString(std::string(32, 'x'))); }), eInvalidName);
  // 0.05 radians is about 2.9 degrees and is refused, while the 45 degrees set below are accepted.
  EXPECT_EQ(CodeOf([&] { style->setStartAngle(0.05); }), eInvalidInput);
  style->setName("WALL");
  style->setDescription("two walls");
  style->setStartAngle(45 * 3.14159265358979323846 / 180);
  style->setFilled(true);
  style->setShowMiters(true);
  style->setEndRoundCap(true);
  // One colour is given by index and the other by RGB values, because the two are checked
  // differently for the older version below.
  OdCmColor red, blue;
  red.setColorIndex(1);
  blue.setRGB(10, 20, 250);
  style->setFillColor(blue);
  // Adds the linetype in a lambda so that the pointer holding the table open for writing is gone
  // once the id is returned.
  const OdDbObjectId dashed = [&] {
    OdDbSymbolTablePtr table(db->getLinetypeTableId().safeOpenObject(true));
    OdSmartPtr<OdDbLinetypeTableRecord> rec = OdDbLinetypeTableRecord::createObject();
    rec->setName("DASHED");
    return table->add(rec.get());
  }();
  // addElement returns the index the element landed on. Offsets run from high to low, so 0.25
  // takes index 0 first, then 1.0 takes index 0 and pushes 0.25 to index 1.
  EXPECT_EQ(style->addElement(0.25, red, dashed), 0);
  EXPECT_EQ(style->addElement(1.0, blue, OdDbObjectId()), 0);
  while (style->numElements() < 16) style->addElement(-1, red, OdDbObjectId());
  // The loop filled the style up to 16 elements, so this seventeenth is refused whatever its
  // offset.
  EXPECT_EQ(CodeOf([&] { style->addElement(2, red, OdDbObjectId()); }), eInvalidInput);
  // With 16 elements the valid indexes are 0 to 15, so 16 is the first one out of range.
  EXPECT_EQ(CodeOf([&] {
              double o;
              OdCmColor c;
              OdDbObjectId l;
              style->getElementAt(16, o, c, l);
            }),
            eInvalidIndex);
  {
    OdDbDictionaryPtr styles(db->getMLStyleDictionaryId().safeOpenObject(true));
    styles->setAt("WALL", style.get());
  }
  for (int version : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
    OdDbDatabasePtr back = roundTrip(version);
    auto read = entry<OdDbMlineStyle>(back->getMLStyleDictionaryId(false), "WALL");
    EXPECT_EQ(read->name(), OdString("WALL"));
    EXPECT_EQ(read->description(), OdString("two walls"));
    EXPECT_NEAR(read->startAngle(), 45 * 3.14159265358979323846 / 180, 1e-12);
    EXPECT_TRUE(read->filled() && read->showMiters() && read->endRoundCap());
    EXPECT_FALSE(read->startRoundCap());
    ASSERT_EQ(read->numElements(), 16);
    double offset = 0;
    OdCmColor color;
    OdDbObjectId linetype;
    read->getElementAt(0, offset, color, linetype);
    EXPECT_EQ(offset, 1.0);
    // The RGB values are compared only from 1018 on. The 1015 pass checks the indexed colour
    // alone, further down.
    if (version >= OdDb::kDHL_1018) {
      EXPECT_EQ(color.blue(), 250);
      EXPECT_EQ(read->fillColor().green(), 20);
    }
    read->getElementAt(1, offset, color, linetype);
    EXPECT_EQ(offset, 0.25);
    EXPECT_EQ(color.colorIndex(), 1);
    // The linetype id belongs to the database read back, so it is checked for null, opened and
    // compared by record name.
    ASSERT_FALSE(linetype.isNull());
    OdDbObjectPtr rec = linetype.safeOpenObject();
    EXPECT_EQ(static_cast<OdDbSymbolTableRecord*>(rec.get())->getName(), OdString("DASHED"));
  }
}

TEST_F(SdkDictionaryObjects, ImageDefinitionsReadTheirSizeFromTheFileHeaderOnly) {
  kvtest::TempFolder folder("odsdk-images");
  // The stream is a temporary that is destroyed at the end of its statement, so the bytes are
  // flushed and the file closed before the path is returned.
  auto write = [&](const char* name, std::vector<unsigned char> bytes) {
    const std::string path = folder.File(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  };
  // The file stops right after the size, with no pixel data. Width and height are big-endian:
  // 0x012c is 300 and 0xc8 is 200.
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    1,    0x2c, 0, 0, 0, 0xc8};
  // The size fields are little-endian at offsets 18 and 22. The negative height is expected back
  // as its absolute value, 32.
  std::vector<unsigned char> bmp(26, 0);
  bmp[0] = 'B', bmp[1] = 'M', bmp[18] = 64, bmp[22] = 0xe0, bmp[23] = 0xff, bmp[24] = 0xff,
  bmp[25] = 0xff;  // a top-down bitmap: height -32
  // Width and height are two little-endian 16-bit numbers straight after the six signature
  // characters: 7 and 5.
  std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 7, 0, 5, 0};
  // A JPEG with an application segment before its frame header.
  std::vector<unsigned char> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0, 4, 'x', 'y', 0xff,
                                     0xc0, 0,    11,   8,    0, 3, 0,   2,   3};
  // A width of 0 marks a file whose size cannot be read. The JPEG stores height before width, so
  // its bytes 0, 3, 0, 2 are expected as 2 by 3.
  struct Case {
    std::string path;
    int32_t width, height;
  } cases[] = {{write("a.png", png), 300, 200},     {write("a.bmp", bmp), 64, 32},
               {write("a.gif", gif), 7, 5},         {write("a.jpg", jpeg), 2, 3},
               {write("bad.png", {1, 2, 3}), 0, 0}, {folder.File("missing.png"), 0, 0}};
  for (const auto& c : cases) {
    int32_t w = 0, h = 0;
    EXPECT_EQ(OdDbRasterImageDef::readImageSize(OdString(c.path), w, h), c.width != 0) << c.path;
    EXPECT_EQ(w, c.width) << c.path;
    EXPECT_EQ(h, c.height) << c.path;
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
    def->setSourceFileName(OdString(c.path));
    // The two failures must differ: a file that is not there gives eFileNotFound, and one that is
    // there but has no usable header gives eInvalidInput.
    const OdResult expected = c.width != 0                                  ? eOk
                              : c.path.find("missing") != std::string::npos ? eFileNotFound
                                                                            : eInvalidInput;
    EXPECT_EQ(CodeOf([&] { def->load(); }), expected) << c.path;
    EXPECT_EQ(def->isLoaded(), c.width != 0);
  }
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  def->setSourceFileName(OdString(cases[0].path));
  def->load();
  {
    // The new dictionary goes under the root first, so the definition is added to one that already
    // belongs to the database.
    OdDbDictionaryPtr root(db->getNamedObjectsDictionaryId().safeOpenObject(true));
    OdDbDictionaryPtr images = OdDbDictionary::createObject();
    root->setAt("ACAD_IMAGE_DICT", images.get());
    images->setAt("A", def.get());
  }
  OdDbDatabasePtr back = roundTrip(OdDb::kDHL_1027);
  OdDbDictionaryPtr root(back->getNamedObjectsDictionaryId().safeOpenObject());
  auto read = entry<OdDbRasterImageDef>(root->getAt("ACAD_IMAGE_DICT"), "A");
  EXPECT_EQ(read->sourceFileName(), OdString(cases[0].path));
  EXPECT_EQ(read->size().x, 300);
  EXPECT_EQ(read->size().y, 200);
  // Nothing here calls load() on the definition read back, so its loaded state has to come from
  // the reading.
  EXPECT_TRUE(read->isLoaded());
}

}  // namespace
