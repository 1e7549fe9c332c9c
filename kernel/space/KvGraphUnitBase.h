#pragma once
// The common base of the graph unit kinds: a display unit of kind 0x39 carries one of these
// objects, which holds the unit's primitives as a list of vertex buffers and the layer key
// that selects the pools they live in. The object owns its buffers.
#include <cstdint>
#include <list>

#include "kernel/space/KvUnitPool.h"
#include "kernel/space/SpaceData.h"

class GraphUnitOpt;
class KvGraphUnitDrawContent;
class KvKernelFileFiler;
class KvVBOObject;
class KvVboDrawInterface;
class QyGeMatrix3d;

// The buffers of a kind, in order. Nearly every kind holds one or a few, made by the million:
// the list's links come from the unit pools, as the kinds and buffers do.
using KvVboList = std::list<KvVBOObject*, KvUnitPoolAllocator<KvVBOObject*>>;

class KvGraphUnitBase {
 public:
  explicit KvGraphUnitBase(uint64_t layerKey) : m_layerKey(layerKey) {}
  KvGraphUnitBase(const KvGraphUnitBase&) = delete;
  KvGraphUnitBase& operator=(const KvGraphUnitBase&) = delete;
  // Destroys every buffer, which returns its vertices to the pools.
  virtual ~KvGraphUnitBase();

  // True as soon as one buffer reports a hit, in list order.
  virtual bool IsCrossRect(const double* minX, const double* minY, const double* maxX,
                           const double* maxY);
  // Every buffer appends its vertex indices to its block's index list; the argument is
  // passed on and not used.
  virtual void AddDrawIndex(KvGraphUnitDrawContent* content);
  // Every buffer's Draw with the layer key, in list order.
  virtual void DrawVbo(KvVboDrawInterface* drawer, const QyGeMatrix3d* matrix);
  // What a kind draws besides its own buffers, which a display sends from its pools: a
  // viewport's view of another display. Nothing for the other kinds.
  virtual void DrawContent(KvVboDrawInterface* /*drawer*/, const QyGeMatrix3d* /*matrix*/) {}
  // Writes the buffer list to a kernel filer: its length, then per buffer its format code
  // and its record.
  virtual bool WriteVbo(KvKernelFileFiler* filer) const;
  // Reads a buffer list into the emptied object; false when the list ends early (a format
  // without a creator, a record that cannot be read), the buffers read before staying.
  // Both go through the record of buffer lists that the kinds' folder installs (ListRecord).
  virtual bool ReadVbo(KvKernelFileFiler* filer);
  // The kind code, 1 to 9.
  virtual int16_t GetType() const = 0;

  // Destroys every buffer and empties the list; the number of entries it had.
  int FreeVbo();
  // Makes the fresh unit carry this object (kind 0x39, the builder's colour, visibility and
  // user value) and hands it to the builder, which keeps it as its last unit and adds it to
  // its space data (or passes it on).
  void AttachToUnit(GraphUnitOpt* builder, SpaceData::stuGraphUnit* unit);

  KvVboList& GetVboList() { return m_vbos; }
  const KvVboList& GetVboList() const { return m_vbos; }
  uint64_t GetLayerKey() const { return m_layerKey; }

 protected:
  KvVboList m_vbos;
  uint64_t m_layerKey;

 private:
  // The record of a buffer list. The records of the buffers lie above the space data (with
  // the filer's records); the kinds' folder installs them here, which its own definition of
  // s_listRecordInstalled does as the kernel library is loaded. Until then WriteVbo and
  // ReadVbo answer false.
  struct ListRecord {
    bool (*write)(const KvVboList& buffers, KvKernelFileFiler* filer, uint64_t layerKey);
    bool (*read)(KvVboList& buffers, KvKernelFileFiler* filer, uint64_t layerKey);
  };
  static const ListRecord* s_listRecord;
  static const bool s_listRecordInstalled;
};
