/*
 * Builds a drawing's review report and opens it. OutputDrawingReport walks the drawing's mark ids,
 * copies each mark that opens into a plain row and has its picture drawn, then hands the rows to
 * OutputReviewHtml, which joins the page into one string, writes it and starts the desktop's
 * program. Pictures are drawn before the page is built because a row carries its picture's file
 * name into it. The functions that write files give an empty string on failure.
 */
#include "plugins/cadtools/review/KvReviewReport.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/CodePage.h"
#include "platform/win/ShellExecute.h"
#include "platform/win/WinWrittenFiles.h"
#include "plugins/cadtools/review/CKvBaseMark.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"
#include "plugins/cadtools/review/KvUserFiles.h"

namespace CKvReviewcomments {
namespace {

// The picture's width in pixels; its height follows the marked area's proportions.
constexpr int kPictureWidth = 480;

// Works in one pass, so the ampersand of an entity just written is not escaped again: a<b gives
// a&lt;b. The single quote passes unchanged, so attributes that hold such text must use double
// quotes, as AppendTable does.
CString Escape(const CString& text) {
  CString out;
  const wchar_t* s = text.GetString();
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (s[i]) {
      case L'&':
        out += L"&amp;";
        break;
      case L'<':
        out += L"&lt;";
        break;
      case L'>':
        out += L"&gt;";
        break;
      case L'"':
        out += L"&quot;";
        break;
      default:
        out.AppendChar(s[i]);
    }
  }
  return out;
}

// A file name as a relative address: its UTF-8 bytes, those that an address does not hold as
// they are written as %XX.
CString Address(const CString& name) {
  // The character 图 gives %E5%9B%BE and a space %20. A slash is escaped too, so this takes a bare
  // file name and not a path.
  const std::string bytes =
      WinWideToMultiByte(std::wstring_view(name.GetString(), name.GetLength()), CP_UTF8);
  CString out;
  for (const char c : bytes) {
    // Unsigned, since a byte above 127 in a signed char would widen to a negative int and print as
    // FFFFFFE5 instead of E5.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '.' ||
        b == '-' || b == '_' || b == '~') {
      out.AppendChar(static_cast<wchar_t>(b));
    } else {
      CString hex;
      hex.Format(L"%%%02X", b);
      out += hex;
    }
  }
  return out;
}

void AppendTable(CString& page, const ReviewReportRow& row) {
  CString table;
  // The arguments must keep the order of the fields: picture, reviewer, designer, number, comment,
  // feedback, status. Beside the picture the first row has five cells and the others a heading
  // plus one cell over four, so a new column means a wider colspan. The temporary strings last
  // until Format returns, which keeps their pointers valid.
  table.Format(
      L"<table>\n<tr><td rowspan=\"4\" class=\"picture\">%s</td>"
      L"<th>校审人</th><td>%s</td><th>设计师</th><td>%s</td><td>%d</td></tr>\n"
      L"<tr><th>校审意见</th><td colspan=\"4\">%s</td></tr>\n"
      L"<tr><th>反馈意见</th><td colspan=\"4\">%s</td></tr>\n"
      L"<tr><th>处理方式</th><td colspan=\"4\">%s</td></tr>\n</table>\n",
      row.picture.IsEmpty()
          ? L""
          : (L"<img src=\"" + Address(row.picture) + L"\" alt=\"" + Escape(row.comment) + L"\">")
                .GetString(),
      Escape(row.reviewer).GetString(), L"未命名", row.markNumber, Escape(row.comment).GetString(),
      Escape(row.feedback).GetString(), Escape(row.statusText).GetString());
  page += table;
}

}  // namespace

CString ReportStatusText(int kind) {
  const wchar_t* texts[] = {L"已修改", L"未修改", L"部分修改", L"拒绝修改", L"有争议"};
  return kind >= 0 && kind < 5 ? CString(texts[kind]) : CString();
}

CString ReportFolder() { return KvDraw::GetUserPath() + L"/reviewreport"; }

CString ReportBaseName(const CString& drawingFile) {
  // The stem drops the folder and the last extension only: plan.v2.dwg gives plan.v2.
  const std::filesystem::path stem = NativePath(drawingFile).stem();
  return stem.empty() ? CString(L"空文档") : WidePath(stem);
}

