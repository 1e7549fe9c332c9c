/*
 * Defines the constructors of the rectangle and point types, whose default forms zero every
 * member, and the size calculations of KvRect.
 */
#include "platform/server/KvTypes.h"

KvRect::KvRect() : left(0), top(0), right(0), bottom(0) {}
KvRect::KvRect(int32_t width, int32_t height) : left(0), top(0), right(width), bottom(height) {}
KvRect::KvRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
KvRect& KvRect::operator=(const KvRect& other) = default;
KvRect::~KvRect() = default;

// Widths are taken in 64 bits and wrapped back, so extreme rectangles do not overflow.
int32_t KvRect::Width() const { return int32_t(uint32_t(int64_t(right) - int64_t(left))); }
// A reversed rectangle gives a negative height. With top INT32_MIN and bottom INT32_MAX the 64-bit
// difference 4294967295 wraps to -1.
int32_t KvRect::Height() const { return int32_t(uint32_t(int64_t(bottom) - int64_t(top))); }

KvPoint::KvPoint() : x(0), y(0) {}
KvPoint::KvPoint(int32_t px, int32_t py) : x(px), y(py) {}

Kv2dPointF::Kv2dPointF() : x(0.0f), y(0.0f) {}
Kv2dPointF::Kv2dPointF(float px, float py) : x(px), y(py) {}

Kv3dPointF::Kv3dPointF() : x(0.0f), y(0.0f), z(0.0f) {}
Kv3dPointF::Kv3dPointF(float px, float py, float pz) : x(px), y(py), z(pz) {}
