/*
 * Captures the messages of a drawing into a content object, stores that content through a filer,
 * reads it back and replays it to the browser. During capture the proxy takes each message from
 * the data transfer manager and appends it to the content, while a packer compresses the packets;
 * finish must run before the content is written, or those packets are still without bytes.
 * writeData and readData share one field order, and readData also converts packets of older
 * versions. The two managers load the optional module that reads such files and own the current
 * content.
 */
#include "web/webscene/KvWebGlFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "platform/win/Module.h"
#include "platform/server/KvPlatform.h"
#include "web/geom/RqLog.h"
#include "web/webscene/RqSingleton.h"
#include "web/webscene/RqWebExternalReferenceManager.h"
#include "web/webscene/RqWebSocketSend.h"
#include "web/wire/KvWireColumns.h"
#include "web/wire/KvWireGzip.h"
#include "web/wire/KvWireMessage.h"

namespace {

RqSingletonState<KvWebGlFileModuleManager> g_moduleManager;
RqSingletonState<KvWebGlFileDataManager> g_dataManager;

using Qycore::ErrorStatus;

// Remembers the first failure of a run of filer calls.
class FilerRun {
 public:
  explicit FilerRun(QyDbDwgFiler* filer) : filer_(filer) {}
  QyDbDwgFiler* operator->() const { return filer_; }
  bool ok() const { return status_ == Qycore::eOk; }
  int result() const { return static_cast<int>(status_); }
  // The status of this very call is returned, so a caller can stop at once, while result keeps the
  // first failure of the whole run.
  ErrorStatus check(ErrorStatus status) {
    if (status_ == Qycore::eOk && status != Qycore::eOk) status_ = status;
    return status;
  }
  // A count read from the data is only believed up to the items the filer still holds.
  bool plausible(int32_t count) const { return count >= 0 && count <= filer_->itemsLeft(); }

 private:
  QyDbDwgFiler* filer_;
  ErrorStatus status_ = Qycore::eOk;
};

// The entries go row by row; readMatrix relies on the same order.
void writeMatrix(FilerRun& run, const QyGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      run.check(run->writeDouble(matrix.entry[row][column]));
}

void readMatrix(FilerRun& run, QyGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      run.check(run->readDouble(&matrix.entry[row][column]));
}

// A chunk shorter than kChunkBytes marks the end. Data of exactly two full chunks is therefore
// followed by an empty third one, and empty data is written as a single empty chunk; without it
// readChunks would read on into the next field.
void writeChunks(FilerRun& run, const uint8_t* data, uint32_t size) {
  uint32_t offset = 0;
  for (;;) {
    // The offset never passes the size, so the unsigned difference cannot wrap. kChunkBytes has to
    // fit the short that carries the length.
    const uint32_t chunkLength = std::min(size - offset, KvWebGlFileContentImp::kChunkBytes);
    qds_binary chunk{static_cast<short>(chunkLength),
                     const_cast<char*>(reinterpret_cast<const char*>(data + offset))};
    if (chunkLength == 0) chunk.buf = nullptr;
    if (run.check(run->writeBChunk(chunk)) != Qycore::eOk) return;
    offset += chunkLength;
    if (chunkLength < KvWebGlFileContentImp::kChunkBytes) return;
  }
}

// False when the chunks could not be read; the bytes read so far are then dropped.
bool readChunks(FilerRun& run, std::vector<uint8_t>& bytes) {
  bytes.clear();
  for (;;) {
    qds_binary chunk{0, nullptr};
    const ErrorStatus status = run.check(run->readBChunk(&chunk));
    // A missing buffer or a length of zero or less counts as an empty chunk, which also ends the
    // loop.
    const uint32_t chunkLength =
        chunk.buf != nullptr && chunk.clen > 0 ? static_cast<uint32_t>(chunk.clen) : 0;
    if (status == Qycore::eOk && chunkLength > 0) {
      const auto* from = reinterpret_cast<const uint8_t*>(chunk.buf);
      bytes.insert(bytes.end(), from, from + chunkLength);
    }
    // The buffer is released before the status is looked at, so a failed read does not leak it.
    std::free(chunk.buf);
    if (status != Qycore::eOk) {
      bytes.clear();
      return false;
    }
    if (chunkLength < KvWebGlFileContentImp::kChunkBytes) return true;
  }
}

}  // namespace

