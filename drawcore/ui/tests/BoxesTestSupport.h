#pragma once
// The commands' document with the few drawing records the property boxes' tests need: layers,
// linetypes and lines in model space, the selection, a counter of the view's repaints, a
// listener of the control's custom events, and an item of a box drawn into a picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "kernel/core/KvSystemEventCallUpDisplayFunManager.h"
#include "platform/ui/CDC.h"
#include "platform/win/CString.h"

class CComboBox;
class QyDbDatabase;

// Every custom event the control fires while it lives, with the object ids it carried.
class EventListener : public IKvDrawCustomEventBase {
 public:
  EventListener();
  ~EventListener() override;
  bool OnCustomEvent(COcxDlg* control, const CString& name, KvResbuf* arguments,
                     CString& result) override;
  struct Heard {
    CString name;
    std::vector<int64_t> ids;
  };
  std::vector<Heard> heard;
};

// Counts the repaints of every display while it lives.
class RepaintCounter : public KvSystemEventCallUpDisplayReactor {
 public:
  RepaintCounter();
  virtual ~RepaintCounter();
  void CallUpDisplayFun(void* handle, bool first, bool second) override;
  int count = 0;
};

class BoxesTest : public CommandsTest {
 public:
  // The box's owner drawing of the item (-1: the selection field) into a fresh picture 200
  // pixels wide and one item high, filled with RGB(1, 2, 3) first.
  struct Picture {
    CBitmap bitmap;
    CDC dc;
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
  };

 protected:
  QyDbDatabase* Database() const;
  QyDbObjectId AddLayer(const CString& name, int colorIndex);
  // A linetype of the dash lengths.
  QyDbObjectId AddLinetype(const CString& name, const std::vector<double>& dashes);
  // A line in model space with the colour, on the layer and with the linetype (null ids keep
  // the defaults).
  QyDbObjectId AddLine(const QyCmColor& color, const QyDbObjectId& layer = QyDbObjectId(),
                       const QyDbObjectId& linetype = QyDbObjectId());
  void Select(const std::vector<QyDbObjectId>& ids);
  QyCmColor ColorOf(const QyDbObjectId& id) const;
  QyDbObjectId LinetypeOf(const QyDbObjectId& id) const;
  static QyCmColor Index(int index);

  static std::unique_ptr<Picture> DrawItem(CComboBox& box, int index, UINT state = 0);
  // Picks the item as a person does: the selection moves and the box's parent hears of it.
  static void Pick(CComboBox& box, int index);
};
