// The fixed order of the read and the write, a failing step ending the conversion, the view
// step after a read, and a drawing made by ezdxf carried to the CAD API and back twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbRegAppTable.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyDbObject.h"
#include "dwgbridge/KvReadWriteOpt.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/KvFamily.h"

namespace {

using bridgetest::BridgeTest;
using Step = KvOptDatabase::Step;

// Runs whole conversions through KvOptDatabase and checks what they leave in the target database.
// Od2Qy reads the kit drawing, Qy2Od writes the QyDb drawing, and updateCurrentView is also called
// alone to test the view step. A step filter notes the steps as they come and can refuse one,
// which ends the conversion. The fixture's helpers open typed objects and list the viewports of
// the paper layouts. The last test chains read and write twice, with files made and dumped by an
// ezdxf script.
class ConversionOrder : public BridgeTest {
 protected:
  // Gives null both when the open fails and when the object is of another class, and in the latter
  // case closes it again. Callers can therefore probe an entity for its class, and need to close
  // only what is not null.
  template <class T>
  static T* Open(const QyDbObjectId& id, QyDb::OpenMode mode = QyDb::kForRead) {
    QyDbObject* object = nullptr;
    if (Kv::qydbOpenQyDbObject(object, id, mode) != Qycore::eOk) return nullptr;
    T* typed = T::cast(object);
    if (typed == nullptr && object != nullptr) object->close();
    return typed;
  }
  // Every paper layout's block with the validity of each viewport in it.
  std::vector<std::vector<bool>> PaperViewports() {
    // The block ids are gathered first and the dictionary is closed before a block is opened, so
    // no layout is open while the blocks are walked.
    std::vector<QyDbObjectId> blocks;
    QyDbDictionary* layouts = nullptr;
    EXPECT_EQ(qyDb->getLayoutDictionary(layouts, QyDb::kForRead), Qycore::eOk);
    QyDbDictionaryIterator* it = layouts->newIterator();
    for (; !it->done(); it->next()) {
      auto* layout = Open<QyDbLayout>(it->objectId());
      if (layout == nullptr) continue;
      // A layout counts as paper only if it neither calls itself the model layout nor points to
      // the model space block.
      if (!layout->IsModelSpace() && layout->getBlockTableRecordId() != qyDb->modelSpace()) {
        blocks.push_back(layout->getBlockTableRecordId());
      }
      layout->close();
    }
    delete it;
    layouts->close();
    std::vector<std::vector<bool>> result;
    for (const QyDbObjectId& id : blocks) {
      auto* block = Open<QyDbBlockTableRecord>(id);
      if (block == nullptr) continue;
      std::vector<QyDbObjectId> entities;
      QyDbBlockTableRecordIterator* walk = nullptr;
      block->newIterator(walk);
      for (; !walk->done(); walk->step()) {
        QyDbObjectId entity;
        walk->getEntityId(entity);
        // The iterator visits the newest entity first, so each one goes to the front: visits of 3,
        // 2, 1 give 1, 2, 3. The first element is then the oldest viewport, the one that carries
        // the mark.
        entities.insert(entities.begin(), entity);  // oldest first
      }
      delete walk;
      block->close();
      std::vector<bool> valid;
      for (const QyDbObjectId& entity : entities) {
        // Lines and other entities give null here and add nothing, so a block without viewports
        // yields an empty inner list.
        if (auto* viewport = Open<QyDbViewport>(entity)) {
          valid.push_back(viewport->isValid());
          viewport->close();
        }
      }
      result.push_back(valid);
    }
    return result;
  }
};

TEST_F(ConversionOrder, TheReadRunsItsStepsInOrderAndAFailingLayerTableStopsIt) {
  const std::vector<Step> all = {Step::kRegApps,   Step::kTextStyles,   Step::kLinetypes,
                                 Step::kLayers,    Step::kBlockTable,   Step::kDimStyles,
                                 Step::kViewports, Step::kNamedObjects, Step::kEntities,
                                 Step::kXRefs,     Step::kDeferred,     Step::kSysVars};
  // This name shows in the target whether the very first step has done its work.
  odDb->newRegApp(OdString("MYAPP"));
  // Without the application and dictionary bits their steps still come, converting nothing.
  const uint32_t withoutApps =
      KvOptDatabase::defaultReadFlags() &
      ~uint32_t{KvOptDatabase::kReadRegApps | KvOptDatabase::kReadNamedObjects};
  // Variant 0 is a plain read, variant 1 refuses the layer step, and variant 2 runs without the
  // application and dictionary bits.
  for (int variant = 0; variant < 3; ++variant) {
    const bool failLayers = variant == 1;
    const uint32_t flags = variant == 2 ? withoutApps : KvOptDatabase::defaultReadFlags();
    SCOPED_TRACE(variant);
    qyDb = std::make_unique<QyDbDatabase>();
    KvOptDatabase converter(odDb.get(), qyDb.get());
    std::vector<Step> seen;
    size_t keptAtEntities = 0;
    converter.setStepFilter([&](Step step) {
      seen.push_back(step);
      // The number of kept records is taken when the entity step comes, because the list is empty
      // again once the conversion has returned.
      if (step == Step::kEntities) keptAtEntities = converter.keptQyRecords().size();
      return !(failLayers && step == Step::kLayers);
    });
    KvOptDatabase::VisitedDrawings visited;
    EXPECT_EQ(converter.Od2Qy(visited, flags), !failLayers);
    if (failLayers) {
      // The refused step is itself seen, since the filter notes it before answering: four steps,
      // from the applications to the layers.
      EXPECT_EQ(seen, std::vector<Step>(all.begin(), all.begin() + 4));
      // The block table comes after the layers, so no record was ever opened for keeping.
      EXPECT_TRUE(converter.keptQyRecords().empty());
    } else {
      EXPECT_EQ(seen, all);
      OdDbBlockTablePtr blocks = odDb->getBlockTableId().safeOpenObject();
      EXPECT_EQ(keptAtEntities, static_cast<size_t>(blocks->numRecords()));
      EXPECT_TRUE(converter.keptQyRecords().empty());  // closed after the walk
    }
    // The steps before the failing one stay done.
    QyDbSymbolTable* apps = nullptr;
    ASSERT_EQ(qyDb->getRegAppTable(apps, QyDb::kForRead), Qycore::eOk);
    // Variant 1 has the name although its read failed, as a failure undoes nothing. Variant 2
    // lacks it although its read succeeded and the step came.
    EXPECT_EQ(apps->has(_T("MYAPP")), variant != 2);
    apps->close();
  }
}

TEST_F(ConversionOrder, TheReadReplacesTheCustomPropertiesWithTheDrawingsInItsOrder) {
  // Zeta is set before Alpha, so a read that sorted the keys would be noticed.
  odDb->setCustomSummaryInfo(OdString("Zeta"), OdString("last letter"));
  odDb->setCustomSummaryInfo(OdString("Alpha"), OdString("\xE4\xB8\xAD"));
  qyDb = std::make_unique<QyDbDatabase>();
  // An entry the QyDb database has beforehand; the count of 2 below holds only if the read removes
  // it.
  qyDb->imp()->addCustomSummaryInfo(_T("Before"), _T("dropped"));
  KvOptDatabase converter(odDb.get(), qyDb.get());
  KvOptDatabase::VisitedDrawings visited;
  ASSERT_TRUE(converter.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
  const CString expected[][2] = {{_T("Zeta"), _T("last letter")},
                                 {_T("Alpha"), KvOdText::ToCString(OdString("\xE4\xB8\xAD"))}};
  ASSERT_EQ(qyDb->imp()->numCustomInfo(), 2);
  for (int i = 0; i < 2; ++i) {
    // The two strings are handed over to the caller, who releases them with std::free.
    TCHAR* key = nullptr;
    TCHAR* value = nullptr;
    ASSERT_TRUE(qyDb->imp()->getCustomSummaryInfo(i, &key, &value));
    EXPECT_EQ(CString(key), expected[i][0]);
    EXPECT_EQ(CString(value), expected[i][1]);
    std::free(key);
    std::free(value);
  }
}

// A kit entity whose handle the QyDb database holds already gets a handle above the drawing's:
// the database's next handle would be that of the kit entity after it, which would then lose
// its own, and so on through the rest of the drawing.
TEST_F(ConversionOrder, AnEntityRefusedItsHandleLeavesTheFollowingEntitiesTheirs) {
  constexpr int kLines = 6;
  QyDbHandle taken;
  {
    auto* space = Open<QyDbBlockTableRecord>(qyDb->modelSpace(), QyDb::kForWrite);
    ASSERT_NE(space, nullptr);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
    ASSERT_EQ(space->appendAcDbEntity(line), Qycore::eOk);
    // The handle stays taken even though the read empties the model space this line sits in, which
    // is what makes the first kit line clash.
    line->getAcDbHandle(taken);
    line->close();
    space->close();
  }
  // The kit's lines take the QyDb line's handle and the handles the QyDb database gives next.
  const uint64_t first = (uint64_t{taken.high()} << 32) | taken.low();
  std::vector<OdDbObjectId> kitLines;
  {
    OdDbBlockTableRecordPtr model(odDb->getModelSpaceId().safeOpenObject(true));
    for (int i = 0; i < kLines; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setEndPoint(OdGePoint3d(i + 1, 0, 0));
      // If the QyDb line has handle 0x50, the six kit lines get 0x50 to 0x55. Only the first
      // clashes at the start, but a replacement taken from the QyDb database's own count would hit
      // the next one.
      odDb->addOdDbObject(line.get(), OdDbObjectId(), OdDbHandle(first + i));
      kitLines.push_back(model->appendOdDbEntity(line.get()));
    }
  }
  // Read before the conversion, the kit's next handle lies above all the handles of the drawing,
  // so it is the lower bound for a replacement.
  const uint64_t seed = odDb->handseed().value();
  KvOptDatabase converter(odDb.get(), qyDb.get());
  KvOptDatabase::VisitedDrawings visited;
  ASSERT_TRUE(converter.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
  for (int i = 0; i < kLines; ++i) {
    SCOPED_TRACE(i);
    const QyDbObjectId id = converter.objects().findOd2Qy(kitLines[i]);
    auto* line = Open<QyDbLine>(id);
    ASSERT_NE(line, nullptr);
    // The end x, i + 1, proves that the id leads to the same line and not to a neighbour.
    EXPECT_EQ(line->endPoint(), QyGePoint3d(i + 1, 0, 0));
    QyDbHandle handle;
    line->getAcDbHandle(handle);
    line->close();
    const uint64_t value = (uint64_t{handle.high()} << 32) | handle.low();
    if (i == 0) {
      // Only the first line gives up its handle, and the pair from the wanted to the given one is
      // noted. The others keep first + i and have no entry.
      EXPECT_GE(value, seed);
      ASSERT_EQ(converter.handlePairs().count(taken), 1u);
      EXPECT_EQ(converter.handlePairs().at(taken), handle);
    } else {
      EXPECT_EQ(value, first + i);
      EXPECT_EQ(converter.handlePairs().count(handle), 0u);
    }
  }
}

// The summary texts come in with the drawing and go out under the system's own comments; the
// server's database keeps no texts, so there only the comments are written.
TEST_F(ConversionOrder, TheSummaryTextsComeInWithTheDrawingAndGoOutUnderTheSystemsComments) {
  OdDbDatabaseSummaryInfo summary;
  summary.title = OdString("Plan");
  summary.subject = OdString("\xE4\xB8\xAD");
  summary.author = OdString("Someone");
  summary.keywords = OdString("walls, doors");
  summary.comments = OdString("drawn elsewhere");
  odDb->setSummaryInfo(summary);
  qyDb = std::make_unique<QyDbDatabase>();
  // A new database starts with the system's own comments, so the text found after the read must
  // have come from the drawing.
  EXPECT_EQ(qyDb->imp()->getComments(), CString(QyDbDatabaseImp::DefaultComments()));
  {
    KvOptDatabase reader(odDb.get(), qyDb.get());
    KvOptDatabase::VisitedDrawings visited;
    ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
  }
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(qyDb->getTitle(), _T("Plan"));
  EXPECT_EQ(qyDb->getSubject(), KvOdText::ToCString(OdString("\xE4\xB8\xAD")));
  EXPECT_EQ(qyDb->getAuthor(), _T("Someone"));
  EXPECT_EQ(qyDb->getKeywords(), _T("walls, doors"));
  EXPECT_EQ(qyDb->getComments(), _T("drawn elsewhere"));
  // Changed after the read, so that the write is seen to take the database's present author and
  // not the one that was read.
  qyDb->setAuthor(_T("Someone else"));
#else
  EXPECT_EQ(qyDb->imp()->getComments(), CString(QyDbDatabaseImp::DefaultComments()));
#endif
  // Added to a drawing that came without custom properties, so exactly one pair is expected in the
  // written database.
  qyDb->imp()->addCustomSummaryInfo(_T("Sheet"), _T("A1"));

  KvWriteOpt write;
  OdDbDatabasePtr written;
  ASSERT_TRUE(write.buildOdDatabase(qyDb.get(), written, nullptr, 0, 0))
      << KvOdText::ToUtf8(write.m_strError.GetString());
  const OdDbDatabaseSummaryInfo& out = written->summaryInfo();
  // The comments read from the drawing, "drawn elsewhere", are not passed on: the write puts the
  // system's own in their place in both builds.
  EXPECT_EQ(KvOdText::ToCString(out.comments), CString(QyDbDatabaseImp::DefaultComments()));
  // The write is checked by one set of lines for both builds, with empty texts expected for the
  // server.
  const bool server = kv::kServerFamily;
  EXPECT_EQ(KvOdText::ToCString(out.title), server ? _T("") : _T("Plan"));
  EXPECT_EQ(KvOdText::ToCString(out.subject),
            server ? CString() : KvOdText::ToCString(OdString("\xE4\xB8\xAD")));
  EXPECT_EQ(KvOdText::ToCString(out.author), server ? _T("") : _T("Someone else"));
  EXPECT_EQ(KvOdText::ToCString(out.keywords), server ? _T("") : _T("walls, doors"));
  const auto pairs = written->customSummaryInfo();
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(KvOdText::ToCString(pairs[0].first), _T("Sheet"));
  EXPECT_EQ(KvOdText::ToCString(pairs[0].second), _T("A1"));
}

TEST_F(ConversionOrder, TheWriteOrderOfBlocksAndDictionaryFollowsTheLayoutStrategy) {
  for (bool newStrategy : {false, true}) {
    SCOPED_TRACE(newStrategy);
    odDb = bridgetest::Services().createDatabase(true);
    const bool saved = Kv::IsNewLayoutSaveStrategy();
    Kv::SetNewLayoutSaveStrategy(newStrategy);
    // The converter is constructed while the strategy under test is set, and the old value is back
    // before Qy2Od runs, so the order has to follow what the constructor took.
    KvOptDatabase converter(odDb.get(), qyDb.get());
    Kv::SetNewLayoutSaveStrategy(saved);
    std::vector<Step> seen;
    converter.setStepFilter([&](Step step) {
      seen.push_back(step);
      return true;
    });
    EXPECT_TRUE(converter.Qy2Od());
    // The order of the old strategy. For the new one the two ends change places, giving
    // dictionary, dimension styles, viewports, block table; the steps between them stay.
    std::vector<Step> middle = {Step::kBlockTable, Step::kDimStyles, Step::kViewports,
                                Step::kNamedObjects};
    if (newStrategy) std::swap(middle.front(), middle.back());
    std::vector<Step> expected = {Step::kRegApps, Step::kTextStyles, Step::kLinetypes,
                                  Step::kLayers};
    expected.insert(expected.end(), middle.begin(), middle.end());
    // The write has no step for external references between the entities and the deferred work,
    // unlike the read.
    expected.insert(expected.end(), {Step::kEntities, Step::kDeferred, Step::kSysVars});
    EXPECT_EQ(seen, expected);
    // The test never registers this application name, so the write has to add it on its own.
    EXPECT_FALSE(
        odDb->findRecord(odDb->getRegAppTableId(), OdString("KvEntityTransparencyData")).isNull());
    // The kit's next handles lie above every QyDb handle.
    QyDbHandle next = qyDb->imp()->AllocHandle();
    EXPECT_GT(odDb->handseed().value(), (uint64_t{next.high()} << 32 | next.low()));
  }
}

// The write's last pass: a dimension whose style scales it and names a text style of fixed
// height takes that height as DIMTXT in unscaled units; the text style keeps its height.
TEST_F(ConversionOrder, TheWriteHandsAScaledStylesFixedTextHeightToItsDimensions) {
  odDb = bridgetest::Services().createDatabase(true);
  // A height of 0 means that the text style has no fixed height, so it gives a dimension nothing
  // to take over.
  auto textStyle = [&](const char* name, double height) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    style->setTextSize(height);
    return OdDbSymbolTablePtr(odDb->getTextStyleTableId().safeOpenObject(true))->add(style.get());
  };
  const OdDbObjectId fixed = textStyle("FIX", 5.0), free = textStyle("FREE", 0.0);
  struct Case {
    const char* style;
    double scale;
    OdDbObjectId text;
    bool adjusted;
  };
  // Only the first style has both a scale other than 1 and a text style of fixed height. Each of
  // the others lacks one condition and must leave its dimension without an override.
  const Case cases[] = {{"S2", 2.0, fixed, true},
                        {"S1", 1.0, fixed, false},
                        {"S2FREE", 2.0, free, false},
                        {"S2NONE", 2.0, OdDbObjectId(), false}};
  KvOptDatabase converter(odDb.get(), qyDb.get());
  std::vector<OdDbObjectId> dimensions;
  for (const Case& c : cases) {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(c.style);
    style->setDimscale(c.scale);
    style->setDimtxsty(c.text);
    const OdDbObjectId styleId =
        OdDbSymbolTablePtr(odDb->getDimStyleTableId().safeOpenObject(true))->add(style.get());
    OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    dimension->setDimensionStyle(styleId);
    dimensions.push_back(OdDbBlockTableRecordPtr(odDb->getModelSpaceId().safeOpenObject(true))
                             ->appendOdDbEntity(dimension.get()));
    // The dimensions are put straight into the kit database, so the converter has not met them.
    // They are listed by hand for the last pass, which works from this list.
    converter.dimensionIds().push_back(dimensions.back());
  }
  ASSERT_TRUE(converter.Qy2Od());
  for (size_t i = 0; i < dimensions.size(); ++i) {
    SCOPED_TRACE(cases[i].style);
    OdDbAlignedDimensionPtr dimension = dimensions[i].safeOpenObject();
    // 140 is the DXF group code of DIMTXT.
    EXPECT_EQ(dimension->hasDimVarOverride(140), cases[i].adjusted);
    if (cases[i].adjusted) {
      // The fixed height divided by the style's scale: 5.0 / 2.0 = 2.5. Scaled up again when
      // drawn, the text has its height of 5.0.
      EXPECT_DOUBLE_EQ(dimension->dimVarDouble(140), 2.5);
    }
  }
  // The text style may serve other objects too, so the adjustment must stay in the dimension's
  // override.
  EXPECT_DOUBLE_EQ(OdDbTextStyleTableRecordPtr(fixed.safeOpenObject())->textSize(), 5.0);
}

TEST_F(ConversionOrder, EmptyPaperLayoutsGetTwoViewportsTheFirstMarkedOnce) {
  // A paper layout of its own, with an empty block.
  {
    // The block is added first, because the layout below needs its id to point to it.
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(qyDb->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(_T("*Paper_Space9"));
    QyDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Qycore::eOk);
    block->close();
    table->close();
    QyDbDictionary* layouts = nullptr;
    ASSERT_EQ(qyDb->getLayoutDictionary(layouts, QyDb::kForWrite), Qycore::eOk);
    auto* layout = new QyDbLayout();
    layout->setLayoutName(_T("Layout9"));
    layout->setBlockTableRecordId(blockId);
    QyDbObjectId layoutId;
    ASSERT_EQ(layouts->setAt(_T("Layout9"), layout, layoutId), Qycore::eOk);
    layout->close();
    layouts->close();
  }
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.updateCurrentView();
  const auto first = PaperViewports();
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(first.empty());
  // Each paper layout held no viewport before. It now has two, and the first is the marked one,
  // read as not valid.
  for (const auto& viewports : first) EXPECT_EQ(viewports, (std::vector<bool>{false, true}));
  // A layout that holds viewports gets no more.
  converter.updateCurrentView();
  EXPECT_EQ(PaperViewports(), first);
}

TEST_F(ConversionOrder, WithoutAnActiveViewTheCurrentViewShowsTheExtents) {
  {
    QyDbObject* object = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, qyDb->imp()->viewportTableId(), QyDb::kForRead),
              Qycore::eOk);
    auto* table = QyDbViewportTable::cast(object);
    QyDbViewportTableRecord* active = nullptr;
    // The active view is erased so that the view step has nothing to copy from and must fall back
    // on the extents.
    if (table->getAt(_T("*Active"), active, QyDb::kForWrite) == Qycore::eOk) {
      active->erase(true);
      active->close();
    }
    table->close();
    auto* space = Open<QyDbBlockTableRecord>(qyDb->modelSpace(), QyDb::kForWrite);
    // This diagonal gives extents of 12 - 2 = 10 by 5 - 1 = 4, with the centre at ((2 + 12) / 2,
    // (1 + 5) / 2) = (7, 3).
    auto* line = new QyDbLine(QyGePoint3d(2, 1, 0), QyGePoint3d(12, 5, 0));
    space->appendAcDbEntity(line);
    line->close();
    space->close();
  }
  // The id is fetched before the view step, and the same object is opened again afterwards, so the
  // step has to change it in place.
  const QyDbObjectId current =
      QyDbLayoutImp::GetActiveViewportId(qyDb->imp()->SysVar().GetCurLayoutId());
  if (current.isNull()) GTEST_SKIP() << "the model layout has no active view";
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.updateCurrentView();
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, current, QyDb::kForRead), Qycore::eOk);
  double width = 0, height = 0;
  QyGePoint2d centre;
  // The current view can be a viewport entity or a record of a view table, and the two name their
  // values differently. For any other class the zeros remain and the checks below fail.
  if (auto* viewport = QyDbViewport::cast(object)) {
    width = viewport->width();
    height = viewport->height();
    centre = viewport->viewCenter();
  } else if (auto* record = QyDbAbstractViewTableRecord::cast(object)) {
    width = record->width();
    height = record->height();
    centre = record->centerPoint();
  }
  object->close();
  EXPECT_DOUBLE_EQ(width, 10);
  EXPECT_DOUBLE_EQ(height, 4);
  EXPECT_DOUBLE_EQ(centre.x, 7);
  EXPECT_DOUBLE_EQ(centre.y, 3);
}