// ---- KvWebGlFileContentImp

KvWebGlFileContentImp::KvWebGlFileContentImp() {
  dToLMatrix.setToIdentity();
  lToWMatrix.setToIdentity();
}

KvWebGlFileContentImp::~KvWebGlFileContentImp() { clearPackets(); }

void KvWebGlFileContentImp::clearPackets() {
  // A packet owns its text and its bytes, so both go with it.
  for (KvWebGlFilePacket* packet : packets) {
    delete packet->text;
    delete[] packet->data;
    delete packet;
  }
  packets.clear();
}

void KvWebGlFileContentImp::appendPacket(const uint8_t* bytes, uint32_t size,
                                         uint32_t unzippedSize) {
  auto* packet = new KvWebGlFilePacket;
  // The bytes are copied, and the caller keeps its own. Null or empty input still adds a packet,
  // with no bytes and both sizes 0; the capture proxy uses this to hold a place.
  if (bytes != nullptr && size > 0) {
    packet->data = new uint8_t[size];
    std::memcpy(packet->data, bytes, size);
  }
  packet->size = packet->data != nullptr ? size : 0;
  packet->unzippedSize = packet->data != nullptr ? unzippedSize : 0;
  packets.push_back(packet);
}

void KvWebGlFileContentImp::appendOlderPacket(const std::vector<uint8_t>& bytes,
                                              uint32_t unzippedSize) {
  // The message a viewer without the column form was sent: a segment or triangle packet whose
  // column form packs smaller is kept in it, as a column viewer is sent it.
  const std::string stored =
      kvwire::MessageFor(kvwire::KvWireForm::kPlain, bytes.data(), bytes.size(), true);
  const auto* from = reinterpret_cast<const uint8_t*>(stored.data());
  // Unchanged bytes keep the size that was read with them. Otherwise the packet was repacked, and
  // its unpacked size has to be measured again.
  if (stored.size() == bytes.size() && std::equal(bytes.begin(), bytes.end(), from)) {
    appendPacket(bytes.data(), uint32_t(bytes.size()), unzippedSize);
    return;
  }
  std::string inflated;
  kvwire::Gunzip(from, stored.size(), kMaxUnzippedSize, inflated);
  appendPacket(from, uint32_t(stored.size()), uint32_t(inflated.size()));
}

// Converts a version 9 packet: field-by-field segments in column form go back to the plain form
// and are packed anew.
void KvWebGlFileContentImp::appendOlderColumns(const std::vector<uint8_t>& bytes,
                                               uint32_t unzippedSize) {
  std::string inflated;
  std::string packet;
  std::string packed;
  uint32_t length = 0;
  if (kvwire::Gunzip(bytes.data(), bytes.size(), kMaxUnzippedSize, inflated)) {
    const auto* raw = reinterpret_cast<const uint8_t*>(inflated.data());
    if (kvwire::IsFieldByFieldSegments(raw, inflated.size()) &&
        kvwire::FromColumns(raw, inflated.size(), packet))
      packed = kvwire::PackPacket(reinterpret_cast<const uint8_t*>(packet.data()), packet.size(),
                                  true, &length);
  }
  // Still empty when the packet does not unpack, is of another kind, or cannot be converted or
  // packed; the stored bytes are then kept as they were.
  if (packed.empty()) {
    appendPacket(bytes.data(), uint32_t(bytes.size()), unzippedSize);
    return;
  }
  appendPacket(reinterpret_cast<const uint8_t*>(packed.data()), uint32_t(packed.size()), length);
}

void KvWebGlFileContentImp::appendText(const std::string& text) {
  auto* packet = new KvWebGlFilePacket;
  packet->text = new std::string(text);
  packets.push_back(packet);
}

