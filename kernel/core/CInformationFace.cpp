#include "kernel/core/CInformationFace.h"

namespace {
constexpr uint32_t kMaxShownSteps = 45;
}  // namespace

CInformationFace::CInformationFace()
    : m_showProgressBar(0),
      m_showRange(10),
      m_showPosition(0),
      m_scale(1.0),
      m_range(10),
      m_position(0),
      m_observer(nullptr) {}

CInformationFace::~CInformationFace() { delete m_observer; }

void CInformationFace::SetTipInfo(const char* text) { m_tipText = text != nullptr ? text : ""; }

KvStringA CInformationFace::GetTipInfo() const { return KvStringA(m_tipText); }

void CInformationFace::ShowProgressBar(int show) { m_showProgressBar = show; }

int CInformationFace::IsShowProgressBar() const { return m_showProgressBar; }

void CInformationFace::SetProgressBarRange(uint32_t range) {
  m_range = range;
  const uint32_t steps = range == 0 ? 1 : range;
  if (steps >= kMaxShownSteps) {
    m_showRange = kMaxShownSteps;
    // The scale is kept in single precision, as the bar has always computed it.
    m_scale = double(float(double(kMaxShownSteps) / double(steps)));
  } else {
    m_showRange = steps;
    m_scale = 1.0;
  }
  if (m_scale <= 0.0) m_scale = 1.0;
  m_position = 0;
  m_showPosition = 0;
}

void CInformationFace::UpdateShowPosition() {
  // Truncation toward zero; a position beyond the range is not clamped.
  m_showPosition = uint32_t(double(m_position) * m_scale);
}

void CInformationFace::SetProgressBarPos(uint32_t position) {
  m_position = position;
  UpdateShowPosition();
}

void CInformationFace::StepProgressBar() {
  ++m_position;
  UpdateShowPosition();
}

void CInformationFace::RetSet() {
  m_showProgressBar = 0;
  m_showRange = 1;
  m_showPosition = 0;
  m_scale = 1.0;
  m_range = 1;
  m_position = 0;
  m_tipText.clear();
}

void CInformationFace::SetObserver(CInformationFaceObserver* observer) {
  if (observer == m_observer) return;
  delete m_observer;
  m_observer = observer;
}

void CInformationFace::Notify() {
  if (m_observer == nullptr) return;
  stuInformationFaceInfo info;
  info.tipText = m_tipText.c_str();
  info.showProgressBar = m_showProgressBar;
  info.showRange = m_showRange;
  info.showPos = m_showPosition;
  m_observer->OnNotify(info);
}