CString MakeMarkSnapshot(const CKvBaseMark& mark, COcxDlg* control, const CString& folder,
                         const CString& base) {
  QyDbExtents box;
  if (mark.getGeomExtents(box) != Qycore::eOk || !box.IsValid()) return CString();
  const double m = KvDraw::ViewLongToDocCoord(control, 10);
  const QyGePoint3d low = box.minPoint(), high = box.maxPoint();
  const double w = high.x - low.x + 2 * m, h = high.y - low.y + 2 * m;
  // Written as a negation so that a NaN size is refused along with zero and negative ones, before
  // the division by w.
  if (!(w > 0) || !(h > 0)) return CString();
  // An area of 200 by 100 gives 480 * 100 / 200 = 240 pixels. The limits of 1 and 1920 keep a very
  // flat or very tall area from asking for an empty or huge picture.
  const int height =
      std::max(1, std::min(4 * kPictureWidth, static_cast<int>(kPictureWidth * h / w)));
  // Named by the mark's handle, so that marks of one number keep pictures of their own.
  CString name;
  TCHAR handle[40] = {};
  mark.objectId().handle().getIntoAsciiBuffer(handle);
  name.Format(L"%s_%s.jpg", base.GetString(), handle);
  const CString path = folder + L"/" + name;
  unsigned long black = 0;
  if (KvDraw::DrawToJpg(control, path, low.x - m, low.y - m, high.x + m, high.y + m, kPictureWidth,
                        height, &black) == 0)
    return CString();
  return name;
}

CString ReviewHtmlPage(const CString& title, const std::vector<ReviewReportRow>& rows) {
  CString page;
  // The style passes through Format, so each percent sign in it is doubled.
  page.Format(
      L"<!DOCTYPE html>\n<html lang=\"zh\">\n<head>\n<meta charset=\"utf-8\">\n<title>%s</title>\n"
      L"<style>table{border-collapse:collapse;width:100%%;margin-bottom:1em}"
      L"td,th{border:1px solid #000;vertical-align:top}th{background:#99FFFF}"
      L"td.picture{width:56%%}img{width:100%%}</style>\n</head>\n<body>\n",
      Escape(title).GetString());
  for (const ReviewReportRow& row : rows) AppendTable(page, row);
  page += L"</body>\n</html>\n";
  return page;
}

CString OutputReviewHtml(const CString& folder, const CString& base,
                         const std::vector<ReviewReportRow>& rows) {
  const std::filesystem::path path = NativePath(folder + L"/" + base + L".HTML");
  // The bytes must be UTF-8 because the page's head declares that charset.
  const std::string text =
      WinWideToMultiByte(std::wstring_view(ReviewHtmlPage(base, rows).GetString()), CP_UTF8);
  // The page lands in the folder that holds the pictures, which lets its image addresses be bare
  // file names.
  if (!ReplaceFile(path, text)) return CString();
  WinNoteWrittenFile(path.native());
  // The result of opening is dropped: the path is returned even when no program shows the page.
  const CString page = WidePath(path);
  (void)ShellExecuteW(nullptr, nullptr, page.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
  return page;
}

CString OutputDrawingReport(COcxDlg* control) {
  QyDbDatabase* database = KvDraw::GetDatabase(control);
  if (database == nullptr) return CString();
  QyApDocument* document = Kv::qyDocManager()->document(database);
  const CString base =
      ReportBaseName(document != nullptr ? CString(document->fileName()) : CString());
  // The folder is made here because the pictures are drawn before ReplaceFile would make it. An
  // error is not reported; the later writes then fail by themselves.
  const CString folder = ReportFolder();
  std::error_code error;
  std::filesystem::create_directories(NativePath(folder), error);
  std::vector<ReviewReportRow> rows;
  for (const QyDbObjectId& id : MarkIdsOf(database)) {
    QyDbObjectPointer<CKvBaseMark> mark(id, QyDb::kForRead);
    if (mark.openStatus() != Qycore::eOk) continue;
    ReviewReportRow row;
    row.statusText = ReportStatusText(mark->statusFlag().m_statusKind);
    row.feedback = mark->m_feedback;
    row.comment = mark->textBox().m_text;
    row.markNumber = mark->statusFlag().m_number;
    // The last reviewer in the list stands for the mark.
    row.reviewer = mark->m_reviewers.empty() ? CString() : mark->m_reviewers.back();
    // A failed picture leaves the name empty and the row stays, with an empty picture cell.
    row.picture = MakeMarkSnapshot(*mark.object(), control, folder, base);
    rows.push_back(row);
  }
  return OutputReviewHtml(folder, base, rows);
}

}  // namespace CKvReviewcomments
