/*
 * Rotate, scale and mirror run the same course: read any arguments, select the editable entities,
 * let a jig drag a preview, then change the entities or add copies. The drag functions only work
 * out the matrix or the mirror line; the drawing is changed afterwards, through ApplyTransform or
 * MirrorEntities, so a cancelled drag leaves it as it was. Rotate and scale loop over their drag
 * because a keyword ends it without a value. The two remembered values are written after a normal
 * end of a drag and are read when the next prompt is built.
 */
#include "drawcore/commands/KvDrawTransformCommands.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/commands/CMirrorEntitysJig.h"
#include "drawcore/commands/CRotationEntitysJig.h"
#include "drawcore/commands/CScaleEntitysJig.h"
#include "drawcore/commands/KvDrawTransformMirror.h"
#include "drawcore/commands/KvDrawTransformSteps.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/prompt/KplDbgUiPrAngleDef.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// The one answer of qyedGetPoint taken as a point; any other ends the asking.
constexpr int kInputCame = 5100;
constexpr short kIntegerArgument = 1071;
constexpr int kPointResult = 5009;
constexpr int kRealResult = 5001;
// The drags' dynamic input: distance and angle from the last point, or a distance.
constexpr int kFromLastPoint = 0;
constexpr int kDistanceInput = 4;
// Below this a remembered factor scales nothing worth doing: the default becomes 1.
constexpr double kSmallestFactor = 1e-5;

// The last values the drags ended with; negative for none.
double g_lastAngle = -10.0;
double g_lastFactor = -1.0;

QyEdJig::DragStatus Drag(QyEdJig& jig, int dynamicInput) {
  return jig.drag(nullptr, nullptr, 0, dynamicInput, 0, 0, 0);
}

// The text goes in as an argument, not as the format, so a percent sign in it prints as it stands.
void Print(const CString& text) { Kv::qyutPrintf(L"%s", text.GetString()); }

// The base point as asked, in the user coordinate system.
bool AskBase(QyGePoint3d& user) {
  double point[3] = {0, 0, 0};
  if (Kv::qyedGetPoint(nullptr, Kv::GetLanguageString("ID_ARX_MOVE1", L"\n 指定基点:"), point,
                       nullptr, false) != kInputCame)
    return false;
  user = QyGePoint3d(point[0], point[1], point[2]);
  return true;
}

double Degrees(double radians) { return radians * 180.0 / KvBase::kPI; }

// Builds the prompt and also sets up the jig: an empty answer is accepted only when a remembered
// angle can stand in for it. With pi/2 remembered, the value formatted between the angle brackets
// is 90.
CString RotationPrompt(QyEdJig& jig) {
  if (g_lastAngle < 0)
    return Kv::GetLanguageString("ID_ARX_ROTATION_ANGLE",
                                 L"\n 指定旋转角度，或 [复制(C)/参照(R)]:");
  CString prompt;
  prompt.Format(
      Kv::GetLanguageString("ID_ARX_ROTATION_ANGLE", L"\n 指定旋转角度，或 [复制(C)/参照(R)] <%s>:")
          .GetString(),
      Kv::qydbAngToS(Degrees(g_lastAngle), 0, -1).GetString());
  jig.setUserInputControls(QyEdJig::kAcceptNullInput);
  return prompt;
}

// The reference angle asked with its current value as the default; false when none came.
bool AskReference(const QyGePoint3d& userBase, double& reference) {
  CString shown = _T("0");
  // Only the shown text is rounded: a reference of 0.785398 radians shows as 45.000, while the
  // default passed on keeps its full value.
  if (std::fabs(reference) >= KvBase::kDblEpsilon) shown.Format(_T("%.3lf"), Degrees(reference));
  KplDbgUiPrAngleDef prompt(Kv::GetLanguageString("IDarx_refangle", L"指定参照角:"), nullptr,
                            KplDbgUiPrAngle::kAny, reference, shown);
  prompt.setBasePt(userBase);
  if (prompt.go() != KplDbgUiPrBase::kValue) return false;
  reference = prompt.value();
  return true;
}

CString ScaleText(const char* key, const wchar_t* defaultText) {
  return CString(KvDrawLanguage::Instance()->GetString(key, defaultText, nullptr).GetString());
}

