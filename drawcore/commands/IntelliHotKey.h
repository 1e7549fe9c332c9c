#pragma once
// The hot keys of a document's command line. The Delete key, while its switch is on and no
// command runs, sends "Kv_DeleteHotKey", which erases the pre-selected entities; the key is then
// taken. Every other key goes on to the command line.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliHotKey : public IIntelliCmd {
 public:
  // The Delete key's switch starts as given (the process default when the document is made).
  explicit IntelliHotKey(KvDocBase* document, bool deleteKeyEnabled = true)
      : IIntelliCmd(document), m_deleteKeyEnabled(deleteKeyEnabled) {}
  bool IsDeleteKeyEnabled() const { return m_deleteKeyEnabled; }
  void SetDeleteKeyEnabled(bool on) { m_deleteKeyEnabled = on; }

  BOOL OnCmdEditMsg(const MSG& msg) override;

  // The key's command.
  static constexpr const wchar_t* kDeleteCommand = L"Kv_DeleteHotKey";

 private:
  bool m_deleteKeyEnabled;
};
