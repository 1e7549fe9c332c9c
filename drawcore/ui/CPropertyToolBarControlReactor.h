#pragma once
// The one process-wide reactor that makes the property boxes of a control follow its document:
// a new control window and a read drawing refresh every box, a selection change shows what the
// selected entities share, and a command's start turns blank boxes back to the current
// settings. It reaches a control's boxes through the document.
#include "cadapi/editor/QyEditor.h"
#include "kernel/core/KvSystemEventReactor.h"

class QyDbDatabase;

class CPropertyToolBarControlReactor : public KvSystemEventReactor, public QyEditorReactor {
 public:
  // Registered with the kernel's system events while the library is loaded; the start-up adds
  // it to the editor.
  static CPropertyToolBarControlReactor& Get();

  void OcxDlgCreateComplete(KvDocBase* doc) override;
  void OcxOpenDwgFile(KvDocBase* doc) override;
  void selectModified(QyDbDatabase* database, const QyArray<QyDbObjectId>& selection,
                      const QyArray<QyDbObjectId>& changed, bool added, const QyGePoint3d* first,
                      const QyGePoint3d* second) override;
  void commandWillStart(const TCHAR* command) override;

  // The boxes of the database's control show the selection's layer, colour and linetype.
  static void ShowSelectionProperties(QyDbDatabase* database,
                                      const QyArray<QyDbObjectId>& selection);
  // The active document's blank boxes show the current settings again.
  static void ClearMixedState();

  CPropertyToolBarControlReactor();
  ~CPropertyToolBarControlReactor() override;
};
