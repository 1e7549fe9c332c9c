// The DXF tag reader alone, text or binary: whatever the input, groups come out until the data
// ends or an OdError (eBadDxfFile) stops them, and none lies beyond the data. The groups of a
// binary file, written in the text form, read back as the same groups: the binary form gives
// nothing the text form could not hold.
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "dwgbridge/sdk/dxftags/OdDxfTagReader.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/kit/OdError.h"

namespace {

struct Group {
  int code;
  std::string value;
  int dims;
  double point[3];
};

std::string Number(double v) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

// The groups, and the text form of them (a point's y and z in groups of their own).
bool ReadGroups(const char* data, size_t size, std::vector<Group>& groups, std::string* text) {
  OdDxfTagReader reader(data, size);
  try {
    for (OdDxfTag tag; reader.next(tag);) {
      KV_FUZZ_CHECK(tag.end <= size && reader.position() <= size);
      groups.push_back(
          {tag.code, std::string(tag.value), tag.dims, {tag.point.x, tag.point.y, tag.point.z}});
      if (!text) continue;
      *text += std::to_string(tag.code) + "\n" + std::string(tag.value) + "\n";
      for (int axis = 1; axis < tag.dims; ++axis)
        *text +=
            std::to_string(tag.code + 10 * axis) + "\n" + Number(groups.back().point[axis]) + "\n";
    }
  } catch (const OdError& e) {
    KV_FUZZ_CHECK(e.code() == eBadDxfFile);
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const bool binary = OdDxfTagReader::isBinary(bytes, size);
  std::vector<Group> groups;
  std::string text;
  if (!ReadGroups(bytes, size, groups, binary ? &text : nullptr) || !binary) return 0;
  std::vector<Group> again;
  KV_FUZZ_CHECK(ReadGroups(text.data(), text.size(), again, nullptr));
  KV_FUZZ_CHECK(again.size() == groups.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    const Group &a = groups[i], &b = again[i];
    KV_FUZZ_CHECK(a.code == b.code && a.value == b.value && a.dims == b.dims);
    for (int axis = 0; axis < a.dims; ++axis) KV_FUZZ_CHECK(a.point[axis] == b.point[axis]);
  }
  return 0;
}
