#pragma once
// The small enumerations of the entity protocol: visibility, line weight, the intersect modes,
// object-snap modes and the save kinds. All are 32 bits wide, as they are filed. Visibility
// and line weight are plain 32-bit values with named constants, so that any filed value
// passes through unchanged.
#include <cstdint>

namespace QyDb {
using Visibility = int32_t;
constexpr Visibility kVisible = 0;
constexpr Visibility kInvisible = 1;

// Hundredths of a millimetre, or one of the three symbolic weights.
using LineWeight = int32_t;
constexpr LineWeight kLnWt000 = 0;
constexpr LineWeight kLnWt005 = 5;
constexpr LineWeight kLnWt009 = 9;
constexpr LineWeight kLnWt013 = 13;
constexpr LineWeight kLnWt015 = 15;
constexpr LineWeight kLnWt018 = 18;
constexpr LineWeight kLnWt020 = 20;
constexpr LineWeight kLnWt025 = 25;
constexpr LineWeight kLnWt030 = 30;
constexpr LineWeight kLnWt035 = 35;
constexpr LineWeight kLnWt040 = 40;
constexpr LineWeight kLnWt050 = 50;
constexpr LineWeight kLnWt053 = 53;
constexpr LineWeight kLnWt060 = 60;
constexpr LineWeight kLnWt070 = 70;
constexpr LineWeight kLnWt080 = 80;
constexpr LineWeight kLnWt090 = 90;
constexpr LineWeight kLnWt100 = 100;
constexpr LineWeight kLnWt106 = 106;
constexpr LineWeight kLnWt120 = 120;
constexpr LineWeight kLnWt140 = 140;
constexpr LineWeight kLnWt158 = 158;
constexpr LineWeight kLnWt200 = 200;
constexpr LineWeight kLnWt211 = 211;
constexpr LineWeight kLnWtByLayer = -1;
constexpr LineWeight kLnWtByBlock = -2;
constexpr LineWeight kLnWtByLwDefault = -3;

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
