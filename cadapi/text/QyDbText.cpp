/*
 * Stores, lays out, measures, draws and files one string of text. Setters go through
 * ChangeGeometry, which raises a realign flag; closing the text then runs ComputeAlignment, which
 * derives the position, or the rotation and size, from the two stored points. Measuring and
 * drawing both read the style through ReadStyle and take their size from DrawnShape, which may
 * realign a scratch copy. ComputeAlignment in turn measures through ComputeTextBox, so the two
 * call each other and the rotation argument is what stops the recursion. The extents are cached in
 * m_box under a flag kept on the id record.
 */
#include "cadapi/text/QyDbText.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvOcs.h"
#include "cadapi/draw/KvWorldDrawInitOCS.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/text/KvTextWidth.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
// The factory handed to QYRX_DEFINE_MEMBERS below, which needs a plain function returning the base
// type.
QyRxObject* NewText() { return new QyDbText(); }

// Lengths up to this size count as 0: a height is replaced by 1.0, and a span or a measured width
// is not divided by.
constexpr double kZero = 1e-11;
// Heights this close to 0 cannot be measured.
constexpr double kBoxZero = 1e-8;

// Brings an angle into [0, 2π). fmod keeps the sign, so -π/2 needs a full turn added and becomes
// 3π/2.
double Normalized(double angle) {
  angle = std::fmod(angle, 2 * std::numbers::pi);
  if (angle < 0) angle += 2 * std::numbers::pi;
  // A tiny negative angle such as -1e-20 rounds to exactly 2π after the addition, which would fall
  // outside the range.
  if (angle >= 2 * std::numbers::pi) angle = 0;
  return angle;
}

// 0 stands for no font: it is returned without a fonts manager and for a null or empty name.
int64_t FontIdOf(LPCTSTR name) {
  KvShxFilesManage* fonts = KernelData::Instance().m_shxFilesManager.get();
  if (fonts == nullptr || name == nullptr || *name == 0) return 0;
  return fonts->GetIdForShxFileName(KvStringA(CStringA(name).GetString()));
}

// A null style id means the current text style of the entity's database, else of the active
// document's working database.
QyDbObjectId ResolveStyle(const QyDbObjectId& style, const QyDbDatabase* database) {
  if (!style.isNull()) return style;
  if (database == nullptr) database = KvServices::ActiveDocument().workingDatabase();
  // The result is still null when neither database exists, so callers test it before opening the
  // record.
  return database != nullptr ? database->textstyle() : QyDbObjectId();
}

// What the text box and the drawing read from a style record.
struct StyleFacts {
  // In flags, bit 2 draws the text backward and bit 4 upside down; both are combined with the
  // text's own mirror flags.
  CString fileName;
  CString bigFontFileName;
  CString face;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  unsigned char flags = 0;
  bool vertical = false;
};

// Fails only when the record cannot be opened. A name or font that cannot be read keeps its
// default, so an empty face later means that the text uses font files instead of a typeface.
bool ReadStyle(const QyDbObjectId& id, StyleFacts& facts) {
  QyDbObjectPointer<QyDbTextStyleTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  const TCHAR* name = nullptr;
  if (record->fileName(name) == Qycore::eOk && name != nullptr) facts.fileName = name;
  name = nullptr;
  if (record->bigFontFileName(name) == Qycore::eOk && name != nullptr) facts.bigFontFileName = name;
  TCHAR* face = nullptr;
  if (record->font(face, facts.bold, facts.italic, facts.charset, facts.pitch) == Qycore::eOk &&
      face != nullptr) {
    facts.face = face;
    // The face comes back in a buffer this function has to free, whereas the two file names above
    // are only copied.
    free(face);
  }
  facts.flags = record->flagBits();
  facts.vertical = record->isVertical();
  return true;
}

// The point turned about a centre by an angle in the plan.
QyGePoint3d TurnedAbout(const QyGePoint3d& p, const QyGePoint3d& centre, double angle) {
  // Turning (2, 1) about (1, 1) by π/2 gives dx = 1, dy = 0 and so (1, 2). The z is passed
  // through.
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  return QyGePoint3d(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, p.z);
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbText, QyDbEntity, &NewText)

// --- Implementation ---

ErrorStatus QyDbTextImp::AdjustAlignment(const QyDbObjectId& style, const QyDbDatabase* database) {
  // Cleared before the style is looked up, so a call that fails for want of a database does not
  // leave the text pending.
  m_realign = false;
  QyDbObjectId resolved = style;
  if (resolved.isNull()) {
    if (database == nullptr) return Qycore::eInvalidInput;
    resolved = database->textstyle();
  }
  ComputeAlignment(resolved);
  return Qycore::eOk;
}

