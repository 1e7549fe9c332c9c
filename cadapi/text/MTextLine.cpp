/*
 * Lays out a multi-line text: LayoutMText parses the contents, measures the runs, breaks them into
 * lines, builds the line objects and hands them on for placing. The lines own no text; they hold
 * index ranges into the runs of the shared layout state, so the run list must not change once they
 * exist. Sizes are cached on first use and depend on which line is last, so they may be asked for
 * only when the line list is complete.
 */
#include "cadapi/text/MTextLine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cadapi/text/MTextColumnLayout.h"
#include "cadapi/text/MTextFragmentOutput.h"
#include "cadapi/text/QyDbMText.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/text/KvTextWidth.h"

namespace {

// Stands for the wrapping width when the text has none; it also becomes the right margin that tabs
// are checked against.
constexpr double kNoWrap = 999999999.0;

bool IsTop(const MTextRun& run) { return run.kind == MTextRun::kStackTop; }
bool IsBottom(const MTextRun& run) {
  return run.kind == MTextRun::kStackBottom || run.kind == MTextRun::kDiagonalBottom;
}
bool IsPlainOrTab(const MTextRun& run) {
  return run.kind == MTextRun::kPlain || run.kind == MTextRun::kTab;
}
// A run of spaces only (the parser keeps the spaces between words as runs of their own).
bool IsSpaces(const MTextRun& run) {
  // Needs format.text, which LayoutMText sets before lines are broken. A tab run holds a space
  // byte too, but its kind keeps it out.
  if (run.kind != MTextRun::kPlain || run.format.text == nullptr || *run.format.text == 0)
    return false;
  for (const char* c = run.format.text; *c != 0; ++c)
    if (*c != ' ') return false;
  return true;
}

std::string Narrow(const CString& text) {
  return std::string(CStringA(text.GetString()).GetString());
}

// Font ids and face names of the runs, worked out once per name in a layout (runs mostly
// share their format's names).
class FontIds {
 public:
  int64_t Of(const CString& name) {
    // No font before the kernel has a font manager.
    if (name.IsEmpty() || !Kv::HasShxFilesManager()) return 0;
    // Only the last name is kept. Fonts and big fonts therefore use separate objects, or their
    // alternating calls would push each other out.
    if (m_have && name == m_lastName) return m_lastId;
    m_have = true;
    m_lastName = name;
    m_lastId = Kv::ShxFilesManager().GetIdForShxFileName(KvStringA(Narrow(name).c_str()));
    return m_lastId;
  }
  const char* Face(const CString& face) {
    if (face.IsEmpty()) return nullptr;
    if (!m_haveFace || face != m_lastFace) {
      m_haveFace = true;
      m_lastFace = face;
      m_face = Narrow(face);
    }
    // The pointer belongs to m_face and holds until a different face is asked for.
    return m_face.c_str();
  }

 private:
  bool m_have = false;
  CString m_lastName;
  int64_t m_lastId = 0;
  bool m_haveFace = false;
  CString m_lastFace;
  std::string m_face;
};

void Measure(MTextRun& run, const char* bytes, FontIds& fonts, FontIds& bigFonts) {
  // A run that cannot be measured keeps zero sizes instead of old ones.
  for (double& m : run.measures) m = 0.0;
  // Before the kernel has its font manager nothing can be measured.
  if (KernelData::Instance().m_shxFilesManager == nullptr) return;
  const MTextFormat& f = run.format;
  KvExtents box;
  const bool ok = KvT::CalcTextWidth(
      box, QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), f.angle, f.height, f.widthFactor,
      f.obliqueAngle, bytes, false, false, false, GraphUnitOpt::kTextHorzStart,
      static_cast<GraphUnitOpt::TextVertMode>(1), fonts.Of(f.fontFile), bigFonts.Of(f.bigFontFile),
      nullptr, fonts.Face(f.typeface), f.bold != 0, f.italic != 0, f.charset, f.pitchAndFamily);
  if (!ok || !box.isValid()) return;
  double w = std::fabs(box.maxPoint().x - box.minPoint().x);
  const double h = std::fabs(box.maxPoint().y - box.minPoint().y);
  // An SHX glyph takes the room its font gives it (its pen's advance), not just its ink: the
  // glyphs of a line keep their spacing and a space keeps its width.
  if (f.typeface.IsEmpty()) {
    double advance = 0.0, ink = 0.0;
    const KvStringA local = KvShxFilesManage::ProcUnicode(KvStringA(bytes));
    if (Kv::ShxFilesManager().ComputeShxTextWidthEx(local.c_str(), fonts.Of(f.fontFile),
                                                    bigFonts.Of(f.bigFontFile), f.height,
                                                    f.widthFactor, advance, ink) &&
        std::fabs(advance) > 0.0)
      w = std::fabs(advance);
  }
  // Plain runs advance by slot 0 and stack parts by slot 2; both start as the same width. A tab
  // later replaces slot 0 alone.
  run.measures[0] = w;
  run.measures[1] = h;
  run.measures[2] = w;
  run.measures[3] = h;
  run.measures[5] = f.height;
}

}  // namespace

