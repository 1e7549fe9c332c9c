#pragma once
// The drawing database: its id store, its handle table and the one operation through which
// every object enters it. A database is never copied, because the only copy that could be
// made would share nothing but the class and silently lose the drawing.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>
#include <unordered_map>

#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyRxObject.h"
#include "platform/win/KvFamily.h"
#include "platform/win/WinGdi.h"
// The file modules read and save the desktop family's drawings.
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/KvFileModules.h"
#else
#include <functional>

#include "cadapi/database/ITeigha.h"
#include "platform/win/KvStringA.h"
#endif

class KvArxLoadDwg;
class KvOutTimeControl;
class QyApDocument;
class QyDbDatabaseImp;
class QyDbEntity;
class QyDbSymbolTable;
class QyDbDictionary;
class QyDbIdMapping;
class QyGiWorldDraw;
class KvUndo;

// Hears the events of the databases it is attached to; the bodies do nothing.
class QyDbDatabaseReactor : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbDatabaseReactor)
 public:
  virtual void headerSysVarWillChange(const QyDbDatabase*, LPCTSTR /*name*/) {}
  virtual void headerSysVarChanged(const QyDbDatabase*, LPCTSTR /*name*/, bool /*success*/) {}
  virtual void objectModified(const QyDbDatabase*, QyDbObjectId) {}
  virtual void WordDrawBackGround(const QyDbDatabase*, QyGiWorldDraw*, QyDbObjectId) {}
  virtual void undoObject(const QyDbDatabase*, QyDbObjectId, bool, bool) {}
};

// Called before the id store sees the handle of an object being added: it may write the
// handle the object is to get (this is how fixed handles and handles read from a file arrive).
using KvAddObjectProc = void (*)(QyDbObject* object, QyDbHandle* handle);

class KvDabebaseSystemVariable;

// The map from handles to ids and the counter new handles are drawn from. The desktop family
// counts in two 32-bit halves (the low half carries into the high half after 0x7FFFFFFF) and
// skips used handles once a handle with a high half above 14 was registered; the server family
// keeps one 64-bit value and draws the largest handle so far plus one.
class QyDbHandleTable : public KvIdHandleTable {
 public:
  static constexpr uint32_t kInitialLow = 0x1300;
  static constexpr uint32_t kTemporaryLow = 0xF00000;

  QyDbHandleTable() = default;
  QyDbHandleTable(const QyDbHandleTable&) = delete;
  QyDbHandleTable& operator=(const QyDbHandleTable&) = delete;
  ~QyDbHandleTable() override = default;

  // True when the handle now names the id. The reserved handle succeeds without an entry.
  bool Register(const QyDbHandle& handle, const QyDbObjectId& id);
  // Refuses the null handle and one the table holds; otherwise enters the pair and raises the
  // largest handle when the new one is larger. The server family files added objects through
  // it, so that no handle is taken without an entry.
  bool add(const QyDbHandle& handle, const QyDbObjectId& id);
  // The next handle; the null handle while allocation is disabled.
  QyDbHandle allocate();
  // Removes the entry of the handle; the number removed.
  size_t erase(const QyDbHandle& handle);
  // 0 and the id, or 13 and the null id.
  Qycore::ErrorStatus find(const QyDbHandle& handle, QyDbObjectId& id) const;

  void GetCounter(uint32_t& low, uint32_t& high) const {
    low = m_low;
    high = m_high;
  }
  // Raises the counter; never lowers it.
  void RaiseCounter(uint32_t low, uint32_t high);
  bool searchMode() const { return m_searchMode; }
  // Sets the counter as it is given (temporary objects count apart).
  void SetCounter(uint32_t low, uint32_t high) {
    m_low = low;
    m_high = high;
  }
  uint32_t temporaryLow() const { return m_temporaryLow; }
  void setTemporaryLow(uint32_t low) { m_temporaryLow = low; }
  // Gives the entities that hold the small handles (high half 0, low half up to 0x1A0) new
  // handles above the counter, so that the small handles stay free for fixed records. The
  // number moved.
  int MoveSmallEntityHandles();
  size_t size() const { return m_entries.size(); }

  bool accept(const QyDbHandle& handle, const QyDbObjectId& id) override {
    if constexpr (kv::kServerFamily) return add(handle, id);
    return Register(handle, id);
  }
  QyDbHandle next() override { return allocate(); }
  void enter(const QyDbHandle& handle, const QyDbObjectId& id) override {
    m_entries.emplace(Key(handle), id);
  }

 private:
  static uint64_t Key(const QyDbHandle& handle) {
    return (uint64_t{handle.high()} << 32) | handle.low();
  }

