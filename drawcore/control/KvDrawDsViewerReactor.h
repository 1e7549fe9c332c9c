#pragma once
// The aerial views hear the end of every command: a command that changed the active
// document's drawing makes that control's embedded aerial view work out its area again. One
// for the process, added to the editor at start-up (through the control's editor reactors).
#include "cadapi/editor/QyEditor.h"

class KvDrawDsViewerReactor : public QyEditorReactor {
 public:
  static KvDrawDsViewerReactor& Get();
  void commandEnded(const TCHAR* command) override;
};
