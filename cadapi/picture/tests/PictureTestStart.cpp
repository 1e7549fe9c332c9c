#include "cadapi/picture/tests/PictureTestStart.h"

#include "cadapi/picture/KvPictureSlice.h"

void KvTestStart::Picture() {
  Layout();
  KvStart::Start(KvPictureSlice());
}
