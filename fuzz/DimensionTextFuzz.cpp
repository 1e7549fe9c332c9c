// Dimension texts over every dimension variable: the input sets rows of the variable table
// (an integer, a real or a text each), then the measurement, the prefix letter and whether the
// dimension is linear. Composing the text never fails in a conversion, and the text holds no
// zero byte.
#include <cstdint>
#include <string>

#include "cadapi/dimension/DimensionData.h"
#include "cadapi/dimension/DimensionTextFormat.h"
#include "cadapi/dimension/KvDimVarTable.h"
#include "cadapi/global/KvInitArx.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input in(data, size);
  KvDimVarTable table;
  table.Init();
  const double measurement = in.Take<double>();
  const char* const letters[] = {nullptr, "D", "R", ""};
  const char* letter = letters[in.Pick(4)];
  const bool linear = (in.Byte() & 1) != 0;
  DimensionData dimension;
  dimension.toleranceTextHeight = in.Take<double>();
  while (!in.Empty()) {
    const int row = static_cast<int>(in.Pick(kDimVarCount));
    switch (in.Pick(4)) {
      case 0:
        table[row].intValue = in.Take<int32_t>();
        break;
      case 1:
        // Small values are the ones the formats branch on.
        table[row].intValue = static_cast<int8_t>(in.Byte());
        break;
      case 2:
        table[row].realValue = in.Take<double>();
        break;
      default: {
        std::basic_string<TCHAR> text;
        for (char c : in.Piece()) text.push_back(static_cast<TCHAR>(0x20 + (c & 0x5F)));
        table[row].textValue = text.c_str();
        break;
      }
    }
  }
  std::string out;
  FormatDimensionText(dimension, &out, measurement, letter, linear, table);
  KV_FUZZ_CHECK(out.find('\0') == std::string::npos);
  return 0;
}
