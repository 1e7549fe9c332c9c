#include "cadapi/editor/KvDocArx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyApDocumentImp.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "base/core/KvError.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "platform/ui/CDC.h"
#endif

namespace {

// Makes the document's view of the given size and shows its current layout in it.
int CreateViewOfSize(KvDocArx& doc, int width, int height) {
#ifndef KV_SERVER_FAMILY
  return doc.CreateView(RECT{0, 0, width, height}, nullptr, 1);
#else
  KvRect frame{0, 0, width, height};
  return doc.CreateView(nullptr, nullptr, false, &frame);
#endif
}

#ifndef KV_SERVER_FAMILY

TEST(PendingInputOptions, AreTakenForOneInputAndResetAfterIt) {
  KvTestStart::Editor();
  KvDocArx doc;
  Kv::SetActiveDoc(&doc);
  EXPECT_EQ(Kv::qyedInitGet(1 | 2, _T("Yes No"), 3), 5100);
  doc.SetLastInput(_T("YES"));
  auto callback = [](const TCHAR*) -> resbuf* { return nullptr; };
  doc.PendingInputOptions().keywordCallback = callback;
  {
    CKvQyedInitGet taken;
    EXPECT_EQ(taken.Options().flags, 3);
    EXPECT_EQ(taken.Options().keywords, CString(_T("Yes No")));
    EXPECT_EQ(taken.Options().touchType, 3);
    EXPECT_EQ(taken.Options().keywordCallback, callback);
    // Taking them empties the last input keyword; the options stay until the scope ends.
    EXPECT_TRUE(Kv::qyedGetInput().IsEmpty());
    EXPECT_EQ(doc.PendingInputOptions().flags, 3);
  }
  EXPECT_EQ(doc.PendingInputOptions().flags, 512);
  EXPECT_TRUE(doc.PendingInputOptions().keywords.IsEmpty());
  EXPECT_EQ(doc.PendingInputOptions().keywordCallback, nullptr);
  EXPECT_EQ(doc.PendingInputOptions().touchType, 0);
  Kv::SetActiveDoc(nullptr);
  // Without a document: nothing to set, and the defaults are taken.
  EXPECT_EQ(Kv::qyedInitGet(1, nullptr), -5001);
  CKvQyedInitGet none;
  EXPECT_EQ(none.Options().flags, 512);
  EXPECT_EQ(none.GetQyEdJigUserInputControls(), 2);
}

TEST(PendingInputOptions, FlagsBecomeJigControls) {
  struct Row {
    int flags;
    int controls;
    int xorDrag;
    int dynInput;
  };
  // 1 no empty input, 2 no zero, 4 no negative; 512 alone asks for nothing and drags plainly;
  // of the dynamic input kinds 0x400 wins over 0x800, which wins over 0x1000.
  const Row rows[] = {{0, 0x2, 1, 0},      {1, 0x0, 1, 0},      {2, 0x22, 1, 0},
                      {3, 0x20, 1, 0},     {4, 0x42, 1, 0},     {7, 0x60, 1, 0},
                      {512, 0x2, 0, 0},    {513, 0x0, 0, 0},    {0x1C00, 0x2, 1, 2},
                      {0x1800, 0x2, 1, 3}, {0x1000, 0x2, 1, 4}, {0x1200, 0x2, 0, 4}};
  KvTestStart::Editor();
  KvDocArx doc;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    doc.QyedInitGet(row.flags, nullptr, 0);
    CKvQyedInitGet taken(&doc);
    EXPECT_EQ(taken.GetInitFlag(), row.flags);
    EXPECT_EQ(taken.GetQyEdJigUserInputControls(), row.controls);
    EXPECT_EQ(taken.IsXorDrag(), row.xorDrag);
    EXPECT_EQ(taken.GetDynInputType(), row.dynInput);
  }
}

