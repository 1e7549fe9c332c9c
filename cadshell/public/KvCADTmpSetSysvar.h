#pragma once
// An integer system variable set for the object's lifetime: the previous value comes back when
// the object ends, however the scope is left. Without a database the active document's working
// one is used; a variable that cannot be read or set is left alone and nothing is restored.
class QyDbDatabase;

class KvCADTmpSetSysvar {
 public:
  KvCADTmpSetSysvar(const wchar_t* name, int value, QyDbDatabase* database = nullptr);
  ~KvCADTmpSetSysvar();
  KvCADTmpSetSysvar(const KvCADTmpSetSysvar&) = delete;
  KvCADTmpSetSysvar& operator=(const KvCADTmpSetSysvar&) = delete;

  // Whether the value was set (and so is restored).
  bool isSet() const { return m_set; }

 private:
  const wchar_t* m_name;
  QyDbDatabase* m_database;
  int m_previous = 0;
  short m_type = 0;
  bool m_set = false;
};
