/*
 * Builds a drawing whose objects refer to one another, and checks that a database read from its
 * saved file still holds the same objects and references. Build fills the database and records
 * handles in a Built; after a save, for which WriteInner gives the plain form, and a read,
 * ExpectSame turns those handles back into ids of the database it is given. Handles are the link
 * between the two databases, so the checks never compare an id of one with an id of the other.
 * Objects are opened, used and closed in short steps, and a new object that its container refuses
 * is deleted by the code that made it.
 */
#include "server/fileio/tests/KvFileTestDrawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbMaterial.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileObject.h"
#include "server/fileio/KvFileStream.h"

namespace KvFileTestDrawing {

namespace {

constexpr Qycore::ErrorStatus kOk = Qycore::eOk;

// Opens an object and hands it over only if it has the type T. An object of another type is closed
// again here, so a null result leaves the caller nothing to close; any other result must be closed
// by the caller.
template <class T>
T* Open(const QyDbObjectId& id, QyDb::OpenMode mode = QyDb::kForRead) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, mode) != kOk) return nullptr;
  T* typed = dynamic_cast<T*>(object);
  if (typed == nullptr) object->close();
  return typed;
}

uint64_t HandleOf(const QyDbObject* object) {
  QyDbHandle handle;
  object->getAcDbHandle(handle);
  return HandleValue(handle);
}

// The getter is passed as a member function pointer, so the same lookup serves the layer, linetype
// and block tables. The id is null if the table does not open.
QyDbObjectId RecordId(QyDbDatabase* database,
                      Qycore::ErrorStatus (QyDbDatabase::*get)(QyDbSymbolTable*&, QyDb::OpenMode),
                      const char* name) {
  QyDbSymbolTable* table = nullptr;
  QyDbObjectId id;
  if ((database->*get)(table, QyDb::kForRead) != kOk || table == nullptr) return id;
  table->getAt(name, id);
  table->close();
  return id;
}

QyDbObjectId AddLayer(QyDbDatabase* database, const char* name, const QyDbObjectId& linetype) {
  QyDbSymbolTable* table = nullptr;
  QyDbObjectId id;
  if (database->getLayerTable(table, QyDb::kForWrite) != kOk) return id;
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(name);
  // A null linetype means that the new layer keeps the one it was constructed with.
  if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
  // Once added, the record belongs to the table and is only closed; a refused record is still
  // owned here and must be deleted.
  if (table->add(id, layer) == kOk)
    layer->close();
  else
    delete layer;
  table->close();
  return id;
}

// Takes over the entity on every path: it is closed after a successful append and deleted
// otherwise, so callers can pass a new object directly and must not touch it afterwards. They
// reopen it through the returned id.
QyDbObjectId Append(QyDbDatabase* database, const QyDbObjectId& block, QyDbEntity* entity,
                    const QyDbObjectId& layer) {
  QyDbObjectId id;
  auto* record = Open<QyDbBlockTableRecord>(block, QyDb::kForWrite);
  if (record == nullptr) {
    delete entity;
    return id;
  }
  static_cast<void>(database);
  if (record->appendAcDbEntity(id, entity) == kOk) {
    // A null layer leaves the entity on the layer it already has, as for the block references.
    if (!layer.isNull()) entity->setLayer(layer);
    entity->close();
  } else {
    delete entity;
  }
  record->close();
  return id;
}

// The first item of the chain with the result type, or null.
const resbuf* Find(const resbuf* chain, short restype) {
  for (; chain != nullptr; chain = chain->rbnext)
    if (chain->restype == restype) return chain;
  return nullptr;
}

// A null item gives a null id, so the result of Find can be passed in directly and a missing item
// fails a comparison without a crash.
QyDbObjectId NamedId(const resbuf* item) {
  QyDbObjectId id;
  if (item != nullptr) Kv::qydbGetObjectId(id, item->resval.rlname);
  return id;
}

}  // namespace

// The high half goes into the upper 32 bits: high 1 and low 2 give 0x100000002. The cast comes
// before the shift because shifting a 32-bit value by 32 is undefined.
uint64_t HandleValue(const QyDbHandle& handle) {
  return (static_cast<uint64_t>(handle.high()) << 32) | handle.low();
}

// The reverse of HandleValue. The handle's constructor takes the low half first, so 0x100000002 is
// passed as (2, 1).
QyDbObjectId IdOf(QyDbDatabase* database, uint64_t handle) {
  QyDbObjectId id;
  database->getAcDbObjectId(
      id, false, QyDbHandle(static_cast<uint32_t>(handle), static_cast<uint32_t>(handle >> 32)));
  return id;
}

