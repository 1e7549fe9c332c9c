#pragma once
// Byte streams of the kit: files and memory streams.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdRx.h"

class OdStreamBuf;
using OdStreamBufPtr = OdSmartPtr<OdStreamBuf>;

class OdStreamBuf : public OdRxObject {
 public:
  static OdRxClass* desc() { return OdRxObject::desc(); }
  virtual uint64_t length() = 0;
  virtual uint64_t tell() = 0;
  virtual void seek(uint64_t position) = 0;
  // Reads up to size bytes; gives the number read.
  virtual std::size_t getBytes(void* buffer, std::size_t size) = 0;
  virtual void putBytes(const void* buffer, std::size_t size) = 0;
  // Every byte from the position to the end.
  std::string readRest();
};

// A growing memory stream (the kit's memory streams start with 2048 bytes reserved).
class OdMemoryStream : public OdStreamBuf {
 public:
  static OdSmartPtr<OdMemoryStream> createNew(std::size_t initialSize = 2048);
  uint64_t length() override { return m_data.size(); }
  uint64_t tell() override { return m_pos; }
  void seek(uint64_t position) override;
  std::size_t getBytes(void* buffer, std::size_t size) override;
  void putBytes(const void* buffer, std::size_t size) override;
  const std::vector<uint8_t>& data() const { return m_data; }

 private:
  std::vector<uint8_t> m_data;
  std::size_t m_pos = 0;
};
using OdMemoryStreamPtr = OdSmartPtr<OdMemoryStream>;

// A file opened for reading or for writing (created or replaced).
class OdFileStream : public OdStreamBuf {
 public:
  // eFileNotFound or eFileAccessError, naming the path.
  static OdStreamBufPtr open(const std::string& path, bool forWrite);
  ~OdFileStream() override;
  uint64_t length() override;
  uint64_t tell() override;
  void seek(uint64_t position) override;
  std::size_t getBytes(void* buffer, std::size_t size) override;
  // eFileAccessError when the write fails.
  void putBytes(const void* buffer, std::size_t size) override;

 private:
  explicit OdFileStream(std::FILE* file, std::string path)
      : m_file(file), m_path(std::move(path)) {}
  std::FILE* m_file;
  std::string m_path;
};
