/*
 * Starts the text folder first, then the layout slice through KvStart.
 */
#include "cadapi/layout/tests/LayoutTestStart.h"

#include "cadapi/layout/KvLayoutSlice.h"

void KvTestStart::Layout() {
  Text();
  KvStart::Start(KvLayoutSlice());
}