TEST(PendingInputOptions, TheInputStringIsEmptiedByANewInitAndReadOnce) {
  KvTestStart::Editor();
  KvDocArx doc;
  doc.QyedInitGet(0, _T("Yes No"), 0);
  doc.SetLastInput(_T("Yes"));
  EXPECT_EQ(doc.QyedGetInput(), CString(_T("Yes")));
  EXPECT_TRUE(doc.QyedGetInput().IsEmpty());
  // A new init-get forgets an unread answer and the earlier keywords.
  doc.SetLastInput(_T("No"));
  EXPECT_EQ(doc.QyedInitGet(1, nullptr, 0), 5100);
  EXPECT_TRUE(doc.GetLastInput().IsEmpty());
  EXPECT_TRUE(doc.PendingInputOptions().keywords.IsEmpty());
  // The selection callbacks go with the next prompt only.
  auto keyword = [](const TCHAR*) -> resbuf* { return nullptr; };
  auto highlight = [](QyDbEntity*, bool, void*) { return true; };
  int data = 0;
  EXPECT_EQ(doc.QyedSSGetKwordCallbackPtr(keyword), 5100);
  EXPECT_EQ(doc.QyedSSGetHighlightFunPtr(highlight, &data), 5100);
  {
    CKvQyedInitGet taken(&doc);
    EXPECT_EQ(taken.GetSSGetKwordFuncPtr(), keyword);
    EXPECT_EQ(taken.GetSSGetHighlightFunPtr(), highlight);
    EXPECT_EQ(taken.GetSSGetHighlightData(), &data);
    taken.SetInputString(_T("typed"));
  }
  // The end of the prompt resets the options but leaves the input string.
  EXPECT_EQ(doc.PendingInputOptions().highlightCallback, nullptr);
  EXPECT_EQ(doc.PendingInputOptions().highlightData, nullptr);
  EXPECT_EQ(doc.GetLastInput(), CString(_T("typed")));
  Kv::SetActiveDoc(nullptr);
  CKvQyedInitGet none;
  none.SetInputString(_T("lost"));
  EXPECT_TRUE(none.GetInputString().IsEmpty());
}

#endif

// The document's own parts: the database it made, named with its API document, the layout
// manager on that database, the input point manager of the API document and the file name.
TEST(KvDocArxParts, TheApiDocumentAnswersForTheDocumentAndItsDatabase) {
  KvTestStart::Editor();
  KvDocArx doc;
  QyDbDatabase* db = doc.DataBase();
  ASSERT_NE(db, nullptr);
  QyApDocument* api = doc.QyApDoc();
  ASSERT_NE(api, nullptr);
  EXPECT_EQ(db->imp()->GetDocument(), api);
  EXPECT_EQ(api->Doc(), &doc);
  EXPECT_EQ(api->database(), db);
  EXPECT_EQ(doc.HostApplicationServices()->layoutManager()->database(), db);
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(api->inputPointManager(), doc.inputPointManager());
  EXPECT_NE(doc.inputPointManager(), nullptr);
#else
  // The server names files through the interface.
  api->SetFileName(_T("/drawings/c.dwg"));
  EXPECT_EQ(CString(doc.FileName()), CString(_T("/drawings/c.dwg")));
  api->SetFileName(nullptr);
#endif
  EXPECT_EQ(api->getAcitveViewportId(), doc.GetAcitveViewportId());
  EXPECT_FALSE(doc.IsKvDrawXIniting());
  // The run-time classes of the API document.
  EXPECT_EQ(api->isA(), QyApDocumentImp::desc());
  EXPECT_TRUE(api->isKindOf(QyApDocument::desc()));
  EXPECT_EQ(QyApDocument::cast(api), api);
  EXPECT_EQ(QyApDocument::cast(db), nullptr);
  EXPECT_EQ(QyDbHostApplicationServices::cast(doc.HostApplicationServices()),
            doc.HostApplicationServices());

  EXPECT_EQ(CString(doc.FileName()), CString());
  doc.SetFileName(_T("/drawings/a.dwg"));
  EXPECT_EQ(CString(api->fileName()), CString(_T("/drawings/a.dwg")));
  doc.SetFileName(nullptr);
  EXPECT_EQ(CString(doc.FileName()), CString());
  // The database names its file through the document it shows, and reads it back.
  db->imp()->SetDocumentFileName(_T("/drawings/b.dwg"));
  EXPECT_EQ(CString(doc.FileName()), CString(_T("/drawings/b.dwg")));
  EXPECT_EQ(db->imp()->GetDocumentFileName(), CString(_T("/drawings/b.dwg")));

  // Working on another database leaves the own one with the document.
  QyDbDatabase other;
  doc.SetDatabase(&other);
  EXPECT_EQ(api->database(), &other);
  EXPECT_EQ(doc.HostApplicationServices()->layoutManager()->database(), &other);
  EXPECT_EQ(doc.HostApplicationServices()->ownDatabase(), db);
  doc.SetDatabase(nullptr);
  EXPECT_EQ(api->database(), nullptr);
}

