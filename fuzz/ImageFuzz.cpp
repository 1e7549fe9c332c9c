// Picture files (PNG, JPEG, BMP): any bytes either decode into a picture within the size
// limits whose pixel count matches its sides, or are refused with an empty picture.
#include "fuzz/FuzzSupport.h"
#include "platform/ui/KvImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KvImage::Picture picture;
  const KvImage::Result result = KvImage::Decode(data, size, picture);
  if (result == KvImage::Result::kOk) {
    KV_FUZZ_CHECK(picture.width > 0 && picture.width <= KvImage::kMaxSide);
    KV_FUZZ_CHECK(picture.height > 0 && picture.height <= KvImage::kMaxSide);
    KV_FUZZ_CHECK(picture.argb.size() == size_t{picture.width} * picture.height);
  } else {
    KV_FUZZ_CHECK(picture.width == 0 && picture.height == 0 && picture.argb.empty());
  }
  return 0;
}
