/*
 * Shared steps of the prompts that run a jig: set the jig up from the prompt's options, record a
 * base point, drag, and turn the drag status into a result code. Prepare has to come before Drag,
 * which passes on neither the input controls nor the keywords. The remaining functions fetch the
 * measured point and handle prompt text.
 */
#include "cadapi/editor/KvPromptJigFrame.h"

#include <algorithm>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdImpJigOsnap.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"

// The cast gives null when the active document is of another class. The options are built from
// m_document, so that member must be declared before m_options.
KvPromptJigFrame::KvPromptJigFrame()
    : m_document(dynamic_cast<KvDocArx*>(Kv::ActiveDoc())), m_options(m_document) {}

QyDbDatabase* KvPromptJigFrame::Database() const {
  return m_document != nullptr ? QyEdImpJigOsnap::Database(m_document) : nullptr;
}

int KvPromptJigFrame::PointDynamicInputKind() const {
  // The first flag found wins: 0xC00 has both 0x400 and 0x800 and gives 2.
  const int flags = Options().flags;
  if (flags & 0x400) return 2;
  if (flags & 0x800) return 3;
  if (flags & 0x1000) return 4;
  return 0;
}

void KvPromptJigFrame::Prepare(QyEdJig& jig, int extraControls) const {
  jig.setUserInputControls(m_options.GetQyEdJigUserInputControls() | extraControls);
  jig.setKeywordList(Options().keywords.GetString());
}

QyEdJig::DragStatus KvPromptJigFrame::Drag(QyEdJig& jig, int dynamicInputKind,
                                           const QyGePoint3d* base, bool useTouch) const {
  // Recorded before the drag starts because tracking reads LASTPOINT while it runs;
  // KvPolarAxisTrace::Trace measures its ray from there. Without a base the earlier last point
  // stays.
  if (base != nullptr && m_document != nullptr) {
    m_document->SetLastPoint(*base);
    m_document->SetPointStatus(m_document->GetPointStatus() & ~0x1);
    if (QyDbDatabase* database = Database())
      database->imp()->SysVar().SetSysVar(_T("LASTPOINT"), *base, false);
  }
  return jig.drag(nullptr, nullptr, IsXorDrag() ? 1 : 0, dynamicInputKind, 0, useTouch ? 1 : 0);
}

int KvPromptJigFrame::MapStatus(int status, KvDocArx* document, const QyEdJig* jig) {
  if (status == QyEdJig::kNormal) return KvRb::kNormal;
  // The status itself is the keyword's number: 3 asks the jig for keyword 3. The word is stored as
  // the last input before returning; a missing jig or an empty word is an error.
  if (status >= 1 && status <= 20) {
    const CString keyword = jig != nullptr ? jig->getInputKeyword(status) : CString();
    if (keyword.IsEmpty()) return KvRb::kError;
    if (document != nullptr) document->SetLastInput(keyword);
    return KvRb::kKeyword;
  }
  if (status == QyEdJig::kCancel) return KvRb::kCancel;
  if (status == QyEdJig::kNull) return 5000;
  return KvRb::kError;
}

bool KvPromptJigFrame::MeasuredPoint(const QyEdImpJig& j, QyGePoint3d& point) {
  // A scripted item takes precedence. If it is not a point the call fails without trying the
  // cycle, and point is left unchanged.
  if (const resbuf* item = j.m_scriptedItem) {
    const int type = Kv::DXFToType(item->restype);
    if (type != KvRb::kPoint2d && type != KvRb::kPoint3d) return false;
    point = QyGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
    return true;
  }
  if (j.m_cycle == nullptr || j.m_cycle->StateValue() != QyEdImpJigCyc::kStatePicked) return false;
  point = j.m_cycle->AcqurePoint();
  return true;
}

QyGeMatrix3d KvPromptJigFrame::UcsMatrix(QyDbDatabase* database) {
  return database != nullptr ? database->getUcsMatrix() : QyGeMatrix3d();
}

CString KvPromptJigFrame::WithoutArguments(const TCHAR* format) {
  CString text;
  if (format == nullptr) return text;
  for (const TCHAR* p = format; *p != 0; ++p) {
    text += *p;
    // Skips the second sign of a pair, so "50%% of %s" becomes "50% of %s"; a single sign is
    // copied as it stands.
    if (*p == _T('%') && p[1] == _T('%')) ++p;
  }
  return text;
}

void KvPromptJigFrame::CopyText(TCHAR* buffer, const CString& text) {
  if (buffer == nullptr) return;
  // Longer text is cut to leave room for the terminator, so buffer must hold up to kTextBufferSize
  // characters.
  const int n = std::min(text.GetLength(), kTextBufferSize - 1);
  std::copy(text.GetString(), text.GetString() + n, buffer);
  buffer[n] = 0;
}

void KvPromptJigFrame::Print(KvDocArx* document, const TCHAR* prompt) {
  if (document == nullptr || prompt == nullptr) return;
  document->GetCmdFace()->AcutPrintfNoFormat(WithoutArguments(prompt));
}
