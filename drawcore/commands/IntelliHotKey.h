#pragma once
// The hot keys of a document's command line, asked for every key of the command-line edit also
// while a command runs. The keys only send a command to the document (which does the work) or
// change a system variable; the keys are fixed:
// - Delete, while its switch is on and no command runs: "Kv_DeleteHotKey", not echoed;
// - Ctrl+C, Ctrl+X, Ctrl+V, while the clipboard keys are enabled and no command runs:
//   "Kv_CopyClip", "Kv_CutClip", "Kv_PasteClip" (this one only while the clipboard names a
//   drawing of ours);
// - Ctrl+Z, Ctrl+Y, unless the undo keys are disabled, while the document has something to undo
//   or to redo: "U", "Redo";
// - F3 switches object snap off and on again (OSMODE's off bit), and the key still reaches the
//   command line; F8 switches ORTHOMODE and is taken.
// A key that sent a command is taken; every other key goes on to the command line.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliHotKey : public IIntelliCmd {
 public:
  // The Delete key's switch starts as given (the process default when the document is made).
  explicit IntelliHotKey(KvDocBase* document, bool deleteKeyEnabled = true)
      : IIntelliCmd(document), m_deleteKeyEnabled(deleteKeyEnabled) {}
  bool IsDeleteKeyEnabled() const { return m_deleteKeyEnabled; }
  void SetDeleteKeyEnabled(bool on) { m_deleteKeyEnabled = on; }

  BOOL OnCmdEditMsg(const MSG& msg) override;

  // OSMODE after F3: with snap modes chosen and the off bit clear, the bit set; else cleared.
  static int32_t ToggledOsmode(int32_t mode);

  static constexpr const wchar_t* kDeleteCommand = L"Kv_DeleteHotKey";
  static constexpr const wchar_t* kCopyCommand = L"Kv_CopyClip";
  static constexpr const wchar_t* kCutCommand = L"Kv_CutClip";
  static constexpr const wchar_t* kPasteCommand = L"Kv_PasteClip";
  static constexpr const wchar_t* kUndoCommand = L"U";
  static constexpr const wchar_t* kRedoCommand = L"Redo";
  // OSMODE's bit that switches every chosen snap mode off.
  static constexpr int32_t kSnapOffBit = 0x4000;

 private:
  bool m_deleteKeyEnabled;
};