// Three outcomes by justification: a left baseline text keeps its position and resets the
// alignment point; an aligned or fit text gets a rotation and a new height or width factor; any
// other gets its position from the alignment point. An empty string changes nothing at all.
void QyDbTextImp::ComputeAlignment(const QyDbObjectId& style) {
  if (m_text.IsEmpty()) return;
  const CStringA narrow(m_text.GetString());
  // A zero height cannot be scaled or measured, so it is taken as 1.0, and that value is stored in
  // the text below.
  const double h = std::fabs(m_height) <= kZero ? 1.0 : m_height;
  const double w = m_widthFactor;

  // The space unit d and the depth e below the baseline.
  double d = 0.5, e = 0.0;
  bool vertical = false;
  StyleFacts facts;
  if (!style.isNull() && ReadStyle(style, facts)) {
    vertical = facts.vertical;
    if (!facts.face.IsEmpty()) {
      // With a typeface there are no font file parameters to read, so the depth e stays 0.
      d = 1.0;
    } else {
      KvShxFilesManage* fonts = KernelData::Instance().m_shxFilesManager.get();
      int above = 1, below = 0;
      double ratio = 1.0;
      if (fonts != nullptr) {
        const int64_t id = fonts->GetIdForShxFileName(
            KvStringA(CStringA(facts.bigFontFileName.GetString()).GetString()));
        fonts->GetShxFileParam(id, above, below, ratio);
      }
      // The depth scales with the height: above = 6, below = 2 and h = 3 give e = 1. A font
      // without a positive part above the baseline gets no depth, which also avoids dividing by 0.
      e = above > 0 ? below * h / above : 0.0;
      const unsigned char* s = reinterpret_cast<const unsigned char*>(narrow.GetString());
      while (*s != 0 && isspace(*s)) ++s;
      // The first character that is not white space decides the unit. A byte from 0x80 up followed
      // by one above 63 is taken as a two-byte character, whose space is wider. The second byte is
      // read only after a non-zero first one, so the read stops at the terminator at the latest.
      d = (s[0] >= 0x80 && s[1] > 63) ? ratio * 1.2 : 1.0;
    }
    // A font reporting an extreme ratio would throw the width far off, so a unit outside 0.01 to
    // 100 falls back to 1.0.
    if (d < 0.01 || d > 100) d = 1.0;
  }
  // From here d is in drawing units: a unit of 1.0 with height 2 and width factor 0.8 gives 1.6.
  d *= w * h;
  // Has to be stored before the measuring below, because ComputeTextBox reads m_height and refuses
  // one near 0.
  m_height = h;

  if (m_horz == QyDb::kTextLeft && m_vert == QyDb::kTextBase) {
    // The position alone places this text, so its alignment point carries no information and is
    // reset in the plan.
    m_alignment.set(0, 0, m_position.z);
    return;
  }

  // The measured box, with the white space at both ends counted in space units.
  double boxWidth = 1.0, boxHeight = 1.0;
  QyDbExtents box;
  // The rotation must not be negative here. A negative one makes ComputeTextBox call DrawnShape,
  // which calls this method again on a copy, without end for an aligned or fit text. Measuring at
  // 0 also makes the box sides the text's own width and height. When measuring fails, the 1 by 1
  // box stands in.
  if (ComputeTextBox(box, style, nullptr, nullptr, 0.0) == Qycore::eOk) {
    boxWidth = std::fabs(box.maxPoint().x - box.minPoint().x);
    boxHeight = std::fabs(box.maxPoint().y - box.minPoint().y);
  }
  const char* s = narrow.GetString();
  const size_t length = strlen(s);
  size_t lead = 0;
  while (lead < length && isspace(static_cast<unsigned char>(s[lead]))) ++lead;
  size_t trail = 0;
  // A string of white space alone is already counted in full by lead, so counting it from the end
  // too would double it.
  if (lead < length) {
    while (trail < length && isspace(static_cast<unsigned char>(s[length - 1 - trail]))) ++trail;
  }
  // With two blanks before the text and one after it, 3 * d is added to the measured width.
  const double W = boxWidth + static_cast<double>(lead + trail) * d;
  const double Hb = boxHeight;

  if ((m_horz == QyDb::kTextAlign || m_horz == QyDb::kTextFit) && m_vert == QyDb::kTextBase) {
    double dx = m_alignment.x - m_position.x, dy = m_alignment.y - m_position.y;
    const double span = std::hypot(dx, dy);
    // Coinciding points give neither a direction nor a length to fill, so rotation and size stay
    // as they are.
    if (span <= kZero) return;
    // A text mirrored in X runs the other way, so its direction is taken from the alignment point
    // back to the position.
    if (m_mirrorX) {
      dx = -dx;
      dy = -dy;
    }
    double rotation = std::atan2(dy, dx);
    // A vertical text runs down its own Y axis, which lies a quarter turn behind its X axis.
    // Adding π/2 to the rotation lays that run along the line between the points.
    if (vertical) rotation += std::numbers::pi / 2;
    const double measure = vertical ? Hb : W;
    if (std::fabs(measure) > kZero) {
      // The box was measured with the present height and width factor, so q corrects them by
      // multiplying. A span of 30 over a measure of 20 gives q = 1.5: an aligned text of height 2
      // becomes 3 high, a fit text of width factor 1 becomes 1.5 wide.
      const double q = span / measure;
      // An absurd ratio would ruin the stored size for later realignments, so it is dropped while
      // the rotation is still updated.
      if (q > 1e-10 && q < 1e10) {
        if (m_horz == QyDb::kTextAlign)
          m_height *= q;
        else
          m_widthFactor *= q;
      }
    }
    m_alignment.z = m_position.z;
    m_rotation = Normalized(rotation);
    return;
  }

  // E and F are the way from the position to the alignment point, measured along the text's own X
  // and Y axes before rotation.
  double E = 0, F = 0;
  if (vertical) {
    // A vertical text hangs below its start, so its end is at -Hb and its centre at -Hb / 2.
    E = m_mirrorX ? W : 0;
    if (m_horz == QyDb::kTextRight)
      F = -Hb;
    else if (m_horz == QyDb::kTextCenter)
      F = -Hb / 2;
    else if (m_horz == QyDb::kTextMid && m_vert == QyDb::kTextBase)
      F = -Hb / 2;
    if (m_mirrorY) F = -F;
  } else if (m_horz == QyDb::kTextMid && m_vert == QyDb::kTextBase) {
    E = W / 2;
    F = Hb / 2;
  } else {
    // Mirroring in X makes the string extend to the other side, so left and right swap their
    // offsets while the centre stays at half the width.
    if (m_horz == QyDb::kTextLeft)
      E = m_mirrorX ? W : 0;
    else if (m_horz == QyDb::kTextCenter || m_horz == QyDb::kTextMid)
      E = W / 2;
    else
      E = m_mirrorX ? 0 : W;
    // The vertical offset is counted from the baseline: the bottom lies e below it, the middle and
    // top half a height and a height above it.
    if (m_vert == QyDb::kTextBase)
      F = 0;
    else if (m_vert == QyDb::kTextBottom)
      F = -e;
    else if (m_vert == QyDb::kTextVertMid)
      F = m_height / 2;
    else
      F = m_height;
    if (m_mirrorY) F = -F;
  }
  // Turns the offset by the rotation and subtracts it. A right-justified baseline text with W =
  // 10, rotation π/2 and alignment point (50, 20) has E = 10 and F = 0, and so gets the position
  // (50, 10).
  const double c = std::cos(m_rotation), sn = std::sin(m_rotation);
  m_position.set(m_alignment.x - (E * c - F * sn), m_alignment.y - (E * sn + F * c), m_alignment.z);
}

