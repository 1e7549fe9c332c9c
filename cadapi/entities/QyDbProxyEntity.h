#pragma once
// The proxy entity stands in for an entity the system has no class of its own for: an unknown
// or proxy entity of a DWG drawing, a custom entity of another application, or an entity whose
// graphics the DWG side delivers only as basic entities. Its graphics are sub-entities:
// ordinary entities of the same database, owned by the proxy and addressed by id. It draws,
// measures, transforms, colours and explodes by walking them; a sub-entity that cannot be
// opened is skipped.
//
// Besides the sub-entities it carries the class name, DXF name and description of the entity
// it stands for, a result-buffer list of entity data, a custom entity's data (handles, ids and
// a binary block) and the class name and number under which it reports itself.
//
// Copies (filer types 1 and 6) carry everything the proxy owns: the sub-entity ids, the
// custom-entity data, the entity data and the DXF name. Undo snapshots and files carry the
// kind and the names only.
//
// The server family's proxy has no EntGet list, explode, transform, mirror, sub-entity colour,
// public id list, DWG class object, description or DXF name; it files its kind in 16 bits, for
// a DWG proxy only the class name, and never the sub-entity ids.
#include <cstdint>
#include <list>
#include <vector>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "platform/win/CString.h"

class QyDbProxyEntity;

class QyDbProxyEntityImp {
 public:
  using resbuf = ::resbuf;
  enum ProxyType : int32_t { kCustomEntity = 1, kDwgProxy = 2, kSystemEntity = 3 };

  // The most sub-entities, handles and entity-data items a copy may carry, and the largest
  // data block.
  static constexpr int32_t kMaxItems = 1 << 22;
  static constexpr int32_t kMaxDataLength = 1 << 26;

  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }

  explicit QyDbProxyEntityImp(QyDbProxyEntity* owner);
  // The lists, the block and the DWG class object are owned: a copy would free them twice.
  QyDbProxyEntityImp(const QyDbProxyEntityImp&) = delete;
  QyDbProxyEntityImp& operator=(const QyDbProxyEntityImp&) = delete;
  // Frees both result-buffer lists and the data block and hands the DWG class object back to
  // the DWG module.
  ~QyDbProxyEntityImp();

  // Frees a result-buffer chain as Kv::qyutRelRb does; 5100.
  static int qyutRelRb(resbuf* chain);

  // 124 outside a database; else the entity is added to the proxy's database (the add's
  // failure returned, nothing recorded), owned by the proxy and its id appended; 0.
  Qycore::ErrorStatus AddEnt(QyDbEntity* entity);
  // Replaces the list's content by the sub-entity ids.
  void GetEnttityIds(std::list<QyDbObjectId>& ids) const;

#ifndef KV_SERVER_FAMILY
  void setOdDbClass(void* dwgClass) { m_dwgClass = dwgClass; }
  void* OdDbClass() const { return m_dwgClass; }
  void setOdOriginalDxfName(const CString& name) { m_dxfName = name; }
  CString OdOriginalDxfName() const { return m_dxfName; }
  // Frees the old EntGet list and takes the new one over.
  void setEntGet(resbuf* list);
  resbuf* EntGet() const { return m_entGet; }
#else
  // The kind: 1 custom-entity data, 2 proxy of a DWG entity, 3 system entity.
  ProxyType GetProxyType() const { return m_kind; }
