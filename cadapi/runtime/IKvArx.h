#pragma once
// The host's callback interface, handed to the API once at start-up (Kv::InitArx). The API
// owns the object it keeps and destroys it through this class, so the destructor is virtual.
// The operations keep the host's slot order. This base is a host without a window: it shows,
// tracks and pans nothing, and answers accordingly; a host overrides what it offers.
#include <cstdint>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/WinTypes.h"

class CMenu;
class IKvPopMenuBarCustom;
class IKvRightKeyOsmodeSetPopMenu;
class KvDocBase;
class QyDbDatabase;
class QyDbEntity;
struct resbuf;

// A cursor of the host's window system.
using HCURSOR = HANDLE;

// The sampler of a selection drag: the cursor point in, the transform to show out; the
// input status.
using KvDragGenSampler = int (*)(const QyGePoint3d& point, void* transform);

class IKvArx {
 public:
  IKvArx() = default;
  IKvArx(const IKvArx&) = default;
  IKvArx& operator=(const IKvArx&) = default;
  virtual ~IKvArx();

  // Appends the curves of a text's glyphs (new entities the caller owns); this base has none
  // and answers false.
  virtual bool TextToCurves(const QyDbEntity* /*text*/, QyArray<void*>& /*curves*/) {
    return false;
  }
  // Whether entities on locked layers may be selected.
  virtual bool IsSelectLockLayer() { return false; }
  // Loads a linetype from a file into the database; the id written, null here.
  virtual QyDbObjectId LoadLinetypeFromFile(QyDbObjectId& id, LPCTSTR /*name*/, LPCTSTR /*file*/,
                                            QyDbDatabase* /*database*/, bool /*flag*/) {
    return id;
  }
  // The handlers of a dragging jig's right-button menu items (ids 17025 to 18024) and of its
  // object snap menu (18025 to 18054), kept until cleared.
  virtual void SetPopMenuCommandHandlers(KvDocBase* /*document*/, IKvPopMenuBarCustom* /*a*/,
                                         IKvRightKeyOsmodeSetPopMenu* /*b*/) {}
  // Takes the menu over (the caller's pointer becomes null) and tracks it; the chosen id, 0
  // without a menu or a window to track it in.
  virtual int TrackPopupMenu(KvDocBase* /*document*/, int /*x*/, int /*y*/,
                             const uint32_t /*record*/[3], CMenu*& menu);
  virtual int ClearPopMenuCommandHandlers(KvDocBase* /*document*/) { return 0; }
  // A drag of a selection set; the input status, cancelled (-5002) without a window.
  virtual int DragGen(const int32_t /*name*/[2], LPCTSTR /*prompt*/, int /*cursor*/,
                      KvDragGenSampler /*sampler*/, QyGePoint3d& /*point*/) {
    return KvRb::kCancel;
  }
  // The ids of the entity's groups, added to the array when groups are picked whole.
  virtual bool GetGroupSelection(const QyDbObjectId& /*id*/, QyDbDatabase* /*database*/,
                                 QyArray<QyDbObjectId>& /*ids*/) {
    return false;
  }
  virtual bool IsTwinkleEntity(const QyDbObjectId& /*id*/, KvDocBase* /*document*/) {
    return false;
  }
  // The drawing control's message box; this base shows nothing and answers 1 (OK).
  virtual int ShowMessageBox(LPCTSTR /*text*/, UINT /*type*/, HWND /*parent*/) { return 1; }
  virtual void FireCustomEvent(KvDocBase* /*document*/, LPCTSTR /*name*/,
                               const resbuf* /*arguments*/, LPCTSTR /*result*/) {}
  virtual bool IsPanRunning() { return false; }
  virtual void ShowCommandWindow(KvDocBase* /*document*/, bool /*show*/) {}
  // Whether the document's command window is shown; false for a null document.
  virtual bool IsCommandWindowShown(KvDocBase* /*document*/) { return false; }
  // Whether the document pans with the left button, which owns the cursor while it does.
  virtual bool IsLeftButtonPan(KvDocBase* /*document*/) { return false; }
  virtual HCURSOR GetCursor(KvDocBase* /*document*/) { return nullptr; }
  // Null makes the default cursor current; the previous one.
  virtual HCURSOR SetCursor(KvDocBase* /*document*/, HCURSOR /*cursor*/) { return nullptr; }
  // Hides the default cursor; false when another cursor is current.
  virtual bool ReleaseCursor(KvDocBase* /*document*/) { return false; }
};
