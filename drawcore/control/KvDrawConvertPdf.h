#pragma once
// A folder of drawings turned into PDF files through the PDF printer driver: the driver's
// output folder is pointed at a private temporary folder through its registry values, every
// drawing is opened into a hidden control and printed to the driver, what the driver wrote is
// copied into the target folder, and the driver's values are put back.
#include <vector>

#include "drawcore/control/CKvConvertPdfParam.h"
#include "platform/win/CString.h"

class KvDrawConvertPdf {
 public:
  // The driver's values of one registry key, as they were before the conversion.
  struct stuDriverSettings {
    CString folder;
    bool overwrite = false;
    bool useDefFileName = false;
    bool openFile = false;
  };
  // A drawing of the source folder.
  struct stuDrawingFile {
    CString folder;
    CString name;   // with its extension
    CString title;  // without it
  };

  KvDrawConvertPdf() = default;
  KvDrawConvertPdf(const KvDrawConvertPdf&) = delete;
  KvDrawConvertPdf& operator=(const KvDrawConvertPdf&) = delete;
  virtual ~KvDrawConvertPdf() = default;

  // False with the reason in ErrorText(); single files' failures go to the callbacks.
  bool Convert(const CString& sourceFolder, const CString& targetFolder, CKvConvertPdfParam* param);
  const CString& ErrorText() const { return m_error; }

  // False when the key (under HKEY_LOCAL_MACHINE) cannot be opened; values missing read as
  // empty and off.
  static bool ReadDriverSettings(const wchar_t* keyPath, CString& folder, bool& useDefFileName,
                                 bool& overwrite, bool& openFile);
  // True when the key opened and "Folder" was written; the switches are written after it.
  static bool WriteDriverSettings(const wchar_t* keyPath, const CString& folder,
                                  bool useDefFileName, bool overwrite, bool openFile);
  // A new folder of a name no other conversion has, in the temporary folder; empty on failure.
  static CString MakeTempPdfFolder();
  // The drawings (".dwg" or ".dxf" in any case) of the folder itself, not hidden, by name.
  static bool ListDwgFiles(const CString& folder, std::vector<stuDrawingFile>& files);
  static bool CopyFolder(const CString& from, const CString& to);
  static bool DeleteFolder(const CString& folder);
  static bool PrintPdfPages(COcxDlg* control,
                            const std::vector<CKvConvertPdfParam::stuParam>& pages,
                            const wchar_t* printerName);

 private:
  bool SetUpDriver(const CString& tempFolder);
  bool RestoreDriver();
  void ConvertFile(int index, const stuDrawingFile& file, CKvConvertPdfParam& param);

  stuDriverSettings m_saved[3];
  CString m_error;
};
