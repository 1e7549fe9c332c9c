/*
 * Runs an interactive drag by calling a jig's sampler with mouse, touch, typed or scripted input
 * until a sample is accepted. QyEdImpJig::drag prepares graphics, cursor and dynamic input,
 * consumes scripted items, then hands the QyEdImpJigCyc to the message cycle. The cycle turns
 * window messages into a point and a state and calls Sample; inside the jig's sampler the acquire
 * functions read that state and set m_accepted to end the drag. When the jig reports a change,
 * UpDisplay redraws the entity and its guides. The state falls back to kStateNone after each
 * Sample, so acquire functions belong inside the sampler.
 */
#include "cadapi/editor/QyEdJig.h"

#include <cmath>
#include <memory>
#include <cwchar>
#include <numbers>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDynamicInput.h"
#include "cadapi/editor/KvDynamicTrace.h"
#include "cadapi/editor/KvGridTrace.h"
#include "cadapi/editor/KvPolarAxisTrace.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyDbJigLargeNumbersEntity.h"
#include "cadapi/editor/QyEdImpJigOrtho.h"
#include "cadapi/editor/QyEdImpJigOsnap.h"
#include "cadapi/editor/QyEdJigGraphData.h"
#include "cadapi/editor/QyEdJigPopMenu.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

// The jig whose drag is running, null outside a drag; upCurrentDisplay relies on it.
QyEdJig* QyEdJig::s_pCurrentJig = nullptr;

namespace {

constexpr double kDblEpsilon = KvBase::kDblEpsilon;
// Shortest distance between last point and cursor that still gives a direction for a typed
// distance.
constexpr double kTol = 1e-10;

CString Trimmed(const CString& text) {
  CString s = text;
  s.Trim();
  return s;
}

// Splits at a separator; empty parts are kept.
std::vector<CString> Split(const CString& text, wchar_t separator) {
  // The text "3,,5" split at a comma gives "3", "" and "5". Text without the separator, even empty
  // text, comes back as one part, so the result has at least one element.
  std::vector<CString> parts;
  int start = 0;
  for (;;) {
    const int at = text.Find(separator, start);
    if (at < 0) {
      parts.push_back(text.Mid(start));
      return parts;
    }
    parts.push_back(text.Mid(start, at - start));
    start = at + 1;
  }
}

bool IsNumber(const CString& text) { return KvT::IsNumerical(text.GetString()); }

}  // namespace

QyEdJig::QyEdJig() : m_imp(new QyEdImpJig(this)) {}

QyEdJig::~QyEdJig() {
  // Keeps upCurrentDisplay from reaching a jig that no longer exists.
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
  delete m_imp;
}

QyEdJig::DragStatus QyEdJig::drag() {
  // Drops the offsets and ignored ids that an earlier drag with snap input may have left in the
  // implementation.
  m_imp->SetSnapInput(nullptr, nullptr);
  s_pCurrentJig = this;
  const DragStatus status = m_imp->drag(false, false, true, false);
  s_pCurrentJig = nullptr;
  return status;
}

QyEdJig::DragStatus QyEdJig::drag(const std::vector<QyGeVector3d>* snapOffsets,
                                  const QyArray<QyDbObjectId>* snapIgnoredIds, int drawMode,
                                  int dynamicInputType, int useLButtonUp, int useTouch,
                                  int exitOnDoubleClick) {
  m_imp->SetSnapInput(snapOffsets, snapIgnoredIds);
  s_pCurrentJig = this;
  const DragStatus status = m_imp->drag(useLButtonUp != 0, useTouch != 0, true,
                                        exitOnDoubleClick != 0, drawMode, dynamicInputType);
  s_pCurrentJig = nullptr;
  return status;
}

QyEdJig::DragStatus QyEdJig::dragTouch(int drawMode) {
  m_imp->SetSnapInput(nullptr, nullptr);
  s_pCurrentJig = this;
  const DragStatus status = m_imp->drag(false, true, false, false, drawMode);
  s_pCurrentJig = nullptr;
  return status;
}

void QyEdJig::setUseDashPen(bool dash) {
  // Kept in the implementation as well, because graph data exists just for the length of a drag
  // and each new one is given this value.
  m_imp->m_dashPen = dash;
  if (m_imp->m_graphData) m_imp->m_graphData->SetUseDashPen(dash);
}

bool QyEdJig::isUseDashPen() const { return m_imp->m_dashPen; }

void QyEdJig::upDisplay() { m_imp->UpDisplay(false); }

void QyEdJig::upCurrentDisplay() {
  if (s_pCurrentJig) s_pCurrentJig->upDisplay();
}

void QyEdJig::setKeywordList(const wchar_t* text) {
  // Two forms are read. In "[Line(L)/Arc(A)]" the text before each parenthesis is for display and
  // the text inside is the keyword, so L gets number 1 and A number 2. Anything not in square
  // brackets is a list of keywords separated by spaces, with no display texts.
  QyEdImpJig& j = *m_imp;
  j.m_keywordList = text ? text : L"";
  j.m_keywords.clear();
  j.m_keywordPairs.clear();
  int next = 1;
  auto add = [&](CString keyword) {
    keyword.MakeUpper();
    // A repeated keyword keeps its first number but still uses one up: "A B A C" gives A 1, B 2
    // and C 4. Numbers thus follow the position in the list, and callers compare drag results with
    // them.
    if (!j.m_keywords.count(keyword)) j.m_keywords[keyword] = next;
    ++next;
  };
  const CString list = j.m_keywordList;
  if (list.GetLength() >= 2 && list[0] == L'[' && list[list.GetLength() - 1] == L']') {
    CString inner = list;
    inner.TrimLeft(L'[');
    inner.TrimRight(L']');
    for (const CString& item : Split(inner, L'/')) {
      const int open = item.Find(L'(');
      // Items without a parenthesis are left out before add runs, so they take no number.
      if (open < 0) continue;
      const CString display = item.Left(open);
      CString keyword = item.Mid(open + 1);
      keyword.TrimRight(L')');
      if (display.IsEmpty() || keyword.IsEmpty()) continue;
      CString upper = keyword;
      upper.MakeUpper();
      j.m_keywordPairs.emplace_back(upper, display);
      add(keyword);
    }
    return;
  }
  // Doubled spaces give empty parts, which are skipped without using a number.
  for (const CString& word : Split(list, L' '))
    if (!word.IsEmpty()) add(word);
}

// The pointer goes into the stored list and is good until the next setKeywordList or the end of
// the jig.
const wchar_t* QyEdJig::keywordList() const { return m_imp->m_keywordList.GetString(); }

CString QyEdJig::getInputKeyword(int number) const {
  // The map is keyed by keyword, so the number is searched for among the values. The answer is the
  // upper-case form; zero, negative or unused numbers give an empty string.
  for (const auto& [keyword, n] : m_imp->m_keywords)
    if (n == number && number > 0) return keyword;
  return CString();
}

const std::vector<std::pair<CString, CString>>& QyEdJig::GetKeyWordToString() const {
  return m_imp->m_keywordPairs;
}

