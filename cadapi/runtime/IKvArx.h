#pragma once
// The host's callback interface, handed to the API once at start-up (Kv::InitArx). The API
// owns the object it keeps and destroys it through this class, so the destructor is virtual.
class IKvArx {
 public:
  IKvArx() = default;
  IKvArx(const IKvArx&) = default;
  IKvArx& operator=(const IKvArx&) = default;
  virtual ~IKvArx();
};
