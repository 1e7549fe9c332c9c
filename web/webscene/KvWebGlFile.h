#pragma once
// The WebGL file of a drawing: exactly the messages that sending its background produces, with
// its external references, display range, view matrices and paper layout names. Opening a
// background replays the file instead of reading the drawing; external drawings are only ever
// shown from theirs. The bytes on disk belong to the WebGL file module, loaded at run time: it
// hands a content a drawing filer, and the content writes and reads its values through it in one
// fixed order (see KvWebGlFileContentImp::writeData).
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/KvStringA.h"
#include "web/webscene/KvWebDataTransferManager.h"
#include "web/webscene/RqWebSocketSendBlob.h"
#include "web/wire/KvWirePacker.h"

class QyDbDwgFiler;

// One captured message: a binary message when `data` is set, else a text message. A binary
// message is kept as a viewer that takes the column form is sent it (web/wire/KvWireMessage.h),
// `unzippedSize` the length it inflates to.
struct KvWebGlFilePacket {
  std::string* text = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  uint32_t unzippedSize = 0;
};

class KvWebGlFileContent {
 public:
  KvWebGlFileContent() = default;
  KvWebGlFileContent(const KvWebGlFileContent&) = delete;
  KvWebGlFileContent& operator=(const KvWebGlFileContent&) = delete;
  virtual ~KvWebGlFileContent() = default;
  // Both 0 for success.
  virtual int writeData(QyDbDwgFiler* filer) = 0;
  virtual int readData(QyDbDwgFiler* filer) = 0;
};

class KvWebGlFileContentImp : public KvWebGlFileContent {
 public:
  // The version this writer gives its files; older ones stay readable.
  static constexpr int8_t kVersion = 10;
  // A binary chunk's length is a 16-bit count, so a packet goes out as a run of chunks of at
  // most this many bytes, closed by a shorter one (possibly empty). A packet smaller than this
  // is one chunk, as every earlier file has it.
  static constexpr uint32_t kChunkBytes = 32767;
  // The most a stored packet may claim to inflate to: deflate never expands data by more than
  // 1032 times, and no packet the back end builds comes near the fixed cap.
  static constexpr uint32_t kMaxInflation = 1032;
  static constexpr uint32_t kMaxUnzippedSize = 256u * 1024u * 1024u;

  KvWebGlFileContentImp();
  ~KvWebGlFileContentImp() override;

  // The value sequence: version 10, both range corners, the packets (kind byte 1 binary or 0
  // text, then the chunked bytes and the inflated size, or the text as a long string), the
  // external references (16 doubles, layer, block and key handles, colour, file name), both view
  // matrices (16 doubles each), the layout names and the view twist. Versions before 6 have no
  // layout names, before 7 no twist, before 8 texts are short strings; before 9 a binary message
  // is the one a viewer without the column form is sent, and reading puts it into the column
  // viewer's form (which the file then holds when written again); before 10 segments in that
  // form are field by field, and reading puts them into the stroke form. Both return 0 when the
  // filer delivered everything; a filer that failed part way leaves the content partial and the
  // result is its status, so that a module can refuse a cut file.
  int writeData(QyDbDwgFiler* filer) override;
  int readData(QyDbDwgFiler* filer) override;

  // Sends the stored messages in order through the data transfer manager without copying them;
  // with external references, then their placement packet and each found content's messages.
  void replay(bool withExternalReferences);
  // Gives every stored message the content's database index. A packet that cannot be inflated
  // within the length it claims, claims more than deflate can give, or cannot be packed again
  // is emptied (a replay skips it).
  void renumberDatabaseIndex();
  void clearPackets();

  // Takes a copy of a binary message's bytes (in the column viewer's form) or of a text.
  void appendPacket(const uint8_t* bytes, uint32_t size, uint32_t unzippedSize);
  void appendText(const std::string& text);
  // A binary message of a file before version 9, taken into the column viewer's form.
  void appendOlderPacket(const std::vector<uint8_t>& bytes, uint32_t unzippedSize);
  // A binary message of a file before version 10: segments field by field go into the stroke
  // form a column viewer is now sent; every other message is kept as it is.
  void appendOlderColumns(const std::vector<uint8_t>& bytes, uint32_t unzippedSize);

  std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData> externalReferences;
  std::list<KvWebGlFilePacket*> packets;
  QyGePoint3d rangeMin;
  QyGePoint3d rangeMax;
  QyGeMatrix3d dToLMatrix;
  QyGeMatrix3d lToWMatrix;
  double viewTwist = 0.0;
  std::list<KvStringA> layoutNames;
  uint32_t databaseIndex = 0;
};

