/*
 * Carries a picture from file bytes to hexadecimal pieces, to a chain of text items and into an
 * object's extension record, and back again. Writing goes through BytesToHexChunks,
 * NewStampImageChain and WriteStampImageData; reading goes through ReadStampImageData and
 * HexChunksToBytes. The pieces are one continuous text, so their order must be kept at every step.
 * The record functions work on an object in a drawing, and writing needs that object to be free to
 * open for write.
 */
#include "plugins/extools/KvStampImageStore.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "plugins/extools/KvStampEntity.h"
#include "platform/win/WinPath.h"

namespace extools {
namespace {

constexpr int kTextCode = 1000;
constexpr wchar_t kDigits[] = L"0123456789ABCDEF";

// The value of a hexadecimal digit of either case; -1 for any other character.
int DigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

// Frees a chain when it goes.
struct ChainDeleter {
  void operator()(resbuf* chain) const { Kv::qyutRelRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

}  // namespace

void BytesToHexChunks(const std::vector<std::uint8_t>& bytes, KvStampPieces& pieces) {
  constexpr size_t kBytesPerPiece = kStampPieceLength / 2;
  // The division rounds up, and pieces already there are counted because new ones are appended.
  // For 300 bytes it is (300 + 127) / 128 = 3 pieces, of 256, 256 and 88 characters.
  pieces.reserve(pieces.size() + (bytes.size() + kBytesPerPiece - 1) / kBytesPerPiece);
  wchar_t piece[kStampPieceLength];
  for (size_t start = 0; start < bytes.size(); start += kBytesPerPiece) {
    const size_t end = std::min(bytes.size(), start + kBytesPerPiece);
    int length = 0;
    for (size_t i = start; i < end; ++i) {
      // The high half of the byte goes first, so 0x3F becomes "3F". The buffer has no closing
      // null, which is why the length is passed along with it.
      piece[length++] = kDigits[bytes[i] >> 4];
      piece[length++] = kDigits[bytes[i] & 0x0F];
    }
    pieces.emplace_back(piece, length);
  }
}

bool HexChunksToBytes(const KvStampPieces& pieces, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  size_t total = 0;
  for (const CString& piece : pieces) total += static_cast<size_t>(piece.GetLength());
  // An even total guarantees that no half byte is left over at the end, so the loop needs no check
  // after it.
  if (total == 0 || total % 2 != 0) return false;
  bytes.reserve(total / 2);
  // A digit left over from one piece pairs with the first of the next: the pieces are one text.
  int high = -1;
  for (const CString& piece : pieces) {
    const wchar_t* text = piece.GetString();
    for (int i = 0, n = piece.GetLength(); i < n; ++i) {
      const int value = DigitValue(text[i]);
      if (value < 0) {
        // Bytes decoded before the bad character are dropped, so a caller never gets part of a
        // picture.
        bytes.clear();
        return false;
      }
      if (high < 0) {
        high = value;
      } else {
        // For "3F" the first digit waits as 3, and the second gives (3 << 4) | 15 = 63.
        bytes.push_back(static_cast<std::uint8_t>((high << 4) | value));
        high = -1;
      }
    }
  }
  return true;
}

bool ImageFileToHexChunks(const CString& path, KvStampPieces& pieces) {
  // Binary mode keeps the bytes as they are, with no line ends translated.
  std::ifstream file(WinNativePath(path.GetString()), std::ios::binary);
  if (!file) return false;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  if (file.bad()) return false;
  BytesToHexChunks(bytes, pieces);
  return true;
}

bool HexChunksToFile(const KvStampPieces& pieces, const CString& path) {
  std::vector<std::uint8_t> bytes;
  // Decoding comes before opening because "wb" empties an existing file at once.
  if (!HexChunksToBytes(pieces, bytes)) return false;
  std::FILE* file = std::fopen(WinNativePath(path.GetString()).c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed first even after a short write. Buffered bytes may reach the disk only at
  // the close, so its result counts as well.
  return std::fclose(file) == 0 && written;
}

resbuf* NewStampImageChain(const KvStampPieces& pieces) {
  resbuf* head = nullptr;
  // The link is the place where the next node's address goes: the head at first, then the last
  // node's next pointer. This keeps the order without a special case for the first piece, and no
  // pieces give a null chain.
  resbuf** link = &head;
  for (const CString& piece : pieces) {
    resbuf* node = Kv::qyutNewRb(kTextCode);
    Kv::qyutNewString(piece.GetString(), &node->resval.rstring);
    *link = node;
    link = &node->rbnext;
  }
  return head;
}

bool WriteStampImageData(const resbuf* chain, const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbObject> object(id, QyDb::kForWrite);
  if (object.openStatus() != Qycore::eOk || chain == nullptr) return false;
  if (object->extensionDictionary().isNull() && object->createExtensionDictionary() != Qycore::eOk)
    return false;
  if (object->extensionDictionary().isNull()) return false;
  QyDbObjectId recordId;
  {
    // The inner block closes the dictionary before the record is opened. It is opened for read and
    // upgraded only when a record has to be added.
    QyDbObjectPointer<QyDbDictionary> dictionary(object->extensionDictionary(), QyDb::kForRead);
    if (dictionary.openStatus() != Qycore::eOk) return false;
    if (dictionary->getAt(kStampImageRecord, recordId) != Qycore::eOk) {
      auto record = std::make_unique<QyDbXrecord>();
      if (dictionary->upgradeOpen() != Qycore::eOk ||
          dictionary->setAt(kStampImageRecord, record.get(), recordId) != Qycore::eOk)
        return false;
      // The dictionary owns the record once setAt has succeeded, so it is released, and closed so
      // that it can be opened again for write below. Before that, a failure lets the unique
      // pointer delete it.
      record.release()->close();
    }
  }
  QyDbObjectPointer<QyDbXrecord> record(recordId, QyDb::kForWrite);
  return record.openStatus() == Qycore::eOk && record->setFromRbChain(chain) == Qycore::eOk;
}

KvStampPieces ReadStampImageData(const QyDbObject& object) {
  KvStampPieces pieces;
  // Reading creates nothing: a missing dictionary or record gives an empty result.
  if (object.extensionDictionary().isNull()) return pieces;
  QyDbObjectId recordId;
  {
    QyDbObjectPointer<QyDbDictionary> dictionary(object.extensionDictionary(), QyDb::kForRead);
    if (dictionary.openStatus() != Qycore::eOk ||
        dictionary->getAt(kStampImageRecord, recordId) != Qycore::eOk)
      return pieces;
  }
  QyDbObjectPointer<QyDbXrecord> record(recordId, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return pieces;
  resbuf* raw = nullptr;
  record->rbChain(&raw);
  // The chain handed out by the record belongs to this function, and the holder frees it after the
  // texts are copied into the pieces.
  const Chain chain(raw);
  for (const resbuf* item = chain.get(); item != nullptr; item = item->rbnext)
    if (item->restype == kTextCode && item->resval.rstring != nullptr)
      pieces.emplace_back(item->resval.rstring);
  return pieces;
}

Qycore::ErrorStatus GetStampImageSize(const KvStampEntity* stamp, int& width, int& height) {
  // Both sizes are set before the null test, so they are defined on every return.
  width = 0;
  height = 0;
  if (stamp == nullptr) return Qycore::eInvalidInput;
  return stamp->PictureSize(width, height) ? Qycore::eOk : Qycore::eInvalidInput;
}

}  // namespace extools
