#pragma once
// The database converter of one conversion between a kit database and a QyDbDatabase: the id
// maps of every table in both directions, the read-content flags and the options derived from
// them, the folders of the drawing and the pairs of handles that could not be kept. One
// conversion runs at a time in the process (handle keeping is process-wide).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "dwgbridge/sdk/OdDbObjectId.h"
#include "dwgbridge/sdk/OdDbSymbolTables.h"
#include "platform/win/CString.h"

class KvArxLoadDwg;
class KvOptBlockTableRecordEntity;
class CEntityCreators;
class ProtocolExtension;
class KvDocBase;
class KvOptLastReplaceId;
class QyDbBlockTable;
class QyDbBlockTableRecord;
class OdDbDatabase;
class OdDbObject;
class QyDbDatabase;
class QyDbObject;
class QyDbSymbolTable;

// One table's ids in both directions. Each direction keeps the first value recorded for a key.
// A walk records its ids in the order of the map (handles rising), so each is offered at the
// end first: one comparison instead of a descent through the whole map.
struct KvOptIdMaps {
  std::map<OdDbObjectId, QyDbObjectId> od2qy;
  std::map<QyDbObjectId, OdDbObjectId> qy2od;

  void recordOd2Qy(const OdDbObjectId& od, const QyDbObjectId& qy) {
    od2qy.emplace_hint(od2qy.end(), od, qy);
  }
  void recordQy2Od(const QyDbObjectId& qy, const OdDbObjectId& od) {
    qy2od.emplace_hint(qy2od.end(), qy, od);
  }
  // The recorded id, or the other side's null id.
  QyDbObjectId findOd2Qy(const OdDbObjectId& od) const;
  OdDbObjectId findQy2Od(const QyDbObjectId& qy) const;
};

// Deletes the file when it exists: 0 for an empty path, else 1.
int deleteTempFile(const CString& path);

class KvOptDatabase {
 public:
  // The read-content bits the converters test.
  enum ReadFlag : uint32_t {
    kReadRegApps = 0x1,
    kReadKeepEntityHandles = 0x2,
    kReadPreviewIcons = 0x4,
    kReadLayoutNames = 0x8,
    kReadNamedObjects = 0x10,
    kReadDrawOrder = 0x400,
    kReadEntityXData = 0x800,
    kReadExtensionRecords = 0x1000,
    kReadXRefs = 0x2000,
    kReadKeepHandles = 0x4000,
    kReadRecomputeDimBlocks = 0x8000,
  };

  // The document, the DWF data and the fast loader may be null; the folders are copied.
  KvOptDatabase(OdDbDatabase* odDb, QyDbDatabase* qyDb, KvDocBase* document = nullptr,
                LPCTSTR folder = nullptr, const void* dwfData = nullptr,
                LPCTSTR webFolder = nullptr, KvArxLoadDwg* fastLoader = nullptr);
  KvOptDatabase(const KvOptDatabase&) = delete;
  KvOptDatabase& operator=(const KvOptDatabase&) = delete;
  virtual ~KvOptDatabase();

  OdDbDatabase* odDatabase() const { return m_odDb; }
  QyDbDatabase* qyDatabase() const { return m_qyDb; }
  KvDocBase* document() const { return m_document; }
  const void* dwfData() const { return m_dwfData; }
  KvArxLoadDwg* fastLoader() const { return m_fastLoader; }
  const CString& drawingFolder() const { return m_folder; }
  const CString& webFolder() const { return m_webFolder; }
  bool isNewLayoutSaveStrategy() const { return m_newLayoutSaveStrategy; }

