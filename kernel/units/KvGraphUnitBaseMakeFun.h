#pragma once
// The factory of graph unit kinds by kind code, used when display data is read from a file.
// One instance serves the process; the kernel start-up registers the nine kinds.
#include <cstdint>
#include <map>

class KvGraphUnitBase;

class KvGraphUnitBaseMakeFun {
 public:
  // Makes an empty kind object with the layer key; null when storage cannot be had.
  using Creator = KvGraphUnitBase* (*)(uint64_t layerKey);

  KvGraphUnitBaseMakeFun() = default;
  KvGraphUnitBaseMakeFun(const KvGraphUnitBaseMakeFun&) = delete;
  KvGraphUnitBaseMakeFun& operator=(const KvGraphUnitBaseMakeFun&) = delete;
  virtual ~KvGraphUnitBaseMakeFun() = default;

  // The process-wide factory.
  static KvGraphUnitBaseMakeFun& GetInstance();

  // Codes 1 to 9 with their kinds, in order; an existing entry is kept.
  void RegisterKinds();
  // Adds a creator unless the code has one already; true when added.
  bool Register(int16_t code, Creator creator);
  // Whether the code has a creator.
  bool Has(int16_t code) const;
  // A new empty kind object of the code, or null for a code without creator.
  KvGraphUnitBase* Create(int16_t code, uint64_t layerKey) const;

 private:
  std::map<int16_t, Creator> m_creators;
};