// The order of the calls is the file format, so a change here needs the same change in readData
// and a new version number. Calls go on after a failure, and the first failure is returned.
int KvWebGlFileContentImp::writeData(QyDbDwgFiler* filer) {
  if (filer == nullptr) return static_cast<int>(Qycore::eInvalidInput);
  FilerRun run(filer);
  run.check(filer->writeInt8(kVersion));
  run.check(filer->write3dPoint3d(rangeMin));
  run.check(filer->write3dPoint3d(rangeMax));
  run.check(filer->writeInt32(static_cast<int32_t>(packets.size())));
  for (const KvWebGlFilePacket* packet : packets) {
    // The leading 1 or 0 tells the reader whether chunks or a text follow. A packet with neither
    // bytes nor text is written as an empty text.
    if (packet->data != nullptr) {
      run.check(filer->writeInt8(1));
      writeChunks(run, packet->data, packet->size);
      run.check(filer->writeUInt32(packet->unzippedSize));
    } else {
      run.check(filer->writeInt8(0));
      run.check(filer->writeBigString(KvStringA(packet->text != nullptr ? *packet->text : "")));
    }
  }
  run.check(filer->writeInt32(static_cast<int32_t>(externalReferences.size())));
  // The content pointer of a record is not written; replay looks it up again by file name and key.
  for (const auto& record : externalReferences) {
    writeMatrix(run, record.matrix);
    run.check(filer->writeUInt64(record.layerHandle));
    run.check(filer->writeUInt64(record.blockHandle));
    run.check(filer->writeUInt64(record.key));
    run.check(filer->writeUInt32(record.color));
    run.check(filer->writeString(record.fileName));
  }
  writeMatrix(run, dToLMatrix);
  writeMatrix(run, lToWMatrix);
  run.check(filer->writeInt32(static_cast<int32_t>(layoutNames.size())));
  for (const KvStringA& name : layoutNames) run.check(filer->writeString(name));
  run.check(filer->writeDouble(viewTwist));
  return run.result();
}

// Fills the content in the order of writeData. After a failure it may be partly filled, so a
// caller must drop it on a non-zero result, as readWebGlFile does.
int KvWebGlFileContentImp::readData(QyDbDwgFiler* filer) {
  if (filer == nullptr) return static_cast<int>(Qycore::eInvalidInput);
  // Reading into a used object must not add to its old packets and references.
  clearPackets();
  externalReferences.clear();
  FilerRun run(filer);
  int8_t version = 0;
  run.check(filer->readInt8(&version));
  run.check(filer->readPoint3d(&rangeMin));
  run.check(filer->readPoint3d(&rangeMax));
  int32_t count = 0;
  run.check(filer->readInt32(&count));
  // A damaged count must not drive the loop: 1000000 packets with 50 items left in the filer is
  // refused here, before anything is allocated for them.
  if (run.ok() && !run.plausible(count)) run.check(Qycore::eInvalidInput);
  for (int32_t i = 0; run.ok() && i < count; ++i) {
    int8_t kind = 0;
    run.check(filer->readInt8(&kind));
    if (kind == 1) {
      std::vector<uint8_t> bytes;
      if (!readChunks(run, bytes)) break;
      uint32_t unzipped = 0;
      run.check(filer->readUInt32(&unzipped));
      // Packets up to version 8 go through MessageFor, those of version 9 through the column
      // conversion, and from version 10 on they are kept as stored.
      if (version < 9) {
        appendOlderPacket(bytes, unzipped);
      } else if (version < 10) {
        appendOlderColumns(bytes, unzipped);
      } else {
        appendPacket(bytes.data(), uint32_t(bytes.size()), unzipped);
      }
    } else {
      KvStringA text;
      run.check(version >= 8 ? filer->readBigString(text) : filer->readString(text));
      appendText(std::string(text.c_str()));
    }
  }
  int32_t references = 0;
  run.check(filer->readInt32(&references));
  if (run.ok() && !run.plausible(references)) run.check(Qycore::eInvalidInput);
  for (int32_t i = 0; run.ok() && i < references; ++i) {
    RqWebSocketSendBlob::sutExternalReferenceSendToRenderData record;
    readMatrix(run, record.matrix);
    run.check(filer->readUInt64(&record.layerHandle));
    run.check(filer->readUInt64(&record.blockHandle));
    run.check(filer->readUInt64(&record.key));
    run.check(filer->readUInt32(&record.color));
    run.check(filer->readString(record.fileName));
    externalReferences.push_back(record);
  }
  readMatrix(run, dToLMatrix);
  readMatrix(run, lToWMatrix);
  layoutNames.clear();
  // Older data ends sooner. A version 6 file has layout names but no view twist, so viewTwist
  // keeps the value it had; a version 5 file leaves the names empty.
  if (version >= 6) {
    int32_t layouts = 0;
    run.check(filer->readInt32(&layouts));
    if (run.ok() && !run.plausible(layouts)) run.check(Qycore::eInvalidInput);
    for (int32_t i = 0; run.ok() && i < layouts; ++i) {
      KvStringA name;
      run.check(filer->readString(name));
      layoutNames.push_back(name);
    }
  }
  if (version >= 7) run.check(filer->readDouble(&viewTwist));
  return run.result();
}

