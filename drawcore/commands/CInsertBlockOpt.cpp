#include "drawcore/commands/CInsertBlockOpt.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/commands/CInsertBlockJig.h"
#include "drawcore/commands/CPreviewFileDialog.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "geometry/api/QyGeScale3d.h"

namespace {

constexpr int kMaxBlockName = 255;
// The drag's dynamic input: the X and Y coordinates.
constexpr int kCoordinateInput = 2;

// The block definitions this program made from files: per drawing and block name, the block's
// id and the file it was read from. A block found in a drawing but not here came from elsewhere.
struct MadeBlock {
  QyDbObjectId id;
  CString source;
};
using MadeBlocks = std::map<std::pair<const QyDbDatabase*, std::wstring>, MadeBlock>;

MadeBlocks& Made() {
  static MadeBlocks made;
  return made;
}

// The id of the drawing's block record of the name; the null id when there is none.
QyDbObjectId FindBlock(QyDbDatabase* database, const CString& name) {
  QyDbSymbolTable* symbols = nullptr;
  if (database->getBlockTable(symbols, QyDb::kForRead) != Qycore::eOk || symbols == nullptr)
    return QyDbObjectId();
  QyDbBlockTable* table = QyDbBlockTable::cast(symbols);
  QyDbBlockTableRecord* record = nullptr;
  QyDbObjectId id;
  if (table != nullptr && table->getAt(name.GetString(), record, QyDb::kForRead) == Qycore::eOk &&
      record != nullptr) {
    id = record->objectId();
    record->close();
  }
  symbols->close();
  return id;
}

// Whether the drawing's block of the name is the one this program read from the file.
bool MadeFrom(QyDbDatabase* database, const CString& name, const QyDbObjectId& id,
              const CString& path) {
  const auto found = Made().find({database, std::wstring(name.GetString())});
  return found != Made().end() && found->second.id == id && found->second.source == path;
}

// Reads the file into a block of the name; its id, or the null id when the file cannot be read
// or inserted. The file's own drawing is gone again in every case.
QyDbObjectId ReadBlock(QyDbDatabase* database, const CString& name, const CString& path) {
  auto source = std::make_unique<QyDbDatabase>(true, false);
  if (source->readDwgFile(path.GetString(), 0x40, false, nullptr, Qycore::kReadAll, nullptr, 0) !=
      Qycore::eOk)
    return QyDbObjectId();
  QyDbObjectId inserted;
  if (database->insert(inserted, name.GetString(), source.get(), true, true, false) != Qycore::eOk)
    return QyDbObjectId();
  source.reset();
  const QyDbObjectId id = FindBlock(database, name);
  if (!id.isNull()) Made()[{database, std::wstring(name.GetString())}] = MadeBlock{id, path};
  return id;
}

// The block of the file: the one made from it before, else a new one named after the file, or
// after the file and the first number that gives a name no block has.
QyDbObjectId BlockOfFile(QyDbDatabase* database, const CString& path) {
  const CString base = CInsertBlockOpt::BlockNameOf(path);
  CString name = base;
  for (int number = 1;; ++number) {
    const QyDbObjectId existing = FindBlock(database, name);
    if (existing.isNull()) return ReadBlock(database, name, path);
    if (MadeFrom(database, name, existing, path)) return existing;
    CString suffix;
    suffix.Format(_T("_%d"), number);
    name = base.Left(kMaxBlockName - suffix.GetLength()) + suffix;
  }
}

CString ChooseFile() {
  const HWND owner = KvDrawCommand::ActiveControlWindow();
  CPreviewFileDialog dialog(true, _T("dwg"), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                            _T("dwg(*.dwg) | *.dwg||"),
                            owner != nullptr ? CWnd::FromHandlePermanent(owner) : nullptr);
  CString folder;
  folder.Format(_T("%s/Blk"), Kv::GetAppPath().GetString());
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

}  // namespace

CString CInsertBlockOpt::BlockNameOf(const CString& path) {
  CString name = path;
  const int slash = std::max(name.ReverseFind(_T('/')), name.ReverseFind(_T('\\')));
  if (slash >= 0) name = name.Mid(slash + 1);
  const int dot = name.ReverseFind(_T('.'));
  if (dot > 0) name = name.Left(dot);
  return name.Left(kMaxBlockName);
}

bool CInsertBlockOpt::InsertBlock(COcxDlg* control) {
  auto* document = dynamic_cast<KvDocArx*>(KvDocumentControl::DocumentOf(control));
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  if (database == nullptr) return false;
  const CString path = ChooseFile();
  if (path.IsEmpty()) return false;
  const QyDbObjectId block = BlockOfFile(database, path);
  if (block.isNull()) return false;
  // A tenth of the block's size, whatever the file's units.
  auto* reference = new QyDbBlockReference(QyGePoint3d(0, 0, 0), block);
  reference->setScaleFactors(QyGeScale3d(0.1, 0.1, 0.1));
  reference->setRotation(0.0);
  CInsertBlockJig jig(reference);
  if (jig.drag(nullptr, nullptr, 0, kCoordinateInput, 0, 0, 0) == QyEdJig::kNormal) {
    reference->setPosition(reference->position());
    if (AppendToModelSpace(reference, database).isNull()) delete reference;
  } else {
    delete reference;
  }
  return true;
}

QyDbObjectId AppendToModelSpace(QyDbEntity* entity, QyDbDatabase* database) {
  if (entity == nullptr || database == nullptr) return QyDbObjectId();
  QyDbSymbolTable* symbols = nullptr;
  if (database->getBlockTable(symbols, QyDb::kForRead) != Qycore::eOk || symbols == nullptr)
    return QyDbObjectId();
  QyDbBlockTable* table = QyDbBlockTable::cast(symbols);
  QyDbBlockTableRecord* space = nullptr;
  const Qycore::ErrorStatus opened = table != nullptr
                                         ? table->getAt(_T("*Model_Space"), space, QyDb::kForWrite)
                                         : Qycore::eNotApplicable;
  symbols->close();
  if (opened != Qycore::eOk || space == nullptr) return QyDbObjectId();
  QyDbObjectId id;
  const Qycore::ErrorStatus appended = space->appendAcDbEntity(id, entity);
  space->close();
  if (appended != Qycore::eOk) return QyDbObjectId();
  entity->close();
  return id;
}