// Opens the QyDb "*Active" record in the mode; null when there is none.
QyDbViewportTableRecord* OpenActive(QyDbDatabase* db, QyDb::OpenMode mode) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, db->imp()->viewportTableId(), QyDb::kForRead) != Qycore::eOk) {
    return nullptr;
  }
  auto* table = QyDbViewportTable::cast(object);
  QyDbViewportTableRecord* active = nullptr;
  // The pointer is set back to null on failure, so callers can rely on it whatever getAt left
  // there. On success the record stays open after its table is closed, and the caller closes it.
  if (table->getAt(_T("*Active"), active, mode) != Qycore::eOk) active = nullptr;
  table->close();
  return active;
}

TEST_F(ConversionOrder, TheActiveViewsGridAndUcsTravelBothWays) {
  QyDbViewportTableRecord* active = OpenActive(qyDb.get(), QyDb::kForWrite);
  if (active == nullptr) GTEST_SKIP() << "the drawing has no active view";
  // A UCS turned by 90 degrees about Z: its x axis points along (0, 1, 0) and its y axis along
  // (-1, 0, 0), so swapped axes would show.
  active->setUcs(QyGePoint3d(1, 2, 0), QyGeVector3d(0, 1, 0), QyGeVector3d(-1, 0, 0));
  active->setGridEnabled(true);
  active->setGridIncrements(QyGePoint2d(5, 2.5));
  active->close();
  KvOptDatabase reader(odDb.get(), qyDb.get());
  // Only the view step runs, without a read, so the values found below can come only from the
  // active view.
  reader.updateCurrentView();
  QyGePoint3d origin;
  QyGeVector3d xAxis, yAxis, zAxis;
  qyDb->getUcsMatrix().getCoordSystem(origin, xAxis, yAxis, zAxis);
  EXPECT_EQ(origin, QyGePoint3d(1, 2, 0));
  EXPECT_EQ(xAxis, QyGeVector3d(0, 1, 0));
  KvDabebaseSystemVariable& variables = qyDb->imp()->SysVar();
  EXPECT_EQ(variables.GetSysVar(_T("GRIDMODE"))->resval.rint, 1);
  // The grid increments arrive in SNAPUNIT; they differ in x and y, so an exchange of the two
  // would be noticed.
  EXPECT_EQ(variables.GetSysVar(_T("SNAPUNIT"))->resval.rpoint[0], 5);
  EXPECT_EQ(variables.GetSysVar(_T("SNAPUNIT"))->resval.rpoint[1], 2.5);

  // Writing puts the drawing's grid and UCS back into the active view.
  QyGeMatrix3d ucs;
  // Origin, axes and grid mode all differ from those set before, so a write that left the active
  // view alone would fail.
  ucs.setCoordSystem(QyGePoint3d(3, 4, 0), QyGeVector3d(1, 0, 0), QyGeVector3d(0, 1, 0),
                     QyGeVector3d::kZAxis);
  qyDb->imp()->setUcsMatrix(ucs);
  variables.SetSysVar(_T("GRIDMODE"), static_cast<int32_t>(0), true);
  KvOptDatabase writer(odDb.get(), qyDb.get());
  // The write also changes its source: the record checked next is the active view of the QyDb
  // database, not the kit's.
  ASSERT_TRUE(writer.Qy2Od());
  active = OpenActive(qyDb.get(), QyDb::kForRead);
  ASSERT_NE(active, nullptr);
  active->getUcs(origin, xAxis, yAxis);
  EXPECT_EQ(origin, QyGePoint3d(3, 4, 0));
  EXPECT_FALSE(active->gridEnabled());
  active->close();
}