  // Look-ups by handle dominate (every reference read from a file is one), so the entries are
  // hashed, and in one packed array (open addressing, linear probing, at most half full): a
  // look-up reads one slot where a hash map of nodes reads a bucket and then a node that lies
  // among the objects. The few walks in handle order sort what they need. Key 0 (the null
  // handle) marks a free slot and is kept beside the array.
  class Entries {
   public:
    size_t size() const { return m_size; }
    // False when the key has an entry already.
    bool emplace(uint64_t key, const QyDbObjectId& id);
    const QyDbObjectId* find(uint64_t key) const;
    size_t count(uint64_t key) const { return find(key) != nullptr ? 1 : 0; }
    size_t erase(uint64_t key);
    // Calls f(key, id) for every entry, in no order.
    template <class F>
    void forEach(F&& f) const {
      if (m_hasZero) f(uint64_t{0}, m_zero);
      for (const Slot& slot : m_slots)
        if (slot.key != 0) f(slot.key, slot.id);
    }

   private:
    struct Slot {
      uint64_t key = 0;
      QyDbObjectId id;
    };
    // Handles are drawn in sequence, so runs of kGroup neighbouring keys keep neighbouring
    // slots (a group scattered as a whole): filling, growing and walking a drawing in handle
    // order touch a cache line per group instead of one per key.
    static constexpr int kGroupBits = 3;
    size_t Home(uint64_t key) const {
      const uint64_t group = (key >> kGroupBits) * 0x9E3779B97F4A7C15ull;
      return static_cast<size_t>(((group >> (m_shift + kGroupBits)) << kGroupBits) |
                                 (key & ((1u << kGroupBits) - 1)));
    }
    // The slot of the key, or the free slot that ends its probe.
    size_t Probe(uint64_t key) const;
    void Grow();

    std::vector<Slot> m_slots;
    int m_shift = 64;
    size_t m_size = 0;
    bool m_hasZero = false;
    QyDbObjectId m_zero;
  };
  Entries m_entries;
  uint32_t m_low = kInitialLow;
  uint32_t m_high = 0;
  bool m_searchMode = false;
  uint32_t m_temporaryLow = kTemporaryLow;
};

class QyDbDatabase : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbDatabase)
 public:
  // A new database holding its root objects under their fixed handles. The second argument
  // is not read.
  explicit QyDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~QyDbDatabase() override;
  QyDbDatabase(const QyDbDatabase&) = delete;
  QyDbDatabase& operator=(const QyDbDatabase&) = delete;

  QyDbDatabaseImp* imp() const { return m_imp; }
  // Whether the drawing read into it holds TArch entities.
  bool isHaveTzEntity() const;

  // Adding without a handle: the database chooses one.
  Qycore::ErrorStatus addQyDbObject(QyDbObject* object);
  Qycore::ErrorStatus addQyDbObject(QyDbObjectId& id, QyDbObject* object, bool remember);
  Qycore::ErrorStatus addQyDbObject(QyDbObject* object, KvIdList* store);
  Qycore::ErrorStatus addQyDbObject(QyDbObjectId& id, QyDbObject* object, KvIdList* store);
  // 0 and the id of the handle, or 13 and the null id.
  Qycore::ErrorStatus getAcDbObjectId(QyDbObjectId& id, bool createIfNotFound,
                                      const QyDbHandle& handle, uint32_t reserved = 0);
  // The database does not own its reactors; each is attached at most once.
  void addReactor(QyDbDatabaseReactor* reactor) const;
  void removeReactor(QyDbDatabaseReactor* reactor) const;

  QyDbObjectId blockTableId() const;
  QyDbObjectId layerTableId() const;
  QyDbObjectId linetypeTableId() const;
  QyDbObjectId textStyleTableId() const;
  QyDbObjectId regAppTableId() const;
  QyDbObjectId dimStyleTableId() const;
  QyDbObjectId namedObjectsDictionaryId() const;
  QyDbObjectId groupDictionaryId() const;
  QyDbObjectId mLStyleDictionaryId() const;
  QyDbObjectId layoutDictionaryId() const;
  QyDbObjectId modelSpace() const;
  QyDbObjectId currentLayoutId() const;
  QyDbObjectId zeroLayerId() const;

  // Header variables: each setter announces the change before and after.
  double ltscale() const;
  Qycore::ErrorStatus setLtscale(double scale);
  double celtscale() const;
  Qycore::ErrorStatus setCeltscale(double scale);
  QyDbObjectId celtype() const;
  Qycore::ErrorStatus setCeltype(const QyDbObjectId& id);
  QyDbObjectId textstyle() const;
  Qycore::ErrorStatus setTextstyle(const QyDbObjectId& id);
  QyCmColor cecolor() const;
  Qycore::ErrorStatus setCecolor(const QyCmColor& color);
  QyDbObjectId clayer() const;
  // 3 for the null id.
  Qycore::ErrorStatus setClayer(const QyDbObjectId& id);
  QyGePoint3d insbase() const;
  Qycore::ErrorStatus setInsbase(const QyGePoint3d& base);
  // Null unless the stored entry holds an id.
  QyDbObjectId dimstyle() const;
  Qycore::ErrorStatus setDimstyle(const QyDbObjectId& id);
  int32_t getCodePage() const;
  // The cached UCS matrix of the system variables.
  const QyGeMatrix3d& getUcsMatrix() const;

  // The user variables, read and written by name: 0, 0.0 or an empty text when a read fails;
  // a write gives 0, or 3 when it fails. USERS4 is written through setUserr4's text form.
  int16_t useri1() const { return UserI(1); }
  int16_t useri2() const { return UserI(2); }
  int16_t useri3() const { return UserI(3); }
  int16_t useri4() const { return UserI(4); }
  int16_t useri5() const { return UserI(5); }
  Qycore::ErrorStatus setUseri1(int16_t value) { return SetUserI(1, value); }
  Qycore::ErrorStatus setUseri2(int16_t value) { return SetUserI(2, value); }
  Qycore::ErrorStatus setUseri3(int16_t value) { return SetUserI(3, value); }
  Qycore::ErrorStatus setUseri4(int16_t value) { return SetUserI(4, value); }
  Qycore::ErrorStatus setUseri5(int16_t value) { return SetUserI(5, value); }
  double userr1() const { return UserR(1); }
  double userr2() const { return UserR(2); }
  double userr3() const { return UserR(3); }
  double userr4() const { return UserR(4); }
  double userr5() const { return UserR(5); }
  Qycore::ErrorStatus setUserr1(double value) { return SetUserR(1, value); }
  Qycore::ErrorStatus setUserr2(double value) { return SetUserR(2, value); }
  Qycore::ErrorStatus setUserr3(double value) { return SetUserR(3, value); }
  Qycore::ErrorStatus setUserr4(double value) { return SetUserR(4, value); }
  Qycore::ErrorStatus setUserr5(double value) { return SetUserR(5, value); }
  CString users1() const { return UserS(1); }
  CString users2() const { return UserS(2); }
  CString users3() const { return UserS(3); }
  CString users4() const { return UserS(4); }
  CString users5() const { return UserS(5); }
  Qycore::ErrorStatus setUsers1(LPCTSTR value) { return SetUserS(1, value); }
  Qycore::ErrorStatus setUsers2(LPCTSTR value) { return SetUserS(2, value); }
  Qycore::ErrorStatus setUsers3(LPCTSTR value) { return SetUserS(3, value); }
  Qycore::ErrorStatus setUserr4(LPCTSTR value) { return SetUserS(4, value); }
  Qycore::ErrorStatus setUsers5(LPCTSTR value) { return SetUserS(5, value); }

  // Opens a root table or dictionary by its stored id: the open status, 46 for an object of
  // another class; the caller closes what it gets.
  Qycore::ErrorStatus getBlockTable(QyDbSymbolTable*& table, QyDb::OpenMode mode);
  Qycore::ErrorStatus getLayerTable(QyDbSymbolTable*& table, QyDb::OpenMode mode);
  Qycore::ErrorStatus getLinetypeTable(QyDbSymbolTable*& table, QyDb::OpenMode mode);
  Qycore::ErrorStatus getTextStyleTable(QyDbSymbolTable*& table, QyDb::OpenMode mode);
  Qycore::ErrorStatus getRegAppTable(QyDbSymbolTable*& table, QyDb::OpenMode mode);
  Qycore::ErrorStatus getDimStyleTable(QyDbSymbolTable*& table, QyDb::OpenMode mode);
  Qycore::ErrorStatus getNamedObjectsDictionary(QyDbDictionary*& dictionary, QyDb::OpenMode mode);
  Qycore::ErrorStatus getLayoutDictionary(QyDbDictionary*& dictionary, QyDb::OpenMode mode);