QyDbTextImp::Shape QyDbTextImp::DrawnShape(const QyDbObjectId& style, LPCTSTR substitute) const {
  Shape shape{m_height, m_widthFactor, m_rotation};
  if ((m_horz != QyDb::kTextAlign && m_horz != QyDb::kTextFit) || m_vert != QyDb::kTextBase)
    return shape;
  // The realignment worked on a copy, so that drawing leaves the text as it is.
  QyDbTextImp fitted;
  // The class cannot be copied, so the fields are carried over one by one. A new field that
  // influences the alignment has to be added here too, or the drawn shape will ignore it.
  fitted.m_position = m_position;
  fitted.m_alignment = m_alignment;
  fitted.m_oblique = m_oblique;
  fitted.m_rotation = m_rotation;
  fitted.m_height = m_height;
  fitted.m_widthFactor = m_widthFactor;
  fitted.m_text = substitute != nullptr ? CString(substitute) : m_text;
  fitted.m_horz = m_horz;
  fitted.m_vert = m_vert;
  fitted.m_mirrorX = m_mirrorX;
  fitted.m_mirrorY = m_mirrorY;
  // Returns early for an empty string or coinciding points, in which case the stored rotation and
  // width factor come back.
  fitted.ComputeAlignment(style);
  return Shape{fitted.m_height, fitted.m_widthFactor, fitted.m_rotation};
}

