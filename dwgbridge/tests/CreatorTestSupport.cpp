/*
 * Carries one entity at a time through the creators in either direction and compares what comes
 * out. DXF text is wrapped into a one-section drawing and parsed into a database that the fixture
 * holds on to. Each conversion sets up its own converter and registry, finds the creator for the
 * entity, runs it and takes the registry down again. A written entity then goes into the fixture's
 * kit database, which is saved to memory and parsed anew. The comparison is driven by the class's
 * field table, so it serves different classes without code of their own.
 */
#include "dwgbridge/tests/CreatorTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/sdk/OdStreamBuf.h"

namespace bridgetest {

// One table and its accessors serve both objects, so their classes must be equal. A failed ASSERT
// leaves this function alone, and the calling test goes on.
void ExpectSameFiledFields(const OdDbObject& a, const OdDbObject& b, double tolerance) {
  ASSERT_EQ(a.isA(), b.isA());
  const OdDbFieldTable* table = a.isA()->fieldTable();
  ASSERT_NE(table, nullptr);
  // The table's accessors take a non-const object; the fields are just read through them.
  auto* x = const_cast<OdDbObject*>(&a);
  auto* y = const_cast<OdDbObject*>(&b);
  for (std::size_t k = 0; k < table->count; ++k) {
    const OdDbFieldDef& def = table->defs[k];
    if (def.member == nullptr) continue;
    SCOPED_TRACE("group " + std::to_string(def.code));
    const void* p = def.member(x);
    const void* q = def.member(y);
    switch (def.kind) {
      case OdDbFieldKind::kDouble:
      // Angles are compared as plain numbers, so 0 and a full turn count as different.
      case OdDbFieldKind::kAngle:
        EXPECT_NEAR(*static_cast<const double*>(p), *static_cast<const double*>(q), tolerance);
        break;
      case OdDbFieldKind::kInt16:
        EXPECT_EQ(*static_cast<const int16_t*>(p), *static_cast<const int16_t*>(q));
        break;
      case OdDbFieldKind::kInt32:
        EXPECT_EQ(*static_cast<const int32_t*>(p), *static_cast<const int32_t*>(q));
        break;
      case OdDbFieldKind::kBool:
      case OdDbFieldKind::kBool8:
        EXPECT_EQ(*static_cast<const bool*>(p), *static_cast<const bool*>(q));
        break;
      case OdDbFieldKind::kString:
        EXPECT_EQ(static_cast<const OdString*>(p)->utf8(), static_cast<const OdString*>(q)->utf8());
        break;
      case OdDbFieldKind::kPoint2d: {
        const auto* u = static_cast<const OdGePoint2d*>(p);
        const auto* v = static_cast<const OdGePoint2d*>(q);
        EXPECT_NEAR(u->x, v->x, tolerance);
        EXPECT_NEAR(u->y, v->y, tolerance);
        break;
      }
      case OdDbFieldKind::kPoint3d: {
        const auto* u = static_cast<const OdGePoint3d*>(p);
        const auto* v = static_cast<const OdGePoint3d*>(q);
        EXPECT_NEAR(u->x, v->x, tolerance);
        EXPECT_NEAR(u->y, v->y, tolerance);
        EXPECT_NEAR(u->z, v->z, tolerance);
        break;
      }
      case OdDbFieldKind::kVector3d: {
        const auto* u = static_cast<const OdGeVector3d*>(p);
        const auto* v = static_cast<const OdGeVector3d*>(q);
        EXPECT_NEAR(u->x, v->x, tolerance);
        EXPECT_NEAR(u->y, v->y, tolerance);
        EXPECT_NEAR(u->z, v->z, tolerance);
        break;
      }
      // A kind without a case passes uncompared; a new kind needs its case here before a
      // difference in it is noticed.
      default:
        break;
    }
  }
}

std::string EntitiesDxf(const std::string& body) {
  return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

void CreatorTest::TearDown() {
  m_reread.clear();
  m_read.reset();
  BridgeTest::TearDown();
}

std::vector<OdDbEntityPtr> CreatorTest::ReadEntities(const std::string& entities) {
  // The member holds one drawing, so a second call lets go of the one before.
  m_read = ReadDxf(EntitiesDxf(entities));
  OdDbBlockTableRecordPtr space = m_read->getModelSpaceId().safeOpenObject();
  std::vector<OdDbEntityPtr> found;
  for (const OdDbObjectId& id : space->entityIds()) found.push_back(id.safeOpenObject());
  return found;
}

OdDbEntityPtr CreatorTest::ReadEntity(const std::string& entities) {
  std::vector<OdDbEntityPtr> found = ReadEntities(entities);
  return found.empty() ? OdDbEntityPtr() : found.front();
}

std::unique_ptr<QyDbEntity> CreatorTest::Read(OdDbEntity* entity, uint32_t readFlags) {
  // An entity made in memory has no database; the fixture's then stands in for it.
  KvOptDatabase converter(entity->database() != nullptr ? entity->database() : odDb.get(),
                          qyDb.get());
  converter.setReadFlags(readFlags);
  ProtocolExtension handle;
  CEntityCreators::create(handle, &converter);
  EntityCreator* creator = CEntityCreators::creatorFor(entity);
  std::unique_ptr<QyDbEntity> made(creator != nullptr ? creator->GetKvEntity(entity, nullptr)
                                                      : nullptr);
  // The registry goes after the creator has run and before the converter, a local, leaves scope.
  CEntityCreators::destroy(handle);
  return made;
}

OdSmartPtr<OdDbEntity> CreatorTest::Write(QyDbEntity* entity, int pdfExportMark) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  converter.setExportMarks(0, pdfExportMark);
  ProtocolExtension handle;
  CEntityCreators::create(handle, &converter);
  EntityCreator* creator = handle.m_pRegistry->creatorFor(entity);
  OdSmartPtr<OdDbEntity> written;
  // No block record is passed, which leaves the appending to SaveAndReread.
  if (creator != nullptr) written = creator->GetOdEntity(entity, nullptr);
  CEntityCreators::destroy(handle);
  return written;
}

OdDbEntityPtr CreatorTest::SaveAndReread(OdDbEntity* written) {
  OdDbBlockTableRecordPtr space = odDb->getModelSpaceId().safeOpenObject(true);
  space->appendOdDbEntity(written);
  OdSmartPtr<OdMemoryStream> stream = OdMemoryStream::createNew();
  odDb->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_1027);
  const std::vector<uint8_t>& bytes = stream->data();
  // Drawings collect here, so entities reread earlier in a test keep theirs.
  m_reread.push_back(ReadDxf(std::string(bytes.begin(), bytes.end())));
  OdDbBlockTableRecordPtr reread = m_reread.back()->getModelSpaceId().safeOpenObject();
  const std::vector<OdDbObjectId>& ids = reread->entityIds();
  // The kit database gathers entities over a loop: its third round saves three, and the last is
  // the one just written.
  return ids.empty() ? OdDbEntityPtr() : OdDbEntityPtr(ids.back().safeOpenObject());
}

}  // namespace bridgetest