#ifdef KV_SERVER_FAMILY
  // The dictionary of render materials ("KV_MATERIAL" in the named-objects dictionary).
  QyDbObjectId materialDictionaryId() const;
  // Opens it: the open status, or 46 with a null dictionary when the object kept under the id
  // is not a dictionary.
  Qycore::ErrorStatus getMaterialDictionary(QyDbDictionary*& dictionary, QyDb::OpenMode mode);

  // Keeps a copy of the factory. Every later build of the default contents (a new or reset
  // database, and so every read) calls it once and adds the entity it returns, closed, as this
  // database's background object; the web viewer draws the whole drawing through it.
  void initCreateBackgroundObject(std::function<QyDbEntity*()> factory);
  // The background object of the last build; null when no factory was installed then (or it
  // gave no entity).
  QyDbObjectId getBackgroundObjectId() const;
#endif
#ifndef KV_SERVER_FAMILY
  // The summary information saved with the drawing: empty texts in a new or re-initialised
  // database; a null text sets the empty one. The comments have no setter here: they carry the
  // system's banner unless a read brings the drawing's own.
  CString getTitle() const;
  Qycore::ErrorStatus setTitle(const TCHAR* text);
  CString getSubject() const;
  Qycore::ErrorStatus setSubject(const TCHAR* text);
  CString getAuthor() const;
  Qycore::ErrorStatus setAuthor(const TCHAR* text);
  CString getKeywords() const;
  Qycore::ErrorStatus setKeywords(const TCHAR* text);
  CString getComments() const;
