#pragma once
// Payload of a block-reference unit (kind 0x41): where the block's own display data is drawn
// and with which transform. From the memory pool; the clip boundary is the record's own copy,
// made with new and released with delete together with the record.
#include <cstdint>

#include "kernel/space/KvSpaceGeometry.h"

struct stuBlockReferencePropery {
  QyGeMatrix3d transform;      // block space to drawing
  uint64_t blockRecordHandle;  // finds the block's display handle
  uint64_t layer;
  uint32_t color;
  uint64_t entityHandle;  // the block reference entity
  bool flag;
  bool clipInverted;                   // the clip keeps what lies outside its boundary
  QyArray<QyGePoint3d>* clipBoundary;  // or null
};

static_assert(sizeof(stuBlockReferencePropery) == 176);
