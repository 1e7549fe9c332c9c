/*
 * Keeps a document's tip text, cursor position and progress bar state and reports changes to them.
 * A setter takes a snapshot, changes the fields and lets TellIfChanged compare, so the snapshot
 * must come before the first assignment. That path reaches the attached observers only; the owned
 * m_observer is told in Notify. The visible position is derived from the real one through m_scale,
 * which depends on the range.
 */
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

void CInformationFace::SetTipInfo(const char* text) {
  const State before = Snapshot();
  m_tipText = text != nullptr ? text : "";
  TellIfChanged(before);
}

KvStringA CInformationFace::GetTipInfo() const { return KvStringA(m_tipText); }

void CInformationFace::ShowProgressBar(int show) {
  const State before = Snapshot();
  m_showProgressBar = show;
  TellIfChanged(before);
}

int CInformationFace::IsShowProgressBar() const { return m_showProgressBar; }

void CInformationFace::SetProgressBarRange(uint32_t range) {
  const State before = Snapshot();
  // A range of 0 is stored as given; only the visible range and the scale treat it as 1.
  m_range = range;
  const uint32_t steps = range == 0 ? 1 : range;
  // A range of 90 shows 45 steps at scale 0.5, so position 31 appears as 15; a range of 30 shows
  // all 30 at scale 1.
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
  TellIfChanged(before);
}

void CInformationFace::UpdateShowPosition() {
  // Truncation toward zero; a position beyond the range is not clamped.
  m_showPosition = uint32_t(double(m_position) * m_scale);
}

void CInformationFace::SetProgressBarPos(uint32_t position) {
  const State before = Snapshot();
  m_position = position;
  UpdateShowPosition();
  TellIfChanged(before);
}

void CInformationFace::StepProgressBar() {
  const State before = Snapshot();
  ++m_position;
  UpdateShowPosition();
  TellIfChanged(before);
}

void CInformationFace::RetSet() {
  const State before = Snapshot();
  m_showProgressBar = 0;
  // The range becomes 1 here, while a newly constructed face has 10.
  m_showRange = 1;
  m_showPosition = 0;
  m_scale = 1.0;
  m_range = 1;
  m_position = 0;
  m_tipText.clear();
  TellIfChanged(before);
}

void CInformationFace::SetCursorCoord(double x, double y, double z) {
  const State before = Snapshot();
  m_cursor[0] = x;
  m_cursor[1] = y;
  m_cursor[2] = z;
  TellIfChanged(before);
}

void CInformationFace::GetCursorCoord(double& x, double& y, double& z) const {
  x = m_cursor[0];
  y = m_cursor[1];
  z = m_cursor[2];
}

// m_scale is left out because the range determines it. The tip is copied, so a later change of
// m_tipText does not alter the snapshot.
CInformationFace::State CInformationFace::Snapshot() const {
  return State{m_tipText,  m_showProgressBar, m_showRange, m_showPosition, m_range,
               m_position, m_cursor[0],       m_cursor[1], m_cursor[2]};
}

void CInformationFace::TellIfChanged(const State& before) {
  if (!(Snapshot() == before)) CSubject::Notify();
}

void CInformationFace::SetObserver(CInformationFaceObserver* observer) {
  // Without this test, installing the same observer again would delete it and keep a dangling
  // pointer.
  if (observer == m_observer) return;
  delete m_observer;
  m_observer = observer;
}

void CInformationFace::Notify(CInformationObserver* except) {
  if (m_observer != nullptr) {
    stuInformationFaceInfo info;
    info.tipText = m_tipText.c_str();
    info.showProgressBar = m_showProgressBar;
    info.showRange = m_showRange;
    info.showPos = m_showPosition;
    m_observer->OnNotify(info);
  }
  CSubject::Notify(except);
}
