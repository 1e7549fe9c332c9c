// The fast read of an ezdxf drawing on a load's reader thread while its regeneration thread
// draws: every model-space entity once, the contents of nested blocks where ezdxf's own
// expansion of the references puts them, and a stopped read that is no success and may not be
// saved over its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/fastload/KvArxLoadDwg.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "dwgbridge/KvReadWriteOpt.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/KvOptBlockTableRecordEntity.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Time.h"

namespace {

CString Native(const std::string& utf8) { return KvOdText::ToCString(OdString(utf8)); }
std::string Utf8(const CString& text) { return KvOdText::ToUtf8(text.GetString()); }

// Writes the drawing, or prints the model-space lines as ezdxf places them: the model's own,
// then the contents of every reference expanded by virtual_entities(), nested ones again.
const char kDrawingScript[] = R"(
import sys
import ezdxf

def make(path):
    doc = ezdxf.new("R2018")
    doc.header["$LTSCALE"] = 3.0
    doc.layers.add("ICE").freeze()
    inner = doc.blocks.new("INNER")
    inner.add_line((0, 0), (2, 0))
    inner.add_line((0, 0), (0, 1), dxfattribs={"layer": "ICE"})
    outer = doc.blocks.new("OUTER")
    outer.add_line((1, 1), (1, 3))
    outer.add_blockref("INNER", (5, 0), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2})
    outer.add_attdef("TAG", (0, 0), dxfattribs={"height": 1})
    paper = doc.blocks.new("PAPERONLY")
    paper.add_line((0, 0), (9, 9))
    msp = doc.modelspace()
    for i in range(20):
        msp.add_line((i, -5), (i + 0.5, -4))
    msp.add_line((0, 0), (0, 50), dxfattribs={"layer": "ICE"})
    msp.add_blockref("OUTER", (100, 0))
    msp.add_blockref("OUTER", (0, 100), dxfattribs={"rotation": 30, "xscale": 0.5, "yscale": 0.5})
    msp.add_blockref("INNER", (-10, -10))
    doc.layouts.get("Layout1").add_blockref("PAPERONLY", (1, 1))
    doc.saveas(path)

def make_without_active(path):
    make(path)
    doc = ezdxf.readfile(path)
    doc.viewports.delete_config("*Active")
    doc.saveas(path)

def lines(entities, frozen):
    for e in entities:
        if e.dxf.layer in frozen:
            continue
        if e.dxftype() == "LINE":
            s, t = e.dxf.start, e.dxf.end
            print("%.6f %.6f %.6f %.6f" % (s.x, s.y, t.x, t.y))
        elif e.dxftype() == "INSERT":
            lines(e.virtual_entities(), frozen)

def dump(path):
    doc = ezdxf.readfile(path)
    frozen = {l.dxf.name for l in doc.layers if l.is_frozen()}
    lines(doc.modelspace(), frozen)

{"make": make, "make_without_active": make_without_active,
 "dump": dump}[sys.argv[1]](sys.argv[2])
)";

// The load of the tests: the fast read on the reader thread, the regeneration as the drawing
// control's, noting every entry it regenerates. With `stopAtCheck`, the reader's check of that
// number stops the load, as a user pressing stop at that moment would.
class FastReadLoad : public KvArxLoadDwg {
 public:
  explicit FastReadLoad(KvDocArx* document) : KvArxLoadDwg(document), m_document(document) {}
  ~FastReadLoad() override { waitStopReead(); }

  void loadDwg() override { start(); }
  bool isStop() const override {
    if (stopAtCheck > 0 && std::this_thread::get_id() == m_readerThread &&
        ++m_checks >= stopAtCheck)
      synchronizeData()->setStop();
    return KvArxLoadDwg::isStop();
  }
  void onReadThread() override {
    m_readerThread = std::this_thread::get_id();
    KvReadOpt read;
    const bool ok = read.fastRead(m_document->DataBase(), this);
    std::lock_guard<std::mutex> lock(mutex);
    readError = read.m_strError;
    synchronizeData()->setReadReturn(ok ? 0 : 3);
  }
  void onRegenThread() override {
    for (;;) {
      waitNewEntity();
      KvArxLoadDwgEntity* entry = takeNewEntity();
      if (entry != nullptr) {
        if (!isStop()) {
          {
            std::lock_guard<std::mutex> lock(mutex);
            regenerated.push_back(*entry);
          }
          regenEntity(entry);
        }
        delete entry;
        entityDone();
        continue;
      }
      if (isReadFileComplete()) return;
    }
  }
  void onUiTimer() override {}

  int stopAtCheck = 0;
  std::mutex mutex;
  std::vector<KvArxLoadDwgEntity> regenerated;
  CString readError;

 private:
  KvDocArx* m_document;
  std::thread::id m_readerThread;
  mutable int m_checks = 0;
};