// Like RotationPrompt, sets the jig's input controls along with the text. Zero and negative
// factors are refused in both cases; an empty answer is accepted only when there is a remembered
// factor to offer.
CString ScalePrompt(QyEdJig& jig) {
  const int noZeroNoNegative =
      QyEdJig::kNoZeroResponseAccepted | QyEdJig::kNoNegativeResponseAccepted;
  if (g_lastFactor < 0) {
    jig.setUserInputControls(noZeroNoNegative);
    return ScaleText("ID_ARX_SCALET1", L"\n 指定比例因子，或 [复制(C)]:");
  }
  CString prompt;
  prompt.Format(ScaleText("ID_ARX_SCALET2", L"\n 指定比例因子，或 [复制(C)] <%s>:").GetString(),
                Kv::qydbRToS(g_lastFactor, 0, -1, false).GetString());
  jig.setUserInputControls(noZeroNoNegative | QyEdJig::kAcceptNullInput);
  return prompt;
}

// Looks at the first argument only, and checks its type before reading the integer: type 1071 with
// value 1 asks for the centre, with value 0 it does not.
bool CentreOption(const resbuf* arguments) {
  return arguments != nullptr && arguments->restype == kIntegerArgument &&
         arguments->resval.rlong == 1;
}

}  // namespace

double KvDrawTransform::LastRotationAngle() { return g_lastAngle; }
double KvDrawTransform::LastScaleFactor() { return g_lastFactor; }
void KvDrawTransform::ForgetLastValues() {
  g_lastAngle = -10.0;
  g_lastFactor = -1.0;
}

bool KvDrawTransform::RotateEntitiesByJig(CRotationEntitysJig& jig,
                                          const QyArray<QyDbObjectId>& ids, QyGeMatrix3d& matrix,
                                          bool& copy, QyGePoint3d& base, bool centre) {
  QyGePoint3d asked;
  // With `centre` set, the user is still asked for a point when none of the entities gives
  // extents.
  if (!(centre && CentreOfExtents(ids, asked)) && !AskBase(asked)) return false;
  const CString prompt = RotationPrompt(jig);
  jig.setKeywordList(L"C R");
  double reference = 0.0;
  copy = false;
  // A keyword comes back as its place in the list "C R": 1 for copy, 2 for reference. Both start
  // the drag again, and `copy` and `reference` live outside the loop, so C, then R, then an angle
  // gives a copy turned with that reference. The prompt can be built once because the remembered
  // angle changes only on the way out.
  for (;;) {
    Print(prompt);
    base = KplDbgUtils::ucsToWcs(asked, nullptr);
    // Each pass gets a new preview, so the reference angle has to be handed over again.
    auto* preview = new CCRotationEntitys(ids, base);
    preview->SetReferenceAngle(reference);
    jig.SetPreview(preview);
    const int status = Drag(jig, kFromLastPoint);
    if (status == QyEdJig::kNormal) {
      g_lastAngle = preview->RotationAngle();
      break;
    }
    // An empty answer takes the remembered angle, which must reach the preview because the matrix
    // is read from there.
    if (status == QyEdJig::kNull && g_lastAngle >= 0) {
      preview->SetRotationAngle(g_lastAngle);
      break;
    }
    if (status == 1) {
      Print(Kv::GetLanguageString("ID_ARX_ROTATION_ANGLE3", L"\n 旋转后自动复制 ."));
      copy = true;
      continue;
    }
    if (status == 2 && AskReference(asked, reference)) continue;
    return false;
  }
  // A normal drag can still fail here when the preview yields no transform; the angle is
  // remembered by then.
  return jig.Preview()->GetTransform(matrix);
}

void KvDrawTransform::Rotation() {
  const bool centre = CentreOption(Kv::qyedGetArgs());
  QyArray<QyDbObjectId> ids;
  if (!SelectEditable(L"\n 选择旋转对象", L"\n 没有能旋转的对象", ids)) return;
  CRotationEntitysJig jig;
  QyGeMatrix3d matrix;
  bool copy = false;
  QyGePoint3d base;
  if (!RotateEntitiesByJig(jig, ids, matrix, copy, base, centre)) return;
  ApplyOptions options;
  options.copy = copy;
  options.recomputeText = true;
  options.reopenAttributes = true;
  if (!ApplyTransform(ids, matrix, options)) return;
  const double point[3] = {base.x, base.y, base.z};
  // Code that called the command gets the world base point and then the angle in radians, and only
  // after the transform was applied.
  Kv::qyedSetRetArgs(Kv::qyutBuildList(kPointResult, point, kRealResult, g_lastAngle, 0));
}

