#pragma once
// The one counter of dynamic menu ids in the process. It advances after every item added to a
// menu, fixed ids included, and is never reset: a second frame's menus get ids after the first
// frame's. Once every dynamic id is given out the counter is spent and stays so.
#include "platform/win/WinTypes.h"

class KvMenuIdCounter {
 public:
  static KvMenuIdCounter& Instance();

  KvMenuIdCounter(const KvMenuIdCounter&) = delete;
  KvMenuIdCounter& operator=(const KvMenuIdCounter&) = delete;

  // The id the next dynamic item gets; meaningless once spent.
  UINT Current() const { return m_current; }
  bool Spent() const;
  void Advance();

 private:
  KvMenuIdCounter();
  UINT m_current;
};
