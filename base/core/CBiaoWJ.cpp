#include "base/core/CBiaoWJ.h"

#include <string>
#include <string_view>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "platform/win/CodePage.h"
#include "platform/win/LineEnds.h"

namespace {

// A line holds at most this many bytes; the rest of a longer line is skipped.
constexpr size_t kMaxLine = 4094;

std::string TrimLine(const std::string& line) {
  const char* blanks = "\r\n\t ";
  const size_t first = line.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// The text of a file exception as the error text.
void SetWriteError(CFileException* e, const CString& path) {
  TCHAR message[512] = {};
  if (e) {
    e->GetErrorMessage(message, 512);
    e->Delete();
  } else {
    CFileException(CFileException::genericException, -1, path).GetErrorMessage(message, 512);
  }
  Kv::ErrObj().Set2(message);
}

}  // namespace

CBiaoWJ::CBiaoWJ() : m_pFile(nullptr) {}

CBiaoWJ::~CBiaoWJ() { Close(); }

int CBiaoWJ::Open(CString path) {
  Close();
  m_rows.RemoveAll();
  return Read(path, m_rows);
}

int CBiaoWJ::GetRowCount() { return static_cast<int>(m_rows.GetSize()); }

int CBiaoWJ::GetRowAt(int index, CStrList& row) {
  if (index < 0 || index >= GetRowCount()) return 0;
  row.Init(m_rows.GetAt(index));
  return 1;
}

int CBiaoWJ::GetAllRow(CStringArray& rows) {
  rows.Copy(m_rows);
  return 1;
}

int CBiaoWJ::Create(CString path, int overwrite) {
  if (path.IsEmpty()) {
    Kv::ErrObj().Set2(L"文件名为空");
    return 0;
  }
  // A refused file leaves the current output file open for more rows.
  CFileStatus status;
  if (overwrite == 0 && CFile::GetStatus(path, status)) {
    Kv::ErrObj().Set1(L"文件:%s已经存在!", path.GetString());
    return 0;
  }
  Close();
  m_pFile = OpenOutput(path, overwrite);
  if (!m_pFile) return 0;
  m_outPath = path;
  return 1;
}

int CBiaoWJ::WriteRow(CString row) {
  if (!m_pFile) {
    Kv::ErrObj().Set2(L"没有文件被打开!");
    return 0;
  }
  return WriteRowTo(*m_pFile, m_outPath, row);
}

int CBiaoWJ::Close() {
  if (m_pFile) {
    try {
      m_pFile->Close();
    } catch (CFileException* e) {
      e->Delete();
      m_pFile->Abort();
    }
    delete m_pFile;
    m_pFile = nullptr;
  }
  return 1;
}

int CBiaoWJ::Read(CString path, CStringArray& rows) {
  if (path.IsEmpty()) {
    Kv::ErrObj().Set2(L"文件名为空!");
    return 0;
  }
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
    Kv::ErrObj().Set1(L"打开文件:%s失败!", path.GetString());
    return 0;
  }
  std::string bytes;
  try {
    char buffer[65536];
    for (;;) {
      const UINT n = file.Read(buffer, sizeof buffer);
      if (n == 0) break;
      bytes.append(buffer, n);
    }
  } catch (CFileException* e) {
    e->Delete();
  }
  file.Abort();

  const UINT codePage = Kv::GetAppCodePage();
  rows.RemoveAll();
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    const size_t length = end - at < kMaxLine ? end - at : kMaxLine;
    const std::string line = TrimLine(bytes.substr(at, length));
    at = end + 1;
    if (line.empty() || line.compare(0, 2, "//") == 0 || line[0] == ';') continue;
    const std::wstring wide = WinMultiByteToWide(line, codePage);
    rows.Add(CString(wide.c_str(), static_cast<int>(wide.size())));
  }
  return 1;
}

int CBiaoWJ::Write(CString path, CStringArray& rows, int overwrite) {
  CStdioFile* file = OpenOutput(path, overwrite);
  if (!file) return 0;
  int result = 1;
  for (INT_PTR i = 0; i < rows.GetSize() && result; ++i)
    result = WriteRowTo(*file, path, rows.GetAt(i));
  try {
    file->Close();
  } catch (CFileException* e) {
    if (result)
      SetWriteError(e, path);
    else
      e->Delete();
    file->Abort();
    result = 0;
  }
  delete file;
  return result;
}

CStdioFile* CBiaoWJ::OpenOutput(const CString& path, int overwrite) {
  CFileStatus status;
  if (!path.IsEmpty() && CFile::GetStatus(path, status)) {
    if (overwrite == 0) {
      Kv::ErrObj().Set1(L"文件:%s已经存在!", path.GetString());
      return nullptr;
    }
    try {
      CFile::Remove(path);
    } catch (CFileException* e) {
      e->Delete();  // opening below reports the failure
    }
  }
  CStdioFile* file = new CStdioFile();
  // Bytes are converted here, in the application code page, and written with CR LF.
  if (!file->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
    Kv::ErrObj().Set1(L"打开文件:%s失败!", path.GetString());
    delete file;
    return nullptr;
  }
  return file;
}

int CBiaoWJ::WriteRowTo(CStdioFile& file, const CString& path, CString row) {
  row.TrimRight();
  const UINT codePage = Kv::GetAppCodePage();
  const UINT resolved = codePage == CP_ACP ? GetACP() : codePage;
  std::string bytes;
  if (!row.IsEmpty()) {
    const int n = WideCharToMultiByte(codePage, 0, row.GetString(), row.GetLength(), nullptr, 0,
                                      nullptr, nullptr);
    bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
    // UTF-8 holds every character (and takes no "lost" flag).
    BOOL lost = FALSE;
    BOOL* lostFlag = resolved == CP_UTF8 || resolved == CP_UTF7 ? nullptr : &lost;
    if (n <= 0 ||
        WideCharToMultiByte(codePage, 0, row.GetString(), row.GetLength(), bytes.data(), n, nullptr,
                            lostFlag) != n ||
        lost) {
      // A character the code page cannot hold would be written as another one.
      SetWriteError(nullptr, path);
      return 0;
    }
  }
  // Text mode: the line (and any line feed inside the row) ends with CR LF.
  bytes += '\n';
  const std::string line = WinToCrLf(bytes);
  try {
    file.Write(line.data(), static_cast<UINT>(line.size()));
  } catch (CFileException* e) {
    SetWriteError(e, path);
    return 0;
  }
  return 1;
}
