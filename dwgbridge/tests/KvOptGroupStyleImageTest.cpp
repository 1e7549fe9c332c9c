// Groups, multiline styles and raster image definitions across the bridge: empty kit groups
// read and empty QyDb groups not written, members set by the deferred pass both ways, a key
// the QyDb dictionary holds already filled in place instead of a refused object left outside
// the database, elements whose linetype is not mapped given the null id, an existing kit style
// reset and refilled, and image paths moved to the drawing folder only when the file is there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/converter/KvOptLastReplaceId.h"
#include "dwgbridge/dictionaries/KvOptObjectsDictionary.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbDictionaryObjects.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/QyDbGroup.h"
#include "cadapi/database/QyDbMlineStyle.h"
#endif

namespace {

using GroupStyleImage = bridgetest::BridgeTest;

// A QyDb object of the class under the key of a dictionary, open for the mode; null when the
// key is missing or of another class.
template <class T>
T* OpenQyEntry(QyDbObjectId dictId, LPCTSTR key, QyDb::OpenMode mode = QyDb::kForRead) {
  // The smart pointer closes the dictionary on each return path, so the early returns need no
  // close of their own.
  QyDbObjectPointer<QyDbDictionary> dict(dictId, QyDb::kForRead);
  QyDbObjectId id;
  // The order matters: the dictionary is touched only after its open status is known to be good.
  if (dict.openStatus() != Qycore::eOk || dict->getAt(key, id) != Qycore::eOk) return nullptr;
  // Opened through the base class first and then cast, so an entry of another class can be told
  // apart and turned into null.
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, mode) != Qycore::eOk) return nullptr;
  T* typed = T::cast(object);
  // On a failed cast the caller gets null and could never close the object, so it is closed here.
  // On success the caller has to close it.
  if (typed == nullptr) object->close();
  return typed;
}

template <class T>
void SetKitEntry(OdDbObjectId dictId, const char* key, T* object) {
  OdDbDictionaryPtr dict(dictId.safeOpenObject(true));
  dict->setAt(OdString(key), object);
}

#ifndef KV_SERVER_FAMILY

// Only the id is kept. The tests use these points as members to be mapped and never look at their
// position.
OdDbObjectId AddKitPoint(OdDbDatabase* db) {
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject(true));
  return space->appendOdDbEntity(OdDbPoint::createObject().get());
}

QyDbObjectId AddQyPoint(QyDbDatabase* db) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
  // Appending leaves the new point open, so it is closed by hand, whereas the model space is
  // closed by its pointer.
  auto* point = new QyDbPoint();
  QyDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, point), Qycore::eOk);
  point->close();
  return id;
}

