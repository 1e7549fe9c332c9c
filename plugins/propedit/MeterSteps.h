#pragma once
// Steps of the status-bar progress meter taken many at a time: the bar shows at most a few dozen
// positions, so moving it once per thousandth of its range shows every position it would show
// step by step, without telling the status bar of each step. The meter ends where single steps
// would have left it.
#include <cstdint>

namespace KvPropEdit {

class MeterSteps {
 public:
  // Starts the meter with the label and range; the steps count on from the meter's position.
  MeterSteps(const wchar_t* label, int range);
  MeterSteps(const MeterSteps&) = delete;
  MeterSteps& operator=(const MeterSteps&) = delete;
  void Step() {
    if (++m_steps >= m_next) Move();
  }
  // Puts the meter at the position of all steps taken.
  void Finish();

 private:
  void Move();

  uint32_t m_start = 0;
  uint32_t m_steps = 0;
  uint32_t m_next = 0;
  uint32_t m_stride = 1;
};

}  // namespace KvPropEdit