ErrorStatus QyDbTextImp::ComputeTextBox(QyDbExtents& extents, const QyDbObjectId& style,
                                        const QyDbEntity* entity, LPCTSTR substitute,
                                        double rotation) const {
  // The early returns leave the caller's extents untouched.
  if (std::fabs(m_height) <= kBoxZero) return Qycore::eNotApplicable;
  const TCHAR* text = substitute != nullptr ? substitute : m_text.GetString();
  if (text == nullptr || *text == 0 || (text[0] == _T(' ') && text[1] == 0))
    return Qycore::eNotApplicable;
  // The sign is only a marker: the value of a negative rotation is not used, since DrawnShape
  // supplies the real one.
  const bool asDrawn = rotation < 0;
  const TCHAR* first = text;
  while (*first == _T(' ')) ++first;
  // Leading spaces are skipped just to detect a string of nothing but spaces; the whole string is
  // still measured below.
  if (*first == 0) return Qycore::eNotApplicable;

  const QyDbObjectId resolved =
      ResolveStyle(style, entity != nullptr ? entity->database() : nullptr);
  if (resolved.isNull()) return Qycore::eNotApplicable;
  StyleFacts facts;
  if (!ReadStyle(resolved, facts)) return Qycore::eNotApplicable;
  Shape shape{m_height, m_widthFactor, rotation};
  if (asDrawn) shape = DrawnShape(resolved, substitute);

  // A bit set in the style wins over the text's own flag, so a text cannot switch off its style's
  // mirroring.
  const bool backward = (facts.flags & 2) != 0 ? true : m_mirrorX;
  const bool upsideDown = (facts.flags & 4) != 0 ? true : m_mirrorY;

  // Translates the justification into the anchor and modes for the measuring. Modes off the
  // baseline pass unchanged with the alignment point. DrawFlat makes the same translation, and the
  // two must stay in step or the box will not surround the drawn text.
  QyGePoint3d anchor = m_alignment;
  int32_t horz = m_horz, vert = m_vert;
  if (m_vert == QyDb::kTextBase) {
    switch (m_horz) {
      case QyDb::kTextLeft:
        anchor = m_position;
        vert = QyDb::kTextBottom;
        break;
      case QyDb::kTextCenter:
      case QyDb::kTextRight:
        vert = QyDb::kTextBottom;
        break;
      case QyDb::kTextAlign:
        horz = QyDb::kTextRight;
        vert = QyDb::kTextBottom;
        break;
      case QyDb::kTextMid:
        horz = QyDb::kTextCenter;
        vert = QyDb::kTextVertMid;
        break;
      case QyDb::kTextFit:
        // A fit text is centred between its points: position (0, 0) and alignment (30, 0) give the
        // anchor (15, 0).
        anchor.set((m_position.x + m_alignment.x) / 2, (m_position.y + m_alignment.y) / 2,
                   (m_position.z + m_alignment.z) / 2);
        horz = QyDb::kTextCenter;
        vert = QyDb::kTextBottom;
        break;
      default:
        vert = QyDb::kTextBase;
        break;
    }
  }

  const CStringA narrow(text);
  const CStringA face(facts.face.GetString());
  KvExtents box;
  const bool measured = KvT::CalcTextWidth(
      box, anchor, QyGeVector3d(0, 0, 1), shape.rotation, shape.height, shape.widthFactor,
      m_oblique, narrow.GetString(), backward, upsideDown, facts.vertical,
      static_cast<GraphUnitOpt::TextHorzMode>(horz), static_cast<GraphUnitOpt::TextVertMode>(vert),
      FontIdOf(facts.fileName.GetString()), FontIdOf(facts.bigFontFileName.GetString()), nullptr,
      face.IsEmpty() ? nullptr : face.GetString(), facts.bold, facts.italic, facts.charset,
      facts.pitch);
  // Starts from the caller's corners so that their z values survive; only x and y are replaced.
  QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  if (measured && box.isValid()) {
    low.x = std::fmin(box.minPoint().x, box.maxPoint().x);
    low.y = std::fmin(box.minPoint().y, box.maxPoint().y);
    high.x = std::fmax(box.minPoint().x, box.maxPoint().x);
    high.y = std::fmax(box.minPoint().y, box.maxPoint().y);
  } else {
    // A string that could not be measured still succeeds, with a box shrunk to the position.
    // Callers therefore have to expect zero width and height.
    low.x = high.x = m_position.x;
    low.y = high.y = m_position.y;
  }
  extents.set(low, high);
  return Qycore::eOk;
}

// The server family hands the kernel a point and modes by the justification alone: a
// baseline text is placed by its bottom, a fit text from the middle of its two points, a text
// whose normal points down is mirrored by drawing it backward, and one in a tilted plane is
// drawn in that plane.
bool QyDbTextImp::DrawFlat(QyGiWorldDraw* worldDraw, const QyDbObjectId& style,
                           const QyGeVector3d& normal) const {
  // No fallback to the current style here, unlike in Draw.
  if (style.isNull()) return false;
  StyleFacts facts;
  if (!ReadStyle(style, facts)) return false;
  bool backward = (facts.flags & 2) != 0 || m_mirrorX;
  const bool upsideDown = (facts.flags & 4) != 0 || m_mirrorY;
  // A normal along -Z shows the text from behind. Toggling, not setting, makes a text that is
  // already backward read forward again.
  if (std::fabs(normal.z + 1) <= KvBase::kDblEpsilon) backward = !backward;
  const Shape shape = DrawnShape(style);
  QyGiTextStyle textStyle(facts.fileName.GetString(), facts.bigFontFileName.GetString(),
                          shape.height, shape.widthFactor, m_oblique, 1.0, backward, upsideDown,
                          facts.vertical, false, false, nullptr);
  const CString face = facts.face;
  textStyle.setFont(face.GetString(), facts.bold, facts.italic, facts.charset, facts.pitch);

  QyGePoint3d point = m_alignment;
  int32_t horz = m_horz, vert = m_vert;
  if (m_vert == QyDb::kTextBase) {
    switch (m_horz) {
      case QyDb::kTextLeft:
        point = m_position;
        vert = QyDb::kTextBottom;
        break;
      case QyDb::kTextCenter:
      case QyDb::kTextRight:
        vert = QyDb::kTextBottom;
        break;
      case QyDb::kTextAlign:
        horz = QyDb::kTextRight;
        vert = QyDb::kTextBottom;
        break;
      case QyDb::kTextMid:
        horz = QyDb::kTextCenter;
        vert = QyDb::kTextVertMid;
        break;
      case QyDb::kTextFit:
        point.set((m_position.x + m_alignment.x) / 2, (m_position.y + m_alignment.y) / 2, 0);
        horz = QyDb::kTextCenter;
        vert = QyDb::kTextBottom;
        break;
      default:
        vert = QyDb::kTextBase;
        break;
    }
  }
  // Flattened before the plane is set up, since that takes the same point.
  point.z = 0;
  // A text whose plane is tilted is drawn in that plane, seen from +Z.
  std::unique_ptr<KvWorldDrawInitOCS> plane;
  if (!KvOcs::IsUpright(normal))
    plane = std::make_unique<KvWorldDrawInitOCS>(normal, worldDraw, point);
  return worldDraw->geometry().text(
      point, QyGeVector3d(0, 0, 1), shape.rotation, m_text.GetString(), -1, true, textStyle,
      static_cast<QyDb::TextHorzMode>(horz), static_cast<QyDb::TextVertMode>(vert), 0.0);
}