void KvWebGlFileContentImp::replay(bool withExternalReferences) {
  KvWebDataTransferManager* manager = KvWebDataTransferManager::getInstance();
  // Messages go out in the order they were captured. A packet left without bytes or text is
  // skipped.
  for (const KvWebGlFilePacket* packet : packets) {
    if (packet->data != nullptr) {
      RqWebSocketSendBlob blob;
      blob.SetStoredMessage(packet->data, packet->size);
      manager->SendDataPacket(&blob);
    } else if (packet->text != nullptr) {
      manager->SendDataText(*packet->text);
    }
  }
  if (!withExternalReferences) return;
  std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData> found;
  for (auto& record : externalReferences) {
    // A content found once stays in the record, so a later replay does not ask the manager again.
    // Records without content are left out of the message.
    if (record.content == nullptr)
      record.content = RqWebExternalReferenceManager::getInstance()->getContent(
          KvStringA(record.fileName), record.key);
    if (record.content != nullptr) found.push_back(record);
  }
  if (found.empty()) return;
  {
    // The message naming the references goes out before their contents, and the inner block
    // releases the blob before the nested replays begin.
    RqWebSocketSendBlob blob;
    blob.MakeExternalReferenceProper(0, found);
    manager->SendDataPacket(&blob);
  }
  // Passing false stops at one level, so two drawings that refer to each other cannot replay each
  // other without end.
  for (const auto& record : found) record.content->replay(false);
}

// Writes the current databaseIndex into each stored message, so it must be set before the call.
// Texts are edited in place; packets have to be unpacked, changed and packed again.
void KvWebGlFileContentImp::renumberDatabaseIndex() {
  for (KvWebGlFilePacket* packet : packets) {
    if (packet->data == nullptr) {
      if (packet->text != nullptr)
        RqWebSocketSend::ModifyDatabaseIndex(*packet->text, int(databaseIndex));
      continue;
    }
    // The stored size only claims what the packet inflates to; it is believed no further than
    // deflate can expand the stored bytes and the cap allows.
    const uint64_t claimed = packet->unzippedSize;
    // The index ends at byte 12, so anything shorter has no room for it. The product is taken in
    // 64 bits, because a 32-bit one could wrap and let a false claim through.
    const bool believable = claimed >= 12 && claimed <= kMaxUnzippedSize &&
                            claimed <= uint64_t{packet->size} * kMaxInflation;
    std::string inflated;
    std::string plain;
    if (!believable || !kvwire::Gunzip(packet->data, packet->size, claimed, inflated) ||
        inflated.size() < 12) {
      rq::Log("KvWebGlFile: a stored message does not unpack");
      inflated.clear();
    } else {
      // Bytes 8 to 11 take the index with its lowest byte first: 258 is stored as 2, 1, 0, 0.
      for (int i = 0; i < 4; ++i) inflated[8 + size_t(i)] = char(databaseIndex >> (8 * i));
      // The head is the same in both forms; the packet is packed again from its own form.
      const auto* bytes = reinterpret_cast<const uint8_t*>(inflated.data());
      // The index is set before this conversion, so the plain form made from the columns carries
      // it too. A packet that was not in columns leaves plain empty and is moved over as it is.
      if (kvwire::IsColumnPacket(bytes, inflated.size()) &&
          !kvwire::FromColumns(bytes, inflated.size(), plain)) {
        rq::Log("KvWebGlFile: a stored message does not unpack");
        inflated.clear();
      } else if (plain.empty()) {
        plain.swap(inflated);
      }
    }
    uint32_t length = 0;
    const std::string packed =
        plain.empty() ? std::string()
                      : kvwire::PackPacket(reinterpret_cast<const uint8_t*>(plain.data()),
                                           plain.size(), true, &length);
    if (!plain.empty() && packed.empty()) rq::Log("KvWebGlFile: a stored message does not pack");
    delete[] packet->data;
    // The fields are cleared before the new allocation: if that throws, clearPackets finds no
    // freed pointer. A packet that failed stays in the list without bytes, which keeps the others
    // in their places.
    packet->data = nullptr;
    packet->size = 0;
    packet->unzippedSize = 0;
    if (!packed.empty()) {
      packet->data = new uint8_t[packed.size()];
      std::memcpy(packet->data, packed.data(), packed.size());
      packet->size = uint32_t(packed.size());
      packet->unzippedSize = length;
    }
  }
}

