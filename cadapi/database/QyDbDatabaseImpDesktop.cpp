// The read and save roads of the database's implementation, desktop family only: which module
// each read or save goes through, the re-initialisation before a read, the retry of a failed
// DWG read as DXF, and the document's name and the modified flags afterwards; and the paste,
// which only the desktop family declares.
#include "cadapi/database/QyDbDatabase.h"

#include <cstdio>
#include <cstring>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvDxfOpt.h"
#include "cadapi/database/QyDbDatabaseInsertDetail.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/ArxData.h"
#include "platform/win/CFile.h"

using Qycore::eOk;
using Qycore::ErrorStatus;
using QyDbDatabaseInsertDetail::DatabaseMerge;
using QyDbDatabaseInsertDetail::Extensions;
using QyDbDatabaseInsertDetail::Mode;

namespace {

// Files of this DWG version and later need the newer reading call.
constexpr int kNewerCallVersion = 32;

// The version of a DWG file from its "AC10nn" signature; 0 when the file has none.
int DwgVersionOf(const wchar_t* fileName) {
  // With no name, as when the drawing comes from memory, the version is 0 and so never asks for
  // the newer call by itself.
  if (fileName == nullptr || *fileName == L'\0') return 0;
  CFile file;
  char head[6] = {};
  try {
    if (!file.Open(fileName, CFile::modeRead | CFile::shareDenyNone)) return 0;
    const UINT got = file.Read(head, sizeof head);
    file.Close();
    // A file shorter than the six signature bytes has no version.
    if (got != sizeof head) return 0;
  } catch (CFileException* e) {
    e->Delete();
    // Abort closes the file without throwing, which matters inside a handler.
    file.Abort();
    return 0;
  }
  if (std::memcmp(head, "AC10", 4) != 0) return 0;
  if (head[4] < '0' || head[4] > '9' || head[5] < '0' || head[5] > '9') return 0;
  // "AC1032" gives 3 * 10 + 2 = 32, which reaches the newer-call limit; "AC1015" gives 15, which
  // does not.
  return (head[4] - '0') * 10 + (head[5] - '0');
}

// Whether the text after the file name's last "." is "dxf", without regard to case.
bool HasDxfExtension(const wchar_t* fileName) {
  if (fileName == nullptr) return false;
  const CString name(fileName);
  const int dot = name.ReverseFind(L'.');
  if (dot < 0) return false;
  // "plan.v2.DXF" passes, because only the text after the last dot is compared.
  return name.Mid(dot + 1).CompareNoCase(L"dxf") == 0;
}

}  // namespace

// Forces the default-drawing flag on for the one ReInit call and then puts the caller's setting
// back, so a read does not change how later initialisations behave.
void QyDbDatabaseImp::ReInitForRead() {
  const bool saved = m_buildDefaultDrawing;
  m_buildDefaultDrawing = true;
  ReInit();
  m_buildDefaultDrawing = saved;
}

ErrorStatus QyDbDatabaseImp::readDwgFile(const wchar_t* fileName, int shareMode,
                                         bool allowCodePageConversion, const wchar_t* password,
                                         bool, Qycore::ReadContent content, unsigned char* data,
                                         int32_t dataLength, const wchar_t* webPath,
                                         bool partialLoad, KvOutTimeControl* control) {
  // An own-format drawing goes to its module, which re-initialises by itself.
  if (fileName != nullptr && Kv::IsKvgFile(CString(fileName)))
    return readKvFile(fileName, password, nullptr, 0);
  // Runs before any module is tried, so a failed read does not bring back what the database held
  // before.
  ReInitForRead();
  ErrorStatus status = Qycore::eInvalidInput;
  bool done = false;
  // The setting is tested first, so when it is on the file is not opened just to learn its
  // version.
  if (Kv::IsUseNewTeigha() || DwgVersionOf(fileName) >= kNewerCallVersion) {
    // If the module does not load, done stays false and the ordinary call below still tries the
    // file, even one of version 32.
    if (IOdbdNew2::AtuoLoadOdbd()) {
      status =
          COdDbOptNew2().readDwgFile(m_owner, fileName, shareMode, allowCodePageConversion,
                                     password, content, data, dataLength, false, nullptr, nullptr);
      // Set even when the newer call failed: its error stands and the ordinary call is not tried
      // after it.
      done = true;
    }
  }
  if (!done)
    status =
        COdDbOptNew2().readDwgFile(m_owner, fileName, shareMode, allowCodePageConversion, password,
                                   content, data, dataLength, partialLoad, webPath, control);
  // The retry needs both the setting and the extension, and its status replaces that of the DWG
  // read. It must come before EndRead, which names the document by the final outcome.
  if (status != Qycore::eOk && ArxData::Get().useMyDxfRead && HasDxfExtension(fileName))
    status = KvDxfOpt().readDxfFile(m_owner, fileName);
  m_webCurPath = webPath != nullptr ? webPath : L"";
  // On success the document takes the file's name; on failure its name is blanked. Either way the
  // database counts as unmodified.
  EndRead(status == Qycore::eOk, fileName);
  if ((content & Qycore::kReadKeepHandles) != 0 && ArxData::Get().correctSamllHandle)
    m_handles->MoveSmallEntityHandles();
  return status;
}

