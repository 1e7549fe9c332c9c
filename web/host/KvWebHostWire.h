#pragma once
// The column form in which the host puts segment and triangle packets (orders 12 and 13) on the
// wire for a viewer that asks for it by the web-socket subprotocol kColumnsProtocol. The packet
// itself is unchanged; only its order of bytes on the wire differs, and the viewer turns it back
// into the same packet before reading it. Records written one after another mix four
// coordinates and a colour in every 20 bytes, which hides from deflate how alike neighbouring
// records are; the same values written field by field, and a segment that starts where the one
// before it ended written without its start, pack to about a seventh of the bytes.
//
// Column packet (un-gzipped): the packet's 7-word head with kColumnsMark set in word 1 (the
// format version), then per block its 6-word head unchanged (word 3 the record count n) and:
//   order 12: n flag bytes (1: the segment starts, bit for bit, at the end of the segment before
//     it in the block; never for the first), zero bytes up to a multiple of 4, then the x1 words
//     of the segments without the flag, then their y1 words, then the x2, the y2 and the colour
//     words of all n segments;
//   order 13: the x1, y1, x2, y2, x3, y3 and colour words of the n triangles, field by field.
// All words little-endian as in the packet; the whole is one gzip stream at zlib's default level.
#include <cstdint>
#include <string>
#include <string_view>

namespace kvwebhost {

inline constexpr const char* kColumnsProtocol = "kvviewer.columns";
inline constexpr std::uint32_t kColumnsMark = 0x80000000u;

// Whether a Sec-WebSocket-Protocol header's list (names separated by commas, blanks around
// them) holds the protocol.
bool OffersProtocol(std::string_view header, std::string_view protocol);

// The message to send for one packet message (a gzip stream of one packet) to a viewer that
// takes column packets: the column form of an order-12 or order-13 packet that reads whole and
// packs smaller so; every other message, and any that does not un-gzip or parse, as it is.
std::string ColumnPacketMessage(const unsigned char* bytes, std::uint32_t size);

}  // namespace kvwebhost
