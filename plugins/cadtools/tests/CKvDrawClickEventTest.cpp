// Double clicks in a live control's view with the plug-in's filter registered as the module
// does it: the routes as a table (attributes, no attributes, review marks, the status flag,
// texts, nothing, a locked layer first, a running command), the editors sent by name with the
// entity's old id, an editor whose plug-in is not loaded staying an unknown command, and a
// document's filter taken off its control before it is deleted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/desktop/KvMessageManager.h"
#include "platform/win/Time.h"
#include "plugins/cadtools/CPESystemEventReactor.h"
#include "plugins/cadtools/CWinMsgContainer.h"
#include "plugins/cadtools/review/CKvStatuMark.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/KvReviewMarkClasses.h"

namespace {

using namespace cadtools;

struct Sent {
  std::wstring command;
  int type;
  int64_t value;
};
std::vector<Sent> g_sent;

template <const wchar_t* Name>
void Record() {
  const resbuf* arguments = Kv::qyedGetArgs();
  g_sent.push_back({Name, arguments != nullptr ? arguments->restype : 0,
                    arguments != nullptr ? arguments->resval.mnLongPtr : 0});
}
constexpr wchar_t kEditEntity[] = L"Kv_EditEntity";
constexpr wchar_t kBlockProperties[] = L"Kv_BlockProperties";
constexpr wchar_t kEditReviewMark[] = L"Kv_EditReviewMark";

// A filter after the plug-in's: hears the double clicks passed on.
class LaterFilter : public CKvDrawFilterWinMsgObject {
 public:
  int64_t OnViewLButtonDblClk(UINT, QyGePoint2d) override {
    ++heard;
    return 0;
  }
  int heard = 0;
};

class DoubleClicks : public ControlTest {
 public:
  void SetUp() override {
    ControlTest::SetUp();
    CKvReviewcomments::RegisterReviewMarkClasses();
    filters = std::make_unique<CWinMsgContainer>();
    reactor = std::make_unique<CPESystemEventReactor>(*filters);
    KvDraw::RegistSystemEventReactor(reactor.get());
    control = Make();
    ASSERT_NE(control, nullptr);
    // The control window reports its creation complete a few milliseconds after it is made.
    WinTestClockAdvance(20);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    KvDraw::RegisterFilterWinMsg(control, &later);
    g_sent.clear();
    c = KvDraw::ViewToDocCoord(control, CPoint(300, 200));
    px = KvDraw::ViewLongToDocCoord(control, 1);
  }
  void TearDown() override {
    Kv::qyedRegCmds()->removeGroup(_T("KvDoubleClickTest"));
    if (control != nullptr) KvDraw::UnRegisterFilterWinMsg(control, &later);
    reactor.reset();
    ControlTest::TearDown();
    filters.reset();
  }

  // The editors of the other plug-ins, as recorders; the property editor's only when asked.
  void Editors(bool propertyEditor) {
    QyEdCommandStack* stack = Kv::qyedRegCmds();
    stack->addCommand(_T("KvDoubleClickTest"), kBlockProperties, kBlockProperties, 0,
                      &Record<kBlockProperties>);
    stack->addCommand(_T("KvDoubleClickTest"), kEditReviewMark, kEditReviewMark, 0,
                      &Record<kEditReviewMark>);
    if (propertyEditor)
      stack->addCommand(_T("KvDoubleClickTest"), kEditEntity, kEditEntity, 0, &Record<kEditEntity>);
  }

  QyDbDatabase* Database() const { return KvDraw::GetDatabase(control); }

  QyDbObjectId Add(QyDbEntity* entity, const wchar_t* layer = nullptr) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    if (layer != nullptr) {
      EXPECT_EQ(entity->setLayer(layer), Qycore::eOk);
    }
    entity->close();
    return id;
  }

