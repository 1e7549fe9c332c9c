#pragma once
// Holder of the process-wide error object of the server base library: one static instance
// creates it when the library is loaded and deletes it when the library is unloaded.
class KvError;

class BaseData {
 public:
  virtual ~BaseData();
  BaseData(const BaseData&) = delete;
  BaseData& operator=(const BaseData&) = delete;

  // The holder while it lives, null before the library's static initialisation has run
  // and after it has been destroyed.
  static BaseData* Holder();

  KvError* m_pError;

 private:
  BaseData();
  static BaseData s_instance;
  static BaseData* s_holder;
};