// ---- IKvFileWebGlOpt and the managers

void IKvFileWebGlOpt::Init(IKvFileWebGlOpt* opt) {
  // The data manager copies this pointer once, in its constructor, so it has to be set before that
  // manager is created.
  KvWebGlFileModuleManager::getInstance()->fileOpt = opt;
}

KvWebGlFileModuleManager* KvWebGlFileModuleManager::getInstance() {
  return g_moduleManager.getInstance([] { return new KvWebGlFileModuleManager(); },
                                     &KvWebGlFileModuleManager::destroyInstance);
}

void KvWebGlFileModuleManager::destroyInstance() {
  g_moduleManager.destroyInstance([](KvWebGlFileModuleManager* manager) { delete manager; });
}

bool KvWebGlFileModuleManager::loadWebGlModule() {
  // True means that an opt or a module is present, not that fileOpt is set; users still test the
  // pointer.
  if (fileOpt != nullptr || module != nullptr) return true;
  // A library without an "Init" entry is not tried again, while one that could not be loaded is
  // tried on the next call.
  if (initMissing_) return false;
  char path[4096];
  std::snprintf(path, sizeof path, "%s/webglfile6.dll", Kv::GetKvDrawPath());
  HMODULE library = LoadLibraryA(path);
  if (library == nullptr) return false;
  using InitFunction = void (*)();
  auto init = reinterpret_cast<InitFunction>(GetProcAddress(library, "Init"));
  if (init == nullptr) {
    FreeLibrary(library);
    initMissing_ = true;
    return false;
  }
  // The module is recorded before its code runs, so a nested call from init returns at once and
  // does not load it again.
  module = library;
  init();
  return true;
}

KvWebGlFileDataManager::KvWebGlFileDataManager() {
  KvWebGlFileModuleManager* modules = KvWebGlFileModuleManager::getInstance();
  modules->loadWebGlModule();
  // Stays null when no module supplied an opt; readWebGlFile then returns null for every path.
  fileOpt = modules->fileOpt;
}

KvWebGlFileDataManager::~KvWebGlFileDataManager() { delete content; }

KvWebGlFileDataManager* KvWebGlFileDataManager::getInstance() {
  return g_dataManager.getInstance([] { return new KvWebGlFileDataManager(); },
                                   &KvWebGlFileDataManager::destroyInstance);
}

void KvWebGlFileDataManager::destroyInstance() {
  g_dataManager.destroyInstance([](KvWebGlFileDataManager* manager) { delete manager; });
}

