#pragma once
// Tells the usage statistics which command runs: its name when it starts, nothing once it has
// ended. One object for the whole process, added to the editor during start-up.
#include "cadapi/editor/QyEditor.h"

class KvCommandEditorReactor : public QyEditorReactor {
 public:
  void commandWillStart(const TCHAR* command) override;
  void commandEnded(const TCHAR* command) override;
};
