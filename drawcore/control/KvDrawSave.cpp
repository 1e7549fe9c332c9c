// The static face's saves and exports of a control's drawing.
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/commands/KvDrawFileSave.h"
#include "drawcore/commands/KvFileReplace.h"
#include "drawcore/commands/KvNumberedBackup.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KvSaveOcxFile.h"
#include "drawcore/core/KvDrawData.h"

int KvDraw::SaveKvg(COcxDlg* control, const CString& path, const wchar_t* password, int version,
                    int option, unsigned char** outData, int32_t* outLength) {
  return Kv::SaveOcxFile(control, path, password, version, outData, outLength, option, true);
}

int KvDraw::SaveDwg(COcxDlg* control, const CString& path, const wchar_t* password, int version,
                    unsigned char** outData, int32_t* outLength) {
  if (version == KvDrawFileSave::kDefaultDwgVersion) version = Kv::defaultDwgVersion();
  return Kv::SaveOcxFile(control, path, password, version, outData, outLength, 1, false);
}

int KvDraw::ExprotDwf(COcxDlg* control, const CString& path) {
  return KvDrawFileSave::ExportDwf(GetDatabase(control), path);
}

int KvDraw::ExprotPdf(COcxDlg* control, const CString& path, double pageHeight, double pageWidth,
                      const wchar_t* text, int flag, int blackWhite, const CStringArray* texts,
                      const std::vector<std::pair<int, int>>* pairs) {
  return KvDrawFileSave::ExportPdf(GetDatabase(control), path, pageHeight, pageWidth, text, flag,
                                   blackWhite, texts, pairs);
}

int KvDraw::MyWriteDxfFile(COcxDlg* control, const CString& path) {
  QyDbDatabase* database = GetDatabase(control);
  if (database == nullptr) return 0;
  // Written beside the file and renamed over it, so that a failed write leaves the file whole.
  const auto write = [database](const CString& file) {
    KvFileReplace replace(file);
    if (!replace.IsValid() ||
        database->imp()->MyWriteDxfFile(replace.TempPath().GetString()) != Qycore::eOk ||
        !replace.Commit())
      return false;
    database->imp()->SetDocumentFileName(file.GetString());
    return true;
  };
  if (!path.IsEmpty()) return write(path) ? 1 : 0;
  const CString name = database->imp()->GetDocumentFileName();
  if (name.IsEmpty() || KvNumberedBackup::IsWebAddress(name)) return 0;
  return KvNumberedBackup::Save(name, KvDrawData::Get().autoBakFile, [&] { return write(name); })
             ? 1
             : 0;
}

bool KvDraw::SetIsAutoBakFile(bool on) {
  const bool previous = KvDrawData::Get().autoBakFile;
  KvDrawData::Get().autoBakFile = on;
  return previous;
}