#endif

  // The least and greatest draw order of the entities of a block record (null: the current
  // layout's); 0 for none. The least is at least -9998, the greatest at most 2147473644.
  int32_t getMinDrawOrder(const QyDbObjectId& blockRecord) const;
  int32_t getMaxDrawOrder(const QyDbObjectId& blockRecord) const;

  // Brings the source's model space in as a block of this database (named `name`; none for an
  // empty name) together with the layers, styles, linetypes, dimension styles and blocks it
  // needs. A source block of the same name is renamed first; a named block of this database is
  // kept, or redefined with `redefine`; anonymous blocks arrive under new names. 3 for this
  // database as source, for a source block that cannot be renamed, or (with a name) when no
  // block came out, also for the name of a layout's block, which is never emptied; 291 without
  // a layout dictionary. The fourth argument has no effect.
#ifdef KV_SERVER_FAMILY
  Qycore::ErrorStatus insert(QyDbObjectId& blockId, const char* name, QyDbDatabase* source,
                             bool preserveSourceDatabase = true, bool redefine = false) {
    return InsertBlock(blockId, name, source, preserveSourceDatabase, redefine, false);
  }
  // The read and save roads through the DWG module (ITeigha), which the server loads at its
  // start. A read empties the database first; an empty path reads nothing and succeeds. The
  // document then shows the file's name (the empty name after a failure) and the drawing is
  // unmodified. 3 without a module.
  Qycore::ErrorStatus readDwgFile(const char* fileName, int shareMode = 0x40,
                                  bool allowCodePageConversion = false,
                                  const char* password = nullptr, Qycore::ReadContent content = -1,
                                  std::function<KvStringA(const KvStringA&)> mapText = nullptr);
  // The module writes no memory image: `buffer` and `bufferLength`, when given, come back empty,
  // and with both given the document keeps its name. After a save the drawing is unmodified.
  Qycore::ErrorStatus saveAs(const char* fileName, const void* reserved = nullptr,
                             const char* text = nullptr,
                             QyDb::QyDbDwgVersion version = static_cast<QyDb::QyDbDwgVersion>(23),
                             QyDb::SaveType type = QyDb::kSaveDwg, unsigned char** buffer = nullptr,
                             int32_t* bufferLength = nullptr);
  // Writes the drawing as a container file through the installed file module (IKvFile),
  // handing it the drawing's extents, the content hash, the display-data flag and the content
  // option; 3 without a module. On success the document shows the path and the drawing is
  // unmodified. The version and the int are not read.
  Qycore::ErrorStatus writeKvFile(const char* fileName, int version = 3, const char* text = nullptr,
                                  int reserved = 1, long contentHash = 0, bool displayData = false,
                                  void* contentOption = nullptr);
#else
  // Copying extension dictionaries (the last argument) is not offered yet: it is ignored.
  Qycore::ErrorStatus insert(QyDbObjectId& blockId, const wchar_t* name, QyDbDatabase* source,
                             bool preserveSourceDatabase = true, bool redefine = false,
                             bool copyExtensionDictionary = false);
  // The same under a new GUID name, after moving the source's insertion base by `transform`;
  // existing named blocks are redefined.
  Qycore::ErrorStatus insert(const QyGeMatrix3d& transform, QyDbDatabase* source,
                             bool preserveSourceDatabase = true);
  // Merges the source's model space into this model space with the tables and blocks it needs;
  // named blocks and layouts already here stay; with a transform the merged model-space entities
  // are moved by it. The merge records no undo. 3 for this database as source, 291 without a
  // layout dictionary.
  Qycore::ErrorStatus Marge(QyDbDatabase* source, const QyGeMatrix3d* transform = nullptr);

  // Write block: deep-clones the entities (in the order given) into the model space of
  // `target`, which is made with the default drawing and handed to the caller when it is null,
  // with everything they reference; the target's insertion base becomes `base`.
  // `callerMapping` receives a pair per copied id (not cloned, not primary, owner translated).
  // A viewport is converted by the procedure its class installs (left out without one), and
  // copying extension dictionaries (the last argument) is not offered yet. 3 when the target's
  // model space does not open for write; else 0, also when ids were skipped.
  Qycore::ErrorStatus wblock(QyDbDatabase*& target, const QyDbObjectIdArray& ids,
                             const QyGePoint3d& base, QyDbIdMapping* callerMapping,
                             bool copyExtensionDictionary);
  // The block's entities from the origin: 44 when the block does not open, 3 when it holds no
  // entity; in both cases no target is made.
  Qycore::ErrorStatus wblock(QyDbDatabase*& target, const QyDbObjectId& blockId);

  // The read and save roads through the file modules. A read empties the database and builds
  // the default drawing before the module fills it; the document then shows the file's name
  // (the empty name after a failure) and the drawing is unmodified. `data`/`dataLength` give
  // the file as a memory image; `buffer` and `bufferLength` both given ask for the saved file
  // in memory (malloc'd; the caller frees it).
  Qycore::ErrorStatus readDwgFile(const wchar_t* fileName, int shareMode = 0x40,
                                  bool allowCodePageConversion = false,
                                  const wchar_t* password = nullptr, int content = Qycore::kReadAll,
                                  unsigned char* data = nullptr, int32_t dataLength = 0);
  // Version 409 saves the process default version. Without keepName a save to a file names
  // the document after it; either way the drawing is then unmodified.
  Qycore::ErrorStatus saveAs(const wchar_t* fileName, const void* reserved = nullptr,
                             const wchar_t* password = nullptr,
                             QyDb::QyDbDwgVersion version = QyDb::kDefaultDwgVersion,
                             QyDb::SaveType type = QyDb::kSaveDwg, unsigned char** buffer = nullptr,
                             int32_t* bufferLength = nullptr, bool keepName = false);
  Qycore::ErrorStatus readKvFile(const wchar_t* fileName, const wchar_t* password = nullptr,
                                 unsigned char* data = nullptr, int32_t dataLength = 0);
  Qycore::ErrorStatus writeKvFile(const wchar_t* fileName,
                                  QyDb::QyDbKvgVersion version = QyDb::kKvgCurrentVersion,
                                  const wchar_t* password = nullptr, int option = 0,
                                  unsigned char** buffer = nullptr, int32_t* bufferLength = nullptr,
                                  bool keepName = false);
