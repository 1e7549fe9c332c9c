#pragma once
// The text style table between the kit database and the QyDb database. Reading makes sure
// every SHX font a style names is loaded in the kernel's font manager (offered to the font
// download first when the manager lacks it); writing sends the styles with their fonts, the
// Chinese system faces under their Chinese names.
#include "platform/win/CString.h"

class KvOptDatabase;

class KvOptTextStyleTable {
 public:
  explicit KvOptTextStyleTable(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptTextStyleTable() = default;

  // False when the QyDb table cannot be opened for write.
  bool Od2Qy();
  // False when the QyDb table cannot be opened for read.
  bool Qy2Od();

 private:
  KvOptDatabase* m_converter;
};

// Loads a style's font file (bigFont 0) or big-font file (1) in the kernel's font manager.
// Only names without an extension or with ".shx" are handled (an empty name reaches the
// manager unchanged and is never offered to the download). With a converter, a font the
// manager does not hold is first offered to the download as its lower-case ".shx" file name,
// and the manager's message about a substituted font goes to the converter's messages.
void LoadTextStyleShxFile(const CString& fileName, int bigFont, KvOptDatabase* converter);