bool QyDbTextImp::Draw(QyGiWorldDraw* worldDraw, const QyDbObjectId& style,
                       const QyGeVector3d& normal) const {
  if constexpr (kv::kServerFamily) return DrawFlat(worldDraw, style, normal);
  // No entity is passed in, so a null style means the current one of the active document's working
  // database, even for a text from another database.
  const QyDbObjectId resolved = ResolveStyle(style, nullptr);
  if (resolved.isNull()) return false;
  const bool useOcs = ArxData::Get().useOCSWorldDraw;
  const Shape shape = DrawnShape(resolved);
  double rotation = shape.rotation;
  // Applies with object-coordinate drawing off: a normal near +Z but leaning to +Y, such as (0,
  // 0.02, 0.9998), takes half a turn off the rotation.
  if (!useOcs && std::fabs(normal.z - 1) <= 0.001 && normal.y > 0.001) rotation -= std::numbers::pi;

  // A style id whose record cannot be opened (erased, or of another database) draws nothing.
  StyleFacts facts;
  if (!ReadStyle(resolved, facts)) return false;
  bool backward = (facts.flags & 2) != 0 ? true : m_mirrorX;
  const bool upsideDown = (facts.flags & 4) != 0 ? true : m_mirrorY;
  if (!useOcs && std::fabs(normal.z + 1) <= 2.220446049250313e-16) backward = !backward;

  QyGiTextStyle textStyle(facts.fileName.GetString(), facts.bigFontFileName.GetString(),
                          shape.height, shape.widthFactor, m_oblique, 1.0, backward, upsideDown,
                          facts.vertical, false, false, nullptr);
  textStyle.setFont(facts.face.GetString(), facts.bold, facts.italic, facts.charset, facts.pitch);

  QyGePoint3d point = m_alignment;
  int32_t horz = m_horz, vert = m_vert;
  double fit = 0.0;
  if (m_vert == QyDb::kTextBottom && m_horz == QyDb::kTextCenter) {
    // A bottom-centred text whose alignment point lies less than two heights above the
    // baseline through its position is drawn on that baseline.
    const QyGePoint3d p = TurnedAbout(m_position, m_position, -rotation);
    // Turning both points back by the rotation makes the baseline horizontal, so the difference in
    // y is the distance above it. With height 2, rotation 0, position (0, 0) and alignment (5, 3),
    // 3 is below 4 and the text is drawn at (5, 0). An alignment point below the baseline also
    // passes the test.
    QyGePoint3d a = TurnedAbout(m_alignment, m_position, -rotation);
    if (a.y - p.y < 2 * m_height) a.y = p.y;
    point = TurnedAbout(a, m_position, rotation);
  } else if (m_vert == QyDb::kTextBase) {
    switch (m_horz) {
      case QyDb::kTextLeft:
        point = m_position;
        vert = QyDb::kTextBottom;
        break;
      case QyDb::kTextCenter:
      case QyDb::kTextRight:
        vert = QyDb::kTextBottom;
        break;
      case QyDb::kTextAlign:
        horz = QyDb::kTextRight;
        vert = QyDb::kTextBottom;
        break;
      case QyDb::kTextMid:
        horz = QyDb::kTextCenter;
        vert = QyDb::kTextVertMid;
        break;
      case QyDb::kTextFit:
        // Unlike the box and DrawFlat, this starts a fit text at its position, keeps the fit mode
        // and passes the distance between the points as the length to fill.
        point = m_position;
        vert = QyDb::kTextBottom;
        fit = std::sqrt((m_alignment.x - m_position.x) * (m_alignment.x - m_position.x) +
                        (m_alignment.y - m_position.y) * (m_alignment.y - m_position.y) +
                        (m_alignment.z - m_position.z) * (m_alignment.z - m_position.z));
        break;
      default:
        vert = QyDb::kTextBase;
        break;
    }
  }
  // A text whose plane is tilted is always drawn in that plane; one seen from either side of
  // the Z axis only when object-coordinate-system drawing is on (else it is turned and
  // mirrored above).
  std::unique_ptr<KvWorldDrawInitOCS> ocs;
  // Comes after the switch because it needs the final point.
  if (useOcs || !KvOcs::IsUpright(normal))
    ocs = std::make_unique<KvWorldDrawInitOCS>(normal, worldDraw, point);
  return worldDraw->geometry().text(point, QyGeVector3d(0, 0, 1), rotation, m_text.GetString(), -1,
                                    true, textStyle, static_cast<QyDb::TextHorzMode>(horz),
                                    static_cast<QyDb::TextVertMode>(vert), fit);
}