  // What a read converts when nothing else is asked.
  static uint32_t defaultReadFlags();
  // Reading: the flags of the read and the options that follow from them. Writing: every
  // option on, the creators kept in a map.
  void setReadFlags(uint32_t flags);
  void setWriting();
  uint32_t readFlags() const { return m_readFlags; }
  bool isReading() const { return m_reading; }
  bool keepHandles() const { return m_keepHandles; }
  bool drawOrder() const { return m_drawOrder; }
  bool readEntityXData() const { return m_entityXData; }
  bool readExtensionRecords() const { return m_extensionRecords; }
  bool customEntitiesFirst() const { return m_customFirst; }
  // The marks of the DWF and PDF export roads: 0 unless the export road sets them.
  int dwfExportMark() const { return m_dwfExport; }
  int pdfExportMark() const { return m_pdfExport; }
  void setExportMarks(int dwf, int pdf) {
    m_dwfExport = dwf;
    m_pdfExport = pdf;
  }
  // The custom hatch pattern names of the write conversion: lower-cased name → hatches that
  // have used it.
  std::map<std::string, int>& customPatternNames() { return m_customPatternNames; }
  // The text styles made for the styled texts of proxy graphics, by the kit style's content.
  std::map<std::string, QyDbObjectId>& proxyTextStyles() { return m_proxyTextStyles; }
  // The font replacement rows of the conversion: font file name, font name and the folder of
  // the module's Shx folder that holds its replacement.
  std::vector<std::array<CString, 3>>& fontReplacementRows() { return m_fontReplacementRows; }

  // The id maps the table converters fill.
  KvOptIdMaps& blocks() { return m_blocks; }
  KvOptIdMaps& layers() { return m_layers; }
  KvOptIdMaps& linetypes() { return m_linetypes; }
  KvOptIdMaps& mlineStyles() { return m_mlineStyles; }
  KvOptIdMaps& dimStyles() { return m_dimStyles; }
  KvOptIdMaps& textStyles() { return m_textStyles; }
  KvOptIdMaps& objects() { return m_objects; }
  KvOptIdMaps& imageDefs() { return m_imageDefs; }
  KvOptIdMaps& viewports() { return m_viewports; }

  // The look-ups of the converters: the id recorded for the given one, else the null id of
  // the other side.
  QyDbObjectId findBlockOd2Qy(const OdDbObjectId& id) const { return m_blocks.findOd2Qy(id); }
  OdDbObjectId findBlockQy2Od(const QyDbObjectId& id) const { return m_blocks.findQy2Od(id); }
  QyDbObjectId findLayerOd2Qy(const OdDbObjectId& id) const { return m_layers.findOd2Qy(id); }
  OdDbObjectId findLayerQy2Od(const QyDbObjectId& id) const { return m_layers.findQy2Od(id); }
  QyDbObjectId findLinetypeOd2Qy(const OdDbObjectId& id) const { return m_linetypes.findOd2Qy(id); }
  OdDbObjectId findLinetypeQy2Od(const QyDbObjectId& id) const { return m_linetypes.findQy2Od(id); }
  QyDbObjectId findMlineStyleOd2Qy(const OdDbObjectId& id) const {
    return m_mlineStyles.findOd2Qy(id);
  }
  OdDbObjectId findMlineStyleQy2Od(const QyDbObjectId& id) const {
    return m_mlineStyles.findQy2Od(id);
  }
  QyDbObjectId findDimStyleOd2Qy(const OdDbObjectId& id) const { return m_dimStyles.findOd2Qy(id); }
  QyDbObjectId findTextStyleOd2Qy(const OdDbObjectId& id) const {
    return m_textStyles.findOd2Qy(id);
  }
  OdDbObjectId findTextStyleQy2Od(const QyDbObjectId& id) const {
    return m_textStyles.findQy2Od(id);
  }

  // The object a reference of the other side names once everything is converted: what any id
  // map recorded for it (entities, the objects of copied dictionaries, table records, styles,
  // image definitions); else, while handles are kept, the object of the same handle (reading:
  // the handle it was given when its own was taken); else the null id.
  QyDbObjectId findObjectOd2Qy(const OdDbObjectId& id) const;
  OdDbObjectId findObjectQy2Od(const QyDbObjectId& id) const;

  // Pixel sizes of image definitions; (1, 1) for a definition not recorded.
  void recordImageDefSize(const QyDbObjectId& id, int32_t width, int32_t height);
  std::pair<int32_t, int32_t> findImageDefSize(const QyDbObjectId& id) const;

  // Handles that could not be kept on reading: wanted to actual, the first pair per wanted.
  void recordHandlePair(const QyDbHandle& wanted, const QyDbHandle& actual) {
    m_handlePairs.emplace(wanted, actual);
  }
  const std::map<QyDbHandle, QyDbHandle>& handlePairs() const { return m_handlePairs; }