#endif

 private:
  Qycore::ErrorStatus InsertBlock(QyDbObjectId& blockId, LPCTSTR name, QyDbDatabase* source,
                                  bool preserveSourceDatabase, bool redefine,
                                  bool copyExtensionDictionary);
  int32_t DrawOrderBound(const QyDbObjectId& blockRecord, bool least) const;
  int16_t UserI(int n) const;
  Qycore::ErrorStatus SetUserI(int n, int16_t value);
  double UserR(int n) const;
  Qycore::ErrorStatus SetUserR(int n, double value);
  CString UserS(int n) const;
  Qycore::ErrorStatus SetUserS(int n, LPCTSTR value);
  QyDbDatabaseImp* m_imp;
};

class QyDbDatabaseImp : public KvSysVarEvents {
 public:
  static constexpr const TCHAR* kGroupDictionaryName = _T("ACAD_GROUP");
  static constexpr const TCHAR* kLayoutDictionaryName = _T("ACAD_LAYOUT");
  static constexpr const TCHAR* kMLStyleDictionaryName = _T("ACAD_MLINESTYLE");
  static constexpr const TCHAR* kModelLayoutName = _T("Model");
  static constexpr const TCHAR* kMaterialDictionaryName = _T("KV_MATERIAL");

  QyDbDatabaseImp(QyDbDatabase* owner, bool buildDefaultDrawing);
  // What the objects ask of their database (the open and close protocol, undo, clones, symbol
  // tables, handles), for the services object.
  static KvObjectDatabaseLink& ObjectLink();
  QyDbDatabaseImp(const QyDbDatabaseImp&) = delete;
  QyDbDatabaseImp& operator=(const QyDbDatabaseImp&) = delete;
  // Deletes the objects of the id store, then the system variables and the handle table.
  ~QyDbDatabaseImp() override;

  // Builds the root objects (again after ClearOpt).
  void InitOpt();
  void ReInit() {
    ClearOpt();
    InitOpt();
  }
  KvDabebaseSystemVariable& SysVar() const { return *m_sysVar; }
  uint16_t GetDatabaseStatus() const { return m_status; }
  bool IsModifyed() const { return m_modified; }
  bool IsCommandModifyed() const { return m_commandModified; }
  // A different matrix marks the drawing modified and goes to the system variables.
  void setUcsMatrix(const QyGeMatrix3d& matrix);
  void SetCommandModifyed(bool on) { m_commandModified = on; }

  // The current selection: ids with the selection counter's value when each was added; ids
  // added with `keep` come back when the selection is cleared with restore.
  void AddCurSelectEntId(const QyDbObjectId& id, bool keep);
  // The same for each id in turn; ids in ascending order go in without a search each, as a
  // window selection hands them over in thousands.
  void AddCurSelectEntIds(const std::vector<QyDbObjectId>& ids, bool keep);
  void RemoveCurSelectEntId(const QyDbObjectId& id);
  void ClearCurSelectEntId(bool restoreKept);
  const std::set<QyDbObjectId>& CurSelectEntId() const { return m_selection; }
  const std::map<QyDbObjectId, int32_t>& CurMapSelectEntId() const { return m_selectionOrder; }
  // Appends the selected ids: in selection order while ordered selection is on, else in id
  // order.
  void CurSelectEntId(QyArray<QyDbObjectId>& ids) const;