// --- Public object ---

QyDbText::QyDbText() : m_textImp(new QyDbTextImp()) {}

QyDbText::QyDbText(const QyGePoint3d& position, LPCTSTR text, const QyDbObjectId& style,
                   double height, double rotation)
    : m_textImp(new QyDbTextImp()) {
  // Fields are set directly, without the write check of the setters. A height of 0 is kept as
  // given until a realignment of a non-empty string turns it into 1.0.
  m_textImp->m_position = position;
  m_textImp->m_alignment = position;
  m_textImp->m_text = text != nullptr ? text : _T("");
  m_textImp->m_height = height;
  m_textImp->m_rotation = rotation;
  m_textImp->m_realign = true;
  entityImp()->m_textStyle = style;
}

// The text owns its implementation object, so a pointer obtained from textImp() ends with it.
QyDbText::~QyDbText() { delete m_textImp; }

void QyDbText::ChangeGeometry() {
  // The write check comes first, so setters must call this before they store their value.
  AssertWrite(ChangeKind::kGraphics);
  m_textImp->m_realign = true;
}

bool QyDbText::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return m_textImp->Draw(worldDraw, textStyle(), normal());
}

ErrorStatus QyDbText::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbTextImp& t = *m_textImp;
  // The order and types here are the file layout; dwgInFields has to read exactly the same
  // sequence after the base class fields.
  filer->writePoint3d(t.m_position);
  filer->writePoint3d(t.m_alignment);
  filer->writeDouble(t.m_oblique);
  filer->writeDouble(t.m_rotation);
  filer->writeDouble(t.m_height);
  filer->writeDouble(t.m_widthFactor);
  filer->writeString(t.m_text.GetString());
  if constexpr (kv::kServerFamily) {
    // One byte of modes (vertical high, horizontal low) and one of flags.
    filer->writeUInt8(static_cast<uint8_t>(((t.m_vert & 0xF) << 4) | (t.m_horz & 0xF)));
    // The realign flag is filed only in this form: mirrored in X and pending gives 5. The other
    // form does not carry it.
    filer->writeUInt8(static_cast<uint8_t>((t.m_mirrorX ? 1 : 0) | (t.m_mirrorY ? 2 : 0) |
                                           (t.m_realign ? 4 : 0)));
  } else {
    filer->writeInt(t.m_horz);
    filer->writeInt(t.m_vert);
    filer->writeInt(t.m_mirrorX ? 1 : 0);
    filer->writeInt(t.m_mirrorY ? 1 : 0);
  }
  return filer->filerStatus();
}

ErrorStatus QyDbText::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbTextImp& t = *m_textImp;
  // Values go straight into the fields, so reading raises no realign flag and the size stored in
  // the file is kept.
  filer->readPoint3d(&t.m_position);
  filer->readPoint3d(&t.m_alignment);
  filer->readDouble(&t.m_oblique);
  filer->readDouble(&t.m_rotation);
  filer->readDouble(&t.m_height);
  filer->readDouble(&t.m_widthFactor);
  const TCHAR* text = nullptr;
  // The filer's string is copied into the text; when none is delivered, the earlier text remains.
  if (filer->readString(text) == Qycore::eOk && text != nullptr) t.m_text = text;
  if constexpr (kv::kServerFamily) {
    uint8_t modes = 0, flags = 0;
    filer->readUInt8(&modes);
    filer->readUInt8(&flags);
    t.m_horz = modes & 0xF;
    t.m_vert = (modes >> 4) & 0xF;
    t.m_mirrorX = (flags & 1) != 0;
    t.m_mirrorY = (flags & 2) != 0;
    t.m_realign = (flags & 4) != 0;
  } else {
    int value = 0;
    filer->readInt(&value);
    t.m_horz = value;
    filer->readInt(&value);
    t.m_vert = value;
    value = 0;
    filer->readInt(&value);
    // Only exactly 1 counts as mirrored; any other number reads as false.
    t.m_mirrorX = value == 1;
    value = 0;
    filer->readInt(&value);
    t.m_mirrorY = value == 1;
  }
  // The single reads are not checked one by one, so this status is what tells the caller that a
  // field failed.
  return filer->filerStatus();
}