// Hears the document manager's document events.
class DocumentListener : public QyApDocManagerReactor {
 public:
  void documentDestroyed(const TCHAR* fileName) override { destroyed.emplace_back(fileName); }
  std::vector<CString> destroyed;
};

#ifndef KV_SERVER_FAMILY
// Hears when documents are made and going.
class LifeListener : public QyApDocManagerReactor {
 public:
  void documentCreated(QyApDocument* document) override { heard.push_back({"made", document}); }
  void documentToBeDestroyed(QyApDocument* document) override {
    heard.push_back({"going", document});
  }
  void documentDestroyed(const TCHAR*) override { heard.push_back({"gone", nullptr}); }
  std::vector<std::pair<std::string, QyApDocument*>> heard;
};

TEST(KvDocArxParts, ADocumentIsAnnouncedWhenMadeAndBeforeItIsTornDown) {
  KvTestStart::Editor();
  LifeListener listener;
  QyApDocManagerImp::Get().addReactor(&listener);
  auto doc = std::make_unique<KvDocArx>();
  QyApDocument* api = doc->QyApDoc();
  doc.reset();
  QyApDocManagerImp::Get().removeReactor(&listener);
  using Heard = std::vector<std::pair<std::string, QyApDocument*>>;
  EXPECT_EQ(listener.heard, (Heard{{"made", api}, {"going", api}, {"gone", nullptr}}));
}
#endif

TEST(KvDocArxParts, AGoingDocumentTellsTheReactorsOnceWithAnEmptyName) {
  KvTestStart::Editor();
  DocumentListener listener;
  QyApDocManagerImp::Get().addReactor(&listener);
  auto doc = std::make_unique<KvDocArx>();
  doc->SetFileName(_T("/drawings/a.dwg"));
  EXPECT_TRUE(listener.destroyed.empty());
  doc.reset();
  EXPECT_EQ(listener.destroyed, std::vector<CString>{CString()});
  QyApDocManagerImp::Get().removeReactor(&listener);
}

#ifndef KV_SERVER_FAMILY
TEST(KvDocArxParts, AnInitialisingDocumentRefusesCommandText) {
  KvTestStart::Editor();
  KvDocArx doc;
  doc.SetKvDrawXIniting(true);
  resbuf* arguments = Kv::qyutNewRb(5005);
  Kv::qyutNewString(_T("kept?"), &arguments->resval.rstring);
  // The arguments are freed here: the sanitizer holds the test to it.
  EXPECT_EQ(QyApDocManagerImp::Get().sendStringToExecute(&doc, _T("LINE"), true, false, true,
                                                         arguments, false, false),
            Qycore::eInvalidInput);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"控件还没有初始化完成,不能执行命令"));
  doc.SetKvDrawXIniting(false);
  Kv::ErrObj().Clear();
}
#endif

TEST(KvDocArxParts, UndoAndRedoStoresCountAsEmptyOnlyWithAController) {
  KvTestStart::Editor();
  KvDocArx doc;
  KvUndo* undo = doc.DataBase()->imp()->UndoController();
  ASSERT_NE(undo, nullptr);
  EXPECT_TRUE(doc.UndoDataIsEmpty());
  EXPECT_TRUE(doc.RedoDataIsEmpty());
#ifndef KV_SERVER_FAMILY
  undo->SetRecordUndo(true);
  undo->InCmdFlag(_T("LINE"), 0);
  EXPECT_FALSE(doc.UndoDataIsEmpty());
  undo->UndoMark();
  EXPECT_TRUE(doc.RedoDataIsEmpty());
  undo->Clear();
  undo->SetRecordUndo(false);
#endif
  // Without a database there is no controller, and neither store counts as empty.
  doc.SetDatabase(nullptr);
  EXPECT_FALSE(doc.UndoDataIsEmpty());
  EXPECT_FALSE(doc.RedoDataIsEmpty());
}