// The order follows the references: layers come before the entities on them, the block before its
// references, and the lines before the records that name them. With fewer than three lines the
// handles of the missing ones stay 0 and no extended data are written.
Built Build(QyDbDatabase* database, int lines) {
  Built built;
  built.lines = lines;
  const QyDbObjectId continuous = RecordId(database, &QyDbDatabase::getLinetypeTable, "Continuous");
  const QyDbObjectId walls = AddLayer(database, "WALLS", continuous);
  AddLayer(database, "DOORS", QyDbObjectId());
  const QyDbObjectId notes = AddLayer(database, "NOTES", QyDbObjectId());
  // AddLayer has already closed the record, so it is opened again to read its handle.
  if (auto* layer = Open<QyDbLayerTableRecord>(walls)) {
    built.walls = HandleOf(layer);
    layer->close();
  }

  const QyDbObjectId modelSpace = database->imp()->modelSpace();
  std::vector<QyDbObjectId> lineIds;
  // Line i ends at height 10 + i, which ties its end point to its start point. ExpectSame relies
  // on this to check the geometry from the line alone.
  for (int i = 0; i < lines; ++i)
    lineIds.push_back(Append(database, modelSpace,
                             new QyDbLine(QyGePoint3d(i, 0, 0), QyGePoint3d(i, 10 + i, 0)), walls));

  // A block with one line and two references to it.
  QyDbObjectId blockId;
  {
    QyDbSymbolTable* table = nullptr;
    database->getBlockTable(table, QyDb::kForWrite);
    auto* block = new QyDbBlockTableRecord();
    block->setName("DOOR");
    table->add(blockId, block);
    // Read after the add, while the record is still open.
    built.block = HandleOf(block);
    block->close();
    table->close();
  }
  // This line belongs to the block, so ModelSpaceCount does not include it.
  Append(database, blockId, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)), walls);
  for (int i = 0; i < 2; ++i) {
    const QyDbObjectId id =
        Append(database, modelSpace, new QyDbBlockReference(QyGePoint3d(100 * i, 5, 0), blockId),
               QyDbObjectId());
    if (auto* reference = Open<QyDbBlockReference>(id)) {
      built.references[i] = HandleOf(reference);
      reference->close();
    }
  }
  const QyDbObjectId textId =
      Append(database, modelSpace, new QyDbText(QyGePoint3d(3, 4, 0), "door note"), notes);
  if (auto* text = Open<QyDbText>(textId)) {
    built.text = HandleOf(text);
    text->close();
  }

  // Gives 0 for an index past the end, so Build also works with few lines or none.
  auto handleOfLine = [&](size_t i) {
    uint64_t value = 0;
    if (i < lineIds.size())
      if (auto* line = Open<QyDbLine>(lineIds[i])) {
        value = HandleOf(line);
        line->close();
      }
    return value;
  };
  built.firstLine = handleOfLine(0);
  built.secondLine = handleOfLine(1);
  built.thirdLine = handleOfLine(2);
  // Without lines, size() - 1 wraps to the largest size_t, which the range check in handleOfLine
  // turns into 0.
  built.lastLine = handleOfLine(lineIds.size() - 1);

  // A material and an extension record that names the first line.
  QyDbDictionary* named = nullptr;
  // Stays open for writing until both the material and the extension record are in.
  database->getNamedObjectsDictionary(named, QyDb::kForWrite);
  auto* material = new QyDbMaterial();
  material->setName(KvStringA("oak"));
  QyDbObjectId materialId;
  if (named->setAt("OAK", material, materialId) == kOk)
    material->close();
  else
    delete material;
  auto* xrecord = new QyDbXrecord();
  // Two linked items: a string of type 1 and an object reference of type 330. ExpectSame finds
  // them again by these types, not by their position.
  resbuf* chain = Kv::qyutNewRb(1);
  chain->resval.rstring = Kv::NewString("door data");
  chain->rbnext = Kv::qyutNewRb(330);
  Kv::qydbGetAdsName(chain->rbnext->resval.rlname, lineIds.empty() ? QyDbObjectId() : lineIds[0]);
  xrecord->setFromRbChain(chain);
  // The chain is still the caller's after setFromRbChain and is released here, before the record
  // goes into the dictionary.
  Kv::qyutRelRb(chain);
  QyDbObjectId xrecordId;
  if (named->setAt("DOORDATA", xrecord, xrecordId) == kOk)
    xrecord->close();
  else
    delete xrecord;
  named->close();

  // Extended data on the second line that names the third.
  if (lineIds.size() > 2)
    if (auto* line = Open<QyDbLine>(lineIds[1], QyDb::kForWrite)) {
      KvEntityXDataMap map;
      resbuf* data = Kv::qyutNewRb(1000);
      data->resval.rstring = Kv::NewString("hinge");
      data->rbnext = Kv::qyutNewRb(330);
      // The second line names a line created after it, while the extension record names one
      // created before it, so references in both directions of creation order are covered.
      Kv::qydbGetAdsName(data->rbnext->resval.rlname, lineIds[2]);
      map["HINGES"] = data;
      line->SetInnerExData(&map);
      line->close();
    }

  // A second sheet: a layout in the layout dictionary over a block record of its own.
  {
    QyDbSymbolTable* table = nullptr;
    database->getBlockTable(table, QyDb::kForWrite);
    auto* sheetBlock = new QyDbBlockTableRecord();
    // ExpectSame looks the block up by this exact name, so the two have to change together.
    sheetBlock->setName("*Paper_Space7");
    QyDbObjectId sheetBlockId;
    table->add(sheetBlockId, sheetBlock);
    sheetBlock->close();
    table->close();
    QyDbDictionary* layouts = nullptr;
    if (database->getLayoutDictionary(layouts, QyDb::kForWrite) == kOk) {
      auto* layout = new QyDbLayout();
      layout->setLayoutName("SHEET2");
      QyDbObjectId layoutId;
      if (layouts->setAt("SHEET2", layout, layoutId) == kOk) {
        // Set once the dictionary has accepted the layout, and with the block record already
        // closed.
        layout->setBlockTableRecordId(sheetBlockId);
        layout->close();
      } else {
        delete layout;
      }
      layouts->close();
    }
  }

  // Makes WALLS the current layer, which ExpectSame compares last.
  database->imp()->SysVar().SetCurLayerId(walls);
  uint32_t low = 0, high = 0;
  // Read at the end because each object added above may raise the highest handle.
  database->imp()->GetCurrentMaxHandle(low, high);
  built.highestHandle = (static_cast<uint64_t>(high) << 32) | low;
  return built;
}