int QyEdJig::userInputControls() const { return m_imp->m_controls; }
void QyEdJig::setUserInputControls(int controls) { m_imp->m_controls = controls; }
int QyEdJig::getExitStatus() const { return m_imp->m_exitStatus; }
int QyEdJig::specialCursorType() const { return m_imp->m_cursorType; }
void QyEdJig::setSpecialCursorType(int type) { m_imp->m_cursorType = type; }

// ---------------------------------------------------------------- reading typed input

QyEdImpJig::Typed QyEdImpJig::ReadTyped(int kinds, bool scriptedNonTextIsNone) {
  // Takes the text from the scripted item or, on Enter, from the command line, and tries the
  // requested kinds in a fixed order: keyword, real, integer, point, free text. The first match
  // wins, so if "1" is a keyword, typing 1 gives the keyword and not the number.
  Typed t;
  CString text;
  if (m_scriptedItem) {
    // Only an item of code 1000 is typed text; any other is a value of its own.
    if (m_scriptedItem->restype == 1000) {
      text = m_scriptedItem->resval.rstring ? m_scriptedItem->resval.rstring : L"";
    } else if (scriptedNonTextIsNone) {
      // The item is a value such as a point; t goes back as it was created and the caller reads
      // m_scriptedItem itself.
      return t;
    }
  } else if (m_cycle && m_cycle->IsEnter() && m_document) {
    text = m_document->GetCmdFace()->GetCmdText();
  } else {
    return t;
  }
  if (text.IsEmpty()) {
    t.outcome = (m_controls & QyEdJig::kAcceptNullInput) ? kOutNull : kOutInvalid;
    return t;
  }
  t.text = text;
  if ((kinds & kKeywords) && !m_keywords.empty()) {
    // Keywords are stored in upper case, so the typed text is brought to the same form; " l "
    // matches L.
    CString key = Trimmed(text);
    key.MakeUpper();
    auto it = m_keywords.find(key);
    if (it != m_keywords.end()) {
      t.outcome = kOutKeyword;
      t.keyword = it->second;
      return t;
    }
  }
  if ((kinds & kReal) && IsNumber(text)) {
    t.real = std::wcstod(text.GetString(), nullptr);
    // With zero refused, values within kDblEpsilon of zero count as zero, a tiny negative one
    // included, because this test comes before the sign test.
    if ((m_controls & QyEdJig::kNoZeroResponseAccepted) && std::fabs(t.real) <= kDblEpsilon)
      t.outcome = kOutZero;
    else if ((m_controls & QyEdJig::kNoNegativeResponseAccepted) && t.real < 0)
      t.outcome = kOutNegative;
    else
      t.outcome = kOutReal;
    return t;
  }
  if ((kinds & kInteger) && IsNumber(text)) {
    // Cut like the C library's integer conversion: digits up to the first other character.
    t.integer = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    if ((m_controls & QyEdJig::kNoZeroResponseAccepted) && t.integer == 0)
      t.outcome = kOutZero;
    else if ((m_controls & QyEdJig::kNoNegativeResponseAccepted) && t.integer < 0)
      t.outcome = kOutNegative;
    else
      t.outcome = kOutInteger;
    return t;
  }
  // On success this call also stores the point in the cycle and sets its state to picked, so the
  // acquire functions then read a typed point the same way as a click.
  if ((kinds & kPoint) && m_cycle && m_cycle->SetStringToAcqurePoint(text)) {
    t.outcome = kOutPoint;
    return t;
  }
  if (kinds & kAnyText) {
    t.outcome = kOutText;
    return t;
  }
  t.outcome = kOutInvalid;
  return t;
}

void QyEdImpJig::Printf(const CString& text) {
  // While printing is held back the text gathers in m_waitPrompt, and PrintWaitPrompt puts it out
  // later in one piece.
  if (!m_printNow) {
    m_waitPrompt += text;
    return;
  }
  if (m_document) m_document->GetCmdFace()->AcutPrintfNoFormat(text);
}

void QyEdImpJig::PrintWaitPrompt() {
  const CString waiting = m_waitPrompt;
  // Emptied before printing, so text that arrives during the print is kept for the next call and
  // nothing is printed twice.
  m_waitPrompt.Empty();
  if (!waiting.IsEmpty() && m_document) m_document->GetCmdFace()->AcutPrintfNoFormat(waiting);
}

QyEdJig::DragStatus QyEdImpJig::Refuse(const Typed& typed, const wchar_t* message) {
  // Outcomes other than invalid, zero and negative leave through the default branch without
  // printing. FromBase and acquirePoint depend on this: they call Refuse before they have looked
  // for a number or a point.
  const bool noZero = (m_controls & QyEdJig::kNoZeroResponseAccepted) != 0;
  const bool noNegative = (m_controls & QyEdJig::kNoNegativeResponseAccepted) != 0;
  CString line;
  QyEdJig::DragStatus status = QyEdJig::kRefused;
  switch (typed.outcome) {
    case kOutInvalid:
      line = message;
      status = QyEdJig::kNoChange;
      break;
    case kOutZero:
      // When both zero and negative values are refused, either mistake gets the one message that
      // names both conditions.
      line = noNegative ? L"\n 值必须为正 且非零。 \n" : L"\n 值必不能为零。 \n";
      break;
    case kOutNegative:
      line = noZero ? L"\n 值必须为正 且非零。 \n" : L"\n 值必不能为负。 \n";
      break;
    default:
      return QyEdJig::kNoChange;
  }
  Printf(line);
  if (m_document) Printf(m_document->GetCmdFace()->GetCmdTip());
  // The refused entry must not end the drag, so a pending end request is withdrawn and the user
  // can type again.
  if (m_cycle) m_cycle->SetEndRequest(false);
  return status;
}

QyEdJig::DragStatus QyEdImpJig::AbandonScript() {
  CCmdRunManager::Get().ClearScriptedInput();
  m_scriptedItem = nullptr;
  // Accepting together with kCancel makes the scripted loop of drag stop and keeps the message
  // cycle from starting.
  m_accepted = true;
  return QyEdJig::kCancel;
}

// ---------------------------------------------------------------- acquire operations

namespace {

bool Cancelled(QyEdImpJig& j) {
  // IsCancel holds just while OnCancel runs its Sample. Marking the sample accepted is what makes
  // Sample request the end of the cycle.
  if (j.m_cycle && j.m_cycle->IsCancel()) {
    j.m_accepted = true;
    return true;
  }
  return false;
}

void SetType(QyEdJig::UserInputEventType* type, int value) {
  if (type) *type = static_cast<QyEdJig::UserInputEventType>(value);
}

bool IsPointItem(const resbuf* item) {
  const int type = Kv::DXFToType(item->restype);
  return type == KvRb::kPoint2d || type == KvRb::kPoint3d;
}

// Reading a picked point makes it the last point, also LASTPOINT, which polar tracking
// follows on the next prompt.
QyGePoint3d TakePicked(QyEdImpJig& j) {
  const QyGePoint3d p = j.m_cycle->AcqurePoint();
  if (j.m_document) {
    j.m_document->SetLastPoint(p);
    // Bit 0x1 set means there is no last point; while it is set SetStringToAcqurePoint refuses "@"
    // coordinates and typed distances.
    j.m_document->SetPointStatus(j.m_document->GetPointStatus() & ~0x1);
    if (QyDbDatabase* database = QyEdImpJigOsnap::Database(j.m_document))
      database->imp()->SysVar().SetSysVar(_T("LASTPOINT"), p, false);
  }
  return p;
}

// What every acquire does with input that is not its own kind of value: a keyword answers its
// number, an empty input (where allowed) null, no input no change; anything else is refused
// with the acquire's message.
QyEdJig::DragStatus KeywordOrRefuse(QyEdImpJig& j, const QyEdImpJig::Typed& t,
                                    const wchar_t* message) {
  switch (t.outcome) {
    case QyEdImpJig::kOutKeyword:
      j.m_accepted = true;
      // The keyword's number itself is the status, so the second keyword of the list comes back
      // from the drag as 2.
      return static_cast<QyEdJig::DragStatus>(t.keyword);
    case QyEdImpJig::kOutNull:
      j.m_accepted = true;
      return QyEdJig::kNull;
    case QyEdImpJig::kOutNone:
      return QyEdJig::kNoChange;
    default:
      return j.Refuse(t, message);
  }
}

}  // namespace