#endif
  void setOdDescription(const CString& text) { m_description = text; }
  CString OdDescription() const { return m_description; }
  void setOdOriginalClassName(const CString& name) { m_className = name; }
  CString originalClassName() const { return m_className; }
  // Frees the old entity data and takes the new list over.
  void SetEntData(resbuf* list);
  resbuf* GetEntData() const { return m_entData; }

  // Copies the handles and the ids out; the block is handed out, not copied. 0.
  Qycore::ErrorStatus GetKvCustomEntityData(std::vector<QyDbHandle>& handles,
                                            std::list<QyDbObjectId>& ids, void*& data,
                                            int32_t& length) const;
  // Kind 1. The block (from malloc) is taken over and the one held before freed; the proxy
  // becomes the owner of every sub-entity in memory. 0.
  Qycore::ErrorStatus SetKvCustomEntityData(const std::vector<QyDbHandle>& handles,
                                            const std::list<QyDbObjectId>& ids, void* data,
                                            int32_t length);
  // Kind 3. 0.
  Qycore::ErrorStatus SetKvSystemEntityData();
  void GetProxyClass(CString& name, short& number) const;
  void SetProxyClass(const CString& name, short number);

  ProxyType kind() const { return m_kind; }
  // The kind alone, as reading finds it.
  void SetKind(ProxyType kind) { m_kind = kind; }
  std::list<QyDbObjectId>& ids() { return m_ids; }
  const std::list<QyDbObjectId>& ids() const { return m_ids; }
  const std::vector<QyDbHandle>& handles() const { return m_handles; }

  // Files what only copies carry: the DXF name, the handles, the data block and the entity
  // data. Reading refuses (3) counts beyond the maxima or what the filer holds; the proxy then
  // keeps what it had.
  Qycore::ErrorStatus dwgOutCopyFields(QyDbDwgFiler* filer) const;
  Qycore::ErrorStatus dwgInCopyFields(QyDbDwgFiler* filer);

  // Records the proxy as the owner of every sub-entity in memory, without the write check.
  void OwnSubEntities() const;

  // The plan extents last computed.
  double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;

 private:
  void ReleaseData();
  // Hands the DWG class object back to the DWG module. Defined in the desktop family only, the
  // one that reads through that module; declared in both because the shared destructor names
  // it in that family's branch.
  void ReleaseDwgClass();

  std::list<QyDbObjectId> m_ids;
  QyDbProxyEntity* m_owner;
  void* m_dwgClass = nullptr;
  CString m_className;
  CString m_description;
  CString m_dxfName;
  resbuf* m_entData = nullptr;
  ProxyType m_kind = kDwgProxy;
  std::vector<QyDbHandle> m_handles;
  void* m_data = nullptr;
  int32_t m_length = 0;
  CString m_proxyClassName;
  short m_proxyClassNumber;
  resbuf* m_entGet = nullptr;
};

class QyDbProxyEntity : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbProxyEntity)
 public:
  QyDbProxyEntity();
  QyDbProxyEntity(const QyDbProxyEntity&) = delete;
  QyDbProxyEntity& operator=(const QyDbProxyEntity&) = delete;
  ~QyDbProxyEntity() override;

  // Draws every sub-entity that is not on a frozen or off layer, with its own traits; true.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The entity part; the kind and, for a DWG proxy, the names; for copies (types 1 and 6) the
  // sub-entity ids and what dwgOutCopyFields files.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The union of the sub-entities' extents, cached; 291 when none has any.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
#ifndef KV_SERVER_FAMILY
  // Every sub-entity, opened for write; 0.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // Appends a clone of every sub-entity; 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  // 3 for coinciding points, else transformBy with the mirroring about their line.
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;
  // Every sub-entity gets the colour; 0.
  Qycore::ErrorStatus setSubEntityColor(const QyCmColor& color);
  CString OdOriginalDxfName() const;
  // Appends the sub-entity ids in order.
  void GetEnttityIds(std::vector<QyDbObjectId>& ids) const;
  // The EntGet list, still the proxy's.
  resbuf* EntGet() const;
#endif
  CString originalClassName() const;
  // The id list (a std::list<QyDbObjectId>) for a DWG proxy; null for the other kinds.
  void* GetInnerListId() const override;
  // For a DWG proxy: takes the ids of the list over and owns every sub-entity in memory.
  void SetInnerListId(void* list) override;

  QyDbProxyEntityImp* proxyImp() const { return m_imp; }

 private:
  QyDbProxyEntityImp* m_imp;
};