// "make" draws block N nested in block B, with lines before and after the references, so a lost or
// moved line shows. The lines are told apart by their start x, and some carry extended data.
// "dump" prints the audit's error count and then, for the model space and both blocks, the lines
// in order with their data. It leaves block references out, so their loss would not show.
const char* const kRoundTripScript = R"(
import sys
import ezdxf

def make(path):
    doc = ezdxf.new("R2010")
    doc.appids.new("MYAPP")
    nested = doc.blocks.new("N")
    nested.add_line((0, 0), (1, 0))
    block = doc.blocks.new("B")
    block.add_line((5, 0), (6, 0)).set_xdata("MYAPP", [(1000, "in block")])
    block.add_blockref("N", (0, 0))
    block.add_line((7, 0), (8, 0))
    msp = doc.modelspace()
    for i in range(4):
        msp.add_line((i, 0), (i, 1)).set_xdata("MYAPP", [(1000, "line %d" % i), (1070, i)])
    msp.add_blockref("B", (10, 0))
    msp.add_line((20, 0), (20, 1))
    msp.add_blockref("B", (30, 0))
    doc.saveas(path)

def dump(path):
    doc = ezdxf.readfile(path)
    print("audit", len(doc.audit().errors))
    for layout in [doc.modelspace()] + [doc.blocks.get(n) for n in ("B", "N")]:
        kept = []
        for e in layout:
            if e.dxftype() == "LINE":
                xdata = e.get_xdata("MYAPP") if e.has_xdata("MYAPP") else []
                kept.append("%g,%g %s" % (e.dxf.start.x, e.dxf.end.y, [v for c, v in xdata]))
        print(layout.name if hasattr(layout, "name") else "model", kept)

