#pragma once
// Small value types the server modules pass between each other: integer rectangles and
// points, double and single precision points, GL vertices, colours, a matrix and the
// window-message record.
#include <cstdint>

#include "platform/win/KvPointTypes.h"

struct KvRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;

  KvRect();
  KvRect(int32_t width, int32_t height);
  KvRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  KvRect(const KvRect&) = default;
  KvRect& operator=(const KvRect& other);
  ~KvRect();

  int32_t Width() const;   // right - left, not normalised
  int32_t Height() const;  // bottom - top, not normalised
};

struct KvPoint {
  int32_t x;
  int32_t y;

  KvPoint();
  KvPoint(int32_t x, int32_t y);
};

struct Kv2dPointF {
  float x;
  float y;

  Kv2dPointF();
  Kv2dPointF(float x, float y);
};

// A GL vertex: no constructor, so arrays of it can live in malloc'ed memory.
struct Kv2dPointGL {
  float x;
  float y;
};

struct Kv3dPointF {
  float x;
  float y;
  float z;

  Kv3dPointF();
  Kv3dPointF(float x, float y, float z);
};

struct Kv3dPointGL {
  float x;
  float y;
  float z;
};

// A 32-bit pixel colour, readable as one word or as its four bytes.
union KvPixel {
  uint32_t value;
  uint8_t bytes[4];

  // Inline: every graph unit holds one, and blocks of units are made by the thousand.
  constexpr KvPixel() : value(3) {}
};

// A four-byte GL colour, one byte per channel, overlaid by a 32-bit word.
union KvGLColor4B {
  struct {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
  } c;
  uint32_t value;
};

struct KvMat4 {
  float m[16];
};

// The first five members of a window message record, at their Windows widths.
struct tagKVMSG {
  void* hwnd;
  uint32_t message;
  uint64_t wParam;
  int64_t lParam;
  uint32_t time;
};