// Measures one run by itself, with name caches that last for this call only.
void MeasureMTextRun(MTextRun& run, const char* bytes, int) {
  FontIds fonts, bigFonts;
  Measure(run, bytes, fonts, bigFonts);
}

// --- CMTextLine ---

double CMTextLine::runAdvance(int i, double* spacing) const {
  const std::vector<MTextRun>& runs = m_state->runs;
  const MTextRun& run = runs[static_cast<size_t>(i)];
  const MTextRun* next =
      i + 1 < static_cast<int>(runs.size()) ? &runs[static_cast<size_t>(i) + 1] : nullptr;
  double advance = 0.0;
  // Vertical text moves down, so its advances are negative. A stack top of height 3 over a plain
  // bottom moves by -1.3333 * 3, about -4; before anything else it moves by -3.
  if (m_state->vertical) {
    if (IsTop(run) && next != nullptr)
      advance =
          next->kind == MTextRun::kStackBottom ? -1.3333 * run.format.height : -run.format.height;
    else
      advance = -run.measures[3];
  } else if (IsPlainOrTab(run)) {
    advance = run.measures[0];
  } else if (IsTop(run)) {
    // A top over a plain bottom does not advance, so the bottom starts at the same x. The bottom
    // then advances for both: widths 2 and 5 give 0 and 5. The top of a diagonal stack advances by
    // its own width.
    advance = (next != nullptr && next->kind == MTextRun::kStackBottom) ? 0.0 : run.measures[2];
  } else if (run.kind == MTextRun::kStackBottom) {
    const double top = i > 0 ? runs[static_cast<size_t>(i) - 1].measures[2] : 0.0;
    advance = std::max(run.measures[2], top);
  } else {
    // The extra 0.2 of the height is the shift that runOffsetX gives a diagonal bottom: with width
    // 2 and height 3 it starts 0.6 further on and advances 2.6, ending exactly there.
    advance = run.measures[2] + 0.2 * run.format.height;
  }
  if (spacing != nullptr) *spacing = m_state->vertical ? 0.0 : advance - run.measures[2];
  return advance;
}

double CMTextLine::runOffsetX(int i) const {
  const std::vector<MTextRun>& runs = m_state->runs;
  const MTextRun& run = runs[static_cast<size_t>(i)];
  if (run.kind == MTextRun::kDiagonalBottom) {
    double offset = 0.2 * run.format.height;
    // In vertical text the top has not moved x, so its width must be added to place the bottom to
    // its right.
    if (m_state->vertical && i > 0) offset += runs[static_cast<size_t>(i) - 1].measures[2];
    return offset;
  }
  if (m_state->vertical && IsPlainOrTab(run)) return run.measures[2] / 2;
  return 0.0;
}

