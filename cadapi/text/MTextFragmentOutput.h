#pragma once
// The receiver of a multi-line text's laid-out runs: each run becomes a fragment of the text,
// placed through the text's frame. Bar segments of stacks are offered too; fragments carry no
// bars, so this receiver drops them.
#include "cadapi/text/MTextFormat.h"
#include "cadapi/text/QyDbMTextFragment.h"
#include "geometry/api/QyGeMatrix3d.h"

class QyDbMText;

class MTextFragmentOutput {
 public:
  explicit MTextFragmentOutput(QyDbMText* text) : m_text(text) {}
  virtual ~MTextFragmentOutput() = default;
  MTextFragmentOutput(const MTextFragmentOutput&) = delete;
  MTextFragmentOutput& operator=(const MTextFragmentOutput&) = delete;

  // A run at `position` (frame coordinates, relative to the format's origin) with its
  // underline vector (advance, drop).
  virtual void addRun(const QyGePoint3d& position, const MTextFormat& format,
                      const QyGeVector3d& underline);
  virtual void addLine(const QyGePoint3d& start, const QyGePoint3d& end);
  // A rectangle of the background mask, corners in frame coordinates in outline order; kept
  // with the text through the frame.
  virtual void addMask(const QyGePoint3d (&corners)[4]);
  // Appends the finished fragment to the text.
  virtual void addFragment(QyDbMTextFragment fragment);

  int codePage() const { return m_codePage; }
  void setCodePage(int codePage) { m_codePage = codePage; }
  const QyGeMatrix3d& matrix() const { return m_matrix; }
  void setMatrix(const QyGeMatrix3d& matrix) { m_matrix = matrix; }

 private:
  QyDbMText* m_text;
  int m_codePage = 936;
  QyGeMatrix3d m_matrix;
};
