#include "drawcore/analysis/KvStrListFile.h"

#include "base/core/CBiaoWJ.h"
#include "base/core/CStrList.h"
#include "drawcore/analysis/KvStrList.h"

KvStrListFile::KvStrListFile() : m_file(std::make_unique<CBiaoWJ>()) {}

KvStrListFile::~KvStrListFile() = default;

int KvStrListFile::Open(CString path) { return m_file->Open(path); }

int KvStrListFile::Close() { return m_file->Close(); }

int KvStrListFile::GetRowCount() { return m_file->GetRowCount(); }

int KvStrListFile::GetRowAt(int row, KvStrList& list) {
  CStrList text;
  if (m_file->GetRowAt(row, text) != 1) return 0;
  list.Init(text.Data());
  return 1;
}

int KvStrListFile::GetAllRow(CStringArray& rows) { return m_file->GetAllRow(rows); }
