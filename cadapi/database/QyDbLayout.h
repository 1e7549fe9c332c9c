#pragma once
// Layouts: named sheets of a drawing. A layout is a plot settings object that adds its name,
// its place among the layout tabs, the block record whose entities it shows, and the limits,
// extents and insertion base of that space. Layouts live in the database's layout dictionary
// under their names; the one named Model (any case) or 模型 shows model space.
//
// At run time a layout also owns its on-screen viewport set: the view record and display
// through which its sheet is shown, with the sheet's background objects. The set is made on
// first use and never filed. Making it needs the entities and the display road above this
// folder, so the members that make or use it are defined with the viewport set
// (cadapi/layout).
//
// The layout manager answers and sets which layout of a database is current.
#include <cstdint>

#include "cadapi/database/QyDbPlotSettings.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbDatabase;
class QyDbLayout;

// The on-screen viewport set of a layout: one viewport, or a group of them with an active one.
class KvLayoutViewportComponent {
 public:
  virtual ~KvLayoutViewportComponent() = default;
  // Builds the kernel display handle and decides the first visible window.
  virtual void CreateDisplayHandle() = 0;
  // The kernel display handle; null before it is built.
  virtual void* DisplayHandle() = 0;
  // The view record of the active viewport.
  virtual QyDbObjectId ActiveViewRecordId() = 0;
  virtual QyDbObjectId LayoutBackgroundId() = 0;
  virtual QyDbObjectId getBlockTableRecordId() = 0;
#ifndef KV_SERVER_FAMILY
  virtual QyDbObjectId CustomBackgroundId() = 0;
#endif
  virtual QyDbObjectId GeLayoutId() = 0;
};

class QyDbLayoutImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  explicit QyDbLayoutImp(QyDbLayout* owner) : m_owner(owner) {}
  QyDbLayoutImp(const QyDbLayoutImp&) = delete;
  QyDbLayoutImp& operator=(const QyDbLayoutImp&) = delete;
  // Deletes the viewport set.
  virtual ~QyDbLayoutImp();

  void setBlockTableRecordId(const QyDbObjectId& id) { m_blockTableRecordId = id; }
  QyDbObjectId getBlockTableRecordId() const { return m_blockTableRecordId; }
  Qycore::ErrorStatus getLayoutName(const TCHAR*& name) const {
    name = m_name.GetString();
    return Qycore::eOk;
  }
  CString getLayoutName() const { return m_name; }
  const TCHAR* getLayoutConstName() const { return m_name.GetString(); }
  void setLayoutName(const TCHAR* name) { m_name = name != nullptr ? name : _T(""); }
  int32_t getTabOrder() const { return m_tabOrder; }
  void setTabOrder(int32_t order) { m_tabOrder = order; }
  bool getTabSelected() const { return m_tabSelected; }
  void setTabSelected(bool on) { m_tabSelected = on; }
  bool annoAllVisible() const { return m_annoAllVisible; }
  void setAnnoAllVisible(bool on) { m_annoAllVisible = on; }
  const QyGePoint2d& getLIMMIN() const { return m_limMin; }
  void setLIMMIN(const QyGePoint2d& point) { m_limMin = point; }
  const QyGePoint2d& getLIMMAX() const { return m_limMax; }
  void setLIMMAX(const QyGePoint2d& point) { m_limMax = point; }
  const QyGePoint3d& getEXTMIN() const { return m_extMin; }
  void setEXTMIN(const QyGePoint3d& point) { m_extMin = point; }
  const QyGePoint3d& getEXTMAX() const { return m_extMax; }
  void setEXTMAX(const QyGePoint3d& point) { m_extMax = point; }
  const QyGePoint3d& getINSBASE() const { return m_insBase; }
  void setINSBASE(const QyGePoint3d& point) { m_insBase = point; }
  bool getLIMCHECK() const { return m_limCheck; }
  void setLIMCHECK(bool on) { m_limCheck = on; }
  bool getPSLTSCALE() const { return m_psltScale; }
  void setPSLTSCALE(bool on) { m_psltScale = on; }
  // Always empty: paper-space viewports are found through the layout's block record.
  QyArray<QyDbObjectId> getViewportArray() const { return QyArray<QyDbObjectId>(0, 8); }
  // Named Model in any letter case, or 模型 exactly.
  bool IsModelSpace() const;
  static bool IsModelSpaceName(const TCHAR* name);

  QyDbLayout* GetOwner() const { return m_owner; }
  QyDbObjectId GeLayoutId() const;

  // The viewport set, made on first use (not while another one is being made further up the
  // stack: then the current value, possibly null).
  KvLayoutViewportComponent* GetViewprotComponent();
  // The set of the layout of the id, reached without opening it; null for a null id.
  static KvLayoutViewportComponent* GetViewprotComponent(const QyDbObjectId& layoutId);
  // The active viewport's view record, or the null id without a set.
  QyDbObjectId activeViewportId();
  static QyDbObjectId GetActiveViewportId(const QyDbObjectId& layoutId);
  // The sets of a database's current layout and of its model layout (named Model, any case,
  // or 模型); null without a database or such a layout.
  static KvLayoutViewportComponent* GetCurrentViewprotComponent(QyDbDatabase* database);
  static KvLayoutViewportComponent* GetModelSpaceViewprotComponent(QyDbDatabase* database);
  // A fresh set of one viewport, replacing the old one; null when the layout is in no
  // database or its view record cannot be added.
  KvLayoutViewportComponent* CreateDefOneViewport();
  // Places the paper sheet from the plot settings.
  void updatePlot();
  // The set as it is, without making one.
  KvLayoutViewportComponent* PeekViewprotComponent() const { return m_viewports; }

  // The layout part alone. Filed for the file, copy, undo and deep-clone roads, so that an
  // undone rename comes back and copies keep their name, tab order and limits.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer);
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const;
  static bool FilesLayoutPart(QyDb::FilerType type);

 private:
  // The filed fields as a table, where they are filed.
  struct FiledFields;
  QyDbObjectId m_blockTableRecordId;
  CString m_name;
  QyDbLayout* m_owner;
  KvLayoutViewportComponent* m_viewports = nullptr;
  int32_t m_tabOrder = 0;
  bool m_tabSelected = false;
  bool m_annoAllVisible = false;
  QyGePoint2d m_limMin{0, 0};
  QyGePoint2d m_limMax{0, 0};
  QyGePoint3d m_extMin{0, 0, 0};
  QyGePoint3d m_extMax{0, 0, 0};
  QyGePoint3d m_insBase{0, 0, 0};
  bool m_limCheck = false;
  bool m_psltScale = false;
};

