#pragma once
// The factory of vertex buffers by format code, used when display data is read from a file.
// One instance serves the process; the kernel start-up registers the seven formats.
#include <cstdint>
#include <map>

class KvVBOObject;

class KvVBOObjectMakeFun {
 public:
  using Creator = KvVBOObject* (*)();

  KvVBOObjectMakeFun() = default;
  KvVBOObjectMakeFun(const KvVBOObjectMakeFun&) = delete;
  KvVBOObjectMakeFun& operator=(const KvVBOObjectMakeFun&) = delete;
  virtual ~KvVBOObjectMakeFun() = default;

  // The process-wide factory.
  static KvVBOObjectMakeFun& GetInstance();

  // Codes 1 to 7 with their buffer classes, in order; an existing entry is kept.
  void RegisterFormats();
  // Adds a creator unless the code has one already; true when added.
  bool Register(int16_t code, Creator creator);
  // A new empty buffer of the code, or null for a code without creator.
  KvVBOObject* Create(int16_t code) const;

 private:
  std::map<int16_t, Creator> m_creators;
};
