#include "cadapi/global/KvGlobalInput.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <numbers>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CKvGetAngleJig.h"
#include "cadapi/editor/CKvGetDistJig.h"
#include "cadapi/editor/CKvGetIntJig.h"
#include "cadapi/editor/CKvGetKeywordJig.h"
#include "cadapi/editor/CKvGetPointJig.h"
#include "cadapi/editor/CKvGetStringJig.h"
#include "cadapi/editor/CRectSelJig.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvPromptJigFrame.h"
#include "cadapi/editor/QyEdImpJigOsnap.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvKernel.h"
#include "platform/win/MessageBox.h"

namespace {

KvDocArx* ActiveDocument() { return dynamic_cast<KvDocArx*>(Kv::ActiveDoc()); }

// The longest precision that still changes a double's fixed text: its exact decimal expansion
// ends within 1074 places.
constexpr int kMaxPrecision = 1100;

CString FixedText(double value, int precision) {
  if (precision < 0) precision = 3;
  precision = std::min(precision, kMaxPrecision);
  CString format;
  format.Format(_T("%%.%df"), precision);
  CString text;
  text.FormatC(format.GetString(), value);
  return text;
}

}  // namespace

namespace Kv {

int qyedGetPoint(const double* base, const TCHAR* prompt, double out[3],
                 QyEdGetPointWorldDraw* draw, bool world) {
  return qyedGetPointImp(base, prompt, out, draw, world);
}

int qyedGetCorner(const double base[3], const TCHAR* prompt, double out[3], double ratio) {
  KvDocArx* document = ActiveDocument();
  QyDbDatabase* database = document != nullptr ? QyEdImpJigOsnap::Database(document) : nullptr;
  if (database == nullptr || base == nullptr) {
    if (document != nullptr) document->PendingInputOptions() = KvPendingInputOptions();
    return KvRb::kError;
  }
  KvDabebaseSystemVariable& variables = database->imp()->SysVar();
  int ortho = 0;
  if (!variables.GetSysVar(_T("ORTHOMODE"), ortho)) ortho = 0;
  variables.SetSysVar(_T("ORTHOMODE"), static_cast<int32_t>(0), true);
  CRectSelJig jig;
  QyGePoint3d corner;
  const int status = jig.GetCorner(QyGePoint3d(base[0], base[1], base[2]), corner, prompt, ratio);
  variables.SetSysVar(_T("ORTHOMODE"), static_cast<int32_t>(ortho), true);
  if (status == QyEdJig::kNormal && out != nullptr) {
    out[0] = corner.x;
    out[1] = corner.y;
    out[2] = corner.z;
  }
  // The rectangle jig has kept a keyword's text already.
  if (status >= 1 && status <= 20) return KvRb::kKeyword;
  return KvPromptJigFrame::MapStatus(status, document, &jig);
}

int qyedGetDist(const double* base, const TCHAR* prompt, double* out, QyEdGetPointWorldDraw* draw,
                bool* typed) {
  return qyedGetRealImp(base, prompt, out, draw, typed);
}

int qyedGetReal(const TCHAR* prompt, double* out) {
  return qyedGetRealImp(nullptr, prompt, out, nullptr, nullptr);
}

int qyedGetAngle(const double* base, const TCHAR* prompt, double* out,
                 QyEdGetPointWorldDraw* draw) {
  return qyedGetAngleImp(base, prompt, out, draw);
}

int qyedGetInt(const TCHAR* prompt, int32_t* out) {
  KvPromptJigFrame frame;
  CKvGetIntJig jig;
  if (out != nullptr) *out = 0;
  KvPromptJigFrame::Print(frame.Document(), prompt);
  frame.Prepare(jig);
  const int status = frame.Drag(jig, 1, nullptr);
  if (status == QyEdJig::kNormal && out != nullptr) *out = jig.Value();
  return frame.Result(status, &jig);
}

int qyedGetString(int spaces, const TCHAR* prompt, TCHAR* out) {
  KvPromptJigFrame frame;
  CKvGetStringJig jig;
  KvPromptJigFrame::CopyText(out, CString());
  KvPromptJigFrame::Print(frame.Document(), prompt);
  frame.Prepare(jig, spaces == 1 ? QyEdJig::kInputModeOne : 0);
  const int status = frame.Drag(jig, 1, nullptr);
  if (status == QyEdJig::kNormal) KvPromptJigFrame::CopyText(out, jig.Text());
  return frame.Result(status, &jig);
}

int qyedGetKword(const TCHAR* prompt, TCHAR* out) {
  KvPromptJigFrame frame;
  CKvGetKeywordJig jig;
  const int status = qyedGetKwordImp(jig, prompt, out, frame);
  if (status >= 1 && status <= 20) {
    // The keyword routine has made sure there is a text.
    if (frame.Document() != nullptr) frame.Document()->SetLastInput(jig.getInputKeyword(status));
    return KvRb::kNormal;
  }
  return frame.Result(status, &jig);
}

int qyedGetInput(TCHAR* out) {
  if (out != nullptr) out[0] = 0;
  KvDocArx* document = ActiveDocument();
  if (document == nullptr) return KvRb::kError;
  KvPromptJigFrame::CopyText(out, document->GetLastInput());
  document->SetLastInput(CString());
  return KvRb::kNormal;
}

int ProceQyEdJigResult(int status, CKvQyedInitGet* options, QyEdJig* jig) {
  return KvPromptJigFrame::MapStatus(status, options != nullptr ? options->Document() : nullptr,
                                     jig);
}

int qyutPrompt(const TCHAR* text) {
  KvDocArx* document = ActiveDocument();
  if (document != nullptr && text != nullptr)
    document->GetCmdFace()->AcutPrintfNoFormat(CString(text));
  return KvRb::kNormal;
}

int qyutPrintf(const TCHAR* format, ...) {
  KvDocArx* document = ActiveDocument();
  if (document == nullptr || format == nullptr) return KvRb::kNormal;
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  document->GetCmdFace()->AcutPrintfNoFormat(text);
  return KvRb::kNormal;
}

int qyedAlert(const TCHAR* text) {
  if (!Kv::isServerMode()) AfxMessageBox(text != nullptr ? text : _T(""), MB_OK);
  return 1;
}

CString qydbRToS(double value, int, int precision, bool trim) {
  CString text = FixedText(value, precision);
  if (trim && text.Find(_T('.')) >= 0) {
    text.TrimRight(_T('0'));
    text.TrimRight(_T('.'));
  }
  return text.Left(KvPromptJigFrame::kTextBufferSize - 1);
}

int qydbRToS(double value, int unit, int precision, TCHAR* out, bool trim) {
  KvPromptJigFrame::CopyText(out, qydbRToS(value, unit, precision, trim));
  return KvRb::kNormal;
}

CString qydbAngToS(double angle, int, int precision) {
  return FixedText(angle, precision).Left(KvPromptJigFrame::kTextBufferSize - 1);
}

int qydbAngToS(double angle, int unit, int precision, TCHAR* out) {
  KvPromptJigFrame::CopyText(out, qydbAngToS(angle, unit, precision));
  return KvRb::kNormal;
}

void qyutPolar(const double point[3], double angle, double distance, double out[3]) {
  const double x = point[0] + distance * std::cos(angle);
  const double y = point[1] + distance * std::sin(angle);
  const double z = point[2];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

double qyutDistance(const QyGePoint3d& first, const QyGePoint3d& second) {
  return first.distanceTo(second);
}

double qyutDistance(const double first[3], const double second[3]) {
  return qyutDistance(QyGePoint3d(first[0], first[1], first[2]),
                      QyGePoint3d(second[0], second[1], second[2]));
}

double qyutAngle(const QyGePoint3d& first, const QyGePoint3d& second) {
  double angle = std::atan2(second.y - first.y, second.x - first.x);
  if (angle < 0) angle += 2 * std::numbers::pi;
  return angle >= 2 * std::numbers::pi ? 0.0 : angle;
}

double qyutAngle(const double first[3], const double second[3]) {
  return qyutAngle(QyGePoint3d(first[0], first[1], first[2]),
                   QyGePoint3d(second[0], second[1], second[2]));
}

}  // namespace Kv
