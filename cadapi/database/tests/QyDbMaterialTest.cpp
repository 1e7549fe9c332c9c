// Render materials of the server family: their two texts, their filed form, their class and the
// database's material dictionary.
#include "cadapi/database/QyDbMaterial.h"

#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

class Material : public ::testing::Test {
 protected:
  // Runs before each test, so the database start is requested several times in one process.
  void SetUp() override { KvTestStart::Database(); }
};

TEST_F(Material, TextsAreKeptAsGivenAndFiledBehindAVersion) {
  struct Row {
    const char* what;
    const char* name;
    const char* json;
  };
  const Row rows[] = {
      {"both empty", "", ""},
      {"plain", "Steel", R"({"type":"MeshStandardMaterial","color":11184810})"},
      {"not JSON at all", "名字", "{unclosed \"quote"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QyDbMaterial material;
    EXPECT_EQ(material.getName(), KvStringA());
    EXPECT_EQ(material.getThreeJSMaterial(), KvStringA());
    material.setName(row.name);
    material.setThreeJSMaterial(row.json);
    // The setter may be handed the very text the field holds, so it has to cope with its argument
    // being its own storage.
    material.setName(material.getName());  // its own text: nothing changes
    // The same stream layout must work for copying in memory and for files, so both filer kinds go
    // through the same round trip.
    for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kFileFiler}) {
      QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
      ASSERT_EQ(material.dwgOutFields(&filer), Qycore::eOk);
      filer.seek(0, 0);
      QyDbMaterial back;
      // An old name has to give way even to an empty one: in the first row "old" must become "".
      // The third row shows that the JSON text is carried without being parsed.
      back.setName("old");
      ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
      EXPECT_EQ(back.getName(), KvStringA(row.name));
      EXPECT_EQ(back.getThreeJSMaterial(), KvStringA(row.json));
    }
  }
}

TEST_F(Material, AnyVersionIsReadAndMissingTextsKeepTheFields) {
  // What the object itself files, then a version other than 1 and the two texts.
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  // The qualified call bypasses the virtual override, so the temporary record writes just the
  // QyDbObject part. A material reads that part first, and the version and texts written by hand
  // must follow it.
  QyDbXrecord().QyDbObject::dwgOutFields(&filer);
  filer.writeUInt8(7);
  filer.writeString("Glass");
  filer.writeString("{}");
  filer.seek(0, 0);
  QyDbMaterial material;
  ASSERT_EQ(material.dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(material.getName(), KvStringA("Glass"));
  EXPECT_EQ(material.getThreeJSMaterial(), KvStringA("{}"));

  // A stream that ends after the version gives no texts: both fields stay.
  QyDbDwgFiler shortFiler(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  QyDbXrecord().QyDbObject::dwgOutFields(&shortFiler);
  shortFiler.writeUInt8(1);
  shortFiler.seek(0, 0);
  // The same material is read into again, still holding "Glass" and "{}". Running out of data
  // after the version is no error: the status is eOk and both fields keep their values.
  ASSERT_EQ(material.dwgInFields(&shortFiler), Qycore::eOk);
  EXPECT_EQ(material.getName(), KvStringA("Glass"));
  EXPECT_EQ(material.getThreeJSMaterial(), KvStringA("{}"));
}

TEST_F(Material, ClassAndCast) {
  QyRxClass* cls = QyDbMaterial::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->GetFileId(), 105);
  EXPECT_EQ(CString(cls->DXF0()), CString(_T("MATERIAL")));
  EXPECT_EQ(cls->GetParent(), QyDbObject::desc());
  // The object is made through its class descriptor, as a reader that knows only the class would
  // do. The unique_ptr owns it, and the pointer from cast is borrowed.
  std::unique_ptr<QyRxObject> made(cls->create());
  ASSERT_NE(made, nullptr);
  QyDbMaterial* material = QyDbMaterial::cast(made.get());
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->getName(), KvStringA());
  QyDbXrecord other;
  // The cast tests the real class: a sibling derived from QyDbObject gives null, and so does a
  // null pointer.
  EXPECT_EQ(QyDbMaterial::cast(&other), nullptr);
  EXPECT_EQ(QyDbMaterial::cast(nullptr), nullptr);
}

TEST_F(Material, TheDatabaseKeepsItsMaterialDictionary) {
  auto db = std::make_unique<QyDbDatabase>();
  QyDbObjectId byHandle;
  // Handles 0x18 and 0x17 are fixed places in a new database, for the material dictionary and the
  // root dictionary. The id is checked three ways: by handle, by the database's own field and by
  // the KV_MATERIAL entry of the root.
  ASSERT_EQ(db->getAcDbObjectId(byHandle, false, QyDbHandle(0x18, 0)), Qycore::eOk);
  EXPECT_EQ(db->materialDictionaryId(), byHandle);
  QyDbObjectId root;
  ASSERT_EQ(db->getAcDbObjectId(root, false, QyDbHandle(0x17, 0)), Qycore::eOk);
  EXPECT_EQ(db->namedObjectsDictionaryId(), root);
  {
    QyDbDictionary* named = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(named, QyDb::kForRead), Qycore::eOk);
    QyDbObjectId entry;
    EXPECT_EQ(named->getAt(_T("KV_MATERIAL"), entry), Qycore::eOk);
    EXPECT_EQ(entry, byHandle);
    named->close();
  }

  // Materials are its entries, under whatever key their maker chose.
  QyDbDictionary* materials = nullptr;
  ASSERT_EQ(db->getMaterialDictionary(materials, QyDb::kForWrite), Qycore::eOk);
  ASSERT_NE(materials, nullptr);
  auto* material = new QyDbMaterial();
  QyDbObjectId materialId;
  // setAt files the object and returns its id but leaves it open, so it can still be changed
  // before it is closed.
  ASSERT_EQ(materials->setAt(_T("ANY KEY"), material, materialId), Qycore::eOk);
  material->setName("Brick");
  material->close();
  materials->close();

  // An object of another class under the kept id: 46 and no dictionary.
  db->imp()->SetMaterialDictionaryId(materialId);
  // Any non-null value would do: the address is never followed, and it lets the check below see
  // that the failed call wrote null.
  materials = reinterpret_cast<QyDbDictionary*>(&root);
  EXPECT_EQ(db->getMaterialDictionary(materials, QyDb::kForRead), Qycore::eWrongObjectType);
  EXPECT_EQ(materials, nullptr);
  // The object was closed again: it opens for write.
  QyDbObject* opened = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, materialId, QyDb::kForWrite, false), Qycore::eOk);
  opened->close();
}

}  // namespace