  // Summary information kept with the drawing.
  void addCustomSummaryInfo(LPCTSTR key, LPCTSTR value);
  int numCustomInfo() const { return static_cast<int>(m_customInfo.size()); }
  // False outside 0 .. count - 1; else C-heap copies the caller frees.
  bool getCustomSummaryInfo(int index, TCHAR** key, TCHAR** value) const;
  void clearCustomSummaryInfo() { m_customInfo.clear(); }
  const CString& getComments() const { return m_comments; }
  // The banner every new or re-initialised database carries as its comments.
  static const TCHAR* DefaultComments();
#ifndef KV_SERVER_FAMILY
  void setComments(const TCHAR* text) { m_comments = text != nullptr ? text : _T(""); }
  const CString& getTitle() const { return m_title; }
  void setTitle(const TCHAR* text) { m_title = text != nullptr ? text : _T(""); }
  const CString& getSubject() const { return m_subject; }
  void setSubject(const TCHAR* text) { m_subject = text != nullptr ? text : _T(""); }
  const CString& getAuthor() const { return m_author; }
  void setAuthor(const TCHAR* text) { m_author = text != nullptr ? text : _T(""); }
  const CString& getKeywords() const { return m_keywords; }
  void setKeywords(const TCHAR* text) { m_keywords = text != nullptr ? text : _T(""); }
#endif
  // Keeps the bitmap as a packed 8-bit device-independent bitmap (header, 256 palette
  // entries, pixels); keeps nothing for a null bitmap or one of 65,535 bytes or more.
  void SetPrvViewImageDataFromBitmap(HBITMAP bitmap);
  // The kept preview and its size (null and 0 without one); the database keeps ownership.
  void GetPrvViewImageData(void*& data, int& size) const {
    data = m_preview;
    size = m_previewSize;
  }
  void SetModifyed(bool on) { m_modified = m_commandModified = on; }
  // The mark that the drawing holds TArch entities, set by the read that meets one; the read
  // road hands such a drawing on to the TArch worker.
  void setHaveTzEntity(bool on) { m_haveTzEntity = on; }
  bool isHaveTzEntity() const { return m_haveTzEntity; }
  // Whether closing changed objects updates the document's display (on for a new database).
  bool IsAutoUpdateGraphics() const { return m_autoUpdateGraphics; }
  void SetAutoUpdateGraphics(bool on) { m_autoUpdateGraphics = on; }

  QyDbObjectId blockTableId() const { return m_blockTableId; }
  QyDbObjectId layerTableId() const { return m_layerTableId; }
  QyDbObjectId linetypeTableId() const { return m_linetypeTableId; }
  QyDbObjectId textStyleTableId() const { return m_textStyleTableId; }
  QyDbObjectId viewportTableId() const { return m_viewportTableId; }
  QyDbObjectId namedObjectsDictionaryId() const { return m_namedObjectsDictionaryId; }
  QyDbObjectId layoutDictionaryId() const { return m_layoutDictionaryId; }
  QyDbObjectId groupDictionaryId() const { return m_groupDictionaryId; }
  QyDbObjectId mLStyleDictionaryId() const { return m_mlineStyleDictionaryId; }
  QyDbObjectId regAppTableId() const { return m_regAppTableId; }
  QyDbObjectId dimStyleTableId() const { return m_dimStyleTableId; }
  QyDbObjectId sysVarUndoObjectId() const { return m_sysVarUndoObjectId; }
  // The server family's dictionary of render materials (null in the desktop family).
  QyDbObjectId materialDictionaryId() const { return m_materialDictionaryId; }
  // Readers of drawings put the dictionary they found under "KV_MATERIAL" here.
  void SetMaterialDictionaryId(const QyDbObjectId& id) { m_materialDictionaryId = id; }
  QyDbObjectId modelSpace() const { return m_modelSpaceId; }

#ifndef KV_SERVER_FAMILY
  // The read and save roads (see QyDbDatabase). The fifth argument of readDwgFile is not read;
  // the tenth goes to the module on the older call. Statuses: the module's; 3 without the DWG
  // or DXF module, 3268 without the own-format module, 291 for a DWF import that did not
  // succeed, 20017 for the fast read without the DWG module.
  Qycore::ErrorStatus readDwgFile(const wchar_t* fileName, int shareMode,
                                  bool allowCodePageConversion, const wchar_t* password, bool,
                                  Qycore::ReadContent content, unsigned char* data,
                                  int32_t dataLength, const wchar_t* webPath, bool partialLoad,
                                  KvOutTimeControl* control);
  // Neither re-initialises nor names the document: the loader does both.
  Qycore::ErrorStatus FastReadDwgFile(KvArxLoadDwg* loader);
  Qycore::ErrorStatus readPdfFile(const wchar_t* fileName, int page);
  Qycore::ErrorStatus readDwfFile(const wchar_t* fileName, bool, uint32_t* result);
  Qycore::ErrorStatus MyReadDxfFile(const wchar_t* fileName);
  // Leaves the modified flags as they are.
  Qycore::ErrorStatus MyWriteDxfFile(const wchar_t* fileName);
  Qycore::ErrorStatus readKvFile(const wchar_t* fileName, const wchar_t* password,
                                 unsigned char* data, int32_t dataLength);
  Qycore::ErrorStatus writeKvFile(const wchar_t* fileName, QyDb::QyDbKvgVersion version,
                                  const wchar_t* password, int option, unsigned char** buffer,
                                  int32_t* bufferLength, bool keepName);
#else
  // The server's read roads (see QyDbDatabase): 3 without a module; a DWF import gives 0 or
  // 291, and re-initialises first only when asked.
  Qycore::ErrorStatus readDwgFile(const char* fileName, int shareMode, bool allowCodePageConversion,
                                  const char* password, Qycore::ReadContent content,
                                  std::function<KvStringA(const KvStringA&)> mapText);
  Qycore::ErrorStatus readDwfFile(const char* fileName, bool reinitialise, unsigned long* result);
  // A container file through the installed file module (IKvFile): 3 without one. The document
  // shows the path whatever the result; the drawing is then unmodified.
  Qycore::ErrorStatus readKvFile(const char* fileName, const char* text, bool reinitialise,
                                 void* contentOption);
  // Switches undo recording, for this database's later builds too, and starts a fresh undo
  // record (what was recorded before is dropped).
  void enableUndo(bool enable);
  void initCreateBackgroundObject(std::function<QyDbEntity*()> factory) {
    m_backgroundFactory = std::move(factory);
  }
  QyDbObjectId getBackgroundObjectId() const { return m_backgroundObjectId; }
#endif
  // The document that shows this database (not owned); null for a database without one.
  QyApDocument* GetDocument() const { return m_document; }
  void SetDocument(QyApDocument* document) { m_document = document; }
  // Names the file of the document that shows this database, through the document name service
  // (KvServices.h); nothing without a document.
  void SetDocumentFileName(LPCTSTR fileName);
  // The file name of the document that shows this database, through the same service; empty
  // without a document.
  CString GetDocumentFileName() const;
  // The server path of the drawing last read (empty for a local one).
  const CString& GetWebCurPath() const { return m_webCurPath; }

