#pragma once
// The kernel record of a graph unit kind in a saved drawing: a version byte, the kind code,
// the layer key and the kind's buffer lists.
class KvGraphUnitBase;
class KvKernelFileFiler;

class KvFileGraphUnitBase {
 public:
  // Record version written.
  static constexpr signed char kVersion = 1;

  KvFileGraphUnitBase() = default;
  // The kind object to write; not owned.
  explicit KvFileGraphUnitBase(KvGraphUnitBase* data) : m_data(data) {}
  KvFileGraphUnitBase(const KvFileGraphUnitBase&) = default;
  KvFileGraphUnitBase(KvFileGraphUnitBase&&) = default;
  KvFileGraphUnitBase& operator=(const KvFileGraphUnitBase&) = default;
  KvFileGraphUnitBase& operator=(KvFileGraphUnitBase&&) = default;

  bool dwgOutFields(KvKernelFileFiler* filer) const;
  // Makes a kind object of the code read and lets it read its buffers. On success the record
  // holds the new object for the caller to hand on; on any failure (a code without a kind,
  // buffers that cannot be read) nothing is kept: the pointer is null and the result false.
  bool dwgInFields(KvKernelFileFiler* filer);

  KvGraphUnitBase* GetGraphData() const { return m_data; }

 private:
  KvGraphUnitBase* m_data = nullptr;
};
