#pragma once
// Holder of the process-wide objects of the library. The objects are created on first use
// (thread-safe), so a module that reaches Kv::ErrObj or Kv::BugObj before Kv::InitBaseDll gets
// a usable object, and a repeated Kv::InitBaseDll keeps the objects callers still hold.
// The holder deletes them when the library is unloaded.
class KvError;
class KvDebug;

class BaseData {
 public:
  virtual ~BaseData();
  BaseData(const BaseData&) = delete;
  BaseData& operator=(const BaseData&) = delete;

  static BaseData& Instance();

  KvError* m_pError;
  KvDebug* m_pDebug;

 private:
  BaseData();
};
