#pragma once
// The 32-bit fingerprints of byte strings (the send-to-cloud commands key drawing paths by
// them), each computed once: every string fingerprinted is kept with its value for the life of
// the process. One instance per process; used from one thread at a time, as the cache has no lock.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class RabinHashFunction32;

class RabinHashBuffer {
 public:
  // The one instance, made on first use.
  static RabinHashBuffer* GetInstance();
  // Deletes the instance (the program's exit step); a later GetInstance makes a fresh one.
  static void DeleteInstance();

  virtual ~RabinHashBuffer();
  RabinHashBuffer(const RabinHashBuffer&) = delete;
  RabinHashBuffer& operator=(const RabinHashBuffer&) = delete;

  // The fingerprint of the bytes (length included), from the cache when they were asked before.
  uint32_t GetHash(const std::string& text);
  // How many distinct strings have been fingerprinted.
  size_t CacheSize() const { return m_cache.size(); }

 private:
  RabinHashBuffer();
  std::unique_ptr<RabinHashFunction32> m_function;
  std::map<std::string, uint32_t> m_cache;
};
