#pragma once
// The drawing database: objects by handle, the symbol tables, the named objects dictionary,
// the header variables, reading and writing.
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dwgbridge/sdk/OdDbDictionary.h"
#include "dwgbridge/sdk/OdDbHeaderVars.h"
#include "dwgbridge/sdk/OdDbObject.h"
#include "dwgbridge/sdk/OdDbSymbolTables.h"
#include "dwgbridge/sdk/OdStreamBuf.h"

class OdDbHostAppServices;
class OdDbDatabase;
class OdHatchPatternManager;
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;

// One header variable: its name ("$EXTMIN") and its groups, as a result-buffer chain.
struct OdDbHeaderVariable {
  std::string name;
  OdResBufPtr value;
};

// The summary texts of a drawing; the custom properties are kept apart, in the header.
struct OdDbDatabaseSummaryInfo {
  OdString title;
  OdString subject;
  OdString author;
  OdString keywords;
  OdString comments;
};

// The protection a save is asked to give the drawing. The DXF writer cannot encipher, so the
// database only records it; the password never reaches a file.
struct OdSecurityParams {
  uint32_t nFlags = 0;
  OdString password;
  uint32_t nProvType = 0;
  OdString provName;
  uint32_t nAlgId = 0;
  uint32_t nKeyLength = 0;
};

// What an audit reports to: errors (four texts: the object, the fault, what was checked, what
// was done) and information; derived classes take the reports.
class OdDbAuditInfo {
 public:
  enum PrintDest { kSilent = 0, kCmdLine = 1, kFile = 2, kBoth = 3 };
  virtual ~OdDbAuditInfo() = default;
  virtual void printError(const OdString& name, const OdString& value, const OdString& validation,
                          const OdString& defaultValue) {
    (void)name, (void)value, (void)validation, (void)defaultValue;
  }
  virtual void printInfo(const OdString& info) { (void)info; }
  void setFixErrors(bool fix) { m_fix = fix; }
  bool fixErrors() const { return m_fix; }
  void setPrintDest(PrintDest dest) { m_dest = dest; }
  PrintDest getPrintDest() const { return m_dest; }
  int numErrors() const { return m_errors; }
  int numFixes() const { return m_fixes; }
  void errorsFound(int count) { m_errors += count; }
  void errorsFixed(int count) { m_fixes += count; }

 private:
  bool m_fix = false;
  PrintDest m_dest = kSilent;
  int m_errors = 0;
  int m_fixes = 0;
};

class OdDbDatabase : public OdRxObject {
 public:
  static OdRxClass* desc();
  OdRxClass* isA() const override;
  // A database with the default contents (tables, layer 0, Standard styles, the layouts
  // Model and Layout1 with their blocks, the named objects dictionary) or, with false, with
  // none.
  explicit OdDbDatabase(OdDbHostAppServices* services = nullptr, bool defaults = true);
  ~OdDbDatabase() override;

  OdDbHostAppServices* appServices() const { return m_services; }

  // Tables and fixed objects.
  OdDbObjectId getBlockTableId() const { return m_blockTable; }
  OdDbObjectId getLayerTableId() const { return m_layerTable; }
  OdDbObjectId getLinetypeTableId() const { return m_linetypeTable; }
  OdDbObjectId getTextStyleTableId() const { return m_textStyleTable; }
  OdDbObjectId getDimStyleTableId() const { return m_dimStyleTable; }
  OdDbObjectId getRegAppTableId() const { return m_regAppTable; }
  OdDbObjectId getViewTableId() const { return m_viewTable; }
  OdDbObjectId getViewportTableId() const { return m_viewportTable; }
  OdDbObjectId getUCSTableId() const { return m_ucsTable; }
  OdDbObjectId getNamedObjectsDictionaryId() const { return m_namedObjects; }
  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getPaperSpaceId() const;
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getLinetypeByLayerId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  OdDbObjectId getLinetypeContinuousId() const;
  OdDbObjectId getTextStyleStandardId() const;
  OdDbObjectId getRegAppAcadId() const;
  // The record of a table (one of the table ids above) by name; null id when none.
  OdDbObjectId findRecord(OdDbObjectId tableId, const OdString& name) const;

