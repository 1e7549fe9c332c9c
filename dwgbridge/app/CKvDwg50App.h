#pragma once
// The bridge's application object: at once the kit's system services, its host application
// services and its progress meter. It answers the kit's file searches (fonts, pattern files,
// drawings of external references) with the module's own "Shx" folder as the fallback, turns
// the kit's progress into the progress bar of the document being read or written, and keeps
// the few settings the roads switch per call. One instance exists in the process.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "platform/win/CString.h"

class KvArxLoadDwg;
class KvDocBase;
class KvTzFileProcess;

class CKvDwg50App : public ExSystemServices,
                    public ExHostAppServices,
                    public OdDbHostAppProgressMeter {
 public:
  CKvDwg50App();
  ~CKvDwg50App() override;
  CKvDwg50App(const CKvDwg50App&) = delete;
  CKvDwg50App& operator=(const CKvDwg50App&) = delete;

  // Starts the kit for the module and notes the starting thread; false when the kit fails to
  // start (the module then fails to load).
  bool InitInstance();
  int ExitInstance();

  // The kit's file search (hints as the kit numbers them, 10 a kind that is looked for by its
  // bare file name and gets no fallback). The full path, or empty.
  OdString findFile(
      const OdString& fileName, OdDbDatabase* db = nullptr,
      OdDbBaseHostAppServices::FindFileHint hint = OdDbBaseHostAppServices::kDefault) override;
  // The application's own meter on the starting thread; none on other threads.
  OdDbHostAppProgressMeter* newProgressMeter() override;
  void releaseProgressMeter(OdDbHostAppProgressMeter* meter) override;
  // Notes the warning, and writes its message to the debugger output: what a read left out or
  // changed shows where the conversion's own messages do.
  void warning(const OdString& message) override;
  using OdDbHostAppServices::warning;

  void start(const OdString& displayString = OdString()) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;
  // After a save: the tip emptied, the bar of the document reset.
  void ResetProgress();

  // Reads a kit database from the memory image (data given) or the file; the owner becomes the
  // document that shows the read's progress. None on failure: an error of the kit leaves its
  // description in the error text when there is one.
  OdDbDatabasePtr ReadOdDatabase(KvDocBase* owner, const OdString& fileName, OdString* error,
                                 bool allowCPConversion, bool partialLoad, int shareMode,
                                 const OdString& password, const unsigned char* data,
                                 int32_t length);

  // The folder of the module's own file (what comes before its last separator).
  CString GetModuleFolder() const;
  // Tests put the module's folder elsewhere; an empty text restores the module's own.
  void SetModuleFolderForTest(const CString& folder) { m_moduleFolderForTest = folder; }

  // Lower-case font file name to the sub-folder of the "Shx" folder that holds it.
  static std::map<std::string, std::string>& FontReplacements();

  uint32_t m_nMainThreadId = 0;
  KvDocBase* m_pInfoOwner = nullptr;
  bool m_bWarning = false;
  int32_t m_nMeterRange = 40;
  float m_fMeterStep = 1.0f;
  int32_t m_nMeterCount = 0;
  std::vector<CString> m_searchFolders;
  KvTzFileProcess* m_pTzFileProcess = nullptr;
  CString m_strTip;
  KvArxLoadDwg* m_pFastLoader = nullptr;

 private:
  bool Exists(const std::string& path);
  CString m_moduleFolderForTest;
};

// The one application object.
CKvDwg50App& KvDwgApp();

// Whether a TrueType font family of the face name (compared without regard to case) that
// covers the GB2312 character set is installed. Names longer than a font face can hold (31
// characters) are not.
bool IsFontInstalled(LPCTSTR faceName);

// Makes a document the one that shows progress for a road; the previous one is back, and the
// bar reset, at the end of the scope.
class CKvDwg50AppSetDoc {
 public:
  explicit CKvDwg50AppSetDoc(KvDocBase* owner);
  CKvDwg50AppSetDoc(const CKvDwg50AppSetDoc&) = delete;
  CKvDwg50AppSetDoc& operator=(const CKvDwg50AppSetDoc&) = delete;
  virtual ~CKvDwg50AppSetDoc();

 private:
  KvDocBase* m_previous;
};

// Empties the folders searched for external-reference drawings at the end of the scope.
class CKvDwg50AppSearchDir {
 public:
  CKvDwg50AppSearchDir() = default;
  CKvDwg50AppSearchDir(const CKvDwg50AppSearchDir&) = delete;
  CKvDwg50AppSearchDir& operator=(const CKvDwg50AppSearchDir&) = delete;
  virtual ~CKvDwg50AppSearchDir() { KvDwgApp().m_searchFolders.clear(); }
};

// Empties the font replacement map at the end of the scope.
class OdaErrorRelpeceFontFix {
 public:
  OdaErrorRelpeceFontFix() = default;
  OdaErrorRelpeceFontFix(const OdaErrorRelpeceFontFix&) = delete;
  OdaErrorRelpeceFontFix& operator=(const OdaErrorRelpeceFontFix&) = delete;
  virtual ~OdaErrorRelpeceFontFix() { CKvDwg50App::FontReplacements().clear(); }
};