// What the WebGL file module implements; it registers its object through Init from its own
// "Init" export.
class IKvFileWebGlOpt {
 public:
  IKvFileWebGlOpt() = default;
  IKvFileWebGlOpt(const IKvFileWebGlOpt&) = default;
  IKvFileWebGlOpt& operator=(const IKvFileWebGlOpt&) = default;

  // Creates or replaces the file, filled by one writeData: 0 on success.
  virtual int writeContent(const char* path, KvWebGlFileContent* content) = 0;
  // Fills the content by one readData: 0 when the file was read whole (never for a missing one).
  virtual int readContent(const char* path, KvWebGlFileContent* content, int flags) = 0;

  static void Init(IKvFileWebGlOpt* opt);

 protected:
  // The module keeps its object for the life of the process; nobody deletes it through here.
  ~IKvFileWebGlOpt() = default;
};

// Loads the module once and keeps what it registered; the module is never unloaded.
class KvWebGlFileModuleManager {
 public:
  KvWebGlFileModuleManager() = default;
  KvWebGlFileModuleManager(const KvWebGlFileModuleManager&) = delete;
  KvWebGlFileModuleManager& operator=(const KvWebGlFileModuleManager&) = delete;
  virtual ~KvWebGlFileModuleManager() = default;

  static KvWebGlFileModuleManager* getInstance();
  static void destroyInstance();

  // True when the module has registered or is loaded. A library that cannot be loaded is
  // tried again by the next call; one without "Init" is freed and never tried again.
  bool loadWebGlModule();
  // Captures the background's sending (without its colour buffers) into a content with the
  // background view's range and matrices and, when asked, its paper layout names, and writes
  // the WebGL file and/or the render page's part files for `path`; `partFiles` (may be null)
  // receives the part files' names. False when anything asked for could not be written.
  bool writeWebGlFile(const char* path, bool writeFile, bool writeParts,
                      std::list<KvStringA>* partFiles, bool withLayouts);

  IKvFileWebGlOpt* fileOpt = nullptr;
  void* module = nullptr;

 private:
  bool initMissing_ = false;
};

class KvWebGlFileDataManager {
 public:
  KvWebGlFileDataManager();
  KvWebGlFileDataManager(const KvWebGlFileDataManager&) = delete;
  KvWebGlFileDataManager& operator=(const KvWebGlFileDataManager&) = delete;
  virtual ~KvWebGlFileDataManager();

  static KvWebGlFileDataManager* getInstance();
  static void destroyInstance();

  // A new content read from the file through the module; null without a module or when the
  // module could not read the file.
  KvWebGlFileContentImp* readWebGlFile(const char* path) const;
  // Replaces the held content (the old one is deleted).
  void setContent(KvWebGlFileContentImp* newContent);

  KvWebGlFileContentImp* content = nullptr;
  IKvFileWebGlOpt* fileOpt = nullptr;
};

// Captures what would be sent into a content instead of the host: a packet packed as a viewer
// that takes the column form is sent it, a stored message as it is. Packets are packed on
// `workers` threads (0: each as it comes) while the next are built; the content holds every
// message, in the order sent, once `finish` returned (or the proxy is gone).
class KvFileWebGlDataTransferProxy : public KvWebDataTransferProxy {
 public:
  explicit KvFileWebGlDataTransferProxy(
      KvWebGlFileContentImp* target, std::size_t workers = kvwire::KvWirePacker::DefaultWorkers())
      : content(target), packer_(workers) {}
  ~KvFileWebGlDataTransferProxy() override;
  int OnSendDataPacket(RqWebSocketSendBlob* packet) const override;
  int OnSendDataText(const std::string& text) const override;
  // Waits for the packets sent so far and puts their messages into the content; false when the
  // packing of one of them failed (it is logged, and its message is kept without bytes).
  bool finish();

  KvWebGlFileContentImp* content;

 private:
  // The packets being packed, in order, and the content's places for their messages.
  struct Pending {
    KvWebGlFilePacket* place;
    bool hasBytes;
  };
  mutable kvwire::KvWirePacker packer_;
  mutable std::vector<Pending> pending_;
};

namespace Rq {
// Writes "<fileName>.kvb.wg" for the drawing open as background (hidden), and with
// `allLayouts` one "<folder>/<title>#<layout>#.dwg.kvb.wg" per paper layout, each made current
// in turn; a layout whose name cannot be part of a file name is left out. False only when the
// first file could not be written.
bool WriteKvWebGlFile(const char* fileName, bool writeFile, bool writeParts,
                      std::list<KvStringA>* partFiles, bool allLayouts);
}  // namespace Rq

class RqJsonHelp {
 public:
  // Appends every line of the text file, without its line break; a file that does not open
  // leaves the text as it was.
  static void ReadJsonText(std::string& text, const char* path);
};
