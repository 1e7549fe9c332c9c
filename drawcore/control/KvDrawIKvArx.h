#pragma once
// The CAD API's callback object of the drawing control. It holds no data: each answer reads
// the control's shared data or the control of the document it is given.
#include "cadapi/runtime/IKvArx.h"

class KvDrawIKvArx : public IKvArx {
 public:
  // The control's text to curves (KvDraw::TextToCurves).
  bool TextToCurves(const QyDbEntity* text, QyArray<void*>& curves) override;
  // The control's linetype loader (KvDraw::LoadLinetypeFromFile, `replace` the flag): the id
  // of the linetype added or replaced, written and answered; null when none was.
  QyDbObjectId LoadLinetypeFromFile(QyDbObjectId& id, LPCTSTR name, LPCTSTR file,
                                    QyDbDatabase* database, bool replace) override;
  bool IsSelectLockLayer() override;
  // The entities of the entity's groups, appended when PICKSTYLE picks groups whole.
  bool GetGroupSelection(const QyDbObjectId& id, QyDbDatabase* database,
                         QyArray<QyDbObjectId>& ids) override;
  // Hands the event to the host's listener with the document's control; nothing without one.
  void FireCustomEvent(KvDocBase* document, LPCTSTR name, const resbuf* arguments,
                       LPCTSTR result) override;
  bool IsPanRunning() override;
  // Whether the document's flashing manager flashes the entity now.
  bool IsTwinkleEntity(const QyDbObjectId& id, KvDocBase* document) override;
  HCURSOR GetCursor(KvDocBase* document) override;
  HCURSOR SetCursor(KvDocBase* document, HCURSOR cursor) override;
  bool ReleaseCursor(KvDocBase* document) override;
  // The handlers of a jig's menu ids, kept by the document's control until cleared; nothing
  // for a document of no control. Clearing answers 1 when a control's were cleared.
  void SetPopMenuCommandHandlers(KvDocBase* document, IKvPopMenuBarCustom* items,
                                 IKvRightKeyOsmodeSetPopMenu* osnap) override;
  int ClearPopMenuCommandHandlers(KvDocBase* document) override;
  // The control's message box (titled with the build's name, owned by the active control when
  // no parent is given); the button chosen.
  int ShowMessageBox(LPCTSTR text, UINT type, HWND parent) override;
  // The command line of the document's control. This library makes no desk command window, so
  // while the settings ask for one nothing is shown or hidden and nothing counts as shown.
  void ShowCommandWindow(KvDocBase* document, bool show) override;
  bool IsCommandWindowShown(KvDocBase* document) override;
  // Whether the document's left-button pan is switched on; false for a document without input
  // handlers.
  bool IsLeftButtonPan(KvDocBase* document) override;
  // The drag of a selection set through the move preview: the caller's function gives the
  // transform shown at each cursor point; nothing in the drawing changes.
  int DragGen(const int32_t name[2], LPCTSTR prompt, int cursor, KvDragGenSampler sampler,
              QyGePoint3d& point) override;
};
