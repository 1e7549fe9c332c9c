#pragma once
// The grip data of a line-text: which grip it is. Its grips are never dragged with the
// exclusive-or drawing.
#include <cstdint>

#include "cadapi/runtime/QyDbEntity.h"

namespace sampleapp {

class CMyLineTextsampleappQyDbGridPointData : public QyDbGridPointData {
 public:
  explicit CMyLineTextsampleappQyDbGridPointData(std::int32_t index) : gripIndex(index) {}
  ~CMyLineTextsampleappQyDbGridPointData() override;
  bool DragWhenXorDraw() const override;

  std::int32_t gripIndex = 0;
};

}  // namespace sampleapp