void QyDbText::objectClose(const QyDbObject* object) {
  // Realigning before the base class closes the object lets the close see the final geometry. A
  // failure is ignored, and the flag is dropped all the same.
  if (m_textImp->m_realign && !ArxData::Get().callReadOpt)
    m_textImp->AdjustAlignment(entityImp()->m_textStyle, database());
  m_textImp->m_realign = false;
  QyDbEntity::objectClose(object);
}

ErrorStatus QyDbText::adjustAlignment(const QyDbDatabase* db) {
  AssertWrite(ChangeKind::kGraphics);
  if (db == nullptr) db = database();
  return m_textImp->AdjustAlignment(entityImp()->m_textStyle, db);
}

ErrorStatus QyDbText::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                    QyArray<int>&) const {
  assertReadEnabled();
  const QyDbTextImp& t = *m_textImp;
  // The order of the points matters, since moveGripPointsAt takes its indices from it: for a fit
  // text 0 is the alignment point and 1 the position. The range test below relies on the order of
  // the horizontal modes.
  if (t.m_vert != QyDb::kTextBase) {
    points.append(t.m_alignment);
  } else if (t.m_horz == QyDb::kTextLeft) {
    points.append(t.m_position);
  } else if (t.m_horz >= QyDb::kTextCenter && t.m_horz <= QyDb::kTextMid) {
    points.append(t.m_alignment);
  } else if (t.m_horz == QyDb::kTextFit) {
    points.append(t.m_alignment);
    points.append(t.m_position);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbText::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  ChangeGeometry();
  QyDbTextImp& t = *m_textImp;
  if (t.m_vert != QyDb::kTextBase) {
    // Both points move, so the offset between them holds even before the realignment at close.
    t.m_position += offset;
    t.m_alignment += offset;
  } else if (t.m_horz == QyDb::kTextLeft) {
    // Only the point that governs the placement is moved; the other is derived or reset when the
    // text is closed.
    t.m_position += offset;
  } else if (t.m_horz >= QyDb::kTextCenter && t.m_horz <= QyDb::kTextMid) {
    t.m_alignment += offset;
  } else if (t.m_horz == QyDb::kTextFit) {
    // Only the first index is looked at. Index 1 moves the position; index 0 or an empty list
    // moves the alignment point.
    if (!indices.isEmpty() && indices[0] != 0)
      t.m_position += offset;
    else
      t.m_alignment += offset;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbText::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const QyDbTextImp& t = *m_textImp;
  QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  // During fast reading the box is just the position and is not cached, so a real measurement can
  // follow later.
  if (ArxData::Get().fastReading) {
    low.x = high.x = t.m_position.x;
    low.y = high.y = t.m_position.y;
    return extents.set(low, high);
  }
  QyDbIdRecord* record = imp()->record();
  // m_box is meaningful only while this flag is set. A change of shape that left the flag up would
  // keep returning the old box.
  if (record != nullptr && record->has(KvIdFlag::kExtentsValid)) {
    low.x = std::fmin(t.m_box[0], t.m_box[2]);
    low.y = std::fmin(t.m_box[1], t.m_box[3]);
    high.x = std::fmax(t.m_box[0], t.m_box[2]);
    high.y = std::fmax(t.m_box[1], t.m_box[3]);
    return extents.set(low, high);
  }
  QyDbExtents box(low, high);
  // The rotation of -1 asks for the box of the text as drawn, with its own rotation and fitted
  // size.
  const ErrorStatus status = t.ComputeTextBox(box, entityImp()->m_textStyle, this, nullptr, -1);
  if (status != Qycore::eOk) return status;
  m_textImp->m_box[0] = box.minPoint().x;
  m_textImp->m_box[1] = box.minPoint().y;
  m_textImp->m_box[2] = box.maxPoint().x;
  m_textImp->m_box[3] = box.maxPoint().y;
  // Set only after a successful measurement. Without an id record there is nowhere to note it, and
  // the next call measures again.
  if (record != nullptr) record->flags |= KvIdFlag::kExtentsValid;
  extents = box;
  return Qycore::eOk;
}

ErrorStatus QyDbText::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  QyDbTextImp& t = *m_textImp;
  t.m_position.transformBy(transform);
  t.m_alignment.transformBy(transform);
  // A probe along X yields turn and scale together, and taking the difference cancels any
  // translation. A quarter turn with scale 3 sends the tip to (0, 30, 0) from the origin, which
  // adds π/2 to the rotation and triples the height.
  QyGePoint3d origin(0, 0, 0), tip(10, 0, 0);
  origin.transformBy(transform);
  tip.transformBy(transform);
  const double dx = tip.x - origin.x, dy = tip.y - origin.y, dz = tip.z - origin.z;
  t.m_rotation += Normalized(std::atan2(dy, dx));
  // Only the scale along X counts, so a stretch along Y alone leaves the height unchanged. Both
  // points are already transformed, and the realign flag is not raised.
  t.m_height *= std::sqrt(dx * dx + dy * dy + dz * dz) / 10.0;
  return Qycore::eOk;
}

ErrorStatus QyDbText::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                     const QyGePoint3d&, const QyGeMatrix3d&,
                                     QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeIns) snapPoints.append(m_textImp->m_position);
  return Qycore::eOk;
}

