#pragma once
// The tip text and progress bar state of one document, passed to an observer the host
// installs. Any range is mapped onto at most 45 visible steps, so the host hears of a change
// of the visible bar at most 46 times per run.
#include <cstdint>
#include <string>

#include "kernel/core/CInformationFaceObserver.h"
#include "kernel/core/KvKernelPlatform.h"

class CInformationFace {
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
  // Back to an empty tip and a hidden bar of one step; the observer stays.
  void RetSet();

  uint32_t GetProgressBarRange() const { return m_range; }
  uint32_t GetProgressBarPos() const { return m_position; }
  uint32_t GetShowProgressBarRange() const { return m_showRange; }
  uint32_t GetShowProgressBarPos() const { return m_showPosition; }

  // Takes over the observer (null allowed) and destroys the one installed before; the
  // observer already installed is kept as it is.
  void SetObserver(CInformationFaceObserver* observer);
  // Tells the observer the current state; nothing without an observer.
  void Notify();

 private:
  void UpdateShowPosition();

  std::string m_tipText;
  int32_t m_showProgressBar;
  uint32_t m_showRange;
  uint32_t m_showPosition;
  double m_scale;
  uint32_t m_range;
  uint32_t m_position;
  CInformationFaceObserver* m_observer;
};
