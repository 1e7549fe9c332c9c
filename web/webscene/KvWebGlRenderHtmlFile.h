#pragma once
// The part files of a WebGL file for the render page, which loads them one by one from the
// "buf" folder beside the file: the first says how many files follow and which are binary, the
// second is the display range, and each further one holds one stored message, in send order.
#include <list>
#include <string>

#include "platform/win/KvStringA.h"

class KvWebGlFileContentImp;

class KvWebGlRenderHtmlFile {
 public:
  // Makes the "buf" folder beside `path` (null counts as empty) when it is not there.
  KvWebGlRenderHtmlFile(KvWebGlFileContentImp* content, const char* path);
  KvWebGlRenderHtmlFile(const KvWebGlRenderHtmlFile&) = delete;
  KvWebGlRenderHtmlFile& operator=(const KvWebGlRenderHtmlFile&) = delete;
  virtual ~KvWebGlRenderHtmlFile() = default;

  // Each false when a part file could not be created or written whole; the parts written
  // before stay written and listed.
  bool writeIndexPart();
  bool writeDisplayRangePart();
  bool writePacketParts();

  // "folder/$title<i>.wgh".
  KvStringA partFileName(int part) const;

  KvWebGlFileContentImp* content;
  KvStringA path;
  KvStringA folder;
  KvStringA title;
  std::list<KvStringA> partFiles;

 private:
  bool writePart(int part, const std::string& bytes, bool binary);
};
