#include "drawcore/control/KvSaveOcxFile.h"

#include "base/core/KvDebug.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/commands/KvNumberedBackup.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/core/KvDrawData.h"

namespace {

void Trace(const wchar_t* text, int line) {
  Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", L"drawocxfun", line);
  Kv::BugObj().OutInfoEndNoFormat(text);
}

}  // namespace

namespace Kv {

int SaveOcxFile(COcxDlg* control, const CString& path, const wchar_t* password, int version,
                unsigned char** outData, int32_t* outLength, int option, bool ownFormat) {
  Trace(L"Save", __LINE__);
  Trace(path.GetString(), __LINE__);
  if (control == nullptr) return 0;
  if (!path.IsEmpty() || (outData != nullptr && outLength != nullptr))
    return control->SaveByExtension(path, password, version, outData, outLength, option, ownFormat);
  COcxDoc* document = control->GetDocument();
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  if (database == nullptr) return 0;
  const CString name = database->imp()->GetDocumentFileName();
  // A drawing opened from a web address is never saved back.
  if (name.IsEmpty() || KvNumberedBackup::IsWebAddress(name)) return 0;
  // A protected drawing stays protected: it is written with the password it was read with.
  const CString readPassword = document->ReadPassword();
  const wchar_t* keep = readPassword.IsEmpty() ? nullptr : readPassword.GetString();
  return KvNumberedBackup::Save(name, KvDrawData::Get().autoBakFile,
                                [&] {
                                  return control->SaveByExtension(name, keep, 0, nullptr, nullptr,
                                                                  option, ownFormat) != 0;
                                })
             ? 1
             : 0;
}

}  // namespace Kv