QyEdJig::DragStatus QyEdJig::acquireKeyword(UserInputEventType* type) {
  QyEdImpJig& j = *m_imp;
  SetType(type, 0);
  if (Cancelled(j)) return kCancel;
  const QyEdImpJig::Typed t = j.ReadTyped(QyEdImpJig::kKeywords, false);
  if (t.outcome == QyEdImpJig::kOutKeyword) {
    j.m_accepted = true;
    return static_cast<DragStatus>(t.keyword);
  }
  if (t.outcome == QyEdImpJig::kOutNull) {
    j.m_accepted = true;
    return kNull;
  }
  if (t.outcome == QyEdImpJig::kOutNone) return kNoChange;
  QyEdImpJig::Typed invalid = t;
  // Forces the branch of Refuse that prints the message given here.
  invalid.outcome = QyEdImpJig::kOutInvalid;
  return j.Refuse(invalid, L"\n 需要输入关键字。 \n");
}

QyEdJig::DragStatus QyEdJig::acquireInt(int& value, UserInputEventType* type) {
  QyEdImpJig& j = *m_imp;
  SetType(type, 0);
  if (Cancelled(j)) return kCancel;
  const QyEdImpJig::Typed t = j.ReadTyped(QyEdImpJig::kKeywords | QyEdImpJig::kInteger, false);
  switch (t.outcome) {
    case QyEdImpJig::kOutInteger:
      // Written for an accepted integer alone; with every other status the caller's value stays as
      // it was.
      value = t.integer;
      j.m_accepted = true;
      return kNormal;
    default:
      return KeywordOrRefuse(j, t, L"\n 需要整数或选项关键字。 \n");
  }
}

QyEdJig::DragStatus QyEdJig::acquireString(wchar_t* buffer, UserInputEventType* type) {
  QyEdImpJig& j = *m_imp;
  SetType(type, 0);
  if (Cancelled(j)) return kCancel;
  const QyEdImpJig::Typed t = j.ReadTyped(QyEdImpJig::kKeywords | QyEdImpJig::kAnyText, false);
  switch (t.outcome) {
    case QyEdImpJig::kOutText: {
      // At most 509 characters, whatever was typed.
      const int n = std::min(t.text.GetLength(), 509);
      // The caller's buffer needs room for 510 characters: up to 509 of text and the terminator.
      if (buffer) {
        std::wmemcpy(buffer, t.text.GetString(), static_cast<size_t>(n));
        buffer[n] = L'\0';
      }
      j.m_accepted = true;
      return kNormal;
    }
    default:
      return KeywordOrRefuse(j, t, L"\n 需要输入非空字符串。 \n");
  }
}

namespace {

QyEdJig::DragStatus RealOnly(QyEdImpJig& j, double& out, double scale) {
  const QyEdImpJig::Typed t = j.ReadTyped(QyEdImpJig::kKeywords | QyEdImpJig::kReal, false);
  switch (t.outcome) {
    case QyEdImpJig::kOutReal:
      // The scale turns typed degrees into radians for angles: 90 * pi / 180 is about 1.5708.
      // Distances pass 1.0. The zero and sign checks were made on the number as typed.
      out = t.real * scale;
      j.m_accepted = true;
      return QyEdJig::kNormal;
    default:
      return KeywordOrRefuse(j, t, L"\n 需要点或选项关键字。 \n");
  }
}

// Distance (angle false) or angle (true) from a base point.
QyEdJig::DragStatus FromBase(QyEdImpJig& j, double& out, const QyGePoint3d& base, bool angle,
                             QyEdJig::UserInputEventType* type, bool* typed) {
  const QyEdImpJig::Typed t =
      j.ReadTyped(QyEdImpJig::kKeywords | QyEdImpJig::kReal | QyEdImpJig::kPoint, true);
  if (t.outcome == QyEdImpJig::kOutNull) {
    j.m_accepted = true;
    return QyEdJig::kNull;
  }
  if (t.outcome == QyEdImpJig::kOutKeyword) {
    j.m_accepted = true;
    return static_cast<QyEdJig::DragStatus>(t.keyword);
  }
  // Prints a message for invalid, zero and negative input; for a number, a point or no input it is
  // silent and the code below goes on.
  const QyEdJig::DragStatus refused = j.Refuse(t, L"\n 需要点或选项关键字。 \n");
  if (t.outcome == QyEdImpJig::kOutReal) {
    // A typed angle is in degrees and the result in radians, so 180 gives pi. The typed flag is
    // reported for distances alone.
    out = angle ? t.real * std::numbers::pi / 180.0 : t.real;
    if (typed && !angle) *typed = true;
    j.m_accepted = true;
    return QyEdJig::kNormal;
  }
  if (t.outcome == QyEdImpJig::kOutZero || t.outcome == QyEdImpJig::kOutNegative)
    return QyEdJig::kRefused;
  auto measure = [&](const QyGePoint3d& p) {
    // From base (0,0,0) the point (3,4,0) gives distance 5, with z counted. The angle uses x and y
    // and is brought from atan2's range into 0 to 2 pi: a point straight below the base gives
    // -pi/2, which becomes 3 pi/2.
    const double dx = p.x - base.x, dy = p.y - base.y, dz = p.z - base.z;
    out = angle ? std::atan2(dy, dx) : std::sqrt(dx * dx + dy * dy + dz * dz);
    if (angle && out < 0) out += 2 * std::numbers::pi;
    SetType(type, QyEdJig::kPick);
    j.m_accepted = true;
    return QyEdJig::kNormal;
  };
  if (j.m_scriptedItem) {
    // resval.rpoint holds coordinates just for point items, so the kind is tested before it is
    // read; another kind of item drops the rest of the script and ends the drag.
    if (!IsPointItem(j.m_scriptedItem)) return j.AbandonScript();
    const double* r = j.m_scriptedItem->resval.rpoint;
    return measure(QyGePoint3d(r[0], r[1], r[2]));
  }
  // True for a click and for coordinates typed in this same call. A mere mouse move falls through
  // to kNoChange and leaves out as it was.
  if (j.m_cycle && j.m_cycle->StateValue() == QyEdImpJigCyc::kStatePicked)
    return measure(TakePicked(j));
  return refused == QyEdJig::kRefused ? refused : QyEdJig::kNoChange;
}

}  // namespace

