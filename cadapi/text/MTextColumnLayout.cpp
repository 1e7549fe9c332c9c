#include "cadapi/text/MTextColumnLayout.h"

#include <algorithm>
#include <vector>

#include "cadapi/text/MTextFragmentOutput.h"

namespace {

constexpr double kNoLimit = 1e300;

// How far down a column may be filled: the listed height (the last listed column takes the
// rest), the defined height, and for static columns the last column takes the rest.
double ColumnLimit(const QyDbMTextColumns& c, size_t index) {
  if (c.type == QyDbMTextColumns::kDynamic && !c.autoHeight && !c.heights.empty()) {
    if (index + 1 >= c.heights.size()) return kNoLimit;
    return c.heights[index] > 0 ? c.heights[index] : kNoLimit;
  }
  if (c.type == QyDbMTextColumns::kStatic && c.count > 0 &&
      index + 1 >= static_cast<size_t>(c.count))
    return kNoLimit;
  return c.definedHeight > 0 ? c.definedHeight : kNoLimit;
}

// The height of a column's frame: what it holds, at least its own height.
double ColumnHeight(const QyDbMTextColumns& c, size_t index, double used) {
  double own = ColumnLimit(c, index);
  if (own >= kNoLimit) {
    own = c.definedHeight;
    if (c.type == QyDbMTextColumns::kDynamic && !c.autoHeight && index < c.heights.size())
      own = c.heights[index];
  }
  return std::max(used, own);
}

// One rectangle of the mask, from (left, bottom) to (right, top) in the frame, grown by the
// margin.
void AddMask(MTextFragmentOutput& sink, const QyGePoint3d& at, double left, double bottom,
             double right, double top, double margin) {
  const QyGePoint3d corners[4] = {QyGePoint3d(at.x + left - margin, at.y + bottom - margin, at.z),
                                  QyGePoint3d(at.x + right + margin, at.y + bottom - margin, at.z),
                                  QyGePoint3d(at.x + right + margin, at.y + top + margin, at.z),
                                  QyGePoint3d(at.x + left - margin, at.y + top + margin, at.z)};
  sink.addMask(corners);
}

bool WantsMask(const QyDbMTextBackground& background) {
  return (background.flags & (QyDbMTextBackground::kFill | QyDbMTextBackground::kFrame)) != 0;
}

double Margin(const MTextLayoutState& st, const QyDbMTextBackground& background) {
  return std::max(0.0, background.scale - 1.0) * st.textHeight;
}

// The offset of a block `extent` long whose alignment (0 start, 1 middle, 2 end) is `which`.
double Aligned(int which, double extent) {
  return which == 1 ? extent / 2 : which == 2 ? extent : 0.0;
}

void PlaceBlock(MTextLayoutState& st, MTextFragmentOutput& sink, const QyGePoint3d& location,
                const QyDbMTextBackground& background, double textWidth) {
  double total = 0.0, widest = 0.0;
  for (auto& line : st.lines) {
    total += st.vertical ? line->size().x : line->size().y;
    widest = std::max(widest, st.vertical ? line->size().y : line->size().x);
  }
  const double q = Aligned(st.vertical ? st.column : st.row, total);
  double before = 0.0;
  for (auto& line : st.lines) {
    const QyGePoint3d origin =
        st.vertical ? QyGePoint3d(before - q, 0, 0) : QyGePoint3d(0, q - before, 0);
    line->output(sink, textWidth, location, origin);
    before += st.vertical ? line->size().x : line->size().y;
  }
  if (!WantsMask(background) || st.vertical) return;
  // The mask spans the text's width, or its widest line when that is wider or no width is set.
  const double width = textWidth > 0.001 && textWidth < 1e8 ? std::max(textWidth, widest) : widest;
  const double left = -Aligned(st.column, width);
  AddMask(sink, location, left, q - total, left + width, q, Margin(st, background));
}

// Which column each line goes to and how far below its column's top it begins.
void FlowIntoColumns(MTextLayoutState& st, const QyDbMTextColumns& columns,
                     std::vector<size_t>& columnOf, std::vector<double>& topOf,
                     std::vector<double>& used) {
  size_t column = 0;
  int lastParagraph = -1;
  used.assign(1, 0.0);
  for (size_t index = 0; index < st.lines.size(); ++index) {
    MTextLine& line = *st.lines[index];
    if (auto* full = dynamic_cast<CMTextLine*>(&line)) {
      const MTextRun& head = st.runs[static_cast<size_t>(full->first())];
      if (st.paragraphs[static_cast<size_t>(head.paragraph)].firstLine == full->number()) {
        // Each column break since the last paragraph with text moves on one column.
        for (int p = lastParagraph + 1; p <= head.paragraph; ++p)
          if (p > 0 && st.paragraphs[static_cast<size_t>(p)].newColumn) ++column;
        lastParagraph = head.paragraph;
      }
      if (used.size() <= column) used.resize(column + 1, 0.0);
      // A line whose glyphs would reach below the column's foot begins the next column.
      if (used[column] > 0 &&
          used[column] + full->maxTextHeight() > ColumnLimit(columns, column) + 1e-9) {
        ++column;
        used.resize(column + 1, 0.0);
      }
    }
    columnOf[index] = column;
    topOf[index] = used[column];
    used[column] += line.size().y;
  }
}

void PlaceColumns(MTextLayoutState& st, MTextFragmentOutput& sink, const QyGePoint3d& location,
                  const QyDbMTextColumns& columns, const QyDbMTextBackground& background) {
  std::vector<size_t> columnOf(st.lines.size(), 0);
  std::vector<double> topOf(st.lines.size(), 0.0);
  std::vector<double> used;
  FlowIntoColumns(st, columns, columnOf, topOf, used);
  size_t count = used.size();
  if (columns.type == QyDbMTextColumns::kStatic && columns.count > 0)
    count = std::max(count, static_cast<size_t>(columns.count));
  if (columns.type == QyDbMTextColumns::kDynamic && !columns.autoHeight)
    count = std::max(count, columns.heights.size());
  used.resize(count, 0.0);
  const double w = columns.width, step = columns.width + columns.gutter;
  const double total =
      static_cast<double>(count) * w + static_cast<double>(count - 1) * columns.gutter;
  double height = 0.0;
  for (size_t k = 0; k < count; ++k) height = std::max(height, ColumnHeight(columns, k, used[k]));
  const double qx = Aligned(st.column, total), qy = Aligned(st.row, height);
  auto left = [&](size_t k) {
    return static_cast<double>(columns.reversed ? count - 1 - k : k) * step - qx;
  };
  for (size_t index = 0; index < st.lines.size(); ++index) {
    const QyGePoint3d origin(left(columnOf[index]) + Aligned(st.column, w), qy - topOf[index], 0);
    st.lines[index]->output(sink, w, location, origin);
  }
  if (!WantsMask(background)) return;
  const double margin = Margin(st, background);
  for (size_t k = 0; k < count; ++k)
    AddMask(sink, location, left(k), qy - ColumnHeight(columns, k, used[k]), left(k) + w, qy,
            margin);
}

}  // namespace

void PlaceMTextLines(MTextLayoutState& st, MTextFragmentOutput& sink, const QyGePoint3d& location,
                     const QyDbMTextColumns& columns, const QyDbMTextBackground& background,
                     double textWidth) {
  if (columns.type != QyDbMTextColumns::kNone && !st.vertical && columns.width > 0.001)
    PlaceColumns(st, sink, location, columns, background);
  else
    PlaceBlock(st, sink, location, background, textWidth);
}
