#pragma once
// The host's callback interface, handed to the API once at start-up (Kv::InitArx). The API
// owns the object it keeps and destroys it through this class, so the destructor is virtual.
#include "geometry/api/QyArray.h"
#include "platform/win/WinTypes.h"

class QyDbEntity;

class IKvArx {
 public:
  IKvArx() = default;
  IKvArx(const IKvArx&) = default;
  IKvArx& operator=(const IKvArx&) = default;
  virtual ~IKvArx();

  // The drawing control's message box; this base shows nothing and answers 1 (OK).
  virtual int KvMessageBox(LPCTSTR /*text*/, UINT /*type*/, HWND /*parent*/) { return 1; }
  // Appends the curves of a text's glyphs (new entities the caller owns); this base has none
  // and answers false.
  virtual bool TextToCurves(const QyDbEntity* /*text*/, QyArray<void*>& /*curves*/) {
    return false;
  }
};
