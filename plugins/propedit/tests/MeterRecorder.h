#pragma once
// Records the labels and ranges of the progress meters a document's status bar is shown.
#include <string>
#include <utility>
#include <vector>

#include "kernel/core/CInformationFace.h"

class MeterRecorder : public CInformationObserver {
 public:
  explicit MeterRecorder(CInformationFace* face) : m_face(face) { m_face->Attach(this); }
  MeterRecorder(const MeterRecorder&) = delete;
  MeterRecorder& operator=(const MeterRecorder&) = delete;
  ~MeterRecorder() override { m_face->Detach(this); }
  void Update(CInformationFace* face) override {
    if (face != m_face || face->IsShowProgressBar() == 0) return;
    std::pair<std::string, uint32_t> shown{face->GetTipInfo().c_str(), face->GetProgressBarRange()};
    // A meter's start is heard in steps (shown, then its range): one entry per label.
    if (!meters.empty() && meters.back().first == shown.first) {
      meters.back() = shown;
      ends.back() = face->GetProgressBarPos();
    } else {
      meters.push_back(shown);
      ends.push_back(face->GetProgressBarPos());
    }
  }
  // Whether the bar is hidden again.
  bool Restored() const { return m_face->IsShowProgressBar() == 0; }

  std::vector<std::pair<std::string, uint32_t>> meters;
  // The position each meter was last seen at.
  std::vector<uint32_t> ends;

 private:
  CInformationFace* m_face;
};