double CMTextLine::maxTextHeight() {
  if (m_haveMaxTextHeight) return m_maxTextHeight;
  const std::vector<MTextRun>& runs = m_state->runs;
  const bool exact = m_state->lineSpacingStyle == 2;
  double best = 0.0;
  for (int i = m_first; i <= m_last; ++i) {
    const MTextRun& run = runs[static_cast<size_t>(i)];
    // A bottom directly after its top is left out, because the top's value already covers the
    // whole stack.
    if (IsBottom(run) && i > m_first && IsTop(runs[static_cast<size_t>(i) - 1])) continue;
    double candidate = run.format.height;
    // With line spacing style 2 the runs' own heights do not count; the text height stands for
    // each of them.
    if (exact) {
      candidate = m_state->textHeight;
    } else if (IsTop(run)) {
      const bool diagonal = i + 1 < static_cast<int>(runs.size()) &&
                            runs[static_cast<size_t>(i) + 1].kind == MTextRun::kDiagonalBottom;
      // For height 3 a stack counts as about 7 and a diagonal one as 6.
      candidate = (diagonal ? 2.0 : 2.33333) * run.format.height;
    }
    best = std::max(best, candidate);
  }
  m_maxTextHeight = best;
  m_haveMaxTextHeight = true;
  return best;
}

bool CMTextLine::IsLastLine() const {
  // Gives a useful answer only after the last line was added. The probe in BreakLines is never in
  // the list.
  return !m_state->lines.empty() && m_state->lines.back().get() == this;
}

QyGePoint2d CMTextLine::size() {
  if (m_haveSize) return m_size;
  const std::vector<MTextRun>& runs = m_state->runs;
  const int count = static_cast<int>(runs.size());
  const bool last = IsLastLine();
  const double T = m_state->textHeight;
  const double f = m_state->lineSpacingFactor;
  // The spaces at which a line was wrapped hang beyond its end: they take no room in it.
  int end = m_last;
  // A following run in the same paragraph shows that this line was wrapped. At the end of a
  // paragraph trailing spaces keep their room.
  if (m_last + 1 < count && runs[static_cast<size_t>(m_last) + 1].paragraph ==
                                runs[static_cast<size_t>(m_last)].paragraph)
    while (end > m_first && IsSpaces(runs[static_cast<size_t>(end)])) --end;
  double along = 0.0, across = 0.0;
  for (int i = m_first; i <= m_last; ++i) {
    const MTextRun& run = runs[static_cast<size_t>(i)];
    const double g = run.format.height;
    if (m_state->vertical) {
      // The last run counts its measured height; the ones before it count their advance, turned
      // positive.
      along += i == m_last ? run.measures[3] : -runAdvance(i);
      across = std::max(across, run.measures[2]);
      continue;
    }
    // Along the line.
    if (i <= end) {
      // The last run counts its width, except a stack bottom: its advance already takes the wider
      // of the two parts.
      if (run.kind == MTextRun::kDiagonalBottom || (i == end && run.kind != MTextRun::kStackBottom))
        along += run.measures[2];
      else
        along += runAdvance(i);
    }
    // Across it.
    double candidate = 0.0;
    if (IsPlainOrTab(run)) {
      // The depth of a line reaches down to the next one, while the last line needs less. With
      // text height, run height and spacing factor of 3, 3 and 1, style 2 gives 4.5 and the other
      // styles 0 + 5/3 * 3 = 5. For the last line these become about 4 and the measured height.
      if (m_state->lineSpacingStyle == 2)
        candidate = last ? 1.3333333 * T : 1.5 * T;
      else
        candidate = last ? run.measures[3] : (T - g) / 3 + f * run.format.heightFactor * g;
    } else if (IsTop(run)) {
      const bool diagonal =
          i + 1 < count && runs[static_cast<size_t>(i) + 1].kind == MTextRun::kDiagonalBottom;
      candidate = (diagonal ? 2.0 : 2.333) * g;
    }
    across = std::max(across, candidate);
  }
  // x is always the horizontal extent and y the vertical one, so the two sums swap places for
  // vertical text.
  m_size = m_state->vertical ? QyGePoint2d(across, along) : QyGePoint2d(along, across);
  m_haveSize = true;
  return m_size;
}

