#pragma once
// The display parameters of one primitive as the builders read them, and the pattern element
// of a complex line type. The caller fills them before every primitive.
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/core/KvKernelGeometry.h"
#include "kernel/core/KvKernelPlatform.h"
#include "kernel/space/SpaceData.h"

namespace Kv {

// One element of a complex line-type pattern, lengths already scaled by the caller.
struct stuComplexLineTypeUnit {
  uint32_t type = 1;        // 1 plain; 2 and 3 place a text or a shape
  double length = 0.0;      // > 0 dash, < 0 gap, 0 nothing drawn
  std::string text;         // text of a text element
  int32_t shapeNumber = 0;  // shape code, 0 for a text
  uint64_t fontId = 0;
  uint64_t bigFontId = 0;
  double scale = 0.0;
  uint32_t rotationMode = 0;  // 0 absolute, else added to the segment's direction
  double rotation = 0.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
};

struct stuDisplayParam {
  KvPixel color;        // colour of the unit and of every vertex
  uint8_t visible = 1;  // 0: neither drawn nor selected
  int32_t lineWeight = 0;
  uint32_t unitFlags = 0;      // OR-ed into the unit's flags
  std::vector<double> dashes;  // simple pattern in document units
  std::vector<stuComplexLineTypeUnit> complexDashes;
  double lineTypeSpace = 0.0;  // characteristic gap in document units
  DrawOrder drawOrder = 0;
  uint64_t userValue = 0;  // the unit's tag: non-zero units are not drawn
  uint64_t layer = 0;      // selects the vertex pools of the buffers
  // The block references the builder's drawing entity is drawn inside, outermost first (ids
  // as the units' owners); empty outside any. Units made under it carry the entity's
  // sub-entity path (SpaceData::GetSubEntityPath).
  std::vector<int64_t> subEntityReferences;
  // The clip boundary of the block references being drawn (null: none), in document
  // coordinates: a closed ring followed by the lower-left and upper-right corners of its box.
  // What is drawn is cut at the ring and keeps what lies inside it, or outside it when
  // clipInverted is set.
  const std::vector<QyGePoint2d>* clipPoints = nullptr;
  uint8_t clipInverted = 0;
};

}  // namespace Kv
