#pragma once
// What a plug-in hears of the documents: made after a document is built, going before it is torn
// down, gone (with its file name) while it is torn down. The other notices are part of the
// interface plug-ins override but are never sent. Every body does nothing. The class takes part
// in the run-time class tree only after its rxInit has been called.
#include "cadapi/runtime/QyRxObject.h"

class QyApDocument;

class QyApDocManagerReactor : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyApDocManagerReactor)
 public:
  virtual void documentCreateStarted(QyApDocument* document);
  virtual void documentCreated(QyApDocument* document);
  virtual void documentToBeDestroyed(QyApDocument* document);
  virtual void documentDestroyed(const TCHAR* fileName);
  virtual void documentCreateCanceled(QyApDocument* document);
  virtual void documentBecameCurrent(QyApDocument* document);
  virtual void documentToBeActivated(QyApDocument* document);
  virtual void documentToBeDeactivated(QyApDocument* document);
  virtual void documentActivationModified(bool activation);
  virtual void documentActivated(QyApDocument* document);
};