// The empty second path with mode 0 selects the plain form, without compression.
Qycore::ErrorStatus WriteInner(QyDbDatabase* database, const std::string& path) {
  return KvFileOpt::saveAs(database, path.c_str(), "", 0, false, 0, nullptr, false, nullptr);
}

// Walks the model space and counts its entities. A space that does not open counts as 0, which
// ExpectSame reports as a wrong count.
int ModelSpaceCount(QyDbDatabase* database) {
  int count = 0;
  auto* record = Open<QyDbBlockTableRecord>(database->imp()->modelSpace());
  if (record == nullptr) return 0;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (record->newIterator(iterator) == kOk && iterator != nullptr) {
    for (iterator->start(true, true); !iterator->done(); iterator->step(true, true)) ++count;
    delete iterator;
  }
  record->close();
  return count;
}

bool HasLayer(QyDbDatabase* database, const char* name) {
  return !RecordId(database, &QyDbDatabase::getLayerTable, name).isNull();
}

// The ASSERT macros return from this function only, so after a fatal failure the caller still goes
// on with its next statement.
void ExpectSame(const Built& built, QyDbDatabase* database) {
  uint32_t low = 0, high = 0;
  database->imp()->GetCurrentMaxHandle(low, high);
  // Equality shows that the read neither lost the highest handle nor handed out new ones above it.
  EXPECT_EQ(built.highestHandle, (static_cast<uint64_t>(high) << 32) | low);
  // The 3 are the two block references and the text.
  EXPECT_EQ(built.lines + 3, ModelSpaceCount(database));

  // Layers, with the linetype reference kept.
  const QyDbObjectId walls = RecordId(database, &QyDbDatabase::getLayerTable, "WALLS");
  ASSERT_FALSE(walls.isNull());
  // The lookup by name and the lookup by handle must lead to the same record.
  EXPECT_EQ(walls, IdOf(database, built.walls));
  EXPECT_TRUE(HasLayer(database, "DOORS"));
  EXPECT_TRUE(HasLayer(database, "NOTES"));
  if (auto* layer = Open<QyDbLayerTableRecord>(walls)) {
    // The expected linetype is looked up in the database that was read, so a reference that kept
    // an id of the other one does not match.
    EXPECT_EQ(RecordId(database, &QyDbDatabase::getLinetypeTable, "Continuous"),
              layer->linetypeObjectId());
    layer->close();
  }

  // Entities under their handles, on their layers.
  for (uint64_t handle : {built.firstLine, built.lastLine}) {
    // Both handles need a drawing built with at least one line, as they are 0 otherwise.
    auto* line = Open<QyDbLine>(IdOf(database, handle));
    ASSERT_NE(line, nullptr) << handle;
    EXPECT_EQ(walls, line->layerId());
    EXPECT_EQ(10.0, line->endPoint().y - line->startPoint().x);
    line->close();
  }
  const QyDbObjectId block = RecordId(database, &QyDbDatabase::getBlockTable, "DOOR");
  ASSERT_FALSE(block.isNull());
  EXPECT_EQ(block, IdOf(database, built.block));
  for (uint64_t handle : built.references) {
    auto* reference = Open<QyDbBlockReference>(IdOf(database, handle));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(block, reference->blockTableRecord());
    reference->close();
  }
  if (auto* text = Open<QyDbText>(IdOf(database, built.text))) {
    EXPECT_STREQ("door note", text->textStringConst());
    text->close();
  } else {
    ADD_FAILURE() << "no text";
  }

  // The named objects dictionary: the material and the extension record, whose object
  // reference names the first line as read.
  QyDbDictionary* named = nullptr;
  ASSERT_EQ(kOk, database->getNamedObjectsDictionary(named, QyDb::kForRead));
  QyDbObjectId materialId, xrecordId;
  EXPECT_EQ(kOk, named->getAt("OAK", materialId));
  EXPECT_EQ(kOk, named->getAt("DOORDATA", xrecordId));
  // Only the ids are needed from here on, so the dictionary is closed before its objects are
  // opened.
  named->close();
  if (auto* material = Open<QyDbMaterial>(materialId)) {
    EXPECT_EQ(KvStringA("oak"), material->getName());
    material->close();
  } else {
    ADD_FAILURE() << "no material";
  }
  if (auto* xrecord = Open<QyDbXrecord>(xrecordId)) {
    resbuf* chain = nullptr;
    // The chain comes back to the caller, who releases it after the comparisons.
    xrecord->rbChain(&chain);
    // Has to stop the function on failure, as the next line dereferences the result.
    ASSERT_NE(Find(chain, 1), nullptr);
    EXPECT_STREQ("door data", Find(chain, 1)->resval.rstring);
    EXPECT_EQ(IdOf(database, built.firstLine), NamedId(Find(chain, 330)));
    Kv::qyutRelRb(chain);
    xrecord->close();
  } else {
    ADD_FAILURE() << "no extension record";
  }

  // The extended data of the second line name the third line as read.
  if (built.lines > 2) {
    auto* line = Open<QyDbLine>(IdOf(database, built.secondLine));
    ASSERT_NE(line, nullptr);
    // The cast has to name the same map type that Build passed to SetInnerExData. The map is
    // reached through the line, so it is used only until the line is closed.
    const auto* map = static_cast<const KvEntityXDataMap*>(line->GetInnerExData());
    ASSERT_NE(map, nullptr);
    const auto found = map->find("HINGES");
    ASSERT_NE(found, map->end());
    EXPECT_EQ(IdOf(database, built.thirdLine), NamedId(Find(found->second, 330)));
    line->close();
  }

  // The layouts, each over its block record.
  QyDbDictionary* layouts = nullptr;
  ASSERT_EQ(kOk, database->getLayoutDictionary(layouts, QyDb::kForRead));
  QyDbObjectId sheetId;
  EXPECT_EQ(kOk, layouts->getAt("SHEET2", sheetId));
  std::unique_ptr<QyDbDictionaryIterator> iterator(layouts->newIterator());
  int layoutCount = 0;
  // The null test covers a dictionary that gives no iterator; the count then stays 0 and fails
  // below.
  for (; iterator != nullptr && !iterator->done(); iterator->next()) {
    if (auto* layout = Open<QyDbLayout>(iterator->objectId())) {
      ++layoutCount;
      EXPECT_FALSE(layout->getBlockTableRecordId().isNull()) << iterator->name();
      layout->close();
    }
  }
  // The iterator walks the dictionary, so it is destroyed before the dictionary is closed.
  iterator.reset();
  layouts->close();
  // Build adds only SHEET2, so at least one more layout has to come from the database itself.
  EXPECT_GE(layoutCount, 2);
  if (auto* sheet = Open<QyDbLayout>(sheetId)) {
    // Compares with the block found by name, so a layout attached to some other sheet's block is
    // noticed, which the null check in the loop would miss.
    EXPECT_EQ(RecordId(database, &QyDbDatabase::getBlockTable, "*Paper_Space7"),
              sheet->getBlockTableRecordId());
    EXPECT_STREQ("SHEET2", sheet->getLayoutConstName());
    sheet->close();
  } else {
    ADD_FAILURE() << "no second layout";
  }

  EXPECT_EQ(walls, database->imp()->SysVar().GetCurLayerId());
}

}  // namespace KvFileTestDrawing
