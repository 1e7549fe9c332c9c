#pragma once
// The message a viewer is sent for a packet: the one place where packets are packed for the
// wire. A packet is packed once, by the form its viewer takes: a viewer that asked for the
// column form (the page always does) gets segment and triangle packets in it when that packs
// smaller, every other viewer the gzip stream of the packet as it is.
//
// Bytes reach the wire in one of three forms:
//   kPacket   a packet as the web back end builds it, not yet packed;
//   kPlain    the message a viewer without the column form gets (the gzip stream of the
//             packet): recorded frames, and the WebGL files of the older form;
//   kColumns  the message a viewer with the column form gets: what the WebGL file stores.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvwire {

enum class KvWireForm { kPacket, kPlain, kColumns };

// The message of one packet for a viewer that takes the column form (`columns`) or not: the gzip
// stream of the packet, or for an order-12 or order-13 packet and a column viewer the gzip
// stream of its column form when that is the smaller stream. Empty when the packet is empty or
// zlib fails. `inflated`, when given, receives the length the message inflates to.
std::string PackPacket(const std::uint8_t* packet, std::size_t size, bool columns,
                       std::uint32_t* inflated = nullptr);

// The message of bytes in `form` for a viewer that takes the column form or not: a packet is
// packed; a message already in the viewer's form goes as it is; a plain message for a column
// viewer, or a column message for a plain viewer, is unpacked and packed for it (one that does
// not unpack to a packet goes as it is). Empty when a packet cannot be packed.
std::string MessageFor(KvWireForm form, const std::uint8_t* bytes, std::size_t size, bool columns);

// Whether MessageFor gives the bytes as they are without looking at them.
bool SentAsIs(KvWireForm form, bool columns);

// The largest packet a message is unpacked to.
inline constexpr std::size_t kMostPacketBytes = std::size_t{1} << 30;

}  // namespace kvwire
