#pragma once
// Helpers that the viewport's shared and desktop-only sources both use.
#include <cstdint>
#include <vector>

#include "kernel/display/KvDisplay.h"

namespace QyDbViewportDetail {

// Releases a temporary display when it goes.
struct DisplayScope {
  explicit DisplayScope(void* handle) : display(handle) {}
  ~DisplayScope() {
    if (display != nullptr) KvDisplay::Release(display);
  }
  DisplayScope(const DisplayScope&) = delete;
  DisplayScope& operator=(const DisplayScope&) = delete;
  void* display;
};

// The owners of the model display's units that the crossing rectangle (document coordinates)
// takes, last found first, as a cursor over the found units holds them. The search hands the
// ids over while it holds each unit, so the units are not walked a second time.
std::vector<int64_t> ModelIdsCrossing(void* model, double x1, double y1, double x2, double y2);

}  // namespace QyDbViewportDetail
