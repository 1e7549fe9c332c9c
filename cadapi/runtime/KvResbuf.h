#pragma once
// An indexed list of typed values, each a standalone result-buffer node: the argument and
// result lists of named custom functions. Items are added with an optional group code and
// read by index with a type check; callers never touch the node chain.
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvKernelGeometry.h"
#include "platform/win/CString.h"

class KvResbufImp {
 public:
  KvResbufImp() = default;
  KvResbufImp(const KvResbufImp&) = delete;
  KvResbufImp& operator=(const KvResbufImp&) = delete;
  virtual ~KvResbufImp();
  std::vector<resbuf*> items;
};

class KvResbuf {
 public:
  // "No code": the adder's default restype.
  static constexpr int32_t kNoCode = -10;

  KvResbuf();
  KvResbuf(const KvResbuf&) = delete;
  KvResbuf& operator=(const KvResbuf&) = delete;
  virtual ~KvResbuf();

  void Clear();
  void RemoveAll() { Clear(); }
  // Takes over every node of the chain (the caller must not release it).
  void Init(resbuf* chain);
  // A new chain copying every item; null for an empty list. Released with Kv::qyutRelRb.
  resbuf* GetResbuf() const;
  int32_t GetCount() const { return static_cast<int32_t>(m_imp->items.size()); }
  // The restype as stored; -5001 outside the list.
  int32_t ItemDataType(int32_t index) const;

  // A code is kept when its result type suits the adder; otherwise the default restype.
  void AddDouble(double value, int32_t code = kNoCode);
  void AddLong(int32_t value, int32_t code = kNoCode);
  void AddString(const TCHAR* text, int32_t code = kNoCode);
  void AddPoint(const QyGePoint3d& point, int32_t code = kNoCode);
  void AddObjectId(int64_t id, int32_t code = kNoCode);
  // Releases the item and closes the gap; nothing outside the list.
  void Remove(int32_t index);

  // Flag forms: the value, or a zero value with the flag false on a miss. Reference forms:
  // false on a miss, the value untouched.
  double AtDouble(int32_t index, bool* ok = nullptr) const;
  bool AtDouble(int32_t index, double& value) const;
  int32_t AtLong(int32_t index, bool* ok = nullptr) const;
  bool AtLong(int32_t index, int32_t& value) const;
  int64_t AtObjectId(int32_t index, bool* ok = nullptr) const;
  bool AtObjectId(int32_t index, int64_t& value) const;
  CString AtString(int32_t index, bool* ok = nullptr);
  bool AtString(int32_t index, CString& value) const;
  QyGePoint3d AtPoint(int32_t index, bool* ok = nullptr);
  bool AtPoint(int32_t index, QyGePoint3d& value) const;

 private:
  // The item when it is in the list and its result type is one of `types`.
  const resbuf* Item(int32_t index, std::initializer_list<int> types) const;
  void Append(resbuf* node) { m_imp->items.push_back(node); }

  KvResbufImp* m_imp;
};
