// The columns and the background mask of a multi-line text, read from the groups the reader
// kept: the mask's groups and the defined height stand in the text's own part, the columns in
// the embedded object that follows its 101 group (newer files) or in the "ACAD" extended data
// (older files).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbMText.h"
#include "dwgbridge/sdk/OdResBuf.h"

namespace {

// Text without a leading number reads as 0, here and in Whole; neither reports an error.
double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
int Whole(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// One group of the embedded object.
void TakeEmbedded(OdDbMTextColumns& c, int code, const std::string& value) {
  switch (code) {
    case 41:
      c.definedHeight = Number(value);
      break;
    case 44:
      c.width = Number(value);
      break;
    case 45:
      c.gutter = Number(value);
      break;
    case 46:
      // Code 46 repeats, one group per column, so the heights keep the order of the file.
      c.heights.push_back(Number(value));
      break;
    case 71:
      c.type = Whole(value);
      break;
    case 72:
      c.count = Whole(value);
      break;
    case 73:
      c.autoHeight = Whole(value) != 0;
      break;
    case 74:
      c.reversed = Whole(value) != 0;
      break;
    default:
      break;
  }
}

// The extended data's pairs: a 1070 group naming the code, then its value.
void TakeExtended(OdDbMTextColumns& c, const OdResBuf* rb) {
  // Three pieces of state steer the walk: whether the current application section is ACAD, the
  // code still waiting for its value (0 for none), and how many listed heights are still to come.
  bool inApp = false;
  int pending = 0;
  int heightsLeft = 0;
  for (; rb != nullptr; rb = rb->next().get()) {
    const int type = rb->restype();
    if (type == 1001) {
      inApp = rb->getString().utf8() == "ACAD";
      continue;
    }
    // A string group drops a half-read pair, so a code before it cannot take a value from after
    // it.
    if (!inApp || type == 1000) {
      pending = 0;
      continue;
    }
    // Heights come as bare reals without a code before each, so they must be taken before the pair
    // logic. After the pair 50, 3 the next three 1040 groups are heights.
    if (heightsLeft > 0 && type == 1040) {
      c.heights.push_back(rb->getDouble());
      --heightsLeft;
      continue;
    }
    if (pending == 0) {
      if (type == 1070) pending = rb->getInt16();
      continue;
    }
    // A value of another type counts as 0 and still uses up the waiting code.
    const double value = type == 1040 ? rb->getDouble() : type == 1070 ? rb->getInt16() : 0.0;
    switch (pending) {
      case 75:
        c.type = static_cast<int>(value);
        break;
      case 76:
        c.count = static_cast<int>(value);
        break;
      case 78:
        c.reversed = value != 0;
        break;
      case 79:
        c.autoHeight = value != 0;
        break;
      case 48:
        c.width = value;
        break;
      case 49:
        c.gutter = value;
        break;
      case 46:
        c.definedHeight = value;
        break;
      case 50:
        heightsLeft = static_cast<int>(value);
        break;
      default:
        break;
    }
    pending = 0;
  }
}

const char kMarker[] = "AcDbMText";

std::string Text(double value) {
  char buffer[32];
  // Seventeen significant digits let a double read back unchanged.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// Code 45 is the mask's margin scale here but the column gutter inside the embedded object, so
// callers must also check on which side of the 101 group a tag stands.
bool IsMaskCode(int code) {
  return code == 90 || code == 63 || code == 421 || code == 45 || code == 441;
}

// Where the embedded object begins among the kept groups (their end when there is none).
std::size_t EmbeddedAt(const std::vector<OdDbExtraTag>& extras) {
  for (std::size_t i = 0; i < extras.size(); ++i)
    if (extras[i].code == 101) return i;
  return extras.size();
}

}  // namespace

// Drops the old mask groups, then puts the new ones just ahead of the embedded object. Kept groups
// 90, 63, 45, 46, 101, 45 first become 46, 101, 45 and end as 46, 90, 63, 45, 101, 45; the last 45
// is the gutter and stays.
void OdDbMText::setBackground(const OdDbMTextBackground& b) {
  assertWriteEnabled();
  std::vector<OdDbExtraTag>& extras = editableExtraTags();
  std::vector<OdDbExtraTag> kept;
  const std::size_t embedded = EmbeddedAt(extras);
  for (std::size_t i = 0; i < extras.size(); ++i)
    if (i >= embedded || extras[i].marker != kMarker || !IsMaskCode(extras[i].code))
      kept.push_back(extras[i]);
  extras.swap(kept);
  if (b.flags == 0) return;
  std::vector<OdDbExtraTag> mask{{kMarker, 90, std::to_string(b.flags)},
                                 {kMarker, 63, std::to_string(b.colorIndex)}};
  if (b.trueColor >= 0) mask.push_back({kMarker, 421, std::to_string(b.trueColor)});
  mask.push_back({kMarker, 45, Text(b.scale)});
  if (b.transparency >= 0) mask.push_back({kMarker, 441, std::to_string(b.transparency)});
  // The position is looked up again because removing the old mask may have moved the 101 group.
  extras.insert(extras.begin() + static_cast<std::ptrdiff_t>(EmbeddedAt(extras)), mask.begin(),
                mask.end());
}

void OdDbMText::setColumns(const OdDbMTextColumns& c) {
  assertWriteEnabled();
  std::vector<OdDbExtraTag>& extras = editableExtraTags();
  // Everything from the 101 group to the end goes, while the mask survives because it stands
  // before it. The 46 groups left after this are defined heights, not listed ones, and go next.
  extras.erase(extras.begin() + static_cast<std::ptrdiff_t>(EmbeddedAt(extras)), extras.end());
  extras.erase(
      std::remove_if(extras.begin(), extras.end(),
                     [](const OdDbExtraTag& t) { return t.marker == kMarker && t.code == 46; }),
      extras.end());
  if (c.type == 0) return;
  // Dynamic columns with manual heights are counted by their list, whatever count says. Elsewhere
  // a negative count becomes 0 before the unsigned cast, which would otherwise make it huge.
  const std::size_t count = c.type == 2 && !c.autoHeight
                                ? c.heights.size()
                                : static_cast<std::size_t>(std::max(c.count, 0));
  // Three columns of width 10 with gutter 2 span 3 * 10 + 2 * 2 = 34. Zero columns need their own
  // branch because count - 1 would wrap around.
  const double total =
      count > 0 ? static_cast<double>(count) * c.width + static_cast<double>(count - 1) * c.gutter
                : c.width;
  double tallest = c.definedHeight;
  for (double h : c.heights) tallest = std::max(tallest, h);
  const OdGeVector3d x = direction();
  const OdGePoint3d at = location();
  // Must come before the 101 group: columns() reads a 46 there as the defined height and one after
  // it as a listed height.
  extras.push_back({kMarker, 46, Text(c.definedHeight)});
  const std::vector<std::pair<int, std::string>> groups = {
      {101, "Embedded Object"},
      {70, "1"},
      {10, Text(x.x)},
      {20, Text(x.y)},
      {30, Text(x.z)},
      {11, Text(at.x)},
      {21, Text(at.y)},
      {31, Text(at.z)},
      {40, Text(width())},
      {41, Text(c.definedHeight)},
      {42, Text(total)},
      {43, Text(tallest)},
      {71, std::to_string(c.type)},
      {72, std::to_string(c.type == 2 && c.autoHeight ? 0 : static_cast<int>(count))},
      {44, Text(c.width)},
      {45, Text(c.gutter)},
      {73, c.autoHeight ? "1" : "0"},
      {74, c.reversed ? "1" : "0"}};
  for (const auto& [code, value] : groups) extras.push_back({kMarker, code, value});
  // These follow the 101 group, so they read back as the list, in the same order.
  for (double h : c.heights) extras.push_back({kMarker, 46, Text(h)});
}

OdDbMTextColumns OdDbMText::columns() const {
  OdDbMTextColumns c;
  bool embedded = false;
  double defined = 0.0;
  for (const OdDbExtraTag& tag : extraTags()) {
    if (tag.code == 101) {
      embedded = true;
      continue;
    }
    if (embedded)
      TakeEmbedded(c, tag.code, tag.value);
    else if (tag.code == 46)
      defined = Number(tag.value);
  }
  // Extended data counts only without an embedded object; the two sources are never merged.
  if (!embedded) {
    const OdResBufPtr data = xData("ACAD");
    TakeExtended(c, data.get());
  }
  // The text's own 46 group fills in only when the chosen source gave no positive height.
  if (c.definedHeight <= 0.0) c.definedHeight = defined;
  // An unknown type becomes no columns, though the other values read stay in the result.
  if (c.type < 0 || c.type > 2) c.type = 0;
  return c;
}

OdDbMTextBackground OdDbMText::background() const {
  OdDbMTextBackground b;
  for (const OdDbExtraTag& tag : extraTags()) {
    // Stopping here keeps the embedded object's gutter, also code 45, from overwriting the mask's
    // scale.
    if (tag.code == 101) break;
    switch (tag.code) {
      case 90:
        b.flags = Whole(tag.value);
        break;
      case 63:
        b.colorIndex = Whole(tag.value);
        break;
      case 421:
        b.trueColor = Whole(tag.value);
        break;
      case 45:
        b.scale = Number(tag.value);
        break;
      case 441:
        b.transparency = Whole(tag.value);
        break;
      default:
        break;
    }
  }
  return b;
}
