#pragma once
// Where a stamp comes from: a file in the program's stamp folder "blk" (found without regard to
// case, as every name in it), a file given by its path, or an address fetched through the
// network's checked download (https, plain http only to the hosts a setting lists), whose
// temporary file goes with the source. A picture file (".jpg", ".bmp", ".png" in any case)
// becomes a picture stamp, any other a drawing stamp read as a block.
#include <cstddef>
#include <memory>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"
#include "plugins/extools/KvStampImageStore.h"

class CDownLoadToTempFile;
class QyDbDatabase;

namespace extools {

// The file of the name in the program's stamp folder: the existing one whose folder and name
// match without regard to case, else the name as it would lie there.
CString StampFolderPath(const CString& name);
// Whether the name is one of a file alone: not empty, no folder, drive or "." and "..".
bool IsBareFileName(const CString& name);
// Whether the text after the name's last "." is "jpg", "bmp" or "png" in any case.
bool IsPictureName(const CString& name);
// The drawing's block (named after the file, an existing one of that name reused), read with
// the password when one is given; the null id when the file cannot be read.
QyDbObjectId StampBlock(const CString& path, const CString& password, QyDbDatabase* database);

class KvStampSource {
 public:
  KvStampSource();
  ~KvStampSource();
  KvStampSource(const KvStampSource&) = delete;
  KvStampSource& operator=(const KvStampSource&) = delete;

  // An address holding "http://" or "https://" is downloaded; any other name is a bare file
  // name in the stamp folder (`inStampFolder`) or a path. False for a name that is not a bare
  // file name where one is wanted, and for a failed download.
  bool Open(const CString& name, bool inStampFolder);
  // The local file to read.
  const CString& Path() const { return m_path; }

 private:
  CString m_path;
  std::unique_ptr<CDownLoadToTempFile> m_download;
};

// What a stamp shows: the pieces of a picture, else the block of a drawing.
struct KvStampContent {
  KvStampPieces pieces;
  QyDbObjectId block;
};

// The most pieces a stamp files: its count is filed as a 16-bit number, so a picture of more
// (above 4 MB) would come back cut short from an undo or a copy.
constexpr size_t kMostStampPieces = 32767;

// The pieces of a picture file; false, with "\n 图片文件不能打开" on the command line, when it
// cannot be read or has more than kMostStampPieces pieces.
bool ReadStampPicture(const CString& path, KvStampPieces& pieces);

}  // namespace extools
