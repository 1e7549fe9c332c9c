// The control's answer to a closed view record: the view-modify notice to the filters and the
// custom event.
#include "drawcore/control/KvDrawViewRecordClose.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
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

// Records each view notice; while it handles one it closes the record again.
class ViewFilter : public CKvDrawFilterWinMsgObject {
 public:
  explicit ViewFilter(COcxDlg* control) : m_control(control) {}
  void OnViewModify(QyGePoint2d centre, double width, double height) override {
    heard.push_back({centre.x, centre.y, width, height});
    QyDbObjectPointer<QyDbViewportTableRecord> again(
        m_control->GetDocument()->GetAcitveViewportId(), QyDb::kForWrite);
  }
  std::vector<std::vector<double>> heard;

 private:
  COcxDlg* m_control;
};

// With view notification on, a filter of the control hears the written view's centre and size
// once, whether or not a listener is set; a view only read, or notification off, tells nothing.
TEST_F(ViewRecordClose, TheControlsFiltersHearTheWrittenView) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  const QyDbObjectId id = control->GetDocument()->GetAcitveViewportId();
  ViewFilter filter(control);
  KvDraw::RegisterFilterWinMsg(control, &filter);
  KvDrawData& data = KvDrawData::Get();
  const bool notify = data.viewModifyNotify;
  ViewListener listener;
  listener.reopen = false;
  struct Case {
    const char* name;
    bool notify;
    QyDb::OpenMode mode;
    IKvDrawCustomEventBase* sink;
    size_t notices;
  };
  const Case cases[] = {
      {"notification off", false, QyDb::kForWrite, &listener, 0},
      {"read only", true, QyDb::kForRead, &listener, 0},
      {"written, no listener", true, QyDb::kForWrite, nullptr, 1},
      {"written, a listener", true, QyDb::kForWrite, &listener, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    filter.heard.clear();
    listener.names.clear();
    data.viewModifyNotify = c.notify;
    ViewListener::Use(c.sink);
    QyGePoint2d centre;
    double width = 0, height = 0;
    {
      QyDbObjectPointer<QyDbViewportTableRecord> record(id, c.mode);
      ASSERT_EQ(record.openStatus(), Qycore::eOk);
      if (c.mode == QyDb::kForWrite) record->setCenterPoint(QyGePoint2d(12.5, -3.25));
      centre = record->centerPoint();
      width = record->width();
      height = record->height();
    }
    ASSERT_EQ(filter.heard.size(), c.notices);
    EXPECT_EQ(listener.names.size(), c.sink != nullptr ? c.notices : 0u);
    if (c.notices == 1) {
      // The height comes from the view's proportions, to the last bit of a division.
      const std::vector<double> written{centre.x, centre.y, width, height};
      ASSERT_EQ(filter.heard[0].size(), written.size());
      for (size_t i = 0; i < written.size(); ++i)
        EXPECT_NEAR(filter.heard[0][i], written[i], 1e-9 * (1 + std::abs(written[i])));
    }
  }
  data.viewModifyNotify = notify;
  ViewListener::Use(nullptr);
  KvDraw::UnRegisterFilterWinMsg(control, &filter);
}

}  // namespace
