#pragma once
// What the world-draw tests share: a database with a few coloured layers, a display handle
// whose document-to-logic map is a plain scaling by 1024 about the centre of the logic square,
// the world-draw road over it (writer, sink, traits, world draw), an entity that draws what a
// test gives it, and readers of the graph units left in the display's space data.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/space/SpaceData.h"

class KvShxFilesManage;

// An entity whose drawing is whatever the test hands it.
class DrawTestEntity : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(DrawTestEntity)
 public:
  std::function<void(QyGiWorldDraw*)> draw;
  bool worldDraw(QyGiWorldDraw* worldDraw) override {
    if (draw) draw(worldDraw);
    return true;
  }
};

// A started font manager for the life of the scope; the kernel's own one is put back.
class FontManagerScope {
 public:
  FontManagerScope();
  ~FontManagerScope();
  FontManagerScope(const FontManagerScope&) = delete;
  FontManagerScope& operator=(const FontManagerScope&) = delete;

 private:
  std::shared_ptr<KvShxFilesManage> m_saved;
};

// A scratch folder of its own (mode 0700), removed with its content at the end. The CAD API's
// test programs link no test-support library.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// Self-made SHX fonts in a scratch folder that is the kernel's font folder, loaded by a font
// manager of their own, while the object lives. "dtext.shx": 'H' one stroke of 4 pen units
// along the base line; "dshape.shx": shape 1, a square of side 2 from its origin. Both have
// glyphs 10 pen units high.
class TestFontsScope {
 public:
  TestFontsScope();
  ~TestFontsScope();
  TestFontsScope(const TestFontsScope&) = delete;
  TestFontsScope& operator=(const TestFontsScope&) = delete;

  int64_t text = 0;
  int64_t shapes = 0;

 private:
  ScratchFolder m_dir;
  std::string m_previousFolder;
  std::unique_ptr<FontManagerScope> m_fonts;
};

// The colour of a unit as 0x00RRGGBB, and whether its alpha byte is opaque.
uint32_t RgbOfUnit(const SpaceData::stuGraphUnit* unit);

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new layer with a colour index (and a linetype), added and closed.
  QyDbObjectId AddLayer(LPCTSTR name, uint16_t colorIndex,
                        const QyDbObjectId& linetype = QyDbObjectId());
  // A new simple linetype of the dashes, added and closed.
  QyDbObjectId AddLinetype(LPCTSTR name, const std::vector<double>& dashes);
  QyDbObjectId LinetypeId(LPCTSTR name);
  QyDbObjectId LayerId(LPCTSTR name);
  // A layer opened for write, changed and closed.
  void ChangeLayer(const QyDbObjectId& layer, const std::function<void(QyDbLayerTableRecord*)>& f);

  // Draws the entity as a regeneration does: new entity on the writer, the entity's
  // properties into the traits, then its own drawing.
  void Regen(QyDbEntity* entity, int64_t owner = 1);

  // Every unit of the space data, and those of one owner in creation order.
  std::vector<SpaceData::stuGraphUnit*> Units() const;
  std::vector<SpaceData::stuGraphUnit*> UnitsOf(int64_t owner) const;

  std::unique_ptr<QyDbDatabase> db;
  void* handle = nullptr;
  std::unique_ptr<GraphUnitOptForSearchSpace> writer;
  std::unique_ptr<QyGiWorldGeometryImp> sink;
  std::unique_ptr<QyGiSubEntityTraitsImp> traits;
  std::unique_ptr<QyGiWorldDrawImp> draw;
};