TEST_F(GroupStyleImage, GroupsAreReadEmptyOrFullAndAKeyTheDatabaseHoldsIsFilledInPlace) {
  const OdDbObjectId a = AddKitPoint(odDb.get()), b = AddKitPoint(odDb.get());
  // The cases vary member count and both flags: two members, one anonymous, one not selectable,
  // and one with no members that must still be read.
  struct Case {
    const char* key;
    const char* description;
    bool anonymous, selectable;
    std::vector<OdDbObjectId> members;
  } cases[] = {{"DOORS", "doors", false, true, {a, b}},
               {"*A1", "", true, true, {b}},
               {"LOCKED", "fixed", false, false, {a}},
               {"EMPTY", "", false, true, {}}};
  for (const auto& c : cases) {
    OdDbGroupPtr group = OdDbGroup::createObject();
    group->setDescription(OdString(c.description));
    // The kit's setter takes no argument here, so it is called only for the group that is to be
    // anonymous.
    if (c.anonymous) group->setAnonymous();
    group->setSelectable(c.selectable);
    for (const OdDbObjectId& id : c.members) group->append(id);
    SetKitEntry(odDb->getGroupDictionaryId(), c.key, group.get());
  }
  // The QyDb database has a group of the first key already: it is the one filled.
  QyDbObjectId existing;
  {
    // The braces end the write access to the dictionary before the converter is built.
    QyDbObjectPointer<QyDbDictionary> dict(qyDb->groupDictionaryId(), QyDb::kForWrite);
    auto* group = new QyDbGroup();
    // Differs from the kit's "doors", so a group that was found but not refilled would show the
    // old text.
    group->setDescription(_T("old"));
    ASSERT_EQ(dict->setAt(_T("DOORS"), group, existing), Qycore::eOk);
    group->close();
  }
  KvOptDatabase converter(odDb.get(), qyDb.get());
  // Every reading test in this file sets the default flags before Od2Qy.
  converter.setReadFlags(KvOptDatabase::defaultReadFlags());
  const QyDbObjectId qa = AddQyPoint(qyDb.get()), qb = AddQyPoint(qyDb.get());
  // Members are translated through this map. No entity step runs here, so both points are paired
  // by hand.
  converter.objects().recordOd2Qy(a, qa);
  converter.objects().recordOd2Qy(b, qb);
  ASSERT_TRUE(KvOptObjectsDictionary(&converter).Od2Qy());
  // The members are set in a second pass, after Od2Qy has dealt with the groups themselves. It
  // needs the object map filled above, and the member counts below are checked only after it.
  converter.lastReplaceId()->ReplaceGroupIds();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const CString key = KvOdText::ToCString(OdString(c.key));
    QyDbGroup* group = OpenQyEntry<QyDbGroup>(qyDb->groupDictionaryId(), key);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(KvOdText::ToUtf8(group->description()), c.description);
    EXPECT_EQ(group->isAnonymous(), c.anonymous);
    EXPECT_EQ(group->isSelectable(), c.selectable);
    // Compares the number of members and not their ids: 2 for DOORS, 0 for EMPTY.
    EXPECT_EQ(group->numEntities(), c.members.size());
    if (std::string(c.key) == "DOORS") {
      // The same id as before means the group already in the dictionary was filled and not
      // replaced.
      EXPECT_EQ(group->objectId(), existing);
    }
    group->close();
  }
}

TEST_F(GroupStyleImage, GroupsWithMembersAreWrittenAndTheDeferredPassSetsTheirMembers) {
  const QyDbObjectId qa = AddQyPoint(qyDb.get());
  {
    QyDbObjectPointer<QyDbDictionary> dict(qyDb->groupDictionaryId(), QyDb::kForWrite);
    for (LPCTSTR key : {_T("Doors"), _T("*A2"), _T("Empty")}) {
      auto* group = new QyDbGroup(key);
      // The star at the start of the key marks the anonymous group in this test, and the check on
      // the kit side uses the same rule.
      if (key[0] == _T('*')) group->setAnonymous(true);
      group->setDescription(_T("set"));
      // Empty gets no member and so must be missing from the kit dictionary later, although its
      // description is set like the others.
      if (CString(key) != _T("Empty")) group->append(qa);
      QyDbObjectId id;
      ASSERT_EQ(dict->setAt(key, group, id), Qycore::eOk);
      group->close();
    }
  }
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  const OdDbObjectId a = AddKitPoint(odDb.get());
  // The kit point stands for the QyDb member, so each written group should end up holding exactly
  // this id.
  converter.objects().recordQy2Od(qa, a);
  ASSERT_TRUE(KvOptObjectsDictionary(&converter).Qy2Od());
  // As in reading, the member lists are filled after the dictionaries have been written.
  converter.lastReplaceId()->ReplaceGroupIds();
  OdDbDictionaryPtr groups(odDb->getGroupDictionaryId().safeOpenObject());
  EXPECT_FALSE(groups->has(OdString("Empty")));
  // Looks up in lower case and asks for the stored name, which shows two things at once: the key
  // is found regardless of case, and it was written as "Doors".
  EXPECT_EQ(groups->nameAt(groups->getAt(OdString("doors"))), OdString("Doors"));
  for (const char* key : {"Doors", "*A2"}) {
    OdDbGroupPtr group(groups->getAt(OdString(key), OdDb::kForRead));
    EXPECT_EQ(group->isAnonymous(), key[0] == '*') << key;
    EXPECT_EQ(group->description(), OdString("set"));
    OdDbObjectIdArray ids;
    group->allEntityIds(ids);
    // The whole array is compared, so a missing, doubled or untranslated member would fail.
    EXPECT_EQ(ids, (OdDbObjectIdArray{a})) << key;
  }
}