  // What the system variables ask of their database.
  bool FireHeaderSysVarWillChange(LPCTSTR name) override;
  bool FireHeaderSysVarChanged(LPCTSTR name, bool success) override;
  // Puts the variable's value into the undo record before it changes.
  void RecordOldValue(LPCTSTR name) override;
  QyDbObjectId StandardDimStyleId() override;

  // The undo controller (made by each build; null between ClearOpt and InitOpt) and whether it
  // records.
  KvUndo* UndoController() const { return m_undo; }
  bool IsEnableUndo() const;

  // Gives the object an id record in `store`, a handle (the wished one in `handle` when it is
  // free, else a new one written back) and this database. 3 for a null object or one that is
  // in a database already. The object is left open for write.
  Qycore::ErrorStatus addQyDbObject(QyDbObjectId& id, QyDbObject* object, KvIdList* store,
                                    QyDbHandle* handle, bool remember);
  Qycore::ErrorStatus addQyDbObject(QyDbObjectId& id, QyDbObject* object, QyDbHandle* handle,
                                    bool remember);
  Qycore::ErrorStatus addQyDbObject(QyDbObject* object, QyDbHandle* handle);
  Qycore::ErrorStatus addQyDbObject(QyDbObject* object, KvIdList* store, QyDbHandle* handle);
  QyDbObjectId GetLastAddEntityId() const { return m_lastAdded; }

  QyDbHandle AllocHandle();
  void EraseHandle(const QyDbHandle& handle);
  Qycore::ErrorStatus getAcDbObjectId(QyDbObjectId& id, bool createIfNotFound,
                                      const QyDbHandle& handle, uint32_t reserved = 0) const;
#ifdef KV_SERVER_FAMILY
  // Does not look the index up (KplDbgUtils::IdIndexToObjId does): 13 for a null id, else 0,
  // the id left as it is.
  Qycore::ErrorStatus getAcDbObjectId(QyDbObjectId& id, const unsigned& index) const {
    static_cast<void>(index);
    return id.isNull() ? Qycore::eInvalidIdRecord : Qycore::eOk;
  }
#endif
  void GetCurrentMaxHandle(uint32_t& low, uint32_t& high) const;
  void SetCurrentMaxHandle(uint32_t& low, uint32_t& high);
  QyDbHandleTable* GetQyDbHandleTable() const { return m_handles; }
  // Installs the procedure and gives the previous one.
  KvAddObjectProc SetAddOBjectProc(KvAddObjectProc procedure);

  KvIdList* idStore() const { return m_store; }
  QyDbDatabase* database() const { return m_owner; }

  void addReactor(QyDbDatabaseReactor* reactor) { m_reactors.insert(reactor); }
  void removeReactor(QyDbDatabaseReactor* reactor) { m_reactors.erase(reactor); }
  // Each tells every attached reactor. The object-modified and undo events do not nest (a
  // reactor that causes another such event of this database is not told again), the first is
  // held back while its suppression guard lives and the second unless undo notices are on;
  // both give false when they told nobody.
  bool FireobjectModified(const QyDbObjectId& id);
  bool FireWordDrawBackGround(QyGiWorldDraw* draw, const QyDbObjectId& id);
  bool FireUndoObject(const QyDbObjectId& id, bool first, bool second);

#ifndef KV_SERVER_FAMILY
  // Merges the source's model space into the current space (the clipboard's paste); blocks
  // already here stay as they are. `ids` receives the pasted entities. 3 for this database as
  // source or when nothing was pasted; 430 without a current space (layers, styles and
  // linetypes are merged by then).
  Qycore::ErrorStatus Paste(QyDbDatabase* source, QyArray<QyDbObjectId>& ids);
#endif

 protected:
  void ClearOpt();
  void BulidDefaultDatabase();
#ifdef KV_SERVER_FAMILY
  // Adds the background object made by the installed factory, if any.
  void BuildBackgroundObject();
#endif
  // The records of a new drawing: text styles, linetypes and layer "0".
  void BulidDefaultDrawing();
  // Gives an entity being added the header's current properties where it has none.
  void ApplyHeaderDefaults(QyDbEntity* entity);
  // Every read but the fast one starts from an emptied database with the default drawing...
  void ReInitForRead();
  // ...and ends naming the document after the file (empty after a failure), unmodified.
  void EndRead(bool success, LPCTSTR fileName);

