#pragma once
// The input handlers of one document, owned by the record. Building the record registers them
// with the document's message manager (asked for every message) or with its idle processor
// (asked while no command runs) in the order that makes a host's filter and a plug-in's input
// point monitor see a click before the control's own handlers, and a click on a grip reach the
// grip handlers before the left-button pan and the selection:
//   manager: filters, input point monitor, real-time zoom, middle-button pan, hot keys;
//   idle processor: extended grips, grips, left-button pan, selection, zoom window.
// The switches of the handlers start from the library's defaults. Deleting the record deletes
// the handlers, each leaving the lists it is in.
#include <memory>

class KvDocBase;
class IntelliFilterWinMsg;
class IntelliGridEdit;
class IntelliHotKey;
class IntelliKvExGrip;
class IntelliMouseInputPointMonitor;
class IntelliPanTool;
class IntelliPanToolForLB;
class IntelliRealTimeZoom;
class IntelliSelect;
class IntelliZoomWindow;

class IntelliCmdDocData {
 public:
  explicit IntelliCmdDocData(KvDocBase* document);
  ~IntelliCmdDocData();
  IntelliCmdDocData(const IntelliCmdDocData&) = delete;
  IntelliCmdDocData& operator=(const IntelliCmdDocData&) = delete;

  KvDocBase* GetDocument() const { return m_document; }
  IntelliRealTimeZoom* RealTimeZoom() const { return m_realTimeZoom.get(); }
  IntelliPanTool* PanTool() const { return m_panTool.get(); }
  IntelliGridEdit* GridEdit() const { return m_gridEdit.get(); }
  IntelliSelect* Select() const { return m_select.get(); }
  IntelliMouseInputPointMonitor* InputPointMonitor() const { return m_inputPointMonitor.get(); }
  IntelliZoomWindow* ZoomWindow() const { return m_zoomWindow.get(); }
  IntelliPanToolForLB* PanToolForLB() const { return m_panToolForLB.get(); }
  IntelliFilterWinMsg* FilterWinMsg() const { return m_filterWinMsg.get(); }
  IntelliHotKey* HotKey() const { return m_hotKey.get(); }
  IntelliKvExGrip* ExGrip() const { return m_exGrip.get(); }

 private:
  void Register();

  KvDocBase* m_document;
  std::unique_ptr<IntelliRealTimeZoom> m_realTimeZoom;
  std::unique_ptr<IntelliPanTool> m_panTool;
  std::unique_ptr<IntelliGridEdit> m_gridEdit;
  std::unique_ptr<IntelliSelect> m_select;
  std::unique_ptr<IntelliMouseInputPointMonitor> m_inputPointMonitor;
  std::unique_ptr<IntelliZoomWindow> m_zoomWindow;
  std::unique_ptr<IntelliPanToolForLB> m_panToolForLB;
  std::unique_ptr<IntelliFilterWinMsg> m_filterWinMsg;
  std::unique_ptr<IntelliHotKey> m_hotKey;
  std::unique_ptr<IntelliKvExGrip> m_exGrip;
};