  // Writing: adds the kit object to the kit database under the handle of the QyDb object, with
  // the owner (null for records and entities appended by the caller afterwards). A QyDb object
  // without a handle adds nothing; a handle the kit database uses already is replaced by a
  // fresh one from the QyDb database; a kit error adds nothing. The null id when nothing was
  // added.
  OdDbObjectId addOdObjectKeepHandle(QyDbObject* qyObject, OdDbObject* odObject,
                                     const OdDbObjectId& ownerId = OdDbObjectId());

  // Font download: the local copy of a font file the drawing names, empty when there is
  // none. Only a bare file name is ever handed to the downloader the road installs.
  using FontDownloader = std::function<CString(const CString& fileName)>;
  void setFontDownloader(FontDownloader downloader) { m_fontDownloader = std::move(downloader); }
  CString downloadShxFont(const CString& fileName) const;
  // Messages for the user: to the sink when one is set, else to the fast loader's status
  // display, else to the document's command line; empty texts go nowhere.
  using MessageSink = std::function<void(const CString& text)>;
  void setMessageSink(MessageSink sink) { m_messageSink = std::move(sink); }
  bool hasMessageSink() const { return static_cast<bool>(m_messageSink); }
  void printString(const CString& text) const;

  const CString& errorText() const { return m_errorText; }
  void setErrorText(const CString& text) { m_errorText = text; }
  // What a conversion that succeeded left out and its caller is to hear (the entities the kit
  // refused), texts one after the other; empty when nothing was.
  const CString& reportText() const { return m_reportText; }
  void addReport(const CString& text) { m_reportText += text; }

  // The conversions, each in its fixed order of steps; the first step that fails ends it.
  // The visited drawings are the lower-cased paths of the drawings this read loads.
  using VisitedDrawings = std::set<std::string>;
  bool Od2Qy(VisitedDrawings& visited, uint32_t flags);
  bool Qy2Od();
  // After the entities of a read: every kept external-reference block record gets its own
  // QyDb database, filled from the drawing it names by a nested conversion with the same
  // flags. A drawing already visited further up is not loaded again; a failure is printed and
  // passes over that reference only. The desktop family only.
  void loadXRefs(VisitedDrawings& visited);
  // After a read: the current viewport shows what the drawing's active view showed, or its
  // extents; paper layouts without a viewport get two.
  void updateCurrentView();
  // The read on a loader's reader thread: the tables as Od2Qy, the saved view shown at once,
  // model space first, then the blocks it uses, each entity handed to the loader; the rest
  // once the loader has drawn what it was given, unless it was stopped.
  bool fastOd2Qy(uint32_t flags);
  // The view step of the fast read: the current viewport shows the drawing's active view;
  // nothing without one.
  void fastUpdateCurrentView();
  // The entity walker of the running entity step (null outside it), for the creators.
  KvOptBlockTableRecordEntity* entityWalker() const { return m_entityWalker; }
  void setEntityWalker(KvOptBlockTableRecordEntity* walker) { m_entityWalker = walker; }

  // The steps of the conversions, as the step filter sees them.
  enum class Step {
    kRegApps,
    kTextStyles,
    kLinetypes,
    kLayers,
    kBlockTable,
    kDimStyles,
    kViewports,
    kNamedObjects,
    kEntities,
    kXRefs,
    kDeferred,
    kSysVars,
  };
  // Asked before each step: false makes the step fail without running it. For tests.
  using StepFilter = std::function<bool(Step)>;
  void setStepFilter(StepFilter filter) { m_stepFilter = std::move(filter); }

  // A tip on the document's information face while the conversion runs.
  void setTip(const CString& text) const;

