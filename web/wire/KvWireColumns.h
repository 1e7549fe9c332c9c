#pragma once
// The column form of segment and triangle packets (orders 12 and 13), in which a viewer that
// asks for it gets them. The packet itself is unchanged; only its order of bytes differs, and
// the viewer turns it back into the same packet before reading it. Records written one after
// another mix four coordinates and a colour in every 20 bytes, which hides from deflate how
// alike neighbouring records are; the same values written field by field, and a segment that
// starts where the one before it ended written without its start, pack to about a seventh of
// the bytes, and a run of segments that repeats an earlier one elsewhere (a text's glyphs)
// written as where it comes from, to about half of that again for texts.
//
// Column packet: the packet's 7-word head with kColumnsMark set in word 1 (the format version),
// and for order 12 kStrokesMark too, then per block its 6-word head unchanged (word 3 the record
// count n) and:
//   order 12: the block's segments in the stroke form (web/wire/KvWireStrokes.h): a run of
//     segments that is an earlier run moved, as glyphs of texts are, goes as where it comes from;
//   order 12 without kStrokesMark (the form of files stored before it): n flag bytes (1: the
//     segment starts, bit for bit, at the end of the segment before it in the block; never for
//     the first), zero bytes up to a multiple of 4, then the x1 words of the segments without
//     the flag, then their y1 words, then the x2, the y2 and the colour words of all n segments;
//   order 13: the x1, y1, x2, y2, x3, y3 and colour words of the n triangles, field by field.
// All words little-endian as in the packet.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvwire {

inline constexpr std::uint32_t kColumnsMark = 0x80000000u;
inline constexpr std::uint32_t kStrokesMark = 0x40000000u;

// The column form of a whole order-12 or order-13 packet (its head's word 6 is 28, every block
// starts with the block marker and holds the records it counts, nothing follows the last);
// false for anything else, a column packet included.
bool ToColumns(const std::uint8_t* packet, std::size_t size, std::string& out);

// The packet a whole column packet stands for, in either form of segments; false for anything
// else. For every packet p
// that ToColumns takes, FromColumns(ToColumns(p)) is p.
bool FromColumns(const std::uint8_t* columns, std::size_t size, std::string& out);

// Whether the bytes begin as a column packet does: order 12 or 13 with the mark set.
bool IsColumnPacket(const std::uint8_t* bytes, std::size_t size);

// Whether the bytes begin as a column packet of segments field by field, the form before strokes.
bool IsFieldByFieldSegments(const std::uint8_t* bytes, std::size_t size);

}  // namespace kvwire
