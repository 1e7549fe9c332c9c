#pragma once
// Holder of the process-wide objects of the base library.
//
// Desktop: the error and debug objects, created on first use (thread-safe), so a module that
// reaches Kv::ErrObj or Kv::BugObj before Kv::InitBaseDll gets a usable object, and a repeated
// Kv::InitBaseDll keeps the objects callers still hold. Server: only the error object, made by
// one static instance when the library is loaded; Holder() is null before the library's static
// initialisation has run and after it has been torn down. Both delete their objects when the
// library is unloaded.
class KvError;
#ifndef KV_SERVER_FAMILY
class KvDebug;
#endif

class BaseData {
 public:
  virtual ~BaseData();
  BaseData(const BaseData&) = delete;
  BaseData& operator=(const BaseData&) = delete;

#ifdef KV_SERVER_FAMILY
  static BaseData* Holder();
#else
  static BaseData& Instance();
#endif

  KvError* m_pError;
#ifndef KV_SERVER_FAMILY
  KvDebug* m_pDebug;
#endif

 private:
  BaseData();
#ifdef KV_SERVER_FAMILY
  static BaseData s_instance;
  static BaseData* s_holder;
#endif
};