// The caller owns the returned content. Null means no opt, no path or a failed read, whose partly
// filled content is deleted here.
KvWebGlFileContentImp* KvWebGlFileDataManager::readWebGlFile(const char* path) const {
  if (fileOpt == nullptr || path == nullptr) return nullptr;
  auto* read = new KvWebGlFileContentImp();
  if (fileOpt->readContent(path, read, 0) != 0) {
    delete read;
    return nullptr;
  }
  return read;
}

void KvWebGlFileDataManager::setContent(KvWebGlFileContentImp* newContent) {
  // Setting the current content again must not delete it. Otherwise the manager takes ownership of
  // the new one, and null just drops the old.
  if (newContent == content) return;
  delete content;
  content = newContent;
}

// ---- capture

KvFileWebGlDataTransferProxy::~KvFileWebGlDataTransferProxy() { finish(); }

// Each path answers 1, so nothing reaches the browser while the capture is installed.
int KvFileWebGlDataTransferProxy::OnSendDataPacket(RqWebSocketSendBlob* packet) const {
  if (content == nullptr || packet == nullptr) return 1;
  if (packet->GetStoredMessage() != nullptr) {
    std::string inflated;
    // A stored message is already packed and is kept as it is; it is inflated only to learn its
    // unpacked size.
    kvwire::Gunzip(packet->GetStoredMessage(), packet->GetStoredSize(),
                   KvWebGlFileContentImp::kMaxUnzippedSize, inflated);
    content->appendPacket(packet->GetStoredMessage(), packet->GetStoredSize(),
                          uint32_t(inflated.size()));
    return 1;
  }
  // The one packing of the packet, on a worker; its place in the content is kept meanwhile.
  content->appendPacket(nullptr, 0, 0);
  // The pointer to the packet itself is kept, so packets appended later do not disturb it. This
  // entry and the packer's message are added in step, because finish pairs them by index.
  pending_.push_back({content->packets.back(), packet->GetPacketSize() > 0});
  packer_.add(packet->GetPacket(), packet->GetPacketSize(), true);
  return 1;
}

// Moves the packed bytes into the places held for them. The content must still hold its packets at
// this point, since pending_ points at them. False means that packing failed for at least one
// packet; the rest are still filled in.
bool KvFileWebGlDataTransferProxy::finish() {
  std::vector<kvwire::KvWirePacker::Message> messages = packer_.finish();
  bool packed = true;
  for (size_t i = 0; i < messages.size() && i < pending_.size(); ++i) {
    const kvwire::KvWirePacker::Message& message = messages[i];
    KvWebGlFilePacket* place = pending_[i].place;
    if (!message.failure.empty()) {
      rq::Log("KvWebGlFile: a packet does not pack: %s", message.failure.c_str());
      packed = false;
      continue;
    }
    // A packet that cannot be packed is kept without bytes.
    if (message.bytes.empty()) {
      // A packet that was empty from the start is no failure and is not logged.
      if (pending_[i].hasBytes) rq::Log("KvWebGlFile: a packet does not pack");
      continue;
    }
    place->data = new uint8_t[message.bytes.size()];
    std::memcpy(place->data, message.bytes.data(), message.bytes.size());
    place->size = uint32_t(message.bytes.size());
    place->unzippedSize = message.inflated;
  }
  // With the list emptied, the call from the destructor finds no places to fill a second time.
  pending_.clear();
  return packed;
}

int KvFileWebGlDataTransferProxy::OnSendDataText(const std::string& text) const {
  // A text is appended at once and still keeps its position among the packets, because each of
  // those already holds its place.
  if (content != nullptr) content->appendText(text);
  return 1;
}

// Appends the file's lines to the text without their line ends, so "{", "\"a\":1" and "}" on three
// lines become {"a":1}. A null path or a file that does not open leaves the text as it was.
void RqJsonHelp::ReadJsonText(std::string& text, const char* path) {
  if (path == nullptr) return;
  std::ifstream file(path);
  if (!file.is_open()) return;
  std::string line;
  while (std::getline(file, line)) {
    // getline removes only the line feed, so the carriage return of a file with Windows line ends
    // is taken off here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line;
  }
}