{"make": make, "dump": dump}[sys.argv[1]](sys.argv[2])
)";

TEST_F(ConversionOrder, AnEzdxfDrawingComesBackWithItsOrderAndChangesNoMoreTheSecondTime) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("dbconv");
  const std::string script = folder.Write("roundtrip.py", kRoundTripScript);
  const std::string in = folder.File("in.dxf");
  // "make" prints nothing when it succeeds, so any output is a failure.
  ASSERT_TRUE(bridgetest::RunPythonFile(script, {"make", in}).empty());
  std::string source = in;
  // The first dump is of the source itself; those of the two passes follow it.
  std::vector<std::string> dumps = {bridgetest::RunPythonFile(script, {"dump", in})};
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(source));
    // Each pass starts from new databases and from the file the pass before wrote, so the drawing
    // is handed on through that file alone.
    auto drawing = std::make_unique<QyDbDatabase>();
    {
      KvOptDatabase reader(read.get(), drawing.get());
      KvOptDatabase::VisitedDrawings visited;
      ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    }
    OdDbDatabasePtr written = bridgetest::Services().createDatabase(true);
    {
      KvOptDatabase writer(written.get(), drawing.get());
      ASSERT_TRUE(writer.Qy2Od());
    }
    source = folder.File("out" + std::to_string(pass) + ".dxf");
    written->writeFile(OdString(source), OdDb::kDxf, 27);
    dumps.push_back(bridgetest::RunPythonFile(script, {"dump", source}));
  }
  // Guards the comparisons below, which three empty dumps would satisfy as well.
  ASSERT_FALSE(dumps[0].empty());
  // The audit line comes first in the dump, so a match at position 0 means that ezdxf found no
  // errors in the written file.
  EXPECT_EQ(dumps[1].rfind("audit 0\n", 0), 0u) << dumps[1];
  // The lines, their extended data and their order come through; the block references wait
  // for their creator.
  EXPECT_EQ(dumps[1], dumps[0]);
  // The second trip must change nothing more, which catches a change that builds up with each
  // conversion.
  EXPECT_EQ(dumps[2], dumps[1]);
}

}  // namespace
