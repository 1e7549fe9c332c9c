#pragma once
// The line layout of a multi-line text: every run is measured, the runs are broken into lines
// within the text's width, the lines are sized by the line spacing, aligned by the attachment
// point and handed, run by run with their places, to a fragment receiver.
#include <memory>
#include <vector>

#include "cadapi/text/MTextFormat.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"

class MTextFragmentOutput;
class MTextLine;
class QyDbMText;

// What the lines of one layout share.
struct MTextLayoutState {
  std::vector<std::unique_ptr<MTextLine>> lines;
  std::vector<MTextParagraphFormat> formats;
  std::vector<MTextParagraph> paragraphs;
  std::vector<MTextRun> runs;
  double gapFactor = 0.0;
  double lineSpacingFactor = 1.0;
  bool vertical = false;
  double textHeight = 1.0;
  int column = 0;
  int row = 0;
  int32_t lineSpacingStyle = 1;
};

class MTextLine {
 public:
  virtual ~MTextLine() = default;
  // Extent along the line and across it (for vertical text: breadth and length).
  virtual QyGePoint2d size() = 0;
  virtual void output(MTextFragmentOutput& sink, double limit, const QyGePoint3d& location,
                      const QyGePoint3d& lineOrigin) = 0;
};

class CMTextLine : public MTextLine {
 public:
  CMTextLine(int first, int last, int number, MTextLayoutState* state)
      : m_first(first), m_last(last), m_number(number), m_state(state) {}
  QyGePoint2d size() override;
  void output(MTextFragmentOutput& sink, double limit, const QyGePoint3d& location,
              const QyGePoint3d& lineOrigin) override;
  double maxTextHeight();
  // How far the run moves the pen along the line; `spacing` gets the advance minus the width.
  double runAdvance(int run, double* spacing = nullptr) const;
  double runOffsetX(int run) const;
  double runBaselineDrop(int run);
  int first() const { return m_first; }
  int last() const { return m_last; }
  int number() const { return m_number; }

 private:
  bool IsLastLine() const;

  int m_first;
  int m_last;
  int m_number;
  MTextLayoutState* m_state;
  QyGePoint2d m_size;
  double m_maxTextHeight = 0.0;
  bool m_haveSize = false;
  bool m_haveMaxTextHeight = false;
};

class CEmptyMTextLine : public MTextLine {
 public:
  CEmptyMTextLine(int reference, MTextLayoutState* state)
      : m_reference(reference), m_state(state) {}
  QyGePoint2d size() override;
  void output(MTextFragmentOutput&, double, const QyGePoint3d&, const QyGePoint3d&) override {}

 private:
  int m_reference;
  MTextLayoutState* m_state;
  QyGePoint2d m_size;
  bool m_haveSize = false;
};

// Lays the text out into the receiver: 0 when laid out, 253 when the contents give no run.
// The run bytes live in the scratch block, which the caller holds.
int LayoutMText(MTextFragmentOutput& sink, QyDbMText* text, const MTextScratch& scratch);
// Fills the run's measures (width, height, width, height, 0, format height, 0); they stay 0
// when the run cannot be measured.
void MeasureMTextRun(MTextRun& run, const char* bytes, int codePage);