QyEdJig::DragStatus QyEdJig::acquireDist(double& distance, UserInputEventType* type) {
  SetType(type, 0);
  if (Cancelled(*m_imp)) return kCancel;
  return RealOnly(*m_imp, distance, 1.0);
}

QyEdJig::DragStatus QyEdJig::acquireAngle(double& angle, UserInputEventType* type) {
  SetType(type, 0);
  if (Cancelled(*m_imp)) return kCancel;
  // Typed degrees come back as radians.
  return RealOnly(*m_imp, angle, std::numbers::pi / 180.0);
}

QyEdJig::DragStatus QyEdJig::acquireDist(double& distance, const QyGePoint3d& base,
                                         UserInputEventType* type, bool* typed) {
  SetType(type, 0);
  if (Cancelled(*m_imp)) return kCancel;
  return FromBase(*m_imp, distance, base, false, type, typed);
}

QyEdJig::DragStatus QyEdJig::acquireAngle(double& angle, const QyGePoint3d& base,
                                          UserInputEventType* type) {
  SetType(type, 0);
  if (Cancelled(*m_imp)) return kCancel;
  return FromBase(*m_imp, angle, base, true, type, nullptr);
}

QyEdJig::DragStatus QyEdJig::acquirePoint(QyGePoint3d& point, UserInputEventType* type, int flags) {
  // The flags choose which touch events end the drag: 1 the touch down, 2 the touch up, 4 a touch
  // move. With flags 2, a touch down delivers its point and the drag goes on until the finger
  // lifts. Mouse picks end it whatever the flags are.
  QyEdImpJig& j = *m_imp;
  SetType(type, 0);
  if (Cancelled(j)) return kCancel;
  const QyEdImpJig::Typed t = j.ReadTyped(QyEdImpJig::kKeywords | QyEdImpJig::kPoint, true);
  if (t.outcome == QyEdImpJig::kOutNull) {
    j.m_accepted = true;
    return kNull;
  }
  if (t.outcome == QyEdImpJig::kOutKeyword) {
    j.m_accepted = true;
    return static_cast<DragStatus>(t.keyword);
  }
  const DragStatus refused = j.Refuse(t, L"\n 需要点或选项关键字。 \n");
  // Stops before the state switch, so text that is neither keyword nor point is not answered with
  // a point.
  if (t.outcome == QyEdImpJig::kOutInvalid) return refused;
  if (j.m_scriptedItem) {
    if (!IsPointItem(j.m_scriptedItem)) return j.AbandonScript();
    const double* r = j.m_scriptedItem->resval.rpoint;
    point = QyGePoint3d(r[0], r[1], r[2]);
    SetType(type, kPick);
    j.m_accepted = true;
    return kNormal;
  }
  if (!j.m_cycle) return kNoChange;
  switch (j.m_cycle->StateValue()) {
    case QyEdImpJigCyc::kStateMoving: {
      // kNormal without m_accepted: the jig can update its entity for this position and the drag
      // continues.
      point = j.m_cycle->AcqurePoint();
      const bool touchMove = j.m_cycle->EventType() == kTouchMove;
      SetType(type, touchMove ? kTouchMove : kMove);
      if (touchMove && (flags & 4)) j.m_accepted = true;
      return kNormal;
    }
    case QyEdImpJigCyc::kStatePicked: {
      // Makes the point the last point even for a touch event that does not end the drag.
      point = TakePicked(j);
      const int event = j.m_cycle->EventType();
      if (event == kTouchDown || event == kTouchUp) {
        SetType(type, event);
        if ((event == kTouchDown && (flags & 1)) || (event == kTouchUp && (flags & 2)))
          j.m_accepted = true;
      } else {
        SetType(type, kPick);
        j.m_accepted = true;
      }
      return kNormal;
    }
    default:
      return kNoChange;
  }
}

// ---------------------------------------------------------------- the drag

QyEdImpJig::QyEdImpJig(QyEdJig* jig)
    : m_public(jig),
      m_keywordMenu(new QyEdJigPopMenuBarCustom(this)),
      m_osnapMenu(new QyEdJigRightKeyOsmodeSetPopMenu(this)) {}

QyEdImpJig::~QyEdImpJig() {
  delete m_graphData;
  delete m_osnapMenu;
  delete m_keywordMenu;
  delete m_cycle;
}

void QyEdImpJig::SetSnapInput(const std::vector<QyGeVector3d>* offsets,
                              const QyArray<QyDbObjectId>* ignored) {
  // The flag keeps a null list apart from an empty one. Both lists are copied, so the caller's
  // need not outlive this call.
  m_hasSnapOffsets = offsets != nullptr;
  m_snapOffsets = offsets != nullptr ? *offsets : std::vector<QyGeVector3d>();
  m_snapIgnored.clear();
  if (ignored != nullptr)
    for (int i = 0; i < ignored->length(); ++i) m_snapIgnored.push_back((*ignored)[i]);
}

