#pragma once
// The small enumerations of the entity protocol: visibility, line weight, the intersect modes,
// object-snap modes and the save kinds. All are 32 bits wide, as they are filed.
#include <cstdint>

namespace QyDb {
enum Visibility : int32_t { kVisible = 0, kInvisible = 1 };

// Hundredths of a millimetre, or one of the three symbolic weights.
enum LineWeight : int32_t {
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3,
};

// Which operand of an intersection may be extended beyond its ends.
enum Intersect : int32_t {
  kOnBothOperands = 0,
  kExtendThis = 1,
  kExtendArg = 2,
  kExtendBoth = 3,
};

enum OsnapMode : int32_t {
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
  kOsModeIntersec = 11,
};

enum SaveType : int32_t { kR12Save = 0, kR13Save = 1 };
}  // namespace QyDb