TEST(KvDocArxParts, ModelSpaceIsTheLayoutNamedModelInAnyCaseOrItsChineseName) {
  KvTestStart::Editor();
  KvDocArx doc;
  const QyDbObjectId current = doc.GetCurLayoutId();
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(doc.GetCurLayoutBlockTableRecordId(), doc.DataBase()->modelSpace());
  struct Row {
    const TCHAR* name;
    bool model;
  };
  const Row rows[] = {{_T("Model"), true},    {_T("MODEL"), true},   {_T("mOdEl"), true},
                      {_T("模型"), true},     {_T("模型1"), false},  {_T("Models"), false},
                      {_T("Layout1"), false}, {_T(" Model"), false}, {_T(""), false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.name).GetString());
    {
      QyDbObjectPointer<QyDbLayout> layout(current, QyDb::kForWrite);
      ASSERT_EQ(layout.openStatus(), Qycore::eOk);
      // The layout object's own name decides, not its key in the dictionary.
      layout->layoutImp()->setLayoutName(row.name);
    }
    EXPECT_EQ(doc.IsModelSpace(), row.model);
  }
  // Without a current layout object the document shows model space.
  doc.SetDatabase(nullptr);
  EXPECT_TRUE(doc.GetCurLayoutId().isNull());
  EXPECT_TRUE(doc.IsModelSpace());
  EXPECT_TRUE(doc.GetCurLayoutBlockTableRecordId().isNull());
}

TEST(KvDocArxParts, CreateViewMakesTheCurrentLayoutsDisplayCurrent) {
  KvTestStart::Editor();
  KvDocArx doc;
  EXPECT_EQ(doc.DisplayHandle(), nullptr);
  ASSERT_EQ(CreateViewOfSize(doc, 400, 300), 1);
  KvLayoutViewportComponent* set = doc.GetViewprotComponent();
  ASSERT_NE(set, nullptr);
  ASSERT_NE(set->DisplayHandle(), nullptr);
  EXPECT_EQ(doc.DisplayHandle(), set->DisplayHandle());
  KvViewData* view = KvDisplay::ViewData(doc.DisplayHandle());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetVxlong(), 400.0);
  EXPECT_EQ(view->GetVylong(), 300.0);
  EXPECT_EQ(doc.GetAcitveViewportId(), set->ActiveViewRecordId());
  EXPECT_FALSE(doc.GetAcitveViewportId().isNull());
}

TEST(KvDocArxParts, TheManagerFindsLiveDocumentsByApiDocumentAndDatabase) {
  KvTestStart::Editor();
  QyApDocManagerImp& manager = QyApDocManagerImp::Get();
  auto first = std::make_unique<KvDocArx>();
  KvDocArx second;
  Kv::SetActiveDoc(&second);
  EXPECT_EQ(manager.curDocument(), second.QyApDoc());
  EXPECT_EQ(manager.document(first->DataBase()), first->QyApDoc());
  // A document given another database is found by it.
  QyDbDatabase other;
  first->SetDatabase(&other);
  EXPECT_EQ(manager.document(&other), first->QyApDoc());
#ifndef KV_SERVER_FAMILY
  // A request for a document that is not the active one reaches it: the direct request finds
  // no command there (3), rather than no document (11).
  EXPECT_EQ(manager.sendStringToExecute(first->QyApDoc(), _T("NOSUCHCOMMAND"), true, false, false,
                                        nullptr, true, false),
            Qycore::eInvalidInput);
  QyApDocument* gone = first->QyApDoc();
  first.reset();
  EXPECT_EQ(manager.sendStringToExecute(gone, _T("NOSUCHCOMMAND"), true, false, false, nullptr,
                                        true, false),
            static_cast<Qycore::ErrorStatus>(11));
#endif
  if (first) first->SetDatabase(nullptr);
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(manager.curDocument(), nullptr);
}

