#pragma once
// Layers for the layer boxes' tests: the commands' document, whose working database takes new
// layers and lines on them, a listener that keeps the control's custom events, and the saved
// drawing read back with ezdxf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"

class QyDbDatabase;

struct NewLayer {
  const wchar_t* name;
  int colorIndex = 7;
  bool off = false;
  bool frozen = false;
  bool locked = false;
};

// Keeps every custom event with its list's object ids and texts while it lives.
class EventRecorder : public IKvDrawCustomEventBase {
 public:
  struct Event {
    CString name;
    std::vector<int64_t> ids;
    std::vector<CString> texts;
  };
  EventRecorder() { InitCallCustomEvent(this); }
  ~EventRecorder() override { InitCallCustomEvent(nullptr); }
  bool OnCustomEvent(COcxDlg* control, const CString& name, KvResbuf* arguments,
                     CString& result) override;
  std::vector<Event> events;
};

class LayerTest : public CommandsTest {
 protected:
  QyDbDatabase* Database() const;
  QyDbObjectId AddLayer(const NewLayer& wanted);
  // A line on the layer, in the block record (null: model space).
  QyDbObjectId AddLine(const wchar_t* layer, const QyDbObjectId& space = QyDbObjectId());
  CString LayerOf(const QyDbObjectId& entity) const;
  CString CurrentLayer() const;
  // The layer record's id, erased ones included; null when none has the name.
  QyDbObjectId LayerId(const wchar_t* name, bool erasedToo = false) const;
  // Why no drawing can be saved and read with ezdxf here; empty when one can.
  static std::string WhyNoEzdxf();
  // Saves the database as DXF and runs the Python body with `doc` read from it; the lines it
  // prints.
  std::string SaveAndRead(const std::string& body);
};
