#pragma once
// A handler of the messages of one document that the document's message manager asks before
// its own processing: either for every message (KvMessageManager::RegistIntelliCmd) or only
// while its message processor is the current one (IMessagePorc::RegistIntelliCmd). Its owner
// deletes it; going, it leaves every list it is in.
#include "kernel/desktop/IMessage.h"

class KvDocBase;

class IIntelliCmd : public IMessage {
 public:
  explicit IIntelliCmd(KvDocBase* document) : m_document(document) {}
  ~IIntelliCmd() override;
  IIntelliCmd(const IIntelliCmd&) = delete;
  IIntelliCmd& operator=(const IIntelliCmd&) = delete;

  KvDocBase* GetDocument() const { return m_document; }

 private:
  KvDocBase* m_document;
};