TEST_F(GroupStyleImage, MultilineStylesKeepTheirElementsAndUnmappedLinetypesBecomeNull) {
  // A lambda called on the spot: the linetype table is open for write only while it runs, and just
  // the id is left.
  const OdDbObjectId dashed = [&] {
    OdDbSymbolTablePtr table(odDb->getLinetypeTableId().safeOpenObject(true));
    OdSmartPtr<OdDbLinetypeTableRecord> rec = OdDbLinetypeTableRecord::createObject();
    rec->setName("DASHED");
    return table->add(rec.get());
  }();
  OdCmColor red, blue;
  red.setColorIndex(1);
  blue.setColorIndex(5);
  for (const char* key : {"Standard", "WALL"}) {
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->initMlineStyle();
    style->setName(OdString(key));
    style->setDescription("read");
    style->setFilled(true);
    style->setEndRoundCap(true);
    style->setFillColor(blue);
    // DASHED is never paired in the converter's linetype map but Continuous is, so one style
    // covers both outcomes: element 0 ends with a null linetype and element 1 with the mapped id.
    style->addElement(0.5, red, dashed);
    style->addElement(-0.5, blue, odDb->getLinetypeContinuousId());
    SetKitEntry(odDb->getMLStyleDictionaryId(), key, style.get());
  }
  // The QyDb database has a Standard style of three elements already: it is the one filled.
  QyDbObjectId existing;
  {
    QyDbObjectPointer<QyDbDictionary> dict(qyDb->mLStyleDictionaryId(), QyDb::kForWrite);
    auto* style = new QyDbMlineStyle();
    style->setName(_T("Standard"));
    // Three elements against the kit's two. If the reader added to the style without clearing it,
    // the count would be 5 and not 2.
    for (double o : {1.0, 2.0, 3.0}) {
      int index = 0;
      style->addElement(index, o, QyCmColor(), QyDbObjectId());
    }
    ASSERT_EQ(dict->setAt(_T("Standard"), style, existing), Qycore::eOk);
    style->close();
  }
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setReadFlags(KvOptDatabase::defaultReadFlags());
  const QyDbObjectId qyContinuous = qyDb->linetypeTableId();  // any id stands for the record
  converter.linetypes().recordOd2Qy(odDb->getLinetypeContinuousId(), qyContinuous);
  ASSERT_TRUE(KvOptObjectsDictionary(&converter).Od2Qy());
  for (LPCTSTR key : {_T("Standard"), _T("WALL")}) {
    QyDbMlineStyle* style = OpenQyEntry<QyDbMlineStyle>(qyDb->mLStyleDictionaryId(), key);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(KvOdText::ToUtf8(style->description()), "read");
    EXPECT_TRUE(style->filled());
    EXPECT_TRUE(style->endRoundCap());
    EXPECT_EQ(style->fillColor().colorIndex(), 5);
    // A style the database had already is refilled, not added to.
    if (CString(key) == _T("Standard")) {
      EXPECT_EQ(style->objectId(), existing);
    }
    // Stops the test before elements 0 and 1 are read by index.
    ASSERT_EQ(style->numElements(), 2);
    double offset = 0;
    QyCmColor color;
    QyDbObjectId linetype;
    style->getElementAt(0, offset, color, linetype);
    // An exact comparison is fine here, as 0.5 and -0.5 have exact binary forms and are expected
    // to pass through without arithmetic.
    EXPECT_EQ(offset, 0.5);
    EXPECT_EQ(color.colorIndex(), 1);
    EXPECT_TRUE(linetype.isNull());
    style->getElementAt(1, offset, color, linetype);
    EXPECT_EQ(linetype, qyContinuous);
    OdDbDictionaryPtr kitStyles(odDb->getMLStyleDictionaryId().safeOpenObject());
    // The kit id found under the key must lead to the very style just opened, so the pairing is
    // checked along with the contents.
    EXPECT_EQ(converter.findMlineStyleOd2Qy(kitStyles->getAt(KvOdText::FromCString(key))),
              style->objectId());
    style->close();
  }

  // Written back into a kit database that has a Standard style already: it is reset and
  // refilled, not duplicated.
  OdDbDatabasePtr out = bridgetest::Services().createDatabase(true);
  OdDbMlineStylePtr old = OdDbMlineStyle::createObject();
  old->initMlineStyle();
  old->setName("Standard");
  // No style read above had this flag set, so it must be off after the write. That can only happen
  // if the old style is reset and not merely overwritten where values are given.
  old->setShowMiters(true);
  for (double o : {3.0, 2.0, 1.0}) old->addElement(o, red, OdDbObjectId());
  SetKitEntry(out->getMLStyleDictionaryId(), "Standard", old.get());
  KvOptDatabase writer(out.get(), qyDb.get());
  writer.setWriting();
  writer.linetypes().recordQy2Od(qyContinuous, out->getLinetypeContinuousId());
  ASSERT_TRUE(KvOptObjectsDictionary(&writer).Qy2Od());
  OdDbDictionaryPtr styles(out->getMLStyleDictionaryId().safeOpenObject());
  // Standard and WALL. A second copy of Standard would make three.
  EXPECT_EQ(styles->numEntries(), 2u);
  OdDbMlineStylePtr standard(styles->getAt(OdString("Standard"), OdDb::kForRead));
  // The kit's object is compared by address with the one put in before, which shows it was
  // refilled and not replaced. The variable old keeps it alive for that.
  EXPECT_EQ(standard.get(), old.get());
  EXPECT_FALSE(standard->showMiters());
  EXPECT_TRUE(standard->endRoundCap());
  ASSERT_EQ(standard->numElements(), 2);
  double offset = 0;
  OdCmColor color;
  OdDbObjectId linetype;
  standard->getElementAt(1, offset, color, linetype);
  EXPECT_EQ(offset, -0.5);
  EXPECT_EQ(linetype, out->getLinetypeContinuousId());
  standard->getElementAt(0, offset, color, linetype);
  // The dashed linetype became null when it was read, and null has to come back as null and not as
  // some default linetype.
  EXPECT_TRUE(linetype.isNull());
  OdDbMlineStylePtr wall(styles->getAt(OdString("WALL"), OdDb::kForRead));
  EXPECT_EQ(wall->name(), OdString("WALL"));
  QyDbMlineStyle* qyWall = OpenQyEntry<QyDbMlineStyle>(qyDb->mLStyleDictionaryId(), _T("WALL"));
  ASSERT_NE(qyWall, nullptr);
  // WALL had no partner in the output database, so this checks the pair recorded for a newly made
  // style.
  EXPECT_EQ(writer.findMlineStyleQy2Od(qyWall->objectId()), wall->objectId());
  qyWall->close();
}