 private:
  QyDbObjectId m_blockTableId;
  QyDbObjectId m_layerTableId;
  QyDbObjectId m_linetypeTableId;
  QyDbObjectId m_textStyleTableId;
  QyDbObjectId m_viewportTableId;
  QyDbObjectId m_namedObjectsDictionaryId;
  QyDbObjectId m_layoutDictionaryId;
  QyDbObjectId m_groupDictionaryId;
  QyDbObjectId m_mlineStyleDictionaryId;
  QyDbObjectId m_regAppTableId;
  QyDbObjectId m_dimStyleTableId;
  QyDbObjectId m_sysVarUndoObjectId;
  QyDbObjectId m_materialDictionaryId;
  QyDbDatabase* m_owner;
  KvUndo* m_undo = nullptr;
  // Given to each new undo controller: the process-wide record-undo switch at construction.
  bool m_recordUndoDefault;
  KvDabebaseSystemVariable* m_sysVar = nullptr;
  KvIdList* m_store = nullptr;
  bool m_buildDefaultDrawing;
  QyDbHandleTable* m_handles = nullptr;
  uint16_t m_status = 0;
  std::set<QyDbObjectId> m_selection;
  std::set<QyDbObjectId> m_keptSelection;
  std::map<QyDbObjectId, int32_t> m_selectionOrder;
  std::vector<std::pair<CString, CString>> m_customInfo;
  CString m_comments;
#ifndef KV_SERVER_FAMILY
  CString m_title;
  CString m_subject;
  CString m_author;
  CString m_keywords;
#endif
  uint8_t* m_preview = nullptr;
  int32_t m_previewSize = 0;
  bool m_modified = false;
  bool m_commandModified = false;
  bool m_autoUpdateGraphics = true;
  bool m_haveTzEntity = false;
  QyDbObjectId m_modelSpaceId;
  QyApDocument* m_document = nullptr;
  CString m_webCurPath;
  KvAddObjectProc m_addObjectProc = nullptr;
  QyDbObjectId m_lastAdded;
  std::set<QyDbDatabaseReactor*> m_reactors;
  bool m_firing = false;
#ifdef KV_SERVER_FAMILY
  std::function<QyDbEntity*()> m_backgroundFactory;
  QyDbObjectId m_backgroundObjectId;
#endif
};

// Gives the next object added to the database a fixed handle: the object is added while the
// guard lives. Only one fixed handle can be pending in the process at a time.
class CSetObjectFixHandle {
 public:
  CSetObjectFixHandle(QyDbObject* object, const QyDbHandle& handle, QyDbDatabaseImp* database);
  CSetObjectFixHandle(const CSetObjectFixHandle&) = delete;
  CSetObjectFixHandle& operator=(const CSetObjectFixHandle&) = delete;
  virtual ~CSetObjectFixHandle();
  static void CallAddObject(QyDbObject* object, QyDbHandle* handle);

  static QyDbHandle s_handle;
  static QyDbObject* s_pObject;

 private:
  QyDbDatabaseImp* m_database;
  KvAddObjectProc m_previous = nullptr;
};

// Objects added while it lives get temporary handles (high half 15), continuing where the
// previous such scope of the database stopped; the counter is put back at its end.
class KvSetAllocTempObjectMaxHandle {
 public:
  explicit KvSetAllocTempObjectMaxHandle(QyDbDatabase* database);
  KvSetAllocTempObjectMaxHandle(const KvSetAllocTempObjectMaxHandle&) = delete;
  KvSetAllocTempObjectMaxHandle& operator=(const KvSetAllocTempObjectMaxHandle&) = delete;
  virtual ~KvSetAllocTempObjectMaxHandle();

 private:
  QyDbHandleTable* m_table;
  uint32_t m_savedLow = 0;
  uint32_t m_savedHigh = 0;
};

// Makes a layer current for its lifetime and puts the previous one back. A null database means
// the working database of the active document; with neither the guard does nothing.
class KvTmpSetCurrentLayer {
 public:
  KvTmpSetCurrentLayer(const QyDbObjectId& layer, QyDbDatabase* database);
  KvTmpSetCurrentLayer(const KvTmpSetCurrentLayer&) = delete;
  KvTmpSetCurrentLayer& operator=(const KvTmpSetCurrentLayer&) = delete;
  virtual ~KvTmpSetCurrentLayer();

 private:
  QyDbObjectId m_saved;
  QyDbDatabase* m_database;
};

namespace Kv {
// Copies one object's extension dictionary into another's (both open, the target for write)
// through the extension copy service; insert, merge and write block carry extension
// dictionaries along through it, since the copy of an object does not. False for a null object,
// when the service is not installed or when it copied nothing.
bool CopyExtensionDictionaryAlong(QyDbObject* source, QyDbObject* target);
}  // namespace Kv