  // The layout, group and multiline style dictionaries of the named objects dictionary,
  // made when missing unless createIfNotFound is false (then the null id).
  OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = true);
  OdDbObjectId getGroupDictionaryId(bool createIfNotFound = true);
  OdDbObjectId getMLStyleDictionaryId(bool createIfNotFound = true);
  // The layout of the name, compared without case; null id when none.
  OdDbObjectId findLayoutNamed(const OdString& name);
  // A new layout of the name in the layout dictionary with its own paper-space block record
  // (its id in blockId when given). eInvalidName for a name a layout may not have,
  // eDuplicateRecordName for a name a layout has already (without case).
  OdDbObjectId createLayout(const OdString& name, OdDbObjectId* blockId = nullptr);
  // The block record of the current layout: the model space while TILEMODE is on, else the
  // paper space, "*Paper_Space".
  OdDbObjectId getActiveLayoutBTRId() const;
  // Makes the layout current: the model layout turns TILEMODE on; a paper layout turns it off
  // and its block takes the name "*Paper_Space", the block that had it the paper layout's old
  // name. eInvalidInput for an id that is no layout or a layout without a block.
  void setCurrentLayout(const OdDbObjectId& layoutId);

  // Registers the application when the table lacks it; true when it was added.
  bool newRegApp(const OdString& name);

  // Objects by handle.
  // The id of a handle; null when no object has it (createIfNotFound makes an empty stub that
  // a later addOdDbObject fills).
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false);
  // Adds the object under the handle (a new one when the handle is null) with the owner.
  // eHandleInUse when another object has the handle, eAlreadyInDb for an object that is in a
  // database already.
  OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId(),
                             OdDbHandle handle = OdDbHandle());
  OdDbHandle handseed() const { return m_handseed; }
  // Every object in handle order (erased ones too).
  std::vector<OdDbObjectId> allObjects() const;
  uint64_t serial() const { return m_serial; }

  // Header variables as a table in file order. A variable is one result-buffer chain.
  const std::vector<OdDbHeaderVariable>& headerVariables() const { return m_header; }
  OdResBufPtr getSysVar(const std::string& name) const;
  void setSysVar(const std::string& name, const OdResBuf* value);
  // Header variables by the kit's name ("DIMTAD", "P_EXTMIN"; case not minded) through the
  // header variable table: a variable never set gives the table's default. Integers take the
  // flags, 8-, 16- and 32-bit values and the colour index; points the 2d points (z 0), the 3d
  // points and vectors; texts the names too. Ids are the records the names of CLAYER,
  // CELTYPE, TEXTSTYLE, DIMSTYLE, CMLSTYLE and the arrow blocks name (null when none).
  // eInvalidInput for a name the table lacks or of another kind, and for a value outside the
  // variable's range (or not a number); an id of a record of another table is refused so.
  int getHeaderInt(std::string_view name) const;
  double getHeaderReal(std::string_view name) const;
  OdGePoint3d getHeaderPoint(std::string_view name) const;
  OdString getHeaderText(std::string_view name) const;
  OdDbObjectId getHeaderId(std::string_view name) const;
  void setHeaderInt(std::string_view name, int value);
  void setHeaderReal(std::string_view name, double value);
  void setHeaderPoint(std::string_view name, const OdGePoint3d& value);
  void setHeaderText(std::string_view name, const OdString& value);
  void setHeaderId(std::string_view name, const OdDbObjectId& id);
  // $DWGCODEPAGE as a Windows code page (the code page of 8-bit strings before R2007).
  int getDWGCODEPAGE() const { return m_codePage; }
  void setDWGCODEPAGE(int codePage) { m_codePage = codePage; }
  // The version of the file the database was read from (the version numbers of the writer);
  // 0 for a database that was made, not read.
  int originalFileVersion() const { return m_fileVersion; }
  std::string originalFileVersionName() const { return m_fileVersionName; }

  // Writes the drawing. DXF only (type 1, ASCII) at versions 23, 25, 27, 29 and 31:
  // eFileFormatUnavailable for DWG, eInvalidVersion for any other version.
  void writeFile(const OdString& path, OdDb::SaveType type, int version,
                 bool saveThumbnail = false);
  void writeFile(OdStreamBuf* stream, OdDb::SaveType type, int version, bool saveThumbnail = false);
  // Reads an ASCII DXF drawing into this database (which should hold nothing yet).
  void readDxf(const char* data, std::size_t size);
  // Loads what is still in the source file and lets it go. Reads here load everything at
  // once and keep no file open, so this only marks the database as detached from its source.
  void closeInput() { m_inputClosed = true; }
  bool isInputClosed() const { return m_inputClosed; }

  // The protection recorded for the next save; an empty password clears it.
  void setSecurityParams(const OdSecurityParams& params) { m_security = params; }
  // False when no protection is recorded.
  bool securityParams(OdSecurityParams& params) const {
    if (m_security.password.isEmpty()) return false;
    params = m_security;
    return true;
  }

  // The preview of the drawing: a device-independent bitmap without its file header, written
  // as the THUMBNAILIMAGE section of a save that asks for the thumbnail.
  const std::vector<uint8_t>& thumbnailBitmap() const { return m_thumbnail; }
  void setThumbnailBitmap(std::vector<uint8_t> bitmap) { m_thumbnail = std::move(bitmap); }

  // The drawing's summary texts. A DXF file has no place for them (only the custom properties
  // below live in its header), so the codec neither reads nor writes them: they last as long as
  // the database in memory.
  const OdDbDatabaseSummaryInfo& summaryInfo() const { return m_summary; }
  void setSummaryInfo(const OdDbDatabaseSummaryInfo& info) { m_summary = info; }

  // Custom summary properties: the header's $CUSTOMPROPERTYTAG and $CUSTOMPROPERTY pairs in
  // file order.
  std::vector<std::pair<OdString, OdString>> customSummaryInfo() const;
  // Sets the value of the key (compared as written), or adds the pair at the end.
  void setCustomSummaryInfo(const OdString& key, const OdString& value);

  // Checks that every live object's owner is an object of this database; each one that is
  // not is reported, and with fixing on it is erased (an object nobody owns is unreachable).
  void auditDatabase(OdDbAuditInfo* info);

  // The CLASSES section as read: per class its groups, in the file's order.
  const std::vector<std::vector<OdDbExtraTag>>& dxfClasses() const { return m_classes; }

 private:
  friend class OdDbObject;
  friend class OdDbObjectId;
  friend class OdDxfIn;
  friend class OdDxfOut;
  friend class OdHatchPatternManager;
  friend struct OdDxfInDetail;
  OdDbStub* stubFor(OdDbHandle handle);
  // Gives the stub's object a fresh handle (its ids stay valid).
  void rehandle(OdDbStub* stub);
  void makeDefaults();
  void detachAll();
  OdResBufPtr headerValue(const OdDbHeaderVarDef& def) const;
  void setHeaderValue(const OdDbHeaderVarDef& def, const OdResBufPtr& value);

  OdDbHostAppServices* m_services;
  uint64_t m_serial;
  std::deque<OdDbStub> m_stubStore;                 // stable addresses, one allocation per block
  std::unordered_map<uint64_t, OdDbStub*> m_stubs;  // by handle
  OdDbHandle m_handseed{1};
  OdDbObjectId m_blockTable, m_layerTable, m_linetypeTable, m_textStyleTable, m_dimStyleTable,
      m_regAppTable, m_viewTable, m_viewportTable, m_ucsTable, m_namedObjects;
  std::vector<OdDbHeaderVariable> m_header;
  std::map<std::string, OdResBufPtr> m_kitOnlyHeader;  // the variables a DXF header lacks
  int m_codePage = 1252;
  int m_fileVersion = 0;
  std::string m_fileVersionName;
  std::vector<std::vector<OdDbExtraTag>> m_classes;        // the CLASSES section, as read
  std::shared_ptr<OdHatchPatternManager> m_hatchPatterns;  // made on first use
  bool m_inputClosed = false;
  OdSecurityParams m_security;
  std::vector<uint8_t> m_thumbnail;
  OdDbDatabaseSummaryInfo m_summary;
};
