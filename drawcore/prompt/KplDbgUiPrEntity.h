#pragma once
// One entity picked on the command line. A filter (a result-buffer list, such as one 5020 item
// naming the allowed entity types, "LINE,ARC") restricts the pick: a pick on nothing or on an
// entity the filter refuses asks again. go answers 1 with the entity, 2 for an empty input, 3
// for a keyword and 0 when cancelled.
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/prompt/KplDbgUiPrBase.h"
#include "geometry/api/QyGePoint3d.h"

struct resbuf;

class KplDbgUiPrEntity : public KplDbgUiPrBase {
 public:
  KplDbgUiPrEntity(const TCHAR* prompt, const TCHAR* keyWords) : KplDbgUiPrBase(prompt, keyWords) {}
  ~KplDbgUiPrEntity() override;

  // A copy of the list is kept; null takes every entity.
  void setFilter(const resbuf* filter);
  int go() override;
  const QyDbObjectId& objectId() const { return m_id; }
  // Where the entity was picked, in the current user coordinate system.
  const QyGePoint3d& pickedPoint() const { return m_point; }

 private:
  bool Allowed(const QyDbObjectId& id) const;

  resbuf* m_filter = nullptr;
  QyDbObjectId m_id;
  QyGePoint3d m_point;
};