// The result is how far below the top of the line the run is placed; output subtracts it from the
// line origin's y. With runs of height 2 and 4 on a line, the smaller drops 4 when aligned to the
// bottom, (4 - 2) / 2 + 2 = 3 when centred and 2 when aligned to the top.
double CMTextLine::runBaselineDrop(int i) {
  if (m_state->vertical) return 0.0;
  const std::vector<MTextRun>& runs = m_state->runs;
  const MTextRun& run = runs[static_cast<size_t>(i)];
  const double M = maxTextHeight();
  const double L = size().y;
  const double h = run.format.height;
  const bool beforeDiagonal = IsTop(run) && i + 1 < static_cast<int>(runs.size()) &&
                              runs[static_cast<size_t>(i) + 1].kind == MTextRun::kDiagonalBottom;
  switch (run.format.alignment) {
    case 1:
      if (IsTop(run)) return beforeDiagonal ? L * 0.5 : (L - 0.333 * h) * 0.5;
      if (run.kind == MTextRun::kStackBottom) return (L + 2.333 * h) * 0.5;
      if (run.kind == MTextRun::kDiagonalBottom) return (L + 2 * h) * 0.5;
      return (M - h) * 0.5 + h;
    case 2:
      if (run.kind == MTextRun::kStackBottom) return 2.333 * h;
      return h;
    default:
      // The top of a stack stands above its bottom, which drops by the full M: for a lone stack of
      // height 3, M is about 7 and the top drops about 3.
      if (IsTop(run)) return beforeDiagonal ? M - h : M - 1.3333 * h;
      return M;
  }
}

void CMTextLine::output(MTextFragmentOutput& sink, double, const QyGePoint3d& location,
                        const QyGePoint3d& lineOrigin) {
  std::vector<MTextRun>& runs = m_state->runs;
  const MTextRun& head = runs[static_cast<size_t>(m_first)];
  const QyGePoint2d extent = size();
  double b = 0.0;
  if (m_state->vertical) {
    // For vertical text the attachment row shifts the line along its length: not at all for row 0,
    // by half for row 1 and by all of it for row 2.
    if (m_state->row == 1)
      b = extent.y / 2;
    else if (m_state->row == 2)
      b = extent.y;
  } else {
    const MTextParagraph& paragraph = m_state->paragraphs[static_cast<size_t>(head.paragraph)];
    const MTextParagraphFormat& pf = m_state->formats[static_cast<size_t>(paragraph.format)];
    double c = pf.leftIndent;
    // firstLine was recorded while lines were broken; wrapped lines of the paragraph get the left
    // indent only.
    if (paragraph.firstLine == m_number) c += pf.firstIndent;
    // Column 0 starts at the indent. Column 1 centres: indent 1 and extent 5 give (1 - 5) / 2 =
    // -2. Column 2 ends at the origin and takes no account of the indent.
    if (m_state->column == 0)
      b = c;
    else if (m_state->column == 1)
      b = (c - extent.x) / 2;
    else if (m_state->column == 2)
      b = -extent.x;
  }
  // Taken from the tallest run and shared by the whole line, so underlines of runs of different
  // heights get the same drop.
  const double drop = -0.2 * maxTextHeight();
  double s = 0.0;
  for (int i = m_first; i <= m_last; ++i) {
    MTextRun& run = runs[static_cast<size_t>(i)];
    // The receiver adds this origin to the position, so p itself stays relative to the text's
    // location.
    run.format.origin[0] = location.x;
    run.format.origin[1] = location.y;
    run.format.origin[2] = location.z;
    const double advance = runAdvance(i);
    QyGePoint3d p;
    if (m_state->vertical)
      p.set(lineOrigin.x + runOffsetX(i), lineOrigin.y + b + s, lineOrigin.z);
    else
      p.set(lineOrigin.x + b + s + runOffsetX(i), lineOrigin.y - runBaselineDrop(i), lineOrigin.z);
    sink.addRun(p, run.format, QyGeVector3d(advance, drop, 0));
    // The bar is worked out at the top run because it needs both parts; the bottom must lie on the
    // same line.
    if (IsTop(run) && run.fractionBar != 0 && i < m_last) {
      const MTextRun& bottom = runs[static_cast<size_t>(i) + 1];
      const double h = run.format.height;
      const double lower = m_state->vertical ? h : 0.0;
      if (bottom.kind == MTextRun::kStackBottom) {
        // Half of the 0.3333 gap below the top: for height 3 the bar lies about 0.5 lower and
        // spans the wider part.
        const double y = p.y - h * 0.3333 * 0.5 - lower;
        const double w = std::max(run.measures[2], bottom.measures[2]);
        sink.addLine(QyGePoint3d(p.x, y, p.z), QyGePoint3d(p.x + w, y, p.z));
      } else if (bottom.kind == MTextRun::kDiagonalBottom) {
        // In horizontal text the top's advance equals its width, so the stroke starts 0.4 of the
        // height before the top's end. It rises by 1.6 heights over a run of 1.2.
        const double x0 = p.x + (run.measures[2] + advance) / 2 - 0.4 * h;
        sink.addLine(QyGePoint3d(x0, p.y - 0.8 * h - lower, p.z),
                     QyGePoint3d(x0 + 1.2 * h, p.y + 0.8 * h - lower, p.z));
      }
    }
    s += advance;
  }
}

