#pragma once
// The common look of the annotations: text height, symbol size (arrow length of a coordinate
// annotation, shape radius of a comment) and the line-weight code their lines take.
#include <cstdint>

namespace cadtools {

class KvCADAnnoNature {
 public:
  double m_textHeight = 12.0;
  double m_symbolSize = 10.0;
  std::int32_t m_lineWeight = 25;
};

}  // namespace cadtools