class FastRead : public bridgetest::BridgeTest {
 protected:
  void SetUp() override {
    bridgetest::BridgeTest::SetUp();
    if (!bridgetest::HaveEzdxf()) return;
    WinTestClockSet(10000);
    doc = std::make_unique<KvDocArx>();
    ASSERT_EQ(doc->CreateView(RECT{0, 0, 400, 300}, nullptr, 1), 1);
    void* display = doc->DispalyTable()->CreateRecord(nullptr);
    doc->DispalyTable()->SetCurDisplayData(display);
    ASSERT_TRUE(KvDisplay::ViewData(display)->setViewSize(400, 300));
    script = folder.Write("drawing.py", kDrawingScript);
    source = folder / "drawing.dxf";
    bridgetest::RunPythonFile(script, {"make", source});
  }
  void TearDown() override {
    if (doc) {
      KvLoadDwgDirector::Release(doc.get());
      doc.reset();
      MSG msg{};
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      WinTestClockReset();
    }
    bridgetest::BridgeTest::TearDown();
  }
  // Starts the load of the drawing and ticks its timer until the load has ended.
  FastReadLoad* Load(int stopAtCheck = 0) {
    auto* load = new FastReadLoad(doc.get());
    load->setFileName(Native(source));
    load->stopAtCheck = stopAtCheck;
    KvLoadDwgDirector& director = KvLoadDwgDirector::Of(doc.get());
    director.startLoad(load);
    for (int i = 0; i < 3000 && director.isLoading(); ++i) {
      WinTestClockAdvance(KvArxLoadDwg::kTimerPeriodMs);
      MSG msg{};
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(director.isLoading());
    return load;
  }
  // The lines the entries stand for, placed by each entry's transform, rounded as ezdxf prints.
  static std::vector<std::string> PlacedLines(const std::vector<KvArxLoadDwgEntity>& entries) {
    std::vector<std::string> lines;
    for (const KvArxLoadDwgEntity& entry : entries) {
      QyDbObjectPointer<QyDbLine> line(entry.getId(), QyDb::kForRead);
      if (line.openStatus() != Qycore::eOk) continue;
      QyGePoint3d start = line->startPoint(), end = line->endPoint();
      start.transformBy(entry.getTransform());
      end.transformBy(entry.getTransform());
      char text[160];
      std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f", Clean(start.x), Clean(start.y),
                    Clean(end.x), Clean(end.y));
      lines.emplace_back(text);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  static double Clean(double value) { return std::fabs(value) < 5e-7 ? 0.0 : value; }
  std::vector<std::string> EzdxfLines() {
    std::istringstream out(bridgetest::RunPythonFile(script, {"dump", source}));
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
      double v[4];
      if (std::sscanf(line.c_str(), "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) != 4) continue;
      char text[160];
      std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f", Clean(v[0]), Clean(v[1]), Clean(v[2]),
                    Clean(v[3]));
      lines.emplace_back(text);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  int ModelEntityCount() { return EntityCount(doc->DataBase()->modelSpace()); }
  int BlockEntityCount(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    if (doc->DataBase()->getBlockTable(table, QyDb::kForRead) != Qycore::eOk) return -1;
    QyDbObjectId id;
    const bool found = table->getAt(name, id) == Qycore::eOk;
    table->close();
    return found ? EntityCount(id) : -1;
  }
  int EntityCount(const QyDbObjectId& block) {
    QyDbObjectPointer<QyDbBlockTableRecord> model(block, QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    int n = 0;
    if (model.openStatus() == Qycore::eOk && model->newIterator(it, true, true) == Qycore::eOk) {
      for (it->start(true, true); !it->done(); it->step(true, true)) ++n;
      delete it;
    }
    return n;
  }

  kvtest::TempFolder folder{"kvfastread"};
  std::unique_ptr<KvDocArx> doc;
  std::string script;
  std::string source;
};

TEST_F(FastRead, EveryModelEntityIsDrawnOnceAndBlockContentsWhereEzdxfExpandsThem) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  FastReadLoad* load = Load();
  EXPECT_EQ(load->synchronizeData()->getRetadReturn(), 0) << Utf8(load->readError);
  // The conversion's tips went to the loader, not to the document.
  EXPECT_EQ(Utf8(load->synchronizeData()->getTip()), "正在进行数据转换<实体>... ....");
  const std::vector<KvArxLoadDwgEntity> regenerated = load->regenerated;
  // Each model-space entity of a thawed layer once; none of the frozen layer.
  std::map<QyDbObjectId, int> topLevel;
  for (const KvArxLoadDwgEntity& entry : regenerated)
    if (entry.getOwnerIds().empty()) ++topLevel[entry.getId()];
  EXPECT_EQ(topLevel.size(), 20u);
  for (const auto& [id, count] : topLevel) EXPECT_EQ(count, 1);
  // The lines of the blocks where ezdxf's expansion puts them, the paper-only block not at all.
  const std::vector<std::string> expected = EzdxfLines();
  ASSERT_EQ(expected.size(), 20u + 2 * 2 + 1);
  EXPECT_EQ(PlacedLines(regenerated), expected);
  // The references' contents carry the references, outermost first.
  for (const KvArxLoadDwgEntity& entry : regenerated)
    if (entry.getOwnerIds().size() == 2) {
      QyDbObjectPointer<QyDbEntity> root(entry.getRootOwnerId(), QyDb::kForRead);
      ASSERT_EQ(root.openStatus(), Qycore::eOk);
      QyDbObjectPointer<QyDbBlockTableRecord> owner(root->ownerId(), QyDb::kForRead);
      EXPECT_EQ(owner->objectId(), doc->DataBase()->modelSpace());
    }
  // The block only a paper layout uses was converted all the same, after the others.
  EXPECT_EQ(BlockEntityCount(_T("PAPERONLY")), 1);
  // The header variables came in after the entities were drawn.
  EXPECT_DOUBLE_EQ(doc->DataBase()->imp()->SysVar().GetLTSCALE(), 3.0);
}

TEST_F(FastRead, AStoppedReadFailsAndItsDrawingMayNotReplaceItsFile) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  // The walk looks before it takes model space and before each entity: the fifth look, after
  // three entities, stops it.
  FastReadLoad* load = Load(5);
  EXPECT_EQ(load->synchronizeData()->getRetadReturn(), 3);
  EXPECT_FALSE(load->readError.IsEmpty());
  // Later entities were left out, and so were the header variables.
  EXPECT_EQ(ModelEntityCount(), 3);
  EXPECT_NE(doc->DataBase()->imp()->SysVar().GetLTSCALE(), 3.0);
  KvWriteOpt over;
  EXPECT_FALSE(
      over.write(doc->DataBase(), Native(source).GetString(), nullptr, 31, 0, nullptr, nullptr));
  EXPECT_NE(Utf8(over.m_strError).find(source), std::string::npos) << Utf8(over.m_strError);
  // Another file is no loss.
  KvWriteOpt elsewhere;
  elsewhere.write(doc->DataBase(), Native(folder / "copy.dwg").GetString(), nullptr, 31, 0, nullptr,
                  nullptr);
  EXPECT_EQ(Utf8(elsewhere.m_strError).find(source), std::string::npos);
}

// The saved view ("*Active") is shown before the first entity exists; a drawing without one
// leaves the view as it was.
TEST_F(FastRead, TheViewMovesToTheSavedViewOnlyWhenTheDrawingHasOne) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "with a saved view" : "without one");
    bridgetest::RunPythonFile(script, {active ? "make" : "make_without_active", source});
    KvViewData* view = KvDisplay::ViewData(doc->DisplayHandle());
    const QyGePoint2d before = view->VToD(QyGePoint2d(0, 0));
    FastReadLoad* load = Load();
    EXPECT_EQ(load->synchronizeData()->getRetadReturn(), 0) << Utf8(load->readError);
    const QyGePoint2d after = view->VToD(QyGePoint2d(0, 0));
    EXPECT_EQ(before.distanceTo(after) > 1e-6, active);
    KvLoadDwgDirector::Release(doc.get());
  }
}

