#include "platform/ui/CWinApp.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CWnd.h"

namespace {
CWinApp* s_app = nullptr;
}

CWinApp::CWinApp() {
  s_app = this;
  OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](UINT id) { OnRecentFile(id); });
}

CWinApp::~CWinApp() {
  m_templates.clear();
  if (s_app == this) s_app = nullptr;
}

int CWinApp::ExitInstance() {
  if (m_pRecentFileList != nullptr) m_pRecentFileList->WriteList();
  return 0;
}

void CWinApp::AddDocTemplate(CMultiDocTemplate* documentTemplate) {
  if (documentTemplate != nullptr) m_templates.emplace_back(documentTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path) {
  if (m_templates.empty()) return nullptr;
  return m_templates.front()->OpenDocumentFile(path);
}

void CWinApp::OnFileNew() {
  if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

BOOL CWinApp::SaveAllModified() {
  for (const auto& documentTemplate : m_templates) {
    if (!documentTemplate->SaveAllModified()) return FALSE;
  }
  return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession) {
  for (const auto& documentTemplate : m_templates) documentTemplate->CloseAllDocuments(endSession);
}

void CWinApp::LoadStdProfileSettings(UINT maxFiles) {
  m_pRecentFileList.reset();
  if (maxFiles == 0) return;
  m_pRecentFileList = std::make_unique<CRecentFileList>(0, _T("Recent File List"), _T("File%d"),
                                                        static_cast<int>(maxFiles));
  m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCTSTR path) {
  if (m_pRecentFileList != nullptr) m_pRecentFileList->Add(path);
}

void CWinApp::OnRecentFile(UINT id) {
  if (m_pRecentFileList == nullptr) return;
  int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  CString path = (*m_pRecentFileList)[index];
  if (path.IsEmpty()) return;
  if (OpenDocumentFile(path.GetString()) == nullptr) m_pRecentFileList->Remove(index);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  for (size_t index = 0; index < m_arguments.size(); ++index) {
    CString argument = m_arguments[index];
    BOOL last = index + 1 == m_arguments.size() ? TRUE : FALSE;
    int dashes = 0;
    while (dashes < 2 && dashes < argument.GetLength() && argument[dashes] == _T('-')) ++dashes;
    if (dashes > 0 && argument.GetLength() > dashes) {
      info.ParseParam(argument.Mid(dashes).GetString(), TRUE, last);
    } else {
      info.ParseParam(argument.GetString(), FALSE, last);
    }
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      if (m_templates.empty()) return FALSE;
      return m_templates.front()->OpenDocumentFile(nullptr) != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName.GetString()) != nullptr;
    case CCommandLineInfo::FileNothing:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  return m_pMainWnd != nullptr && m_pMainWnd->PreTranslateMessage(msg);
}

CWinApp* AfxGetApp() { return s_app; }

CWnd* AfxGetMainWnd() { return s_app ? s_app->m_pMainWnd : nullptr; }
