// The static face's linetype loaders and the linetype loading dialog. A loader builds the
// record for the database it was given and adds or replaces it in that same database, so a
// record never lands in a drawing whose text styles it was not built with.
#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/patterns/KvPatternFile.h"
#include "cadapi/runtime/KvIdList.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/ui/CLoadLinetypeDialog.h"
#include "drawcore/ui/KvLinetypeLoader.h"

namespace {

// Parallel lists: one index names the same linetype in all three. The loaders stop at the shorter
// of names and definitions, and treat a missing description as empty.
struct LinetypeFile {
  std::vector<CString> names;
  std::vector<CString> descriptions;
  std::vector<CString> definitions;
};

// The database a loader works in: the given one, else the working database.
QyDbDatabase* TargetDatabase(QyDbDatabase* database) {
  // The answer is null when no database is given and there are no host services to ask.
  if (database != nullptr) return database;
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// Reads the local file; false with the reason in the error text when it cannot be read.
bool ReadLinetypeFile(const CDownLoadToTempFile& local, LinetypeFile& file) {
  if (local.Path().IsEmpty()) return false;
  if (Kv::GetLinetypeFileContent(local.Path(), file.names, file.descriptions, file.definitions))
    return true;
  Kv::ErrObj().Set1(_T("加载线型文件 %s失败"), local.Path().GetString());
  return false;
}

// Without the flag a linetype that the drawing already has under the name is kept.
KvLinetypeLoader::Existing Policy(bool replace) {
  return replace ? KvLinetypeLoader::Existing::kReplace : KvLinetypeLoader::Existing::kKeep;
}

}  // namespace

QyDbLinetypeTableRecord* KvDraw::CreateLinetypeRecord(const CString& definition,
                                                      QyDbDatabase* database) {
  return Kv::CreateLinetypeRecord(definition, database);
}

// Finds one linetype in a local file or behind an address and answers the id the loader gives for
// it. On the failures found here the null id comes back, with a text set in the error object when
// the name is not in the file or its data gives no record.
QyDbObjectId KvDraw::LoadLinetypeFromFile(const CString& file, const CString& name,
                                          QyDbDatabase* database, bool replace) {
  if (name.IsEmpty()) return QyDbObjectId();
  // Must stay alive while the file is read, because a fetched file is temporary and goes with this
  // object.
  const CDownLoadToTempFile local(file);
  LinetypeFile content;
  if (!ReadLinetypeFile(local, content)) return QyDbObjectId();
  CString definition, description;
  for (size_t i = 0; i < content.names.size() && i < content.definitions.size(); ++i) {
    // Case does not count and the first match wins: asking for "dashed" finds "DASHED", and a
    // second entry of that name is not looked at. The record is then made with the caller's
    // spelling, not the file's.
    if (content.names[i].CompareNoCase(name) != 0) continue;
    definition = content.definitions[i];
    description = i < content.descriptions.size() ? content.descriptions[i] : CString();
    break;
  }
  // An entry that is present but has no definition ends here too, just like a name that is not in
  // the file.
  if (definition.IsEmpty()) {
    Kv::ErrObj().Set1(_T("文件中没有\"%s\"线型数据"), name.GetString());
    return QyDbObjectId();
  }
  // Settled once and used for both building and adding, so the two steps cannot work on different
  // databases.
  QyDbDatabase* target = TargetDatabase(database);
  QyDbLinetypeTableRecord* record =
      KvLinetypeLoader::MakeRecord(definition, name, description, target);
  if (record == nullptr) {
    Kv::ErrObj().Set1(_T("文件%s中线型数据无效"), name.GetString());
    return QyDbObjectId();
  }
  return KvLinetypeLoader::AddOrReplace(record, target, Policy(replace));
}

// Loads what it can: an entry with an empty definition or one that gives no record is skipped and
// the rest go on. True means that at least one entry gave an id, so of three entries two may fail
// and the answer is still true.
bool KvDraw::LoadAllLinetypeFromFile(const CString& file, QyDbDatabase* database, bool replace) {
  const CDownLoadToTempFile local(file);
  LinetypeFile content;
  if (!ReadLinetypeFile(local, content)) return false;
  QyDbDatabase* target = TargetDatabase(database);
  bool loaded = false;
  for (size_t i = 0; i < content.names.size() && i < content.definitions.size(); ++i) {
    if (content.definitions[i].IsEmpty()) continue;
    const CString description =
        i < content.descriptions.size() ? content.descriptions[i] : CString();
    QyDbLinetypeTableRecord* record =
        KvLinetypeLoader::MakeRecord(content.definitions[i], content.names[i], description, target);
    if (record == nullptr) continue;
    if (!KvLinetypeLoader::AddOrReplace(record, target, Policy(replace)).isNull()) loaded = true;
  }
  return loaded;
}

// The three texts are written only after OK; on cancel the caller's values stay as they were. The
// dialog only picks a linetype, and nothing is loaded into a drawing here.
bool KvDraw::ShowLoadLinetypeDialog(CString& file, CString& name, CString& description,
                                    CWnd* parent) {
  if (parent == nullptr) parent = GetKvDrawWnd(GetCurOcxHandle());
  // Declared before the dialog so that it is destroyed after it and covers the dialog's whole
  // life.
  CKvDrawLocalResource resources;
  CLoadLinetypeDialog dialog(parent);
  if (dialog.DoModal() != IDOK) return false;
  file = dialog.Path();
  name = dialog.Name();
  description = dialog.Description();
  return true;
}
