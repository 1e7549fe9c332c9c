#pragma once
// The records that the SHX reader hands out: one index entry, one stroke record and one
// generated shape. Stroke records and their point arrays come from the pooled allocator and go
// back through KvShxFile::FrreShxData.
#include <cstdint>

// One index entry; also the in-file layout of a big-font index entry (8 bytes, little-endian).
struct stuShxIndex {
  uint16_t code = 0;    // shape number
  uint16_t length = 0;  // byte count of the definition, name included
  uint32_t offset = 0;  // file offset of the definition
};

// One stroke record. The records of a shape form a singly linked list, the newest first.
// Pen strokes hold int32 points (pointType 0); sampled arcs hold doubles (pointType 1), in
// counter-clockwise order from startAngle.
struct stuShxPline {
  int32_t pointType = 0;  // 0: x and y hold int32 values, 1: doubles
  uint32_t count = 0;     // points in x and in y
  stuShxPline* next = nullptr;
  void* x = nullptr;
  void* y = nullptr;
  bool isArc = false;
  double centreX = 0.0;  // arc centre; 0 in a polyline record
  double centreY = 0.0;
  double radius = 1.0;      // arc radius; 1.0 in a polyline record
  double startAngle = 0.0;  // radians; the arc runs counter-clockwise from startAngle
  double endAngle = 1.0;    // to endAngle, stored 1e-7 short of the true end

  // Point i as a double, whatever the array type.
  double X(uint32_t i) const {
    return pointType == 0 ? double(static_cast<const int32_t*>(x)[i])
                          : static_cast<const double*>(x)[i];
  }
  double Y(uint32_t i) const {
    return pointType == 0 ? double(static_cast<const int32_t*>(y)[i])
                          : static_cast<const double*>(y)[i];
  }
};

// One generated shape in shape units.
struct stuShxData {
  int32_t width = 0;  // the advance
  int32_t height = 0;
  int32_t extent = 0;             // horizontal spread of the strokes: largest minus smallest x
  stuShxPline* plines = nullptr;  // list head; null when the shape draws nothing
};
