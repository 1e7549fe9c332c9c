#pragma once
// The host's observer of a document's tip text and progress bar.
#include <cstdint>

// What an observer is told; the text is valid during the call only.
struct stuInformationFaceInfo {
  const char* tipText;
  int32_t showProgressBar;
  uint32_t showRange;
  uint32_t showPos;
};

class CInformationFaceObserver {
 public:
  // The information object that owns the observer destroys it through this destructor, so
  // an observer may own resources of its own.
  virtual ~CInformationFaceObserver() = default;
  virtual void OnNotify(const stuInformationFaceInfo& info) = 0;
};
