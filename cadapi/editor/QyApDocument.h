#pragma once
// What plug-ins and the drawing control see of a document: its API document, its drawing
// database, its file name and the view record of its active viewport; in the desktop family
// also the input point manager that its view's mouse and key events go through. The server
// family names its file through this interface, and has no input point manager.
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyRxObject.h"

class KvDocArx;
class QyDbDatabase;
class QyEdInputPointManager;

class QyApDocument : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyApDocument)
 public:
  QyApDocument() = default;
  QyApDocument(const QyApDocument&) = delete;
  QyApDocument& operator=(const QyApDocument&) = delete;

  virtual KvDocArx* Doc() = 0;
  virtual QyDbDatabase* database() = 0;
#ifndef KV_SERVER_FAMILY
  virtual QyEdInputPointManager* inputPointManager() = 0;
  virtual const TCHAR* fileName() = 0;
#else
  virtual const TCHAR* fileName() = 0;
  virtual void SetFileName(const TCHAR* name) = 0;
#endif
  virtual QyDbObjectId getAcitveViewportId() = 0;
};