// --- Accessors ---

QyGePoint3d QyDbText::position() const {
  // After a setter on a justified text this is still the old position until the text is realigned.
  assertReadEnabled();
  return m_textImp->m_position;
}

ErrorStatus QyDbText::setPosition(const QyGePoint3d& point) {
  ChangeGeometry();
  // Lasts for left baseline, aligned and fit texts; for the other justifications a realignment
  // replaces it.
  m_textImp->m_position = point;
  return Qycore::eOk;
}

QyGePoint3d QyDbText::alignmentPoint() const {
  assertReadEnabled();
  return m_textImp->m_alignment;
}

ErrorStatus QyDbText::setAlignmentPoint(const QyGePoint3d& point) {
  ChangeGeometry();
  // For a left baseline text the next realignment resets this to x = y = 0.
  m_textImp->m_alignment = point;
  return Qycore::eOk;
}

double QyDbText::oblique() const {
  assertReadEnabled();
  return m_textImp->m_oblique;
}

ErrorStatus QyDbText::setOblique(double angle) {
  AssertWrite(ChangeKind::kGraphics);
  m_textImp->m_oblique = angle;
  return Qycore::eOk;
}

double QyDbText::rotation() const {
  assertReadEnabled();
  return m_textImp->m_rotation;
}

ErrorStatus QyDbText::setRotation(double angle) {
  ChangeGeometry();
  // An aligned or fit text gets its rotation from its two points again when realigned, which
  // overrides this value.
  m_textImp->m_rotation = angle;
  return Qycore::eOk;
}

double QyDbText::height() const {
  assertReadEnabled();
  return m_textImp->m_height;
}

ErrorStatus QyDbText::setHeight(double height) {
  ChangeGeometry();
  // For an aligned text this is just a starting size, scaled at the realignment to fill the span.
  m_textImp->m_height = height;
  return Qycore::eOk;
}

double QyDbText::widthFactor() const {
  assertReadEnabled();
  return m_textImp->m_widthFactor;
}

ErrorStatus QyDbText::setWidthFactor(double factor) {
  ChangeGeometry();
  m_textImp->m_widthFactor = factor;
  return Qycore::eOk;
}

bool QyDbText::isMirroredInX() const {
  assertReadEnabled();
  return m_textImp->m_mirrorX;
}

ErrorStatus QyDbText::mirrorInX(bool on) {
  ChangeGeometry();
  m_textImp->m_mirrorX = on;
  return Qycore::eOk;
}

bool QyDbText::isMirroredInY() const {
  assertReadEnabled();
  return m_textImp->m_mirrorY;
}

ErrorStatus QyDbText::mirrorInY(bool on) {
  ChangeGeometry();
  m_textImp->m_mirrorY = on;
  return Qycore::eOk;
}

QyDb::TextHorzMode QyDbText::horizontalMode() const {
  assertReadEnabled();
  return static_cast<QyDb::TextHorzMode>(m_textImp->m_horz);
}

ErrorStatus QyDbText::setHorizontalMode(QyDb::TextHorzMode mode) {
  ChangeGeometry();
  // Nothing is recomputed yet, so modes and points can be set in any order before the close.
  m_textImp->m_horz = mode;
  return Qycore::eOk;
}

QyDb::TextVertMode QyDbText::verticalMode() const {
  assertReadEnabled();
  return static_cast<QyDb::TextVertMode>(m_textImp->m_vert);
}

ErrorStatus QyDbText::setVerticalMode(QyDb::TextVertMode mode) {
  ChangeGeometry();
  m_textImp->m_vert = mode;
  return Qycore::eOk;
}

TCHAR* QyDbText::textString() const {
  assertReadEnabled();
  const CString& text = m_textImp->m_text;
  // The extra one is the terminator, which is copied along with the text.
  const size_t count = static_cast<size_t>(text.GetLength()) + 1;
  auto* copy = static_cast<TCHAR*>(malloc(count * sizeof(TCHAR)));
  if (copy != nullptr) memcpy(copy, text.GetString(), count * sizeof(TCHAR));
  // Null when the allocation fails.
  return copy;
}

const TCHAR* QyDbText::textStringConst() const {
  assertReadEnabled();
  // Points into the text's own buffer, so it must not be freed or kept past a change of the string
  // or the end of the object.
  return m_textImp->m_text.GetString();
}

ErrorStatus QyDbText::setTextString(const TCHAR* text) {
  ChangeGeometry();
  // Null is stored as an empty string, which the alignment then leaves alone.
  m_textImp->m_text = text != nullptr ? text : _T("");
  return Qycore::eOk;
}
