#pragma once
// Before an export the big fonts of a kit database's text styles are replaced by fonts the
// module can supply: "hztxt.shx" by "gbcbig.shx", a big font found in the module's Shx folder
// keeps its (lower-cased) name, any other by "gbcbig.shx". The export works on a kit database
// built for it, so nothing is put back afterwards.
class OdDbDatabase;

class CRelpceShxFile {
 public:
  explicit CRelpceShxFile(OdDbDatabase* database);
  virtual ~CRelpceShxFile() = default;
};
