#pragma once
// A short-lived handler of a document's view messages that runs on top of whatever command is
// active (a zoom window's rubber band, a pan with the left button). The document's temporary
// command manager owns it once it is handed over: it tells the command its document, calls
// OnBeginCommand when it starts, hands it the view's messages and calls OnEndCommand when it
// ends: after the message during which the command set its finished flag, on Esc, when another
// temporary command starts, when all commands of the document are ended, or when the document
// goes away.
#include "kernel/desktop/IMessage.h"

class KvDocBase;

class CTempMessageCommand : public IMessage {
 public:
  CTempMessageCommand() = default;
  ~CTempMessageCommand() override = default;
  CTempMessageCommand(const CTempMessageCommand&) = delete;
  CTempMessageCommand& operator=(const CTempMessageCommand&) = delete;

  virtual void OnBeginCommand() {}
  // forced: the end was not the command's own or the user's (all commands ended, the document
  // goes away).
  virtual void OnEndCommand(bool forced) { (void)forced; }

  KvDocBase* GetDocument() const { return m_document; }
  void SetDocument(KvDocBase* document) { m_document = document; }
  bool IsFinished() const { return m_finished; }
  void SetFinished(bool finished = true) { m_finished = finished; }

 private:
  KvDocBase* m_document = nullptr;
  bool m_finished = false;
};
