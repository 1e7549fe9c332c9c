#include "plugins/propedit/MeterSteps.h"

#include <algorithm>

#include "cadapi/global/KvRegenExtents.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDocBase.h"

namespace KvPropEdit {

namespace {
// Far finer than the bar can show.
constexpr uint32_t kMovesPerRange = 1000;
}  // namespace

MeterSteps::MeterSteps(const wchar_t* label, int range) {
  Kv::qyedSetStatusBarProgressMeter(label, range);
  // Shown again with the same range the meter keeps its position, and single steps would go on
  // from there.
  KvDocBase* document = Kv::ActiveDoc();
  CInformationFace* face = document != nullptr ? document->GetInformationFace() : nullptr;
  m_start = face != nullptr ? face->GetProgressBarPos() : 0;
  m_stride = std::max<uint32_t>(1, static_cast<uint32_t>(std::max(range, 0)) / kMovesPerRange);
  m_next = m_stride;
}

void MeterSteps::Move() {
  Kv::qyedSetStatusBarProgressMeterPos(static_cast<int>(m_start + m_steps));
  m_next = m_steps + m_stride;
}

void MeterSteps::Finish() {
  if (m_steps != 0) Kv::qyedSetStatusBarProgressMeterPos(static_cast<int>(m_start + m_steps));
}

}  // namespace KvPropEdit
