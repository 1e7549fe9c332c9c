#pragma once
// A string-keyed dictionary of run-time objects that owns what it holds. The system registry
// is one; plug-ins may make their own.
#include <map>

#include "cadapi/runtime/QyRxObject.h"

class QyRxDictionaryImp {
 public:
  QyRxDictionaryImp() = default;
  QyRxDictionaryImp(const QyRxDictionaryImp&) = delete;
  QyRxDictionaryImp& operator=(const QyRxDictionaryImp&) = delete;
  // Deletes every value that is not null.
  virtual ~QyRxDictionaryImp();

  // The order of the strings' own comparison, also between a key and the caller's text, so that
  // a look-up makes no string (the registry is asked for its command stack on every entity
  // appended).
  struct KeyLess {
    using is_transparent = void;
    bool operator()(const CString& a, const CString& b) const {
      return a.Compare(b.GetString()) < 0;
    }
    bool operator()(const CString& a, LPCTSTR b) const { return a.Compare(b) < 0; }
    bool operator()(LPCTSTR a, const CString& b) const { return b.Compare(a) > 0; }
  };
  std::map<CString, QyRxObject*, KeyLess> m_map;
};

class QyRxDictionary : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyRxDictionary)
 public:
  QyRxDictionary();
  ~QyRxDictionary() override;

  // The value under the key; null when absent.
  QyRxObject* at(LPCTSTR key) const;
  // Stores `value` under the key, which the dictionary then owns. Returns the value the key
  // held before (no longer owned, not deleted), or null. The desktop refuses an empty or null
  // key (null); the server stores the value under the empty key, a null key counting as empty.
  QyRxObject* atPut(LPCTSTR key, QyRxObject* value);
  bool has(LPCTSTR key) const;

  // A dictionary is not copied.
  QyRxDictionary(const QyRxDictionary&) = delete;
  QyRxDictionary& operator=(const QyRxDictionary&) = delete;

 private:
  QyRxDictionaryImp* m_imp;
};
