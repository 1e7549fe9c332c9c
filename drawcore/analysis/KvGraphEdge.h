#pragma once
// An edge of the curve graph: the curve it stands for, the numbers of the vertices at its ends
// and its length along the curve.
#include <cstdint>

#include "cadapi/runtime/QyDbObjectId.h"

class KvGraphEdge {
 public:
  KvGraphEdge() = default;
  KvGraphEdge(int32_t number1, int32_t number2) : m_number1(number1), m_number2(number2) {}

  int32_t GetNumber1() const { return m_number1; }
  int32_t GetNumber2() const { return m_number2; }
  QyDbObjectId GetId() const { return m_id; }
  double GetLong() const { return m_length; }

  void SetId(const QyDbObjectId& id) { m_id = id; }
  void SetLong(double length) { m_length = length; }

 private:
  int32_t m_number1 = -1;
  int32_t m_number2 = -1;
  QyDbObjectId m_id;
  double m_length = 0.0;
};
