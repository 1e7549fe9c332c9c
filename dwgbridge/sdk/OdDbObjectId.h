#pragma once
// Handles and object ids. A handle is the 64-bit number an object keeps in its drawing; an id
// is the database's record of one object (its stub). Ids order totally: by database, then by
// handle, after an id that stands for another has been redirected to it.
#include <cstdint>
#include <string>

#include "dwgbridge/sdk/OdRx.h"
#include "dwgbridge/sdk/OdString.h"

class OdDbDatabase;
class OdDbObject;

class OdDbHandle {
 public:
  OdDbHandle() = default;
  OdDbHandle(uint64_t value) : m_value(value) {}
  // Hexadecimal text, as drawings hold handles; 0 for text that is not a handle.
  explicit OdDbHandle(const std::string& hex);
  static bool parse(std::string_view hex, uint64_t& value);
  uint64_t value() const { return m_value; }
  operator uint64_t() const { return m_value; }
  bool isNull() const { return m_value == 0; }
  // Upper-case hexadecimal without leading zeros ("0" for the null handle).
  std::string ascii() const;
  OdDbHandle& operator++() {
    ++m_value;
    return *this;
  }
  auto operator<=>(const OdDbHandle&) const = default;

 private:
  uint64_t m_value = 0;
};

// The database's record of one object; owned by the database.
struct OdDbStub {
  OdDbDatabase* database = nullptr;
  uint64_t databaseSerial = 0;
  OdDbHandle handle;
  OdDbObject* object = nullptr;  // the database holds one reference
  OdDbStub* redirect = nullptr;  // an id that stands for another (external references)
};

class OdDbObjectId {
 public:
  OdDbObjectId() = default;
  explicit OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}
  static const OdDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  // Not null, and its object still exists (erased or not).
  bool isValid() const;
  bool isErased() const;
  OdDbHandle getHandle() const { return m_stub ? m_stub->handle : OdDbHandle(); }
  OdDbDatabase* database() const { return m_stub ? m_stub->database : nullptr; }
  OdDbStub* stub() const { return m_stub; }

  // Opens the object: eNullObjectId for the null id or a removed object, eWasErased for an
  // erased one unless openErased. The error's detail names the handle.
  OdSmartPtr<OdDbObject> safeOpenObject(bool forWrite = false, bool openErased = false) const;
  // The same, null instead of an error.
  OdSmartPtr<OdDbObject> openObject(bool forWrite = false, bool openErased = false) const;

  bool operator==(const OdDbObjectId& other) const { return resolved() == other.resolved(); }
  bool operator!=(const OdDbObjectId& other) const { return !(*this == other); }
  bool operator<(const OdDbObjectId& other) const;

 private:
  const OdDbStub* resolved() const;
  OdDbStub* m_stub = nullptr;
};
