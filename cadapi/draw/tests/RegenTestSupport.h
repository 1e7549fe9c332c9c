#pragma once
// What the regeneration and display-hook tests share: entity classes that draw a line, an arc
// or a text through the world-draw sink, and a database shown in a kernel document whose
// current display is its model space, 100 x 80 view units showing the document window
// (0, 0)-(100, 80), so that document (x, y) falls on view pixel (x, 80 - y).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/space/SpaceData.h"

class KvDocBase;

class RegenLine : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(RegenLine)
 public:
  RegenLine() = default;
  RegenLine(QyGePoint2d a, QyGePoint2d b) : start(a), end(b) {}
  bool worldDraw(QyGiWorldDraw* draw) override;
  QyGePoint2d start, end;
};

class RegenArc : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(RegenArc)
 public:
  RegenArc() = default;
  RegenArc(QyGePoint2d c, double r, double a0, double a1)
      : centre(c), radius(r), startAngle(a0), endAngle(a1) {}
  bool worldDraw(QyGiWorldDraw* draw) override;
  QyGePoint2d centre;
  double radius = 1.0;
  double startAngle = 0.0;
  double endAngle = 1.0;
};

class RegenText : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(RegenText)
 public:
  RegenText() = default;
  RegenText(QyGePoint2d p, double h) : position(p), height(h) {}
  bool worldDraw(QyGiWorldDraw* draw) override;
  QyGePoint2d position;
  double height = 1.0;
};

class RegenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 100;
  static constexpr int kHeight = 80;

  void SetUp() override;
  void TearDown() override;

  // A new layer with a colour index, added and closed.
  QyDbObjectId AddLayer(LPCTSTR name, uint16_t colorIndex, bool frozen = false);
  // The entity on the layer (none: the database's default) with the colour index (256: by
  // layer), appended to the block (null: model space) and closed.
  QyDbObjectId Add(QyDbEntity* entity, const QyDbObjectId& layer = QyDbObjectId(),
                   uint16_t colorIndex = 256, QyDbObjectId block = QyDbObjectId());
  QyDbObjectId AddBlock(LPCTSTR name);
  // A regeneration of model space into the document's display.
  bool RegenModelSpace();

  // The units of the entity in the display's space data, first to last.
  std::vector<SpaceData::stuGraphUnit*> UnitsOf(const QyDbObjectId& id) const;
  // How many entities have units in the display.
  size_t EntitiesShown() const;

  // The document of the fixture's database, showing model space.
  static KvDocBase* FindDocument(QyDbDatabase* database, QyDbObjectId& currentSpace);
  // The test's document is the document of its database while the test runs.
  class TestDocuments : public KvDatabaseDocumentService {
   public:
    KvDocBase* DocumentOf(QyDbDatabase* database, QyDbObjectId& currentSpace) override {
      return FindDocument(database, currentSpace);
    }
  };
  TestDocuments m_documents;
  std::optional<KvScopedService<KvDatabaseDocumentService>> m_documentsInstalled;

  std::unique_ptr<QyDbDatabase> db;
  KvDocBase* doc = nullptr;
  void* display = nullptr;
};

// The colour of a unit as 0x00RRGGBB.
uint32_t UnitRgb(const SpaceData::stuGraphUnit* unit);
