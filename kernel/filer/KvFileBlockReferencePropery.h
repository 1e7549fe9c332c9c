#pragma once
// The kernel record of a block reference in a saved drawing (version 5): the transform, the
// block record, layer and colour, the flag, the entity, the clip boundary and whether the clip
// keeps what lies outside it.
struct stuBlockReferencePropery;
class KvKernelFileFiler;

class KvFileBlockReferencePropery {
 public:
  // Record version written.
  static constexpr signed char kVersion = 5;

  KvFileBlockReferencePropery() = default;
  // The record to write; not owned.
  explicit KvFileBlockReferencePropery(stuBlockReferencePropery* data) : m_data(data) {}
  KvFileBlockReferencePropery(const KvFileBlockReferencePropery&) = default;
  KvFileBlockReferencePropery& operator=(const KvFileBlockReferencePropery&) = default;

  bool dwgOutFields(KvKernelFileFiler* filer) const;
  // Reads a record of version 1 to 5 into a new pooled record that the caller takes over.
  // A record that cannot be read whole is released and the pointer stays null (false).
  bool dwgInFields(KvKernelFileFiler* filer);

  stuBlockReferencePropery* GetGraphData() const { return m_data; }

  // A new pooled record with everything zero and no clip boundary; and its release with
  // its clip boundary.
  static stuBlockReferencePropery* NewPropery();
  static void FreePropery(stuBlockReferencePropery* data);

 private:
  stuBlockReferencePropery* m_data = nullptr;
};
