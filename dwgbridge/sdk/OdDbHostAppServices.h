#pragma once
// Host services: the system services (files), the host application's services (file search,
// progress, warnings, reading drawings) and the progress meter.
#include <functional>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdStreamBuf.h"

class OdDbPlotSettingsValidator;
class OdDbLayoutManager;

class OdDbHostAppProgressMeter {
 public:
  virtual ~OdDbHostAppProgressMeter() = default;
  virtual void start(const OdString& displayString = OdString()) { (void)displayString; }
  virtual void stop() {}
  virtual void meterProgress() {}
  virtual void setLimit(int max) { (void)max; }
};

class ExSystemServices {
 public:
  virtual ~ExSystemServices() = default;
  // eFileNotFound or eFileAccessError, naming the path.
  virtual OdStreamBufPtr createFile(const OdString& path, bool forWrite = false);
  virtual bool accessFile(const OdString& path, bool forWrite = false);
};

namespace OdDbBaseHostAppServices {
enum FindFileHint {
  kDefault = 0,
  kFontFile = 1,
  kCompiledShapeFile = 2,
  kTrueTypeFontFile = 3,
  kEmbeddedImageFile = 4,
  kXRefDrawing = 5,
  kPatternFile = 6,
  kDRXApplication = 7,
  kFontMapFile = 8,
};
}

class OdDbHostAppServices {
 public:
  virtual ~OdDbHostAppServices() = default;
  // The path a file is found at: the name itself when it exists, else the name's file part
  // in the drawing's folder and then in the search folders (with ".shx" added for font hints
  // when the name has no extension). Empty when it is found nowhere.
  virtual OdString findFile(
      const OdString& fileName, OdDbDatabase* db = nullptr,
      OdDbBaseHostAppServices::FindFileHint hint = OdDbBaseHostAppServices::kDefault);
  // A new progress meter the caller owns.
  virtual OdDbHostAppProgressMeter* newProgressMeter() { return new OdDbHostAppProgressMeter(); }
  virtual void releaseProgressMeter(OdDbHostAppProgressMeter* meter) { delete meter; }
  virtual void warning(const OdString& message);
  // The plot-settings validator and the layout manager of the host; the validator may be
  // null, and then no device-bound plot setting can be set.
  virtual OdDbPlotSettingsValidator* plotSettingsValidator();
  virtual OdDbLayoutManager* layoutManager();
  virtual void warning(OdResult code) { warning(OdString(OdError(code).description())); }
  // The warnings given so far (tests read them).
  const std::vector<std::string>& warnings() const { return m_warnings; }
  std::vector<std::string>& searchFolders() { return m_searchFolders; }
  // Settings of the reads: the multi-threading mode (bits) and whether dimension blocks are
  // recomputed. Reads here are single-threaded and build no dimension blocks; the settings are
  // kept for the callers that change them.
  int getMtMode() const { return m_mtMode; }
  void setMtMode(int mode) { m_mtMode = mode; }
  bool getRecomputeDimBlocksRequired() const { return m_recomputeDimBlocks; }
  void setRecomputeDimBlocksRequired(bool on) { m_recomputeDimBlocks = on; }

  OdDbDatabasePtr createDatabase(bool defaults = true);
  // Reads a drawing: a DXF file, text or binary, is read; a DWG file or a ".dwg" path raises
  // eFileFormatUnavailable; a malformed file eBadDxfFile (the detail says where). A file cut
  // short between two groups is read up to the object it ends in, with a warning naming where.
  // The code-page flag, partial loading, share mode and password change nothing here.
  OdDbDatabasePtr readFile(const OdString& path, bool allowCPConversion = false,
                           bool partialLoad = false, int shareMode = 0,
                           const OdString& password = OdString());
  OdDbDatabasePtr readFile(OdStreamBuf* stream, bool allowCPConversion = false,
                           bool partialLoad = false, const OdString& password = OdString());

 private:
  std::vector<std::string> m_warnings;
  int m_mtMode = 0;
  bool m_recomputeDimBlocks = true;
  std::vector<std::string> m_searchFolders;
};

// The host services the bridge derives its own from.
class ExHostAppServices : public OdDbHostAppServices {
 public:
  ExHostAppServices() { odInitialize(); }
};
