#pragma once
// How a stamp's picture travels with the drawing: the picture file's bytes as upper-case
// hexadecimal text cut into pieces of 256 characters (128 bytes each, the last one shorter),
// kept in the stamp and in the extension record "StampImageData" of its extension dictionary,
// one text item (type 1000) per piece. These move a picture between a file, the pieces, the
// bytes in memory and the record.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "platform/win/CString.h"

struct resbuf;
class QyDbObject;
class KvStampEntity;

namespace extools {

using KvStampPieces = std::vector<CString>;

constexpr const wchar_t* kStampImageRecord = L"StampImageData";
// The characters of one piece: two per byte of the file.
constexpr int kStampPieceLength = 256;

// The bytes as the pieces of the text form, appended to `pieces`.
void BytesToHexChunks(const std::vector<std::uint8_t>& bytes, KvStampPieces& pieces);
// The bytes the joined pieces stand for; false (and no bytes) for an empty text, one of odd
// length or one with a character that is no hexadecimal digit.
bool HexChunksToBytes(const KvStampPieces& pieces, std::vector<std::uint8_t>& bytes);

// Reads the file whole and appends its pieces; false when it cannot be read.
bool ImageFileToHexChunks(const CString& path, KvStampPieces& pieces);
// Writes the bytes of the pieces into the file (made, or emptied when it exists); false, and
// no file touched, for pieces HexChunksToBytes refuses, and false when it cannot be written.
bool HexChunksToFile(const KvStampPieces& pieces, const CString& path);

// Stores the chain (one text item per piece, the caller's to free) as the data of the object's
// "StampImageData" record, making the extension dictionary and the record when missing.
bool WriteStampImageData(const resbuf* chain, const QyDbObjectId& id);
// The chain of text items of the pieces, for WriteStampImageData; freed with Kv::qyutRelRb.
resbuf* NewStampImageChain(const KvStampPieces& pieces);
// The pieces of the object's record, in order (items of other types skipped); none when it has
// no extension dictionary or no record.
KvStampPieces ReadStampImageData(const QyDbObject& object);

// The picture's size in pixels and 0 when the stamp's pieces (its own, else its record's) are
// a picture; 3 with both 10 when they are bytes of no picture, 3 with both 0 when there are no
// pieces or they are no hexadecimal text.
Qycore::ErrorStatus GetStampImageSize(const KvStampEntity* stamp, int& width, int& height);

}  // namespace extools
