#pragma once
// The crossing selection of the comparison's search windows in the second drawing (the active
// document), made once per comparison: what the editor's crossing selection of the same two
// corners and filter takes, in the same ascending id order, without a selection set, a mode text
// and a filter compiled again for every window, and with ortho and object snap switched off once
// for the whole comparison instead of through their system variables at each window (they come
// back when this goes, on every road out of the comparison).
#include <memory>
#include <vector>

#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbDatabase;
class QyEdImpJigOrthoTmpDisable;
class QyEdImpJigOsnapTmpDisable;
struct resbuf;

class KvCompareWindow {
 public:
  explicit KvCompareWindow(const resbuf* filter);
  ~KvCompareWindow();
  KvCompareWindow(const KvCompareWindow&) = delete;
  KvCompareWindow& operator=(const KvCompareWindow&) = delete;

  // The entities that cross the window of two corners in world coordinates (low and high) and
  // pass the filter, into `ids` (emptied first); none without a display, a working database or
  // a filter that compiles.
  void Select(const QyGePoint3d& low, const QyGePoint3d& high,
              std::vector<QyDbObjectId>& ids) const;

 private:
  QyDbDatabase* m_database = nullptr;
  void* m_display = nullptr;
  bool m_filterBuilt = false;
  CKvLogicTree m_filter;
  // The corners go into the user system of the active document's database and the rectangle's
  // four corners there back into the world, as the editor's selection of two user points does.
  QyGeMatrix3d m_toUser;
  QyGeMatrix3d m_toWorld;
  std::unique_ptr<QyEdImpJigOrthoTmpDisable> m_noOrtho;
  std::unique_ptr<QyEdImpJigOsnapTmpDisable> m_noSnap;
};