void QyEdImpJig::PostKeyWord(const CString& keyword) {
  if (!m_document) return;
  // The text has to be in place before the posted key is handled, because OnEnter reads the
  // command line at that moment.
  m_document->GetCmdFace()->SetCmdText(keyword);
  // Through the queue, so that the running cycle reads it as a typed keyword.
  const HWND view = m_document->GetViewWindow();
  PostMessage(view, WM_KEYDOWN, VK_RETURN, 1);
  // The value carries a repeat count of 1 and the two top bits that mark a key release.
  PostMessage(view, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
}

int QyEdImpJig::SpecialCursorKind(int type) {
  switch (type) {
    case -1:
      return 4;
    case 7:
      return 3;
    case 8:
      return 2;
    case 13:
      return 5;
    default:
      return 1;
  }
}

void QyEdImpJig::ShowSpecialCursor() {
  if (!m_document) return;
  const int kind = SpecialCursorKind(m_cursorType);
  // Reached after every sample, so an unchanged kind on the same display returns here without
  // rebuilding the cursor.
  if (m_specialCursor && m_specialCursor->Kind() == kind &&
      m_specialCursor->Display() == m_document->DisplayHandle())
    return;
  // The old shape goes before the new one shows, so that it does not come back after.
  m_specialCursor.reset();
  m_specialCursor = std::make_unique<KvSpecialCursor>(m_document->DisplayHandle(), kind);
}

QyEdJig::DragStatus QyEdImpJig::sampler(bool& accepted) {
  // The jig's sampler comes first because it acquires the values that update() works with;
  // update() is asked just for kNormal, and the view is redrawn when it reports a change. The
  // status kept here becomes the result of drag.
  m_status = m_public->sampler();
  // The jig may have chosen another cursor type during the sample.
  if (m_specialCursor) ShowSpecialCursor();
  if (m_status == QyEdJig::kNormal && m_public->update()) UpDisplay(false);
  accepted = m_accepted;
  return m_status;
}

void QyEdImpJig::CreateDynamicInput(int type) {
  // Type 0 gives coordinate fields without a last point and a distance field with one; type 2
  // gives coordinates in both cases, type 4 a distance when there is a last point, and type 5 a
  // tip. Other values create nothing.
  DestroyDynamicInput();
  if (!m_document) return;
  const bool noPrevious = (QyEdImpJigOsnap::PointStatus(m_document) & 0x1) != 0;
  QyGePoint3d base;
  if (!m_document->GetLastPoint(base)) base = QyGePoint3d();
  std::unique_ptr<KvDynamicInput> input;
  if ((type == 0 && noPrevious) || type == 2)
    input = std::make_unique<KvDynamicInputXYCoord>();
  else if (type == 0 || (type == 4 && !noPrevious))
    input = std::make_unique<KvDynamicInputDistance>(base);
  else if (type == 5)
    input = std::make_unique<KvDynamicTip>();
  if (!input) return;
  int dynInput = 0;
  QyDbDatabase* database = QyEdImpJigOsnap::Database(m_document);
  // A missing database or unreadable DYNINPUT counts as 0, and the input starts disabled.
  if (!database || !database->imp()->SysVar().GetSysVar(_T("DYNINPUT"), dynInput)) dynInput = 0;
  input->SetDocument(m_document);
  input->SetViewData(m_document->ViewData());
  input->SetView(m_document->GetViewWindow());
  input->SetJig(this);
  input->SetInitialEnable(dynInput != 0);
  input->SetPrompt(m_document->GetCmdFace()->GetCmdTip());
  if (input->createWindows()) {
    input->showWindows(input->isEnable());
    m_document->GetCmdFace()->GetDynamicInput()->RegInput(input.get());
  }
  m_dynamicInput = std::move(input);
}

void QyEdImpJig::DestroyDynamicInput() {
  if (!m_dynamicInput) return;
  // Unregistered before it is destroyed, so the command face does not keep a pointer to a dead
  // object.
  if (m_document) m_document->GetCmdFace()->GetDynamicInput()->UnRegInput(m_dynamicInput.get());
  m_dynamicInput.reset();
}

void QyEdImpJig::UpDisplay(bool clear) {
  if (!m_graphData || !m_document) return;
  if (clear) {
    m_graphData->Clear();
    m_document->RedrawView();
    return;
  }
  CDC* dc = m_document->GetViewDC();
  const bool xorMode = m_graphData->DrawMode() != 0;
  // The image on the view is drawn once more, which takes it off.
  if (xorMode && dc) m_graphData->Draw(dc);
  // Comes after the second XOR drawing, which still needs this data to take the old image off.
  m_graphData->Clear();
  QyDbDatabase* database = KvServices::ActiveDocument().workingDatabase();
  QyDbEntity* entity = m_public->entity();
  auto* stepped = QyDbJigLargeNumbersEntity::cast(entity);
  if (stepped && database) {
    DrawInSteps(stepped, database, dc, xorMode);
    return;
  }
  if (entity && database) {
    // A block reference is drawn fast for the drag; its switch comes back afterwards.
    QyDbBlockReference* reference = QyDbBlockReference::cast(entity);
    std::unique_ptr<QyDbBlockReferenceFastWorldDraw> fast;
    if (reference) fast = std::make_unique<QyDbBlockReferenceFastWorldDraw>(reference);
    EntityWorldDrawOption option(m_graphData, database, false, false, true, 1.0, kQyGiDragDisplay);
    option.WorldDraw(entity, false, QyDbObjectId());
  }
  // The guide of the dynamic input.
  if (m_dynamicInput && database)
    m_dynamicInput->drawGraphics(m_graphData->GetDynInputGraphData(), database);
  // The tracking lines and marks of the last move.
  KvDynamicTrace* trace = m_cycle ? m_cycle->GetDynamicTrace() : nullptr;
  if (trace && database && (!trace->Lines().empty() || !trace->Markers().empty())) {
    EntityWorldDrawOption option(m_graphData->GetDynTraceGraphData(), database, false, false, true,
                                 1.0, kQyGiDragDisplay);
    option.WorldDraw(trace, false, QyDbObjectId());
  }
  // The grid snap's cross, or the polar ray and its cross.
  KvGridTrace* grid = m_cycle ? m_cycle->GetGridTrace() : nullptr;
  if (grid && database && !grid->Lines().empty()) {
    EntityWorldDrawOption option(m_graphData->GetGridGraphData(), database, false, false, true, 1.0,
                                 kQyGiDragDisplay);
    option.WorldDraw(grid, false, QyDbObjectId());
  }
  KvPolarAxisTrace* polar = m_cycle ? m_cycle->GetPolarAxisTrace() : nullptr;
  if (polar && database && (!polar->Lines().empty() || !polar->Cross().empty())) {
    EntityWorldDrawOption option(m_graphData->GetPolarAxisTraceGraphData(), database, false, false,
                                 true, 1.0, kQyGiDragDisplay);
    option.WorldDraw(polar, false, QyDbObjectId());
  }
  // An XOR image goes straight onto the view's device context; in the other mode the document is
  // asked to redraw.
  if (xorMode) {
    if (dc) m_graphData->Draw(dc);
  } else {
    m_document->RedrawView();
  }
}

void QyEdImpJig::DrawInSteps(QyDbJigLargeNumbersEntity* entity, QyDbDatabase* database, CDC* dc,
                             bool xorMode) {
  EntityWorldDrawOption option(m_graphData, database, false, false, true, 1.0, kQyGiDragDisplay);
  option.WorldDraw(entity, false, QyDbObjectId());
  if (xorMode) {
    if (dc) m_graphData->Draw(dc);
  } else {
    m_document->RedrawView();
  }
  entity->ResetPos();
  m_graphData->RestSectionDrawData();
  // Every step is shown as soon as it is drawn, the last one too: what the graph data holds is
  // exactly what is on the view, so that the next XOR image takes all of it off again.
  for (;;) {
    const int more = entity->DoSetpWorldDraw(&option);
    if (dc) m_graphData->SectionDraw(dc);
    m_graphData->RestSectionDrawData();
    if (more == 0) break;
    MSG message;
    // A waiting mouse message makes the rest of this image out of date, so drawing stops after the
    // step just shown. The message stays in the queue for the cycle to handle.
    if (PeekMessageW(&message, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_NOREMOVE) != FALSE) break;
  }
}

QyEdJig::DragStatus QyEdImpJig::drag(bool useLButtonUp, bool useTouch, bool useMouse,
                                     bool exitOnDoubleClick, int drawMode, int dynamicInputType) {
  m_drawMode = drawMode;
  m_status = QyEdJig::kCancel;
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (!document) return QyEdJig::kCancel;
  // The cycle is kept from one drag to the next and rebuilt when another document is active, since
  // it is tied to the document it was made for.
  if (m_document != document || !m_cycle) {
    delete m_cycle;
    m_document = document;
    m_cycle = new QyEdImpJigCyc(this, document);
  }
  // A one-shot snap choice of an earlier drag must not carry over to this one.
  m_cycle->SetOsnapOverrideMask(0);
  if (m_controls & QyEdJig::kInputModeOne) m_cycle->SetInputMode(1);
  m_cycle->SetLButtonDblClkExit(exitOnDoubleClick);
  // Returns before anything that needs undoing has been set up.
  if (!m_public->entity()) return QyEdJig::kNull;
  CreateDynamicInput(dynamicInputType);
  // The dynamic input goes with the drag however the drag ends.
  struct DynamicInputScope {
    QyEdImpJig* jig;
    ~DynamicInputScope() { jig->DestroyDynamicInput(); }
  } dynamicInputScope{this};
  // The dragged graphics live for this drag, over the document's current display.
  delete m_graphData;
  m_graphData = new QyEdJigGraphData(document->DisplayHandle(), m_drawMode);
  m_graphData->SetUseDashPen(m_dashPen);
  // The display holds this pointer until the matching Del below, so Del has to come before the
  // delete.
  KvTempDisplayObjectControlNoBuffer::Append(m_graphData);
  UpDisplay(false);
  // The drag's cursor shape shows until the drag ends, however it ends.
  ShowSpecialCursor();
  struct SpecialCursorScope {
    QyEdImpJig* jig;
    ~SpecialCursorScope() { jig->m_specialCursor.reset(); }
  } specialCursorScope{this};
  m_accepted = false;
  const bool savedUseLButtonUp = m_cycle->IsUseLButtonUp();
  m_cycle->SetUseLButtonUp(useLButtonUp);
  m_cycle->SetUseTouch(useTouch);
  m_cycle->SetUseMouse(useMouse);
  // The host serves the jig's right-button menu items while the drag runs.
  IKvArx* host = ArxData::Get().arxCallback;
  if (host) host->SetPopMenuCommandHandlers(document, m_keywordMenu, m_osnapMenu);
  // Scripted input of the running command comes before the user is asked.
  CCmdRunManager& runs = CCmdRunManager::Get();
  while (!m_accepted && runs.ScriptedCursor()) {
    resbuf* item = runs.ScriptedCursor();
    // The script moves on before the sampler runs, so an item is offered once, even when the
    // sampler rejects it. An item of code 5019 is consumed and ends the reading; input after it
    // comes from the user.
    runs.SetScriptedCursor(item->rbnext);
    if (item->restype == 5019) break;
    m_scriptedItem = item;
    bool accepted = false;
    m_status = sampler(accepted);
    // ReadTyped looks at this pointer first; left set, it would hide what the user types in the
    // message cycle.
    m_scriptedItem = nullptr;
    if (accepted) break;
  }
  // A document that pans with the left button has the cursor taken from it for the drag.
  bool cursorReleased = false;
  if (host && host->IsLeftButtonPan(document)) cursorReleased = host->ReleaseCursor(document);
  // A script that already gave an accepted answer finishes the drag without asking the user.
  if (!m_accepted) {
    if (host && ArxData::Get().autoShowCommandWindows) host->ShowCommandWindow(document, true);
    // A cycle that returns 0 overrides whatever status the last sample left.
    if (Kv::MessageCycleManager()->DoMessageCycle(m_cycle) == 0) m_status = QyEdJig::kCancel;
  }
  if (cursorReleased && host->IsLeftButtonPan(document)) host->SetCursor(document, nullptr);
  if (host) host->ClearPopMenuCommandHandlers(document);
  m_cycle->SetUseLButtonUp(savedUseLButtonUp);
  // Takes the dragged image off the view, except when the document is closing quickly.
  if (!document->IsFastExit()) UpDisplay(true);
  KvTempDisplayObjectControlNoBuffer::Del(m_graphData);
  document->setQyEdJigExitStatus(m_exitStatus);
  delete m_graphData;
  m_graphData = nullptr;
  return m_status;
}

// ---------------------------------------------------------------- the cycle

QyEdImpJigCyc::QyEdImpJigCyc(QyEdImpJig* jig, KvDocArx* document)
    : KvCmdMessageCycle(document),
      m_jig(jig),
      m_osnap(std::make_unique<QyEdImpJigOsnap>(this)),
      m_ortho(std::make_unique<QyEdImpJigOrtho>(this)),
      m_trace(std::make_unique<KvDynamicTrace>()),
      m_grid(std::make_unique<KvGridTrace>()),
      m_polar(std::make_unique<KvPolarAxisTrace>()) {}

QyEdImpJigCyc::~QyEdImpJigCyc() = default;

KvDocArx* QyEdImpJigCyc::Doc() const { return m_jig->Doc(); }

void QyEdImpJigCyc::EndMsgCyc() {
  KvDocArx* doc = Doc();
  void* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  const bool markers = KvTempObjects::DeleteAll<KvOsmodeObject>(display);
  const bool tips = KvTempObjects::DeleteAll<KvOsmodeTipObject>(display);
  // Asked before ClearTracking, so marks that it may take away still count for the redraw decision
  // below.
  const bool acquired = !KvTempObjects::Of<KvDynamicTraceObject>(display).empty();
  m_trace->ClearTracking();
  m_grid->ClearTempObjects();
  m_polar->ClearTempObjects();
  // Without the view's window there is no trace timer (and the id could name one of the
  // thread).
  if (doc != nullptr && doc->GetViewWindow() != nullptr)
    KillTimer(doc->GetViewWindow(), KvDynamicTrace::kTimerId);
  if ((markers || tips || acquired) && !doc->IsFastExit()) doc->RedrawView();
}

BOOL QyEdImpJigCyc::OnViewMouseWheel(UINT, short, POINT) {
  KvDocArx* doc = Doc();
  // Snap crosses and tracking marks belong to the view as it was before the wheel turned. FALSE
  // leaves the wheel message itself to the view.
  if (doc != nullptr) KvTempObjects::DeleteAll<KvOsmodeTipObject>(doc->DisplayHandle());
  m_trace->ClearTracking();
  m_grid->ClearTempObjects();
  m_polar->ClearTempObjects();
  return FALSE;
}

BOOL QyEdImpJigCyc::OnViewMsg(const MSG& msg) {
  if (msg.message == WM_TIMER && msg.wParam == KvDynamicTrace::kTimerId) {
    // Windows timers repeat, so it is stopped at once to acquire one point per rest on a snap
    // point.
    KillTimer(msg.hwnd, KvDynamicTrace::kTimerId);
    m_trace->AcquirePoint();
    return TRUE;
  }
  return KvCmdMessageCycle::OnViewMsg(msg);
}

void QyEdImpJigCyc::ApplyInputAids(double& x, double& y) {
  // Tries the aids in order: object snap, ortho, tracking, grid, polar. Object snap does not
  // change x and y here; its marker supplies the point when the button is pressed. Ortho moves x
  // and y first, and tracking, grid and polar then start from the moved position.
  const QyGePoint3d cursor(x, y, 0.0);
  QyDbObjectId& id = m_snapId;
  QyGePoint3d& snapped = m_snapPoint;
  int& mode = m_snapMode;
  mode = 1;
  const std::vector<QyGeVector3d>* offsets = m_jig->SnapOffsets();
  const std::vector<QyDbObjectId>* ignored = m_jig->SnapIgnoredIds();
  if (m_osnapOverride != 0)
    m_osnap->FindSnapPointWithOverride(cursor, offsets, ignored, id, snapped, mode);
  else
    m_osnap->FindSnapPoint(cursor, offsets, ignored, id, snapped, mode);
  // A snap point kept under the cursor starts the tracking timer once.
  KvDocArx* doc = Doc();
  const bool tracking = m_trace->IsEnabled() && doc != nullptr;
  // The timer is the view window's: before the view has one there is none (and a timer set
  // without a window would be the thread's, under another id).
  const HWND viewWindow = doc != nullptr ? doc->GetViewWindow() : nullptr;
  if (tracking && viewWindow != nullptr) {
    // Losing the snap point cancels the wait, so passing briefly over a point does not acquire it.
    if (id.isNull()) {
      KillTimer(viewWindow, KvDynamicTrace::kTimerId);
      m_trace->ClearPending();
    } else if (mode != 10 &&
               (m_trace->PendingId().isNull() || !snapped.isEqualTo(m_trace->PendingPoint()))) {
      // Setting a timer again under the same id restarts it, hence the test above: while the
      // cursor stays on the pending point the timer runs undisturbed, and a different point starts
      // the wait anew.
      SetTimer(viewWindow, KvDynamicTrace::kTimerId, KvDynamicTrace::kTimerMs, nullptr);
      m_trace->SetPending(id, snapped, mode);
    }
  }
  m_ortho->ApplyOrtho(cursor);
  if (m_ortho->IsApplied()) {
    x = m_ortho->X();
    y = m_ortho->Y();
  }
  // The lines and marks of the last move go; the view shows the new ones (or none) below.
  const bool shown = !m_trace->Lines().empty() || !m_trace->Markers().empty() ||
                     !m_grid->Lines().empty() || !m_polar->Lines().empty() ||
                     !m_polar->Cross().empty();
  // The old lines are dropped after shown was worked out from them.
  m_trace->ResetSolution();
  m_grid->ClearTempObjects();
  m_polar->ClearTempObjects();
  void* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (tracking && id.isNull() && view != nullptr) {
    if (m_trace->Track(KvTempObjects::ClientToDrawing(*view, QyGePoint3d(x, y, 0.0)))) {
      x = m_trace->ResultPoint().x;
      y = m_trace->ResultPoint().y;
    }
  }
  // The grid, and after it the polar rays, hold the cursor only where nothing above did.
  bool held = !id.isNull() || m_trace->IsFound();
  // An object snap or a tracking result keeps the grid and polar aids out; ortho does not, so they
  // may still adjust its position.
  if (!held && view != nullptr) {
    m_grid->Trace(KvTempObjects::ClientToDrawing(*view, QyGePoint3d(x, y, 0.0)));
    if (m_grid->IsSnapped()) {
      x = m_grid->SnappedPoint().x;
      y = m_grid->SnappedPoint().y;
      held = true;
    }
  }
  if (!held && view != nullptr) {
    m_polar->Trace(KvTempObjects::ClientToDrawing(*view, QyGePoint3d(x, y, 0.0)));
    if (m_polar->IsTracked()) {
      x = m_polar->TrackedPoint().x;
      y = m_polar->TrackedPoint().y;
    }
  }
  // Redraws to bring new guides up and also to take old ones off, and saves the redraw when there
  // were none before and none now.
  if (shown || m_trace->IsFound() || m_grid->IsSnapped() || m_polar->IsTracked())
    m_jig->UpDisplay(false);
}

int QyEdImpJigCyc::BeginMsgCyc() {
  m_trace->Start(Doc());
  m_grid->Start(Doc());
  m_polar->Start(Doc());
  // The cycle object serves several drags, so what the last one left in the state and flags is
  // cleared here.
  m_state = kStateNone;
  m_convert = true;
  m_cancel = false;
  m_enter = false;
  return 1;
}

QyGePoint3d QyEdImpJigCyc::AcqurePoint() const {
  // A view point goes through the view data of the document's display; without one a view
  // pixel is a drawing unit.
  KvDocArx* doc = Doc();
  // m_convert is off for typed coordinates, which are drawing coordinates already; they go out as
  // stored, with their z.
  void* display = m_convert && doc != nullptr ? doc->DisplayHandle() : nullptr;
  if (KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr) {
    return KvTempObjects::ClientToDrawing(*view, QyGePoint3d(m_x, m_y, 0.0));
  }
  return QyGePoint3d(m_x, m_y, m_z);
}

void QyEdImpJigCyc::Sample() {
  bool accepted = false;
  m_jig->sampler(accepted);
  // The point must be read before the state and m_convert are reset below, and the fields follow
  // just the moves.
  if (m_state == kStateMoving)
    if (KvDynamicInput* input = m_jig->DynamicInput()) input->updatePosition(AcqurePoint());
  // Without this reset a later Enter or cancel would be taken for a repeat of the last move or
  // pick.
  m_state = kStateNone;
  m_convert = true;
  if (accepted) {
    SetEndRequest();
    m_jig->setExitStatus(m_exitStatus);
  }
}

void QyEdImpJigCyc::SetExitStatus(int status) {
  m_exitStatus = status;
  m_jig->setExitStatus(status);
}

bool QyEdImpJigCyc::TakeButton() {
  // With both devices enabled, the first to act claims the drag: m_deviceMode becomes 1 for the
  // mouse or 2 for touch, and the other is then ignored. Windows can send mouse messages for
  // touches too, and this keeps one tap from counting twice. The call may set the mode, so it is
  // more than a query.
  if (m_useTouch) {
    if (!m_useMouse) return false;
    if (m_deviceMode == 0) m_deviceMode = 1;
    return m_deviceMode != 2;
  }
  return m_useMouse;
}

void QyEdImpJigCyc::OnViewMouseMoveImp(POINT point, bool record) {
  double x = point.x, y = point.y;
  // Without record the raw position is sampled: no snapping, and the last move point stays.
  if (record) ApplyInputAids(x, y);
  m_x = x;
  m_y = y;
  m_z = 0;
  m_state = kStateMoving;
  m_convert = true;
  m_eventType = QyEdJig::kMove;
  if (record && m_jig->Doc()) {
    // Stored after the aids, so a typed distance follows the direction they gave. m_convert has to
    // be true by now for AcqurePoint to convert the pixel. Clearing bit 0x8 tells
    // SetStringToAcqurePoint that there is a move to take a direction from.
    m_jig->Doc()->SetLastMovePoint(AcqurePoint());
    m_jig->Doc()->SetPointStatus(m_jig->Doc()->GetPointStatus() & ~0x8);
  }
  Sample();
}

BOOL QyEdImpJigCyc::OnViewMouseMove(UINT, POINT point) {
  if (!m_useMouse || (m_useTouch && m_deviceMode == 2)) return FALSE;
  OnViewMouseMoveImp(point, true);
  return TRUE;
}

BOOL QyEdImpJigCyc::OnViewLButtonDown(UINT, POINT point) {
  if (!TakeButton()) return TRUE;  // swallowed
  m_x = point.x;
  m_y = point.y;
  // A shown snap marker gives the point the click takes.
  KvDocArx* doc = Doc();
  // The aids are not run again for a click; it takes what the last move showed, so the point
  // matches what the user saw.
  const std::vector<KvOsmodeObject*> markers =
      KvTempObjects::Of<KvOsmodeObject>(doc != nullptr ? doc->DisplayHandle() : nullptr);
  if (!markers.empty()) {
    m_x = markers.front()->ClickX();
    m_y = markers.front()->ClickY();
  } else if (m_trace->IsFound()) {
    m_x = m_trace->ResultPoint().x;
    m_y = m_trace->ResultPoint().y;
  } else if (m_grid->IsSnapped()) {
    m_x = m_grid->SnappedPoint().x;
    m_y = m_grid->SnappedPoint().y;
  } else if (m_polar->IsTracked()) {
    m_x = m_polar->TrackedPoint().x;
    m_y = m_polar->TrackedPoint().y;
  } else if (m_ortho->IsApplied()) {
    // Comes last because tracking, grid and polar results were already worked out from the ortho
    // position.
    m_x = m_ortho->X();
    m_y = m_ortho->Y();
  }
  m_z = 0;
  m_state = kStatePicked;
  m_convert = true;
  m_eventType = QyEdJig::kPick;
  Sample();
  return TRUE;
}

BOOL QyEdImpJigCyc::OnViewLButtonUp(UINT flags, POINT point) {
  if (!m_useLButtonUp) return FALSE;
  // With this option on, press and release both count as picks.
  return OnViewLButtonDown(flags, point);
}

BOOL QyEdImpJigCyc::OnViewLButtonDblClk(UINT, POINT) {
  if (!m_exitOnDoubleClick) return FALSE;
  OnCancel();
  return TRUE;
}

BOOL QyEdImpJigCyc::OnViewRButtonDown(UINT, POINT) {
  // The pop-up menus come with the host; until then the right button is left to the view.
  return TakeButton() ? FALSE : TRUE;
}

BOOL QyEdImpJigCyc::OnTouch(const POINT* points, const TOUCHINPUT* inputs, int count) {
  if (!m_useTouch) return FALSE;
  if (m_useMouse) {
    if (m_deviceMode == 0) m_deviceMode = 2;
    if (m_deviceMode == 1) return FALSE;
  }
  // More than one finger is swallowed without a sample.
  if (count != 1) return TRUE;
  m_x = points[0].x;
  m_y = points[0].y;
  m_z = 0;
  const DWORD flags = inputs[0].dwFlags;
  // A touch move is reported like a mouse move, while down and up count as picks; the event type
  // lets acquirePoint tell them apart.
  if (flags & TOUCHEVENTF_MOVE) {
    m_eventType = QyEdJig::kTouchMove;
    m_state = kStateMoving;
  } else if (flags & TOUCHEVENTF_DOWN) {
    m_eventType = QyEdJig::kTouchDown;
    m_state = kStatePicked;
  } else if (flags & TOUCHEVENTF_UP) {
    m_eventType = QyEdJig::kTouchUp;
    m_state = kStatePicked;
  }
  m_convert = true;
  Sample();
  return TRUE;
}

BOOL QyEdImpJigCyc::OnEnter(int kind) {
  // Values typed beside the cursor become the command line's text first.
  if (KvDynamicInput* input = m_jig->DynamicInput()) input->onEnter();
  // Raised for this one sample, because ReadTyped takes the command line text just while it is
  // set.
  m_enter = true;
  m_exitStatus = kind;
  Sample();
  m_enter = false;
  // The typed text has been read; the command line starts empty again.
  if (CmdFace()) CmdFace()->SetCmdText(CString());
  return TRUE;
}

BOOL QyEdImpJigCyc::OnCancel() {
  m_cancel = true;
  KvDocArx* doc = m_jig->Doc();
  // Status 5 marks a cancel made to start a new command, 1 a plain cancel.
  m_exitStatus = doc && doc->IsCancelledForNewCommand() ? 5 : 1;
  Sample();
  m_cancel = false;
  return TRUE;
}

bool QyEdImpJigCyc::SetStringToAcqurePoint(const CString& text) {
  KvDocArx* doc = m_jig->Doc();
  // Without a document both bits are set, which refuses relative coordinates and distances but
  // still allows absolute ones.
  const int status = doc ? doc->GetPointStatus() : (0x1 | 0x8);
  QyGePoint3d last;
  if (doc) doc->GetLastPoint(last);
  std::vector<CString> parts = Split(text, L',');
  // Typed coordinates are those of the drawing's user system.
  QyDbDatabase* database = QyEdImpJigOsnap::Database(doc);
  const QyGeMatrix3d ucs = database != nullptr ? database->getUcsMatrix() : QyGeMatrix3d();
  QyGePoint3d result;
  if (parts.size() >= 2) {
    CString x = parts[0];
    const CString y = parts[1];
    // A missing z counts as 0: after "@" it keeps the height of the last point, otherwise it lies
    // in the plane of the user system.
    const CString z = parts.size() >= 3 ? parts[2] : CString(L"0");
    if (!x.IsEmpty() && x[0] == L'@') {
      x = x.Mid(1);
      if (!IsNumber(x) || !IsNumber(y) || !IsNumber(z) || (status & 0x1)) return false;
      // The last point is brought into the user system, the offsets are added there and the sum is
      // taken back. With that system turned 90 degrees about z and the last point at the origin,
      // "@5,0" gives (0,5,0).
      const QyGePoint3d base = ucs.inverse() * last;
      result = ucs * QyGePoint3d(base.x + std::wcstod(x.GetString(), nullptr),
                                 base.y + std::wcstod(y.GetString(), nullptr),
                                 base.z + std::wcstod(z.GetString(), nullptr));
    } else {
      if (!IsNumber(x) || !IsNumber(y) || !IsNumber(z)) return false;
      result = ucs * QyGePoint3d(std::wcstod(x.GetString(), nullptr),
                                 std::wcstod(y.GetString(), nullptr),
                                 std::wcstod(z.GetString(), nullptr));
    }
  } else {
    if (!IsNumber(text) || (status & (0x1 | 0x8))) return false;
    const double value = std::wcstod(text.GetString(), nullptr);
    if (std::fabs(value) <= kDblEpsilon) return false;
    const QyGePoint3d move = doc ? doc->GetLastMovePoint() : QyGePoint3d();
    double dx = move.x - last.x, dy = move.y - last.y, dz = move.z - last.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Guards the divisions below: a cursor on the last point gives no direction.
    if (length <= kTol) return false;
    dx /= length;
    dy /= length;
    dz /= length;
    // With the last point at the origin, the cursor at (3,4,0) and 10 typed, the length is 5, the
    // direction (0.6,0.8,0) and the result (6,8,0). The move point then becomes (12,16,0); left at
    // (3,4,0) it would lie behind the new last point and turn the next distance round.
    result = QyGePoint3d(last.x + dx * value, last.y + dy * value, last.z + dz * value);
    // A further typed distance goes on in the same direction.
    if (doc)
      doc->SetLastMovePoint(
          QyGePoint3d(result.x + 10 * dx, result.y + 10 * dy, result.z + 10 * dz));
  }
  m_x = result.x;
  m_y = result.y;
  m_z = result.z;
  // From here the point counts as a click, except that it must not be converted from view
  // coordinates. Refused text returns earlier and leaves the cycle's point and state untouched.
  m_state = kStatePicked;
  m_convert = false;
  m_eventType = QyEdJig::kPick;
  return true;
}
