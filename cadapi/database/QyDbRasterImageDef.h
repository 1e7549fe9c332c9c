#pragma once
// Raster image definitions: the database object that names the image file raster image
// entities show. A name holding the marker of images extracted from drawings into the
// temporary folder is registered for deletion, and the file is deleted when the last
// definition registered for it goes: copies of a definition (clipboard copies, undo and copy
// filers, deep clones) share the file with the live one. Only a regular file directly inside
// this program's temporary folder whose own name holds the marker is ever deleted, whatever
// a drawing names. The server family keeps the name only.
#include <set>

#include "cadapi/runtime/QyDbObject.h"
#include "platform/win/CString.h"

// The temporary files a definition deletes when it goes.
class QyDbRasterImageDefImpDelTempFile {
 public:
  QyDbRasterImageDefImpDelTempFile() = default;
  QyDbRasterImageDefImpDelTempFile(const QyDbRasterImageDefImpDelTempFile&) = delete;
  QyDbRasterImageDefImpDelTempFile& operator=(const QyDbRasterImageDefImpDelTempFile&) = delete;
  // Gives up each file; a file no other definition holds is deleted.
  virtual ~QyDbRasterImageDefImpDelTempFile();

  // Holds the file once, however often it is added.
  void Add(const CString& fileName);
  const std::set<CString>& Files() const { return m_files; }

 private:
  std::set<CString> m_files;
};

class QyDbRasterImageDefImp {
 public:
  QyDbRasterImageDefImp();
  QyDbRasterImageDefImp(const QyDbRasterImageDefImp&) = delete;
  QyDbRasterImageDefImp& operator=(const QyDbRasterImageDefImp&) = delete;
  virtual ~QyDbRasterImageDefImp();
  // Stores the name; a temporary image's name is registered for deletion too.
  virtual Qycore::ErrorStatus setSourceFileName(const TCHAR* name);
  virtual const TCHAR* sourceFileName() const { return m_sourceFileName.GetString(); }

  const QyDbRasterImageDefImpDelTempFile* deleter() const { return m_deleter; }

 private:
  CString m_sourceFileName;
  QyDbRasterImageDefImpDelTempFile* m_deleter;
};

class QyDbRasterImageDef : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbRasterImageDef)
 public:
  // The text in the names of images extracted into the temporary folder.
  static constexpr const TCHAR* kTempFileMarker = _T("9310F095-8271-45A7-9CB0-C6767AD6639B");
  static constexpr const TCHAR* kImageDictionaryName = _T("ACAD_IMAGE_DICT");

  QyDbRasterImageDef();
  ~QyDbRasterImageDef() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
#ifndef KV_SERVER_FAMILY
  // A copy in the owner when it is a dictionary, else in the image dictionary of the owner's
  // database (made when missing), under the next anonymous key; once per mapping. 6 when the
  // class makes no object, 3 when the copy is of another class or finds no dictionary.
  Qycore::ErrorStatus deepClone(QyDbObject* owner, QyDbObject*& clone, QyDbIdMapping& mapping,
                                bool isPrimary = true) const override;
#endif
  // Write check and notification; 0.
  virtual Qycore::ErrorStatus setSourceFileName(const TCHAR* name);
  virtual const TCHAR* sourceFileName() const;

  QyDbRasterImageDefImp* rasterImp() const { return m_rasterImp; }

 private:
  QyDbRasterImageDefImp* m_rasterImp;
};
