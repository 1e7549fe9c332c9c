#include "cadshell/batch/CKvPdfBatch.h"

#include <cmath>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/Debug.h"

namespace {

CKvPdfBatch* g_batch = nullptr;

// The read's content flags: the whole drawing with its display.
constexpr int kReadContent = 132440;

bool TakeInt(const resbuf*& node, int& value) {
  if (node == nullptr || node->restype != KvRb::kLong) return false;
  value = node->resval.rlong;
  node = node->rbnext;
  return true;
}

}  // namespace

CKvPdfBatch& CKvPdfBatch::Instance() {
  if (!g_batch) g_batch = new CKvPdfBatch;
  return *g_batch;
}

void CKvPdfBatch::Free() {
  delete g_batch;
  g_batch = nullptr;
}

CKvPdfBatch::Sizes CKvPdfBatch::FitSizes(int height, int width, bool fit, bool haveBound,
                                         double xExtent, double yExtent) {
  Sizes sizes{height, width};
  const double dx = std::fabs(xExtent);
  const double dy = std::fabs(yExtent);
  if (!fit || !haveBound || dx <= 1.0 || dy <= 1.0) return sizes;
  const int w = static_cast<int>(height * dy / dx);
  if (w > 10)
    sizes.width = w;
  else
    sizes.height = w;
  return sizes;
}

bool CKvPdfBatch::TakeArguments(const resbuf* arguments) {
  const resbuf* node = arguments;
  int values[5] = {};
  CString textValue;
  if (!TakeInt(node, values[0]) || !TakeInt(node, values[1])) return false;
  if (node == nullptr || node->restype != KvRb::kString) return false;
  textValue = node->resval.rstring != nullptr ? node->resval.rstring : L"";
  node = node->rbnext;
  for (int i = 2; i < 5; ++i)
    if (!TakeInt(node, values[i])) return false;
  std::vector<CString> list;
  for (; node != nullptr; node = node->rbnext)
    if (node->restype == KvRb::kString && node->resval.rstring != nullptr)
      list.emplace_back(node->resval.rstring);
  if (list.empty()) return false;
  height = values[0];
  width = values[1];
  text = textValue;
  blackWhite = values[2];
  exportFlag = values[3];
  fit = values[4];
  files = std::move(list);
  return true;
}

bool CKvPdfBatch::ExportOne(COcxDlg* control, const CString& file) const {
  CString line;
  line.Format(L"正在打开文件%s\n", file.GetString());
  Kv::qyutPrompt(line);
  CString target;
  target.Format(L"%s.pdf", file.GetString());
  if (KvDraw::ReadDwg(control, file, true, kReadContent, nullptr, nullptr, 0, nullptr, false, 0) ==
      0) {
    // The control still holds the drawing before: exporting it now would write that drawing
    // under this file's name.
    line.Format(L"\n 打开文件%s失败", file.GetString());
    Kv::qyutPrompt(line);
    OutputDebugStringW(line);
    return false;
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  const bool bound = fit == 1 && Kv::GetQyDbDatabaseBound(KvDraw::GetDatabase(control), minX, minY,
                                                          maxX, maxY, QyDbObjectId());
  const Sizes sizes = FitSizes(height, width, fit == 1, bound, maxX - minX, maxY - minY);
  if (KvDraw::ExprotPdf(control, target, sizes.width, sizes.height, text.GetString(),
                        exportFlag == 1, blackWhite == 1, nullptr, nullptr) != 0)
    return true;
  const CString reason = KvDraw::GetLastError();
  if (reason.IsEmpty())
    line = L"导出Pdf文件失败!";
  else
    line.Format(L"导出Pdf文件失败!原因为：%s", reason.GetString());
  Kv::qyutPrompt(line);
  return false;
}

bool CKvPdfBatch::Step(COcxDlg* control, const std::vector<CString>& list, std::int32_t& index,
                       std::int32_t& succeeded, CString& title) const {
  const auto count = static_cast<std::int32_t>(list.size());
  title.Empty();
  if (index >= 0 && index < count) {
    const CString& file = list[static_cast<size_t>(index)];
    OutputDebugStringW(file);
    const int slash = file.ReverseFind(L'\\');
    if (slash >= 0)
      title.Format(L"正在转文件(%d/%d)%s到pdf", index + 1, count, file.Mid(slash + 1).GetString());
    if (ExportOne(control, file)) ++succeeded;
    ++index;
    return true;
  }
  CString message;
  message.Format(L"批量转PDF完成,成功:%d个，失败:%d个", succeeded, count - succeeded);
  KvDraw::KvMessageBox(message, 0, nullptr);
  return false;
}
