#pragma once
// What the creator tests share: kit entities read from the ENTITIES section of a DXF text,
// a creator of the registry driving one entity each way, and a written kit entity saved to
// DXF and read back.
#include <memory>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "dwgbridge/tests/BridgeTestSupport.h"

namespace bridgetest {

class CreatorTest : public BridgeTest {
 protected:
  void TearDown() override;

  // The model-space entities of a drawing whose ENTITIES section holds the text. The drawing
  // stays alive with the fixture.
  std::vector<OdDbEntityPtr> ReadEntities(const std::string& entities);
  // The first of them.
  OdDbEntityPtr ReadEntity(const std::string& entities);

  // The registry's reading creator of the kit entity converts it without a block record;
  // null when it makes nothing. The read flags are the converter's.
  std::unique_ptr<QyDbEntity> Read(OdDbEntity* entity, uint32_t readFlags = 0x4000);
  // The registry's writing creator of the CAD API entity into the fixture's kit database,
  // with the PDF export mark given.
  OdSmartPtr<OdDbEntity> Write(QyDbEntity* entity, int pdfExportMark = 0);
  // The written entity appended to the kit database's model space, saved as DXF (version 31)
  // and read back: the entity as the file gives it again.
  OdDbEntityPtr SaveAndReread(OdDbEntity* written);

 private:
  OdDbDatabasePtr m_read;
  std::vector<OdDbDatabasePtr> m_reread;
};

// Every field the class's table files (numbers, texts, points and vectors) is the same in the
// two objects of one class, within the tolerance; references are not compared.
void ExpectSameFiledFields(const OdDbObject& a, const OdDbObject& b, double tolerance);

// A DXF text of one ENTITIES section holding the groups, each "code\nvalue".
std::string EntitiesDxf(const std::string& body);

}  // namespace bridgetest