// The walk starts at model space: without it among the kept records no entity is made; with it
// every kept record is filled (the two references to a block that is not kept are not made).
TEST_F(FastRead, TheWalkStartsAtModelSpaceAndConvertsNothingWithoutIt) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  OdDbDatabasePtr kit = bridgetest::Services().readFile(OdString(source));
  OdDbBlockTablePtr kitBlocks = kit->getBlockTableId().safeOpenObject();
  QyDbDatabase* target = doc->DataBase();
  for (const bool withModel : {false, true}) {
    SCOPED_TRACE(withModel ? "with model space" : "without model space");
    FastReadLoad load(doc.get());
    KvOptDatabase converter(kit.get(), target, nullptr, nullptr, nullptr, nullptr, &load);
    converter.setReadFlags(KvArxLoadDwg::kDefaultReadContent);
    std::vector<std::pair<LPCTSTR, const char*>> records = {{_T("INNER"), "INNER"}};
    if (withModel) records.emplace_back(_T("*Model_Space"), "*Model_Space");
    for (const auto& [qyName, kitName] : records) {
      QyDbSymbolTable* table = nullptr;
      ASSERT_EQ(target->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
      QyDbObjectId id;
      if (table->getAt(qyName, id) != Qycore::eOk) {
        auto* record = new QyDbBlockTableRecord();
        record->setName(qyName);
        ASSERT_EQ(table->add(id, record), Qycore::eOk);
        record->close();
      }
      table->close();
      QyDbObject* opened = nullptr;
      ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, id, QyDb::kForWrite), Qycore::eOk);
      OdDbBlockTableRecordPtr kitRecord = kitBlocks->getAt(OdString(kitName)).safeOpenObject();
      converter.keepRecordPair(QyDbBlockTableRecord::cast(opened), kitRecord);
      converter.blocks().recordOd2Qy(kitRecord->objectId(), id);
    }
    {
      KvOptBlockTableRecordEntity walker(&converter);
      converter.setEntityWalker(&walker);
      ProtocolExtension registry;
      CEntityCreators::create(registry, &converter);
      walker.fastConvertAll();
      CEntityCreators::destroy(registry);
      converter.setEntityWalker(nullptr);
    }
    converter.closeKeptRecords();
    EXPECT_EQ(BlockEntityCount(_T("INNER")), withModel ? 2 : 0);
    EXPECT_EQ(ModelEntityCount(), withModel ? 22 : 0);
  }
}

}  // namespace
