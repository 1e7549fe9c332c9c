// The control's answer to a closed view record: the view-modify custom event.
#include "drawcore/control/KvDrawViewRecordClose.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"

namespace {

// Records each event; while it handles one it closes the record again, as a host that moves
// the view in its handler does.
class ViewListener : public IKvDrawCustomEventBase {
 public:
  bool OnCustomEvent(COcxDlg* control, const CString& name, KvResbuf* arguments,
                     CString& result) override {
    names.push_back(name);
    counts.push_back(arguments->GetCount());
    EXPECT_TRUE(result.IsEmpty());
    if (reopen) {
      QyDbObjectPointer<QyDbViewportTableRecord> again(
          control->GetDocument()->GetAcitveViewportId(), QyDb::kForWrite);
    }
    return true;
  }
  static void Use(IKvDrawCustomEventBase* listener) { InitCallCustomEvent(listener); }
  std::vector<CString> names;
  std::vector<int> counts;
  bool reopen = true;
};

using ViewRecordClose = ControlTest;
TEST_F(ViewRecordClose, ClosingTheCurrentViewAfterAWriteTellsTheListenerOnce) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  const QyDbObjectId id = control->GetDocument()->GetAcitveViewportId();
  ASSERT_FALSE(id.isNull());
  ViewListener listener;
  ViewListener::Use(&listener);
  KvDrawData& data = KvDrawData::Get();
  const bool notify = data.viewModifyNotify;
  struct Case {
    const char* name;
    bool notify;
    QyDb::OpenMode mode;
    size_t events;
  };
  const Case cases[] = {
      {"notification off", false, QyDb::kForWrite, 0},
      {"read only", true, QyDb::kForRead, 0},
      {"written", true, QyDb::kForWrite, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener.names.clear();
    data.viewModifyNotify = c.notify;
    { QyDbObjectPointer<QyDbViewportTableRecord> record(id, c.mode); }
    ASSERT_EQ(listener.names.size(), c.events);
    if (c.events == 1) {
      EXPECT_EQ(listener.names[0], CString(_T("Kv_ViewModify")));
      EXPECT_EQ(listener.counts[0], 4);
    }
  }
  data.viewModifyNotify = notify;
  ViewListener::Use(nullptr);
}

}  // namespace