  void LockedLayer(const wchar_t* name) {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(Database()->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbLayerTableRecord();
    record->setName(name);
    record->setIsLocked(true);
    QyDbObjectId id;
    EXPECT_EQ(static_cast<QyDbLayerTable*>(table)->add(id, record), Qycore::eOk);
    record->close();
    table->close();
  }

  // A reference at the point to a block of one line, with an attribute when asked.
  QyDbObjectId AddReference(bool withAttribute) {
    const QyGePoint3d at = c;
    QyDbObjectId blockId;
    {
      QyDbObjectPointer<QyDbBlockTable> table(Database()->blockTableId(), QyDb::kForWrite);
      auto* block = new QyDbBlockTableRecord();
      block->setName(withAttribute ? L"带属性" : L"无属性");
      EXPECT_EQ(table->add(blockId, block), Qycore::eOk);
      auto* line = new QyDbLine(QyGePoint3d(-20 * px, 0, 0), QyGePoint3d(20 * px, 0, 0));
      QyDbObjectId lineId;
      block->appendAcDbEntity(lineId, line);
      line->close();
      block->close();
    }
    auto* reference = new QyDbBlockReference(at, blockId);
    const QyDbObjectId id = Add(reference);
    if (withAttribute) {
      QyDbObjectPointer<QyDbBlockReference> open(id, QyDb::kForWrite);
      auto* attribute = new QyDbAttribute(At(0, 30), L"A-1", L"编号");
      EXPECT_EQ(open->appendAttribute(attribute), Qycore::eOk);
      attribute->close();
    }
    return id;
  }

  int64_t DoubleClick(const QyGePoint3d& at) {
    const CPoint pixel = KvDraw::DocToViewCoord(control, at);
    COcxDoc* document = control->GetDocument();
    MSG msg{document->GetViewWindow(),
            WM_LBUTTONDBLCLK,
            0,
            MAKELPARAM(pixel.x, pixel.y),
            0,
            POINT{0, 0}};
    return Kv::GetDocMessageManager(document)->ViewMsg(msg);
  }

  // A point so many pixels right of and above the view's centre.
  QyGePoint3d At(double x, double y) const { return c + QyGeVector3d(x * px, y * px, 0); }

  QyGePoint3d c;
  double px = 1;
  COcxDlg* control = nullptr;
  std::unique_ptr<CWinMsgContainer> filters;
  std::unique_ptr<CPESystemEventReactor> reactor;
  LaterFilter later;
};

struct Route {
  const char* name;
  // Puts what is clicked into the drawing at the origin; the id the editor should get.
  QyDbObjectId (*make)(DoubleClicks&);
  const wchar_t* editor;  // null: nothing is sent and the click goes on
};

TEST_F(DoubleClicks, EachEntityGoesToItsEditor) {
  Editors(true);
  const Route routes[] = {
      {"reference with attributes", [](DoubleClicks& t) { return t.AddReference(true); },
       kBlockProperties},
      {"reference without attributes", [](DoubleClicks& t) { return t.AddReference(false); },
       kEditEntity},
      {"line", [](DoubleClicks& t) { return t.Add(new QyDbLine(t.At(-20, 0), t.At(20, 0))); },
       kEditEntity},
      {"review mark",
       [](DoubleClicks& t) {
         auto* mark = new CKvReviewcomments::CKvViewMarkEnt();
         mark->m_firstPoint = t.At(-20, 0);
         mark->m_secondPoint = t.At(20, 40);
         return t.Add(mark);
       },
       kEditReviewMark},
      {"status flag of a mark",
       [](DoubleClicks& t) {
         auto* flag = new CKvReviewcomments::CKvStatuMark();
         flag->m_size = 20 * t.px;
         // The pennant's lower edge runs through the click.
         flag->m_position = t.At(-10, 0);
         flag->m_above = 1;
         return t.Add(flag);
       },
       kEditEntity},
      {"text",
       [](DoubleClicks& t) {
         auto* text = new QyDbText(t.At(-10, -5), L"标题");
         text->setHeight(15 * t.px);
         return t.Add(text);
       },
       nullptr},
      {"multi-line text",
       [](DoubleClicks& t) {
         auto* text = new QyDbMText();
         text->setLocation(t.At(-10, 5));
         text->setTextHeight(15 * t.px);
         text->setWidth(60 * t.px);
         text->setContents(L"说明");
         return t.Add(text);
       },
       nullptr},
      {"a locked line over a circle: the circle",
       [](DoubleClicks& t) {
         t.LockedLayer(L"锁定");
         t.Add(new QyDbLine(t.At(-20, 0), t.At(20, 0)), L"锁定");
         return t.Add(new QyDbCircle(t.c, QyGeVector3d(0, 0, 1), 0.5 * t.px));
       },
       kEditEntity},
      {"nothing under the cursor", [](DoubleClicks&) { return QyDbObjectId(); }, nullptr},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    {
      // Every route starts from an empty drawing.
      QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
      QyDbBlockTableRecordIterator* it = nullptr;
      space->newIterator(it);
      std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
      for (; !it->done(); it->step()) {
        QyDbEntity* entity = nullptr;
        if (it->getEntity(entity, QyDb::kForWrite) != Qycore::eOk) continue;
        entity->erase();
        entity->close();
      }
    }
    const QyDbObjectId target = route.make(*this);
    g_sent.clear();
    later.heard = 0;
    const int64_t handled = DoubleClick(c);
    if (route.editor == nullptr) {
      EXPECT_EQ(handled, 0);
      EXPECT_TRUE(g_sent.empty());
      EXPECT_EQ(later.heard, 1);
      continue;
    }
    EXPECT_NE(handled, 0);
    EXPECT_EQ(later.heard, 0);
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].command, route.editor);
    EXPECT_EQ(g_sent[0].type, -8000);
    EXPECT_EQ(g_sent[0].value, target.asOldId());
  }
}

DoubleClicks* g_test = nullptr;
int64_t g_inner = -1;
void ClickInsideACommand() { g_inner = g_test->DoubleClick(g_test->c); }

// While a command runs a double click is left alone; without the property editor its command
// is unknown and nothing is edited; a document's filter that is gone is no longer called.
TEST_F(DoubleClicks, RunningCommandMissingEditorAndAFilterThatIsGone) {
  Add(new QyDbLine(At(-20, 0), At(20, 0)));
  Editors(false);
  EXPECT_NE(DoubleClick(c), 0);
  EXPECT_TRUE(g_sent.empty());
  Editors(true);
  g_test = this;
  Kv::qyedRegCmds()->addCommand(_T("KvDoubleClickTest"), _T("KvClickInside"), _T("KvClickInside"),
                                0, &ClickInsideACommand);
  QyApDocument* document = Database()->imp()->GetDocument();
  ASSERT_NE(document, nullptr);
  Kv::qyDocManager()->sendStringToExecute(document, _T("KvClickInside"), true, false, false);
  EXPECT_EQ(g_inner, 0);
  EXPECT_TRUE(g_sent.empty());
  EXPECT_NE(DoubleClick(c), 0);
  EXPECT_EQ(g_sent.size(), 1u);
  later.heard = 0;
  filters->documentToBeDestroyed(document);
  EXPECT_EQ(DoubleClick(c), 0);
  EXPECT_EQ(later.heard, 1);
  EXPECT_EQ(g_sent.size(), 1u);
}

}  // namespace