// --- CEmptyMTextLine ---

QyGePoint2d CEmptyMTextLine::size() {
  if (m_haveSize) return m_size;
  // The height comes from the last run before the gap, or from the text itself when there are no
  // runs. With text height 3, run height 3 and factor 1 the empty line is 3 deep.
  const double g = m_state->runs.empty()
                       ? m_state->textHeight
                       : m_state->runs[static_cast<size_t>(m_reference)].format.height;
  m_size = QyGePoint2d(0.0, m_state->lineSpacingFactor * g + (m_state->textHeight - g) / 3);
  m_haveSize = true;
  return m_size;
}

// --- the layout ---

namespace {

// The width of a tab run that starts at x.
double TabWidth(double x, const MTextParagraphFormat& pf) {
  auto next = [&pf](double from, double slack) {
    // The first listed stop beyond the position wins, so the stops count in the order they were
    // written.
    for (int t = 0; t < pf.tabCount; ++t)
      if (pf.tabs[t] > from + 1e-5) return pf.tabs[t];
    if (from < -1e-4) return 0.0;
    const double interval = pf.defaultTab > 0 ? pf.defaultTab : 4.0;
    // With the default interval 4, x = 5 goes to 8, a width of 3. The slack treats a position just
    // short of a multiple as being on it: 3.99995 goes to 8, not to 4.
    return (std::floor((from + slack) / interval) + 1) * interval;
  };
  const double position = next(x, 1e-4);
  if (position < pf.rightMargin) return position - x;
  // When the stop lies at or beyond the margin, the width is taken as if the tab began at the left
  // indent. If that does not fit either, the tab gets the whole margin as its width.
  const double fromIndent = next(pf.leftIndent, 1e-4);
  if (fromIndent < pf.rightMargin) return fromIndent - pf.leftIndent;
  return pf.rightMargin;
}

// Whether a line may break before run i: after spaces or a tab, or where a double-byte
// line-break mark stands; never inside a stack nor before spaces.
bool MayBreakBefore(const std::vector<MTextRun>& runs, int i) {
  if (i <= 0) return false;
  const MTextRun& run = runs[static_cast<size_t>(i)];
  const MTextRun& before = runs[static_cast<size_t>(i) - 1];
  if (IsBottom(run) || IsSpaces(run) || before.paragraph != run.paragraph) return false;
  return run.breakBefore != 0 || IsSpaces(before) || before.kind == MTextRun::kTab;
}

// The run the next line begins with when run `overflow` does not fit on the line that begins
// with run `first`: the start of the last word that began on it, or -1 when the line holds a
// single word (which then breaks where it overflows).
int WrapPoint(const std::vector<MTextRun>& runs, int first, int overflow) {
  // Stopping above `first` means the next line always begins later than this one, so wrapping
  // moves forward. With the runs "a", "b", " ", "c", "d" and an overflow at "d" the result is the
  // index of "c", and "cd" moves as a whole.
  for (int k = overflow; k > first; --k)
    if (MayBreakBefore(runs, k)) return k;
  return -1;
}

// Gives the runs their line numbers, and may go back to earlier runs when a word wraps. The run
// list must not be empty.
void BreakLines(MTextLayoutState& st, double W) {
  std::vector<MTextRun>& runs = st.runs;
  const int count = static_cast<int>(runs.size());
  // A probe line gives the runs' advances; they depend on the runs only.
  CMTextLine probe(0, count - 1, 0, &st);
  double x = 0.0;
  int n = runs.front().line;
  // True while the next run would be the first on line n.
  bool marker = true;
  int current = -1;
  int i = 0;
  // The first run of line n, where a wrap may go back to.
  int lineFirst = 0, lineOf = -1;
  // Each run is placed at most a few times; the guard only stops a runaway.
  int64_t guard = int64_t{count} * 16 + 16;
  while (i < count && guard-- > 0) {
    MTextRun& run = runs[static_cast<size_t>(i)];
    const MTextParagraphFormat& pf =
        st.formats[static_cast<size_t>(st.paragraphs[static_cast<size_t>(run.paragraph)].format)];
    bool startsLine = marker;
    if (run.paragraph != current) {
      if (!marker) n += run.paragraph - current;
      st.paragraphs[static_cast<size_t>(run.paragraph)].firstLine = n;
      x = pf.leftIndent + pf.firstIndent;
      current = run.paragraph;
      startsLine = true;
      marker = true;
    }
    if (run.kind == MTextRun::kTab && !st.vertical) {
      // A tab's width depends on where it starts, so it is set here, before the advance is read,
      // and set anew if the tab is retried on another line.
      const double width = TabWidth(x, pf);
      run.measures[0] = width;
      run.format.tabWidth = width;
    }
    const double end = x + probe.runAdvance(i);
    if (lineOf != n) {
      lineFirst = i;
      lineOf = n;
    }
    if (end < W) {
      run.line = n;
      x = end;
      // After a stack top that opens a line the flag stays set, so a bottom that does not fit
      // still goes on the same line as its top.
      marker = startsLine && IsTop(run);
      ++i;
      continue;
    }
    // A word that does not fit after a tab takes the tab along to the next line. The tab must not
    // be the first run on its line; otherwise the same step would repeat.
    if (i >= 2 && run.kind == MTextRun::kPlain &&
        runs[static_cast<size_t>(i) - 1].kind == MTextRun::kTab &&
        runs[static_cast<size_t>(i) - 1].line == runs[static_cast<size_t>(i) - 2].line &&
        runs[static_cast<size_t>(i) - 1].line == n) {
      ++n;
      x = pf.leftIndent;
      marker = true;
      --i;
      continue;
    }
    // The first run of a line stays there however wide it is, since another line would offer no
    // more room.
    if (startsLine) {
      run.line = n;
      ++n;
      marker = true;
      ++i;
      continue;
    }
    // Spaces that do not fit hang beyond the line's end; the word after them begins the next.
    if (IsSpaces(run)) {
      run.line = n;
      // x now lies at or beyond the width, so the next word finds no room and wraps.
      x = end;
      marker = false;
      ++i;
      continue;
    }
    // A bottom follows its own top, so the run that tells whether something stands before the
    // stack is two back.
    const bool bottom = IsBottom(run);
    const bool samePara =
        (!bottom && i >= 1 && runs[static_cast<size_t>(i) - 1].paragraph == run.paragraph) ||
        (bottom && i >= 2 && runs[static_cast<size_t>(i) - 2].paragraph == run.paragraph);
    // Here the test is strictly greater, so a run that ends exactly at the width does not wrap and
    // is placed below.
    if (samePara && x + run.measures[2] > W) {
      ++n;
      x = pf.leftIndent;
      marker = true;
      // The line breaks where its last word began; only a word wider than the line alone
      // breaks inside.
      const int from = WrapPoint(runs, lineFirst, i);
      if (from >= 0)
        i = from;
      else if (bottom)
        --i;
      continue;
    }
    run.line = n;
    x = end;
    marker = false;
    ++i;
  }
}

}  // namespace