#endif

TEST_F(GroupStyleImage, ImagePathsMoveToTheDrawingFolderOnlyWhenTheFileIsThere) {
  kvtest::TempFolder drawing("bridge-images");
  kvtest::TempFolder elsewhere("bridge-images-old");
  const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                               'I',  'H', 'D', 'R', 0,    0,    0,    40,   0, 0, 0, 30};
  auto writePng = [&](const std::string& path) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before anything reads it. These few bytes are all that is written, and the checks expect a
    // size of 40 by 30 from them.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  };
  const std::string here = elsewhere.File("here.png");
  writePng(here);
  writePng(drawing.File("moved.png"));
  const std::string gone = elsewhere.File("gone.png");
  const std::string moved = elsewhere.File("moved.png");  // missing there, present beside
  // MOVED names a missing file, but moved.png lies beside the drawing, so its path changes. GONE
  // is in neither folder and keeps its path. WEB also ends in moved.png and must still stay as it
  // is, since it is a web address. WINDOWS checks that the file name is split off at backslashes
  // too.
  struct Case {
    const char* key;
    std::string path, expected;
    // The width expected after reading; 1 is what a definition gets when no file could be
    // measured.
    int32_t width;
  } cases[] = {
      {"HERE", here, here, 40},
      {"MOVED", moved, drawing.File("moved.png"), 40},
      {"GONE", gone, gone, 1},
      {"WEB", "https://example.invalid/moved.png", "https://example.invalid/moved.png", 1},
      {"WINDOWS", "C:\\old\\pics\\moved.png", drawing.File("moved.png"), 40},
  };
  OdDbDictionaryPtr root(odDb->getNamedObjectsDictionaryId().safeOpenObject(true));
  OdDbDictionaryPtr images = OdDbDictionary::createObject();
  root->setAt("ACAD_IMAGE_DICT", images.get());
  for (const auto& c : cases) {
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
    def->setSourceFileName(OdString(c.path));
    images->setAt(OdString(c.key), def.get());
  }
  // Lets go of both dictionaries, which were open for write, before the converter works on the
  // same database.
  images = nullptr;
  root = nullptr;
  // The last argument is the drawing's folder, the place where a file missing at its stored path
  // is looked for.
  KvOptDatabase converter(odDb.get(), qyDb.get(), nullptr,
                          KvOdText::ToCString(OdString(drawing.Path())));
  converter.setReadFlags(KvOptDatabase::defaultReadFlags());
  ASSERT_TRUE(KvOptObjectsDictionary(&converter).Od2Qy());
  QyDbObjectId dictId;
  {
    QyDbObjectPointer<QyDbDictionary> qyRoot(qyDb->namedObjectsDictionaryId(), QyDb::kForRead);
    ASSERT_EQ(qyRoot->getAt(_T("ACAD_IMAGE_DICT"), dictId), Qycore::eOk);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto* def = OpenQyEntry<QyDbRasterImageDef>(dictId, KvOdText::ToCString(OdString(c.key)));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(KvOdText::ToUtf8(def->sourceFileName()), c.expected);
    // Only the width is compared here; the height is checked after writing back, further down.
    EXPECT_EQ(converter.findImageDefSize(def->objectId()).first, c.width);
    def->close();
  }

  // Written back: the paths as they are and the sizes measured, also when the sizes are
  // corrected on the way (a definition left one pixel big made other readers show every
  // picture one unit big); the kit loads the image header only when it corrects sizes itself.
  const bool correct = Kv::IsCorrectImageSize();
  // The switch is a setting shared by the whole program, so it is read once before the loop and
  // put back after each write, before the results are checked.
  for (const bool correcting : {false, true}) {
    SCOPED_TRACE(correcting ? "corrected on the way" : "the kit loads");
    OdDbDatabasePtr out = bridgetest::Services().createDatabase(true);
    Kv::SetIsCorrectImageSize(correcting);
    KvOptDatabase writer(out.get(), qyDb.get());
    writer.setWriting();
    ASSERT_TRUE(KvOptObjectsDictionary(&writer).Qy2Od());
    Kv::SetIsCorrectImageSize(correct);
    OdDbDictionaryPtr outRoot(out->getNamedObjectsDictionaryId().safeOpenObject());
    OdDbDictionaryPtr outImages(outRoot->getAt(OdString("ACAD_IMAGE_DICT"), OdDb::kForRead));
    for (const auto& c : cases) {
      OdDbRasterImageDefPtr def(outImages->getAt(OdString(c.key), OdDb::kForRead));
      // The writer has to leave the paths alone: they were already moved when read, so the same
      // expected values hold.
      EXPECT_EQ(def->sourceFileName().utf8(), c.expected) << c.key;
      // With correcting off, HERE, MOVED and WINDOWS are loaded while GONE and WEB are not, having
      // no file to load. With correcting on, none of the five is loaded.
      EXPECT_EQ(def->isLoaded(), !correcting && c.width != 1) << c.key;
      // The sizes must be the same in both runs, 40 by 30 where a file was found and 1 by 1
      // otherwise, whether or not the kit loaded the image.
      EXPECT_EQ(def->size().x, c.width) << c.key;
      EXPECT_EQ(def->size().y, c.width == 1 ? 1 : 30) << c.key;
    }
  }
}

}  // namespace
