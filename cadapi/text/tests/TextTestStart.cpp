/*
 * Entities start first, since the text slice builds on them.
 */
#include "cadapi/text/tests/TextTestStart.h"

#include "cadapi/text/KvTextSlice.h"

void KvTestStart::Text() {
  Entities();
  KvStart::Start(KvTextSlice());
}