bool KvDrawTransform::ScaleEntitiesByJig(CScaleEntitysJig& jig, const QyArray<QyDbObjectId>& ids,
                                         QyGeMatrix3d& matrix, bool& copy) {
  QyGePoint3d asked;
  if (!AskBase(asked)) return false;
  const QyGePoint3d base = KplDbgUtils::ucsToWcs(asked, nullptr);
  const CString prompt = ScalePrompt(jig);
  jig.setKeywordList(L"C");
  copy = false;
  int status = QyEdJig::kCancel;
  for (;;) {
    Print(prompt);
    // C is the only keyword, so a further pass differs from the last only in `copy` and starts
    // from a new preview.
    jig.SetPreview(new CScaleEntitys(ids, base));
    status = Drag(jig, kDistanceInput);
    if (status == QyEdJig::kNormal || status == QyEdJig::kNull) break;
    if (status != 1) return false;
    Print(ScaleText("ID_ARX_ROTATION_ANGLE3", L"\n 缩放后自动复制 ."));
    copy = true;
  }
  CScaleEntitys* preview = jig.Preview();
  // An empty answer leaves the remembered factor alone. With 2.5 remembered the preview gets 2.5,
  // and a point 4 units from the base ends 10 units from it; with 0.000001 remembered it gets 1.
  if (status == QyEdJig::kNormal)
    g_lastFactor = preview->ScaleFactor();
  else
    preview->SetScaleFactor(g_lastFactor < kSmallestFactor ? 1.0 : g_lastFactor);
  matrix = QyGeMatrix3d::scaling(preview->ScaleFactor(), base);
  return true;
}

void KvDrawTransform::Scale() {
  QyArray<QyDbObjectId> ids;
  if (!SelectEditable(L"\n 选择缩放对象", L"\n 没有能缩放的对象", ids)) return;
  CScaleEntitysJig jig;
  QyGeMatrix3d matrix;
  bool copy = false;
  if (!ScaleEntitiesByJig(jig, ids, matrix, copy)) return;
  ApplyOptions options;
  options.copy = copy;
  ApplyTransform(ids, matrix, options);
}

bool KvDrawTransform::MirrorLineByJig(CMirrorEntitysJig& jig, const QyArray<QyDbObjectId>& ids,
                                      QyGePoint3d& second, QyGePoint3d& first) {
  double point[3] = {0, 0, 0};
  if (Kv::qyedGetPoint(nullptr, Kv::GetLanguageString("ID_ARX_MOVE1", L"\n 指定基点:"), point,
                       nullptr, true) != kInputCame)
    return false;
  // Used as it came, without the conversion from user coordinates that the other two drags make.
  const QyGePoint3d start(point[0], point[1], point[2]);
  auto* preview = new CMirrorEntitys(ids, start);
  jig.SetPreview(preview);
  if (Drag(jig, 2) != QyEdJig::kNormal) return false;
  // Two equal points give no direction to mirror across.
  if (preview->CurrentPoint().isEqualTo(preview->BasePoint())) return false;
  second = preview->CurrentPoint();
  first = preview->BasePoint();
  return true;
}

void KvDrawTransform::Mirror() {
  const resbuf* arguments = Kv::qyedGetArgs();
  QyGePoint3d first, second;
  // The line and the centre option exclude each other, since both are told by the type of the
  // first argument.
  const bool lineGiven = MirrorLineOf(arguments, first, second);
  const bool centre = CentreOption(arguments);
  QyArray<QyDbObjectId> ids;
  if (!SelectEditable(L"\n 选择镜像对象", L"\n 没有能镜像的对象", ids)) return;
  if (!lineGiven) {
    QyGePoint3d middle;
    if (centre && CentreOfExtents(ids, middle)) {
      // A vertical line through the centre: a middle of (50, 20) gives (50, -980) and (50, 1020).
      // The length has no effect on the mirroring; only the direction counts.
      first = middle - 1000.0 * QyGeVector3d::kYAxis;
      second = middle + 1000.0 * QyGeVector3d::kYAxis;
    } else {
      CMirrorEntitysJig jig;
      if (!MirrorLineByJig(jig, ids, second, first)) return;
    }
  }
  MirrorEntities(ids, first, second);
}