ErrorStatus QyDbDatabaseImp::FastReadDwgFile(KvArxLoadDwg* loader) {
  // Both module checks come before the database is touched, so eNotSupported leaves it as it was.
  // Unlike the other reads, this one neither re-initialises here nor names the document.
  if (!IOdbdNew2::AtuoLoadOdbd()) return Qycore::eNotSupported;
  COdDbOptNew2 module;
  if (!module.IsValid()) return Qycore::eNotSupported;
  const ErrorStatus status = module.FastReadDwgFile(m_owner, loader);
  SetModifyed(false);
  return status;
}

ErrorStatus QyDbDatabaseImp::readPdfFile(const wchar_t* fileName, int page) {
  ReInitForRead();
  const ErrorStatus status = COdDbOptNew2().ImportPdf(m_owner, fileName, page);
  EndRead(status == Qycore::eOk, fileName);
  return status;
}

ErrorStatus QyDbDatabaseImp::readDwfFile(const wchar_t* fileName, bool, uint32_t* result) {
  ReInitForRead();
  bool imported = false;
  // When the module does not load, imported stays false and result is not written. The read then
  // ends as a failed one, with eNotApplicable.
  if (IOdbdNew2::AtuoLoadOdbd()) imported = COdDbOptNew2().ImportDWF(m_owner, fileName, result);
  EndRead(imported, fileName);
  return imported ? Qycore::eOk : Qycore::eNotApplicable;
}

// Goes straight to the DXF reader, whatever the file's extension and without asking the setting
// that governs the retry in readDwgFile.
ErrorStatus QyDbDatabaseImp::MyReadDxfFile(const wchar_t* fileName) {
  ReInitForRead();
  const ErrorStatus status = KvDxfOpt().readDxfFile(m_owner, fileName);
  EndRead(status == Qycore::eOk, fileName);
  return status;
}

ErrorStatus QyDbDatabaseImp::MyWriteDxfFile(const wchar_t* fileName) {
  if (IKvDxf::Get() == nullptr) return Qycore::eInvalidInput;
  const ErrorStatus status = KvDxfOpt().writeDxfFile(m_owner, fileName);
  // A successful DXF save renames the document but leaves the modified flag alone, unlike
  // writeKvFile.
  if (status == Qycore::eOk) SetDocumentFileName(fileName);
  return status;
}

// Also serves readDwgFile for own-format drawings, which is why the re-initialisation and the
// closing EndRead are both done here.
ErrorStatus QyDbDatabaseImp::readKvFile(const wchar_t* fileName, const wchar_t* password,
                                        unsigned char* data, int32_t dataLength) {
  ReInitForRead();
  const ErrorStatus status = CKvFileOpt().readFile(m_owner, fileName, password, data, dataLength);
  EndRead(status == Qycore::eOk, fileName);
  return status;
}

ErrorStatus QyDbDatabaseImp::writeKvFile(const wchar_t* fileName, QyDb::QyDbKvgVersion,
                                         const wchar_t* password, int option,
                                         unsigned char** buffer, int32_t* bufferLength,
                                         bool keepName) {
  const ErrorStatus status =
      CKvFileOpt().saveAs(m_owner, fileName, password, option, buffer, bufferLength, keepName);
  // With keepName the drawing is written as a copy: the document keeps its name and its modified
  // state.
  if (status == Qycore::eOk && !keepName) {
    SetDocumentFileName(fileName);
    SetModifyed(false);
  }
  return status;
}

ErrorStatus QyDbDatabaseImp::Paste(QyDbDatabase* source, QyArray<QyDbObjectId>& ids) {
  QyDbDatabase* destination = database();
  if (source == nullptr || source == destination) return Qycore::eInvalidInput;
  // Cleared only after the argument check, so a rejected call leaves the caller's list untouched.
  ids.setLogicalLength(0);
  {
    DatabaseMerge merge(destination, source, Mode::kPaste);
    merge.MergeLayersStylesLinetypes();
    QyDbObjectId space;
    {
      // The layout is opened in its own scope, so it is closed again before blocks are opened for
      // writing.
      QyDbObjectPointer<QyDbLayout> layout(destination->currentLayoutId(), QyDb::kForRead);
      if (layout.openStatus() == eOk) space = layout->getBlockTableRecordId();
    }
    if (space.isNull()) return Qycore::eNoCurrentSpace;
    // Here space is an input: the walk directs the source's model space into it. Other blocks
    // whose names already exist, anonymous ones included, are paired with the destination's.
    merge.WalkBlocks(CString(), false, space);
    // Only clones placed in the current space are listed in ids; entities inside copied block
    // definitions are not. Nothing is moved, and neither draw order nor extension dictionaries are
    // carried over here.
    merge.CloneContents(false, nullptr, space, &ids, Extensions::kNone);
  }
  // A paste that placed nothing, for example from an empty model space, counts as invalid input.
  return ids.isEmpty() ? Qycore::eInvalidInput : eOk;
}