class QyDbLayout : public QyDbPlotSettings {
  QYRX_DECLARE_MEMBERS(QyDbLayout)
 public:
  QyDbLayout();
  ~QyDbLayout() override;
  QyDbLayout(const QyDbLayout&) = delete;
  QyDbLayout& operator=(const QyDbLayout&) = delete;

  virtual Qycore::ErrorStatus setBlockTableRecordId(const QyDbObjectId& id);
  // 26 when the layout has an id already, 3 for an empty name or a dictionary that does not
  // open for write, else the dictionary's answer.
  virtual Qycore::ErrorStatus addToLayoutDict(QyDbDatabase* database,
                                              const QyDbObjectId& blockRecordId);
  virtual Qycore::ErrorStatus setLayoutName(const TCHAR* name);
  virtual void setTabOrder(int32_t order);
  // Works on a layout open for read: no undo, no modified mark.
  virtual void setTabSelected(bool on);

  Qycore::ErrorStatus getLayoutName(const TCHAR*& name) const;
  const TCHAR* getLayoutConstName() const;
  // Places the paper sheet; nothing for the model layout.
  void updatePlot();
  QyDbObjectId getBlockTableRecordId() const;
  int32_t getTabOrder() const;
  bool getTabSelected() const;
  bool annoAllVisible() const;
  // Works on a layout open for read, like setTabSelected.
  Qycore::ErrorStatus setAnnoAllVisible(bool on);
  QyArray<QyDbObjectId> getViewportArray() const;
  bool IsModelSpace() const;
  QyDbObjectId activeViewportId();

  const QyGePoint2d& getLIMMIN() const;
  // Works on a layout open for read, like setTabSelected.
  void setLIMMIN(const QyGePoint2d& point);
  const QyGePoint2d& getLIMMAX() const;
  void setLIMMAX(const QyGePoint2d& point);
  const QyGePoint3d& getEXTMIN() const;
  void setEXTMIN(const QyGePoint3d& point);
  const QyGePoint3d& getEXTMAX() const;
  void setEXTMAX(const QyGePoint3d& point);
  const QyGePoint3d& getINSBASE() const;
  void setINSBASE(const QyGePoint3d& point);
  bool getLIMCHECK() const;
  void setLIMCHECK(bool on);
  bool getPSLTSCALE() const;
  void setPSLTSCALE(bool on);

  // The object part, the plot settings, then the layout part.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbLayoutImp* layoutImp() const { return m_layoutImp; }

 private:
  QyDbLayoutImp* m_layoutImp;
};

class QyDbLayoutManagerImp {
 public:
  QyDbDatabase* m_database = nullptr;
};

class QyDbLayoutManager : public QyRxObject {
 public:
  QyDbLayoutManager();
  ~QyDbLayoutManager() override;
  QyDbLayoutManager(const QyDbLayoutManager&) = delete;
  QyDbLayoutManager& operator=(const QyDbLayoutManager&) = delete;

  // The database served (not owned).
  void setDatabase(QyDbDatabase* database) { m_imp->m_database = database; }
  QyDbDatabase* database() const { return m_imp->m_database; }

  // The null id without a database.
  QyDbObjectId currentLayoutId() const;
  // Stores any id and fires the CLAYOUTNAME events: 0, or 3 without a database.
  Qycore::ErrorStatus setCurrentLayoutId(const QyDbObjectId& layoutId);
  // The layout of the name, any letter case: 291 when the dictionary does not open, 3 for an
  // unknown name (or without a database), else as setCurrentLayoutId.
  Qycore::ErrorStatus setCurrentLayout(const TCHAR* name);

 private:
  QyDbLayoutManagerImp* m_imp;
};