  // Block records kept open from the block table step to the end of the entity step: index i
  // pairs the QyDb record i with the kit record i.
  void keepRecordPair(QyDbBlockTableRecord* qyRecord, const OdDbBlockTableRecordPtr& odRecord);
  const std::vector<QyDbBlockTableRecord*>& keptQyRecords() const { return m_keptQy; }
  const std::vector<OdDbBlockTableRecordPtr>& keptOdRecords() const { return m_keptOd; }
  // Closes the kept QyDb records and lets the kit records go. Idempotent.
  void closeKeptRecords();
  // The QyDb block table, open for read during the entity walk only.
  QyDbBlockTable* openBlockTable() const { return m_openBlockTable; }
  void setOpenBlockTable(QyDbBlockTable* table) { m_openBlockTable = table; }
  // QyDb block records a converted reference or layout uses.
  void addBlockInUse(const QyDbObjectId& id) { m_blocksInUse.insert(id); }
  bool isBlockInUse(const QyDbObjectId& id) const { return m_blocksInUse.count(id) != 0; }
  const std::set<QyDbObjectId>& blocksInUse() const { return m_blocksInUse; }
  // Kit dimensions written, for the text pass at the end of the write.
  std::vector<OdDbObjectId>& dimensionIds() { return m_dimensionIds; }
  // Reading: the QyDb block record of each converted layout (null when the block map does not
  // know the kit's) with the layout-name translation flag of the read; the first per record.
  std::map<QyDbObjectId, bool>& layoutBlocks() { return m_layoutBlocks; }
  // Paper-space records the dictionary writer made already (the new layout save strategy).
  std::map<QyDbObjectId, OdDbObjectId>& paperBlocks() { return m_paperBlocks; }
  // The references replaced after the entities.
  KvOptLastReplaceId* lastReplaceId() const { return m_lastReplaceId.get(); }

 private:
  bool runStep(Step step, const std::function<bool()>& body);
  bool Od2QyEntities();
  // Opens the block table, makes the creators and the entity walker, and runs `walk` with
  // them; a kit error ends the walk with its text. Both reads convert their entities so.
  bool walkEntities(
      const std::function<bool(KvOptBlockTableRecordEntity&, ProtocolExtension&)>& walk);
  bool tablesOd2Qy(uint32_t flags);
  bool deferredAndSysVarsOd2Qy();
  // The current viewport from "*Active"; false when the drawing has none.
  bool updateViewFromActive();
  void addMissingPaperViewports();
  // The early view of the fast read: the loader's view shows "*Active".
  void fastZoomToActive();
  bool Qy2OdEntities();
  void writeActiveViewport();
  void recomputeMissingDimBlocks();
  void adjustDimensionTexts();
  void writeHandleSeed();
  // Every id map, in the order the look-ups of converted objects search them.
  std::array<const KvOptIdMaps*, 9> allIdMaps() const;

  OdDbDatabase* m_odDb;
  QyDbDatabase* m_qyDb;
  CString m_errorText;
  CString m_reportText;
  bool m_reading = true;
  uint32_t m_readFlags;
  bool m_keepHandles = true;
  bool m_drawOrder = true;
  bool m_entityXData = true;
  bool m_extensionRecords = true;
  bool m_customFirst = true;
  int m_dwfExport = 0;
  int m_pdfExport = 0;
  std::map<std::string, int> m_customPatternNames;
  std::map<std::string, QyDbObjectId> m_proxyTextStyles;
  std::vector<std::array<CString, 3>> m_fontReplacementRows;
  KvOptIdMaps m_blocks, m_layers, m_linetypes, m_mlineStyles, m_dimStyles, m_textStyles, m_objects,
      m_imageDefs, m_viewports;
  std::map<QyDbHandle, QyDbHandle> m_handlePairs;
  std::map<QyDbObjectId, std::pair<int32_t, int32_t>> m_imageSizes;
  KvDocBase* m_document;
  CString m_folder;
  CString m_webFolder;
  const void* m_dwfData;
  KvArxLoadDwg* m_fastLoader;
  bool m_newLayoutSaveStrategy;
  FontDownloader m_fontDownloader;
  MessageSink m_messageSink;
  std::vector<QyDbBlockTableRecord*> m_keptQy;
  std::vector<OdDbBlockTableRecordPtr> m_keptOd;
  QyDbBlockTable* m_openBlockTable = nullptr;
  std::set<QyDbObjectId> m_blocksInUse;
  std::vector<OdDbObjectId> m_dimensionIds;
  std::map<QyDbObjectId, OdDbObjectId> m_paperBlocks;
  std::map<QyDbObjectId, bool> m_layoutBlocks;
  std::unique_ptr<KvOptLastReplaceId> m_lastReplaceId;
  StepFilter m_stepFilter;
  // Where tips go instead of the document (the fast read's loader); empty: the document.
  MessageSink m_tipSink;
  KvOptBlockTableRecordEntity* m_entityWalker = nullptr;
};
