#include "dwgbridge/sdk/dxftags/OdDxfCode.h"

OdDxfCode::Type OdDxfCode::_getType(int c) {
  auto in = [c](int lo, int hi) { return c >= lo && c <= hi; };
  if (in(6, 8)) return Name;
  if (in(0, 4) || c == 9 || in(100, 102) || in(300, 309) || in(410, 419) || in(430, 439) ||
      in(470, 479) || in(999, 1002) || c == 5005 || c == 5020)
    return String;
  if (in(290, 299)) return Bool;
  if (in(280, 289)) return Integer8;
  if (in(60, 79) || in(170, 179) || in(270, 279) || in(370, 389) || in(400, 409) ||
      in(1060, 1070) || c == 5003)
    return Integer16;
  if (in(90, 99) || in(420, 429) || in(440, 459) || c == 1071 || c == 5010) return Integer32;
  // Points are the groups whose y and z follow them (the codes 10 and 20 above); every other
  // code of the real ranges holds one number.
  if (in(10, 18) || in(110, 112) || in(210, 213) || in(1010, 1013) || c == 5002 || c == 5009)
    return Point;
  if (in(50, 59) || c == 5004 || c == 5008) return Angle;
  if (in(19, 49) || in(113, 149) || in(214, 239) || in(460, 469) || in(1014, 1059) || c == 5001)
    return Double;
  if (in(310, 319) || c == 1004) return BinaryChunk;
  if (c == 1003) return LayerName;
  if (c == 5 || c == 105 || c == 1005) return Handle;
  if (in(320, 329) || in(390, 399)) return ObjectId;
  if (in(330, 339) || c == -1) return SoftPointerId;
  if (in(340, 349) || in(480, 481) || c == -2 || c == 5006) return HardPointerId;
  if (in(350, 359)) return SoftOwnershipId;
  if (in(360, 369)) return HardOwnershipId;
  if (in(160, 169)) return Integer64;
  return Unknown;
}
