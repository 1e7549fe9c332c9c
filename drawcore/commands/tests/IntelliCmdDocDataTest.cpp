// The input handlers of a document: made with it in their order, registered in theirs, with
// the library's switches; rebuilt after the document manager said the document was going.
#include "drawcore/commands/IntelliCmdDocData.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliFilterWinMsg.h"
#include "drawcore/commands/IntelliGridEdit.h"
#include "drawcore/commands/IntelliHotKey.h"
#include "drawcore/commands/IntelliKvExGrip.h"
#include "drawcore/commands/IntelliMouseInputPointMonitor.h"
#include "drawcore/commands/IntelliPanTool.h"
#include "drawcore/commands/IntelliPanToolForLB.h"
#include "drawcore/commands/IntelliRealTimeZoom.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IntelliZoomWindow.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/IMessagePorc.h"
#include "kernel/desktop/KvMessageManager.h"

namespace {

using Handlers = std::vector<IIntelliCmd*>;

class DocData : public InputTest {
 protected:
  IntelliCmdDocData* Record() { return IntelliCmdDocDataContainer::Get().docData(doc->QyApDoc()); }
  KvMessageManager* Manager() { return Kv::GetDocMessageManager(doc.get()); }
};

TEST_F(DocData, ANewDocumentsHandlersAreRegisteredInTheirOrder) {
  // Made with the document, before anyone asked.
  ASSERT_TRUE(IntelliCmdDocDataContainer::Get().hasData(doc->QyApDoc()));
  IntelliCmdDocData* r = Record();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetDocument(), doc.get());
  EXPECT_EQ(Manager()->IntelliCmds(), (Handlers{r->FilterWinMsg(), r->InputPointMonitor(),
                                                r->RealTimeZoom(), r->PanTool(), r->HotKey()}));
  EXPECT_EQ(
      doc->GetWaitMsgProcStrategy()->IntelliCmds(),
      (Handlers{r->ExGrip(), r->GridEdit(), r->PanToolForLB(), r->Select(), r->ZoomWindow()}));
  EXPECT_TRUE(doc->GetRuningMsgProcStrategy()->IntelliCmds().empty());
  for (IIntelliCmd* h : Manager()->IntelliCmds()) EXPECT_EQ(h->GetDocument(), doc.get());
  EXPECT_EQ(r->RealTimeZoom()->CachedCursorPos().x, -1);
  EXPECT_EQ(r->RealTimeZoom()->CachedCursorPos().y, -1);
}

TEST_F(DocData, TheHandlersStartFromTheLibrarysSwitches) {
  KvDrawData& data = KvDrawData::Get();
  const bool mouseMoveView = data.mouseMoveView, intelliSelect = data.useIntelliSelect,
             leftButtonPan = data.leftButtonMoveView;
  struct Case {
    bool mouseMoveView, intelliSelect, leftButtonPan;
  };
  for (const Case& c : {Case{true, true, false}, Case{false, false, true}}) {
    data.mouseMoveView = c.mouseMoveView;
    data.useIntelliSelect = c.intelliSelect;
    data.leftButtonMoveView = c.leftButtonPan;
    KvDocArx other;
    IntelliCmdDocData* r = IntelliCmdDocDataContainer::Get().docData(other.QyApDoc());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->RealTimeZoom()->IsEnabled(), c.mouseMoveView);
    EXPECT_EQ(r->PanTool()->IsEnabled(), c.mouseMoveView);
    EXPECT_EQ(r->Select()->IsEnabled(), c.intelliSelect);
    EXPECT_EQ(r->PanToolForLB()->IsEnabled(), c.leftButtonPan);
  }
  data.mouseMoveView = mouseMoveView;
  data.useIntelliSelect = intelliSelect;
  data.leftButtonMoveView = leftButtonPan;
}

TEST_F(DocData, TheRecordIsMadeOnceAndAgainAfterTheDocumentWasSaidToGo) {
  IntelliCmdDocData* first = Record();
  EXPECT_EQ(Record(), first);
  QyApDocManagerImp::Get().FireDocumentBeDestroyedEvent(doc->QyApDoc());
  EXPECT_FALSE(IntelliCmdDocDataContainer::Get().hasData(doc->QyApDoc()));
  // The handlers left the lists as they went.
  EXPECT_TRUE(Manager()->IntelliCmds().empty());
  EXPECT_TRUE(doc->GetWaitMsgProcStrategy()->IntelliCmds().empty());
  IntelliCmdDocData* second = Record();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Manager()->IntelliCmds().size(), 5u);
  EXPECT_EQ(doc->GetWaitMsgProcStrategy()->IntelliCmds().size(), 5u);
  // A document going twice, or one never known, changes nothing.
  QyApDocManagerImp::Get().FireDocumentBeDestroyedEvent(doc->QyApDoc());
  QyApDocManagerImp::Get().FireDocumentBeDestroyedEvent(doc->QyApDoc());
  EXPECT_EQ(IntelliCmdDocDataContainer::Get().docData(nullptr), nullptr);
}

}  // namespace
