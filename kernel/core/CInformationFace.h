#pragma once
// The tip text, cursor coordinates and progress bar state of one document, passed to an
// observer the host installs and told to the attached observers (a status bar) at each change.
// Any range is mapped onto at most 45 visible steps, so the host hears of a change of the
// visible bar at most 46 times per run.
#include <cstdint>
#include <string>

#include "kernel/core/CInformationFaceObserver.h"
#include "kernel/core/CInformationObserver.h"
#include "kernel/core/KvKernelPlatform.h"
#include "kernel/core/ObserverPattern.h"

// Every setter that changes the state tells the attached observers once; one that leaves it as
// it was tells nobody.
class CInformationFace : public ObserverPattern::CSubject<CInformationObserver> {
 public:
  CInformationFace();
  virtual ~CInformationFace();
  // Owns its observer: not copyable.
  CInformationFace(const CInformationFace&) = delete;
  CInformationFace& operator=(const CInformationFace&) = delete;

  // Null gives an empty text.
  void SetTipInfo(const char* text);
  KvStringA GetTipInfo() const;
  void ShowProgressBar(int show);
  int IsShowProgressBar() const;

  // Sets the range (0 counts as 1) and starts again at position 0.
  void SetProgressBarRange(uint32_t range);
  void SetProgressBarPos(uint32_t position);
  void StepProgressBar();
  // Back to an empty tip and a hidden bar of one step; the observers stay.
  void RetSet();

  // Where the cursor is, in the drawing's user coordinates (0, 0, 0 until told).
  void SetCursorCoord(double x, double y, double z);
  void GetCursorCoord(double& x, double& y, double& z) const;

  uint32_t GetProgressBarRange() const { return m_range; }
  uint32_t GetProgressBarPos() const { return m_position; }
  uint32_t GetShowProgressBarRange() const { return m_showRange; }
  uint32_t GetShowProgressBarPos() const { return m_showPosition; }

  // Takes over the observer (null allowed) and destroys the one installed before; the
  // observer already installed is kept as it is.
  void SetObserver(CInformationFaceObserver* observer);
  // Tells the installed observer the current state, then the attached observers but `except`.
  void Notify(CInformationObserver* except = nullptr);

 private:
  void UpdateShowPosition();
  // What a change is judged by: everything the face shows.
  struct State {
    std::string tip;
    int32_t show;
    uint32_t showRange, showPosition, range, position;
    double x, y, z;
    bool operator==(const State&) const = default;
  };
  State Snapshot() const;
  // Tells the attached observers when the state differs from `before`.
  void TellIfChanged(const State& before);

  std::string m_tipText;
  int32_t m_showProgressBar;
  uint32_t m_showRange;
  uint32_t m_showPosition;
  double m_scale;
  uint32_t m_range;
  uint32_t m_position;
  double m_cursor[3] = {0.0, 0.0, 0.0};
  CInformationFaceObserver* m_observer;
};
