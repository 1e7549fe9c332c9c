#pragma once
// The base a host derives its binary read streams from; it holds nothing of its own.
class CKvReadBinStream {
 public:
  virtual ~CKvReadBinStream() = default;
};
