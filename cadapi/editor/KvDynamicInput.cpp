/*
 * Runs the small input windows beside the cursor during a drag. Each new cursor point enters
 * through updatePosition, which stores it with Follow, turns it into screen pixels with
 * ScreenPoint and moves the windows in one batch. Keys reach the active field through
 * SendKeyboardMsgToInputWindow, nextField swaps the pair's active field, and onEnter joins the
 * field texts into one command-line string. The view and document have to be set before
 * createWindows, and the windows must exist before updatePosition has an effect. The distance kind
 * is also an entity, which draws its guide from the same base and current points that place its
 * labels.
 */
#include "cadapi/editor/KvDynamicInput.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvDynamicWindow.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdImpJigOsnap.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/QyEdJigGraphData.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/view/KvViewData.h"

namespace {

bool IsNumber(const CString& text) { return KvT::IsNumerical(text.GetString()); }

// Reads the leading number and gives 0 when there is none, so callers test the text with IsNumber
// first.
double Number(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

// Both tests are needed: a field object can be there before its window is created or after it is
// destroyed.
bool Exists(const CWnd* window) { return window != nullptr && window->m_hWnd != nullptr; }

// The distance kind's process-wide guards against a re-entered Tab, one per kind.
bool g_xyNextField = false;
// Kept apart from the coordinate kind's guard, so a switch running in one kind does not block the
// other.
bool g_distanceNextField = false;

}  // namespace

// Rounds to three decimals: 1.23456 becomes "1.235" and 12 becomes "12.000". A field left as shown
// is committed from this text, so the rounding reaches the command line.
CString KvDynamicInputNumberText(double value) {
  CString text;
  text.Format(_T("%.3f"), value);
  return text;
}

// ---------------------------------------------------------------- KvDynamicInput

KvDynamicInput::KvDynamicInput() = default;

// The windows go first, while their C++ objects still exist; the unique_ptr members delete those
// objects afterwards. The derived part is already gone here, so a virtual call coming back from a
// window message runs the KvDynamicInput version.
KvDynamicInput::~KvDynamicInput() {
  for (KvDynamicWindow* window :
       {static_cast<KvDynamicWindow*>(m_tip.get()), static_cast<KvDynamicWindow*>(m_first.get()),
        static_cast<KvDynamicWindow*>(m_second.get())})
    if (Exists(window)) window->DestroyWindow();
  m_activeField = nullptr;
}

bool KvDynamicInput::SendKeyboardMsgToInputWindow(const MSG& msg) {
  if (!m_enabled || !Exists(m_activeField)) return false;
  m_activeField->beginEdit(&msg);
  return true;
}

// Asks only the field: m_enabled plays no part in the answer.
bool KvDynamicInput::IsEnableEdit() {
  return Exists(m_activeField) ? m_activeField->IsEditing() : false;
}

void KvDynamicInput::setEnable(bool on) {
  // Has to be set before updatePosition, since Follow refuses to move windows while the flag is
  // off.
  m_enabled = on;
  // Switched on during a drag, the windows come up beside the cursor with its values, not empty
  // where they were made: a value typed into one field alone commits the other as shown.
  if (on && m_hasCursor) updatePosition(m_cursor);
  showWindows(on);
  // The flag is already off at this point, so the redraw reaches a drawGraphics that returns
  // without drawing the guide.
  if (!on && m_jig) m_jig->UpDisplay(false);
}

bool KvDynamicInput::onKeyMessage(const MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  return SendKeyboardMsgToInputWindow(msg);
}

// Kinds without a guide keep this empty version.
void KvDynamicInput::drawGraphics(QyEdJigSubGraphData*, QyDbDatabase*) {}

void KvDynamicInput::updatePosition(const QyGePoint3d&) {}

void KvDynamicInput::nextField(const MSG*) {}

void KvDynamicInput::SwitchActiveField(bool& guard, const MSG* msg) {
  if (guard || !m_enabled || !m_activeField) return;
  guard = true;
  // With the first field active the second is taken, and in any other case the first, so repeated
  // Tabs alternate between the two.
  KvDynamicInputWindow* other = m_activeField == m_first.get() ? m_second.get() : m_first.get();
  m_activeField->setActive(0);
  if (other) {
    other->setActive(1);
    // Set before beginEdit, so that code reached from the focus change already sees the new field
    // as the active one.
    m_activeField = other;
    other->beginEdit(msg);
  }
  guard = false;
}

void KvDynamicInput::showWindows(bool show) {
  // Shown without activation, so that the keyboard focus is not pulled away from the view in the
  // middle of a drag.
  for (KvDynamicWindow* window :
       {static_cast<KvDynamicWindow*>(m_tip.get()), static_cast<KvDynamicWindow*>(m_first.get()),
        static_cast<KvDynamicWindow*>(m_second.get())})
    if (Exists(window)) window->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// A tip whose window did not come up is caught later: Follow tests it on every point and then
// answers false.
bool KvDynamicInput::createWindows() {
  m_tip = std::make_unique<KvDynamicTipWindow>(this);
  m_tip->createWindow(m_view);
  return true;
}

// Replaces whatever field was held before. The active state is set before the window is created,
// so the window starts out with it.
bool KvDynamicInput::CreateField(std::unique_ptr<KvDynamicInputWindow>& field, bool active) {
  field = std::make_unique<KvDynamicInputWindow>(this);
  if (active) field->setActive(1);
  return field->createWindow(m_view) != FALSE;
}

bool KvDynamicInput::Follow(const QyGePoint3d& point) {
  m_cursor = point;
  m_hasCursor = true;
  return m_enabled && Exists(m_tip.get()) && IsWindow(m_view);
}

// Without view data the world point is taken as client pixels as it stands. The cast cuts toward
// zero, so 10.9 becomes 10 and -0.5 becomes 0.
bool KvDynamicInput::ScreenPoint(const QyGePoint3d& world, POINT& screen) const {
  QyGePoint3d client = world;
  if (m_viewData) client = KvTempObjects::DrawingToClient(*m_viewData, world);
  screen = POINT{static_cast<LONG>(client.x), static_cast<LONG>(client.y)};
  return ClientToScreen(m_view, &screen) != FALSE;
}

// Measures the drawing distance between two client points one pixel apart. Using both components
// keeps the result right in a rotated view. If 1000 pixels show 200 units, the size is 0.2; a
// degenerate view gives 1 instead of 0.
double KvDynamicInput::PixelSize() const {
  if (!m_viewData) return 1.0;
  const QyGePoint3d a = KvTempObjects::ClientToDrawing(*m_viewData, QyGePoint3d(0, 0, 0));
  const QyGePoint3d b = KvTempObjects::ClientToDrawing(*m_viewData, QyGePoint3d(1, 0, 0));
  const double size = std::hypot(b.x - a.x, b.y - a.y);
  return size > 0 ? size : 1.0;
}

QyDbDatabase* KvDynamicInput::Database() const { return QyEdImpJigOsnap::Database(m_document); }

// With no database the identity comes back, and user coordinates equal world coordinates.
QyGeMatrix3d KvDynamicInput::UcsToWorld() const {
  QyDbDatabase* database = Database();
  return database ? database->getUcsMatrix() : QyGeMatrix3d();
}

void KvDynamicInput::ShowHidden() {
  // Called after the batch move, so a hidden window appears at its new place and does not flash at
  // the old one. Windows already visible are left alone.
  for (KvDynamicWindow* window :
       {static_cast<KvDynamicWindow*>(m_tip.get()), static_cast<KvDynamicWindow*>(m_first.get()),
        static_cast<KvDynamicWindow*>(m_second.get())})
    if (Exists(window) && !window->IsWindowVisible()) window->ShowWindow(SW_SHOWNOACTIVATE);
}

// ---------------------------------------------------------------- the tip

void KvDynamicTip::updatePosition(const QyGePoint3d& point) {
  if (!Follow(point)) return;
  POINT cursor;
  if (!ScreenPoint(point, cursor)) return;
  // The handle goes on by address because deferring a window may replace it; EndDeferWindowPos has
  // to get the latest one. The count is only a starting size.
  HDWP positioning = BeginDeferWindowPos(3);
  m_tip->setTextAndPosition(POINT{cursor.x + 16, cursor.y + 20}, m_text, 0, &positioning, nullptr);
  EndDeferWindowPos(positioning);
  ShowHidden();
}

// ---------------------------------------------------------------- coordinates

void KvDynamicInputXYCoord::updatePosition(const QyGePoint3d& point) {
  if (!Follow(point) || !Exists(m_first.get()) || !Exists(m_second.get())) return;
  POINT cursor;
  if (!ScreenPoint(point, cursor)) return;
  // Typed points are user coordinates, so the fields show the cursor in them.
  const QyGePoint3d user = UcsToWorld().inverse() * point;
  HDWP positioning = BeginDeferWindowPos(3);
  int tipWidth = 0, xWidth = 0;
  m_tip->setTextAndPosition(POINT{cursor.x + 16, cursor.y + 20}, m_text, 0, &positioning,
                            &tipWidth);
  // Each window starts 3 pixels after the one before it, so the widths must be known in this
  // order. With the cursor at 200, a tip 80 wide and an X field 50 wide, the tip starts at 216, X
  // at 299 and Y at 352.
  const POINT x{cursor.x + 16 + tipWidth + 3, cursor.y + 20};
  m_first->setTextAndPosition(x, KvDynamicInputNumberText(user.x), 0, &positioning, &xWidth);
  m_second->setTextAndPosition(POINT{x.x + xWidth + 3, x.y}, KvDynamicInputNumberText(user.y), 0,
                               &positioning, nullptr);
  EndDeferWindowPos(positioning);
  ShowHidden();
}

bool KvDynamicInputXYCoord::createWindows() {
  KvDynamicInput::createWindows();
  CreateField(m_first, true);
  CreateField(m_second, false);
  // Must be the field created as active above, because SwitchActiveField clears the active state
  // through this pointer.
  m_activeField = m_first.get();
  return true;
}

void KvDynamicInputXYCoord::arrangeWindows() {
  if (!Exists(m_first.get()) || !Exists(m_second.get())) return;
  RECT x;
  m_first->GetWindowRect(&x);
  // SWP_NOSIZE makes the two zero sizes ignored, so only the position changes and the Y field
  // follows the X field's right edge.
  m_second->SetWindowPos(nullptr, x.right + 3, x.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KvDynamicInputXYCoord::nextField(const MSG* msg) { SwitchActiveField(g_xyNextField, msg); }

bool KvDynamicInputXYCoord::onEnter() {
  // Unless the active field is being edited, Enter is not taken here and the caller learns this
  // from false.
  if (!m_enabled || !Exists(m_activeField) || !m_activeField->IsEditing() || !m_document)
    return false;
  const CString x = Exists(m_first.get()) ? m_first->getText() : CString();
  const CString y = Exists(m_second.get()) ? m_second->getText() : CString();
  CString command;
  // The texts are passed on as they stand, without being converted: "10" typed in X beside an
  // untouched "20.000" gives "10,20.000".
  if (IsNumber(x) && IsNumber(y))
    command.Format(_T("%s,%s"), x.GetString(), y.GetString());
  else
    command = m_activeField->getText();  // a keyword typed in a field passes through
  m_document->GetCmdFace()->SetCmdText(command);
  return true;
}

// ---------------------------------------------------------------- distance and angle

KvDynamicInputDistance::KvDynamicInputDistance(const QyGePoint3d& base)
    : m_base(base), m_current(base) {}

bool KvDynamicInputDistance::createWindows() {
  KvDynamicInput::createWindows();
  CreateField(m_first, true);
  CreateField(m_second, false);
  m_activeField = m_first.get();
  // Reset first, so that a drawing without the linetype leaves a null id, which worldDraw takes as
  // the sign to set no dash.
  m_dash.setNull();
  if (QyDbDatabase* database = Database()) {
    QyDbSymbolTable* table = nullptr;
    if (database->getLinetypeTable(table, QyDb::kForRead) == Qycore::eOk && table != nullptr) {
      QyDbObjectId id;
      if (table->getAt(_T("ACAD_ISO07W100"), id) == Qycore::eOk) m_dash = id;
      // Closed whether or not the name was found; a table left open would block later access for
      // writing.
      table->close();
    }
  }
  return true;
}

void KvDynamicInputDistance::updatePosition(const QyGePoint3d& point) {
  if (!Follow(point) || !Exists(m_first.get()) || !Exists(m_second.get())) return;
  POINT cursor;
  if (!ScreenPoint(point, cursor)) return;
  // Stored only once the windows can be placed, so the guide and the committed angle's direction
  // follow the last point that was shown.
  m_current = point;
  const QyGePoint3d& b = m_base;
  const QyGePoint3d& c = m_current;
  double dx = c.x - b.x, dy = c.y - b.y;
  const double r = std::hypot(dx, dy);
  // With the cursor on the base point there is no direction, so +X stands in and the division by
  // dl below stays defined.
  if (r < 1e-8) {
    dx = 1;
    dy = 0;
  }
  // The labels stand 50 pixels off the line from the base point, on its upper side.
  const double offset = 50 * PixelSize();
  const double dl = std::hypot(dx, dy);
  // The line's direction turned by a quarter and stretched to the offset. After the flip nx is
  // never positive: at pixel size 1, a cursor at (30,40) from the base gives (-40,30), and one at
  // (30,-40) gives (-40,-30).
  double nx = -dy / dl * offset, ny = dx / dl * offset;
  if (dy < 0) {
    nx = -nx;
    ny = -ny;
  }
  // The values are those of the user system, in which a typed point is read.
  const QyGeMatrix3d toUser = UcsToWorld().inverse();
  const QyGePoint3d bu = toUser * b, cu = toUser * c;
  double ux = cu.x - bu.x, uy = cu.y - bu.y;
  if (std::hypot(ux, uy) < 1e-8) {
    ux = 1;
    uy = 0;
  }
  // The absolute value drops the side: offsets (10,10) and (10,-10) both show 45.000. onEnter
  // takes the side back from m_current.
  const double degrees = std::atan2(std::fabs(uy), ux) * 180.0 / std::numbers::pi;  // 0 to 180

  POINT distance, angle;
  if (!ScreenPoint(QyGePoint3d(b.x + (c.x - b.x) / 2 + nx, b.y + (c.y - b.y) / 2 + ny, b.z),
                   distance))
    return;
  // The middle of the angle's arc: halfway between the X axis and the cursor, at radius r.
  double mx = ((b.x + r) + c.x) / 2 - b.x, my = c.y / 2 - b.y / 2;
  const double ml = std::hypot(mx, my);
  // The length is 0 when the cursor is on the base point or exactly along -X, where the chord's
  // middle is the base itself; the label then stands at the base.
  if (ml > 0) {
    mx = mx / ml * r;
    my = my / ml * r;
  }
  if (!ScreenPoint(QyGePoint3d(b.x + mx, b.y + my, b.z), angle)) return;
  // A label at the cursor's height would hide under it.
  for (POINT* label : {&distance, &angle})
    if (std::abs(label->y - cursor.y) < 20) label->y = cursor.y + (label->y < cursor.y ? -25 : 25);

  CString angleText;
  angleText.Format(_T("%s\x00B0"), KvDynamicInputNumberText(degrees).GetString());
  HDWP positioning = BeginDeferWindowPos(3);
  m_tip->setTextAndPosition(POINT{cursor.x + 32, cursor.y + 20}, m_text, 0, &positioning, nullptr);
  m_first->setTextAndPosition(distance, KvDynamicInputNumberText(r), 1, &positioning, nullptr);
  m_second->setTextAndPosition(angle, angleText, 1, &positioning, nullptr);
  EndDeferWindowPos(positioning);
  ShowHidden();
}

void KvDynamicInputDistance::nextField(const MSG* msg) {
  SwitchActiveField(g_distanceNextField, msg);
}

bool KvDynamicInputDistance::onEnter() {
  if (!m_enabled || !Exists(m_activeField) || !m_activeField->IsEditing() || !m_document)
    return false;
  const CString length = Exists(m_first.get()) ? m_first->getText() : CString();
  const CString angle = Exists(m_second.get()) ? m_second->getText() : CString();
  CString command;
  if (IsNumber(length) && IsNumber(angle)) {
    // Measured in the user system from the base point; below the base point the angle turns
    // the other way, as the shown angle is unsigned.
    const QyGeMatrix3d toUser = UcsToWorld().inverse();
    const QyGePoint3d bu = toUser * m_base, cu = toUser * m_current;
    double turn = Number(angle) * std::numbers::pi / 180.0;
    // The cursor's side in user coordinates decides the sign. With the base at (10,20), length 5,
    // angle 90 and the cursor below, the turn is -90 degrees and the text is
    // "10.000000,15.000000".
    if (cu.y - bu.y < 0) turn = -turn;
    const double value = Number(length);
    command.Format(_T("%lf,%lf"), bu.x + value * std::cos(turn), bu.y + value * std::sin(turn));
  } else {
    // When either text is not a number, only the active field's text is sent, so a keyword gets
    // through alone.
    command = m_activeField->getText();
  }
  m_document->GetCmdFace()->SetCmdText(command);
  return true;
}

void KvDynamicInputDistance::drawGraphics(QyEdJigSubGraphData* graphData, QyDbDatabase* database) {
  if (!m_enabled || graphData == nullptr || database == nullptr) return;
  EntityWorldDrawOption option(graphData, database, false, false, true, 1.0, kQyGiStandardDisplay);
  // The object passes itself as the entity; the shapes come from worldDraw.
  option.WorldDraw(this, false, QyDbObjectId());
}

// Repeats the offset computation of updatePosition so that the dimension line runs through the
// distance label's point, before any shift away from the cursor. A change to the offset there has
// to be made here too. Traits hold for what is drawn after them, so the order of the steps
// matters.
bool KvDynamicInputDistance::worldDraw(QyGiWorldDraw* draw) {
  const double p = PixelSize();
  const QyGePoint3d& b = m_base;
  const QyGePoint3d& c = m_current;
  const double r = std::hypot(c.x - b.x, c.y - b.y);
  double dx = c.x - b.x, dy = c.y - b.y;
  if (r < 1e-8) {
    dx = 1;
    dy = 0;
  }
  const double dl = std::hypot(dx, dy);
  double nx = -dy / dl * 50 * p, ny = dx / dl * 50 * p;
  if (dy < 0) {
    nx = -nx;
    ny = -ny;
  }
  QyCmColor colour;
  colour.setColorMethod(QyCmColor::kByColor);
  colour.setRGB(128, 128, 128);
  draw->subEntityTraits().setTrueColor(colour);
  // A dot: a ring of radius p drawn one pixel wide, two half circles.
  auto dot = [&](double x, double y) {
    QyDbPolyline ring;
    ring.addVertexAt(0, QyGePoint2d(x - p, y), -1.0, p, p);
    // A bulge of size 1 makes a half circle. The second half exists only because the polyline is
    // closed.
    ring.addVertexAt(1, QyGePoint2d(x + p, y), -1.0, p, p);
    ring.setClosed(true);
    draw->geometry().pline(ring, 0, 0, false);
  };
  dot(b.x + nx, b.y + ny);
  dot(c.x + nx, c.y + ny);
  dot(b.x + r, b.y);
  // The id was looked up when the windows were created, and the linetype may have been erased
  // since. Set after the dots, so that these stay solid.
  if (!m_dash.isNull() && m_dash.isValid() && !m_dash.isErased()) {
    draw->subEntityTraits().setLineType(m_dash);
    double scale = p * 4.0 / 3.0;
    QyDbDatabase* database = Database();
    const double ltscale = database != nullptr ? database->imp()->SysVar().GetLTSCALE() : 1.0;
    // Divides out the drawing's global linetype scale, so the dashes keep their size on the
    // screen. With p at 0.3 and LTSCALE at 2 the scale is 0.4 / 2 = 0.2. The test avoids dividing
    // by zero.
    if (std::fabs(ltscale) > std::numeric_limits<double>::epsilon()) scale /= ltscale;
    draw->subEntityTraits().setLineTypeScale(scale);
    draw->subEntityTraits().resolveTraits();
  }
  const QyGePoint3d bn(b.x + nx, b.y + ny, b.z), cn(c.x + nx, c.y + ny, c.z);
  draw->geometry().line(cn, bn);
  draw->geometry().line(b, bn);
  draw->geometry().line(c, cn);
  // The arc of the angle: from the X axis to the cursor, at most half a turn.
  const double polar = std::atan2(dy, dx);
  if (r > 0) {
    // The angles are given so that the arc runs counterclockwise on the cursor's side. Straight
    // below the base, polar is minus a quarter turn and the arc goes from there up to 0; swapped
    // ends would draw the other three quarters.
    if (dy >= 0)
      draw->geometry().Arc(QyGePoint2d(b.x, b.y), r, 0.0, polar);
    else
      draw->geometry().Arc(QyGePoint2d(b.x, b.y), r, polar, 0.0);
  }
  // Ends at the third dot, where the arc meets the X direction.
  draw->geometry().line(b, QyGePoint3d(b.x + r, b.y, b.z));
  return true;
}