int LayoutMText(MTextFragmentOutput& sink, QyDbMText* text, const MTextScratch& scratch) {
  // 253 reports that there is no text or that its contents give no runs; success is 0.
  if (text == nullptr) return 253;
  const int codePage = Kv::SystemCodePage();
  sink.setCodePage(codePage);
  const QyDbMTextImp& imp = *text->mtextImp();

  // The text's frame: X along the rotation, N the normal, Y = N x X.
  QyGeVector3d X(std::cos(imp.m_rotation), std::sin(imp.m_rotation), 0.0);
  QyGeVector3d N = text->normal();
  const double eps = 2.220446049250313e-16;
  if (std::fabs(X.lengthSqrd() - 1.0) > eps) X.normalize();
  if (std::fabs(N.lengthSqrd() - 1.0) > eps) N.normalize();
  const QyGeVector3d Y = N.crossProduct(X);

  MTextLayoutState st;
  if (ParseMTextContents(st.runs, st.formats, st.paragraphs, text, codePage, scratch) == 0 ||
      st.runs.empty())
    return 253;

  QyGeMatrix3d frame;
  frame.setCoordSystem(QyGePoint3d(0, 0, 0), X, Y, N);
  sink.setMatrix(frame);
  const QyGePoint3d& L = imp.m_location;
  // The dot products with the axes give the location in frame coordinates, the form that the
  // sink's matrix expects.
  const QyGePoint3d location(X.x * L.x + X.y * L.y + X.z * L.z, Y.x * L.x + Y.y * L.y + Y.z * L.z,
                             N.x * L.x + N.y * L.y + N.z * L.z);
  // Attachment points count from 1 along the rows: 5 gives column 1 and row 1, the centre, and 7
  // gives column 0 and row 2.
  st.column = (imp.m_attachment - 1) % 3;
  st.row = (imp.m_attachment - 1) / 3;
  // The first run decides the direction for the whole text.
  st.vertical = st.runs.front().format.vertical != 0;
  st.lineSpacingFactor = imp.m_lineSpacingFactor > 0 ? imp.m_lineSpacingFactor : 1.0;
  st.lineSpacingStyle = imp.m_lineSpacingStyle;
  st.textHeight = imp.m_textHeight;
  // In columns each column is as wide as the columns say.
  const bool columns =
      imp.m_columns.type != QyDbMTextColumns::kNone && !st.vertical && imp.m_columns.width > 0.001;
  const double wrap = columns ? imp.m_columns.width : imp.m_width;
  const double W = wrap <= 0.001 ? kNoWrap : wrap;
  // Must be done before the lines are broken, because TabWidth checks its stops against this
  // margin.
  for (MTextParagraphFormat& pf : st.formats) pf.rightMargin = W;

  // One fragment per run.
  std::vector<QyDbMTextFragment>& fragments = text->mtextImp()->m_fragments;
  // New fragments are added after those the text already has; nothing is cleared here.
  fragments.reserve(fragments.size() + st.runs.size());
  FontIds fonts, bigFonts;
  for (MTextRun& run : st.runs) {
    const char* bytes = scratch.bytes + run.start;
    // Points into the scratch block, so the block must stay unchanged until the lines are placed.
    run.format.text = bytes;
    Measure(run, bytes, fonts, bigFonts);
  }

  BreakLines(st, W);

  // Lines in number order, with empty lines where numbers have no runs.
  const int count = static_cast<int>(st.runs.size());
  int expected = 1;
  int lastRun = 0;
  for (int i = 0; i < count;) {
    const int number = st.runs[static_cast<size_t>(i)].line;
    int j = i;
    while (j + 1 < count && st.runs[static_cast<size_t>(j) + 1].line == number) ++j;
    for (; expected < number; ++expected)
      st.lines.push_back(std::make_unique<CEmptyMTextLine>(lastRun, &st));
    st.lines.push_back(std::make_unique<CMTextLine>(i, j, number, &st));
    expected = number + 1;
    lastRun = j;
    i = j + 1;
  }

  // Placing comes last, as the line sizes depend on the complete list.
  PlaceMTextLines(st, sink, location, imp.m_columns, imp.m_background, imp.m_width);
  return 0;
}