TEST(KvDocArxViewports, TheSetsFollowTheDatabasesCurrentAndModelLayouts) {
  KvTestStart::Editor();
  auto doc = std::make_unique<KvDocArx>();
  doc->SetDatabase(nullptr);
  EXPECT_EQ(doc->GetViewprotComponent(), nullptr);
  EXPECT_EQ(doc->GetModelSpaceViewprotComponent(), nullptr);

  auto db = std::make_unique<QyDbDatabase>();
  doc->SetDatabase(db.get());
  const QyDbObjectId model = db->currentLayoutId();
  KvLayoutViewportComponent* modelSet = doc->GetModelSpaceViewprotComponent();
  ASSERT_NE(modelSet, nullptr);
  EXPECT_EQ(modelSet->GeLayoutId(), model);
  EXPECT_EQ(doc->GetViewprotComponent(), modelSet);

  // A paper layout made current: the document's set is the paper layout's, model stays.
  QyDbSymbolTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbBlockTableRecord();
  record->setName(_T("*Paper_Space"));
  QyDbObjectId block;
  ASSERT_EQ(blocks->add(block, record), Qycore::eOk);
  record->close();
  blocks->close();
  auto* layout = new QyDbLayout();
  layout->setLayoutName(_T("Sheet1"));
  ASSERT_EQ(layout->addToLayoutDict(db.get(), block), Qycore::eOk);
  const QyDbObjectId sheet = layout->objectId();
  layout->close();
  QyDbLayoutManager manager;
  manager.setDatabase(db.get());
  ASSERT_EQ(manager.setCurrentLayout(_T("sheet1")), Qycore::eOk);
  KvLayoutViewportComponent* sheetSet = doc->GetViewprotComponent();
  ASSERT_NE(sheetSet, nullptr);
  EXPECT_EQ(sheetSet->GeLayoutId(), sheet);
  EXPECT_EQ(sheetSet->getBlockTableRecordId(), block);
  EXPECT_EQ(doc->GetModelSpaceViewprotComponent(), modelSet);

  // The layouts' sets go with the database.
  db.reset();
  doc->SetDatabase(nullptr);
  EXPECT_EQ(doc->GetViewprotComponent(), nullptr);
}

#ifndef KV_SERVER_FAMILY
// A layer whose close changed the picture repaints the view of the document that works on its
// drawing: a mark scribbled on the picture is painted over and the drawing drawn again. Nothing
// is repainted for a close that changed nothing, while the drawing holds its graphics back or
// while a file is read.
class LayerRefresh : public SelectionDocumentTest {};

TEST_F(LayerRefresh, ALayerThatChangedThePictureRepaintsTheView) {
  enum Hold { kNone, kNoAutoUpdate, kReading };
  struct Case {
    const char* name;
    bool toggle;  // turn the layer off or on again; else set the same value
    Hold hold;
    bool repainted;
  } cases[] = {
      {"turned off", true, kNone, true},
      {"unchanged", false, kNone, false},
      {"on while graphics are held back", true, kNoAutoUpdate, false},
      {"off again while a file is read", true, kReading, false},
      {"on again", true, kNone, true},
  };
  const QyDbObjectId layer = AddLayer(_T("Walls"));
  AddLine(100, 410, 900, 410, _T("Walls"));
  Regen();
  doc->RedrawView();
  CDC* picture = doc->GetViewDC();
  ASSERT_NE(picture, nullptr);
  // The line lies on the view pixels of row 39.
  const COLORREF line = picture->GetPixel(50, 39);
  const COLORREF background = picture->GetPixel(50, 70);
  ASSERT_NE(line, background);
  bool off = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picture->SetPixel(50, 70, RGB(1, 2, 3));
    {
      std::unique_ptr<CNoAutoUpdateGraphicsManager> noUpdate;
      std::unique_ptr<KvSetCallReadOpt> reading;
      if (c.hold == kNoAutoUpdate)
        noUpdate = std::make_unique<CNoAutoUpdateGraphicsManager>(db.get());
      if (c.hold == kReading) reading = std::make_unique<KvSetCallReadOpt>();
      QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForWrite);
      ASSERT_EQ(record.openStatus(), Qycore::eOk);
      if (c.toggle) off = !off;
      record->setIsOff(off);
    }
    EXPECT_EQ(picture->GetPixel(50, 70), c.repainted ? background : RGB(1, 2, 3));
    EXPECT_EQ(picture->GetPixel(50, 39), line);
  }
}
#endif

}  // namespace
