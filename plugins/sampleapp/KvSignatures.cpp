/*
 * Places, finds and erases signature blocks at the role places of title blocks, which are
 * recognised by the texts around an anchor text. A placing call runs at once or is queued as a
 * command; both ways end in ImportSignature, which signs the current space and then each other
 * layout. SignSpace walks the title blocks there and loads the signature drawing when the first
 * unsigned place needs it, and the block id is then shared by the later spaces. Asking and erasing
 * go through FindSignature, which looks at one title block and switches no layout.
 */
#include "plugins/sampleapp/KvSignatures.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "plugins/sampleapp/KvLayerFrames.h"
#include "plugins/sampleapp/KvOutputNames.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {
namespace {

// Placed references are put on this layer and searched for on it, so with another name here the
// signatures already in drawings would no longer be found.
const TCHAR* const kSignatureLayer = _T("MyCustomCN");
const TCHAR* const kImportCommand = _T("sampleapp_ImpQmCommand");

struct Place {
  const TCHAR* role;
  double x, y;  // from B = P + 2 Y
};

// The check offsets count from the anchor text's position P itself, while the places count from B,
// two units above it. Both check texts must match before a text is taken for this paper's title
// block.
struct PaperLayout {
  double check1X, check1Y;
  const TCHAR* check1;
  double check2X, check2Y;
  const TCHAR* check2;
  Place places[7];
};

const PaperLayout kA3 = {32,
                         0,
                         _T("设    计"),
                         0,
                         -8.5,
                         _T("项目编号"),
                         {{_T("项目负责人"), 24, 0},
                          {_T("设计"), 56, 0},
                          {_T("校核"), 87, 0},
                          {_T("总工"), 120, 0},
                          {_T("专业负责人"), 56, -8.2},
                          {_T("审核"), 87, -8.2},
                          {_T("审定"), 120, -8.2}}};
const PaperLayout kA2 = {41,
                         0,
                         _T("专    业"),
                         0,
                         8.3,
                         _T("项目编号"),
                         {{_T("项目负责人"), 29, 0},
                          {_T("设计"), -13.3, 8.63},
                          {_T("校核"), -13.3, -8.6},
                          {_T("总工"), 29, -8.6},
                          {_T("专业负责人"), -13.3, 0},
                          {_T("审核"), -13.3, -16.6},
                          {_T("审定"), 29, -16.6}}};

using LabelMap = std::map<CString, QyGePoint3d>;

// The next title block not handled yet: its role places, and its anchor marked handled.
bool FindTitleBlock(const PaperLayout& paper, std::set<QyDbObjectId>& processed, LabelMap& labels) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("TEXT"), 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  for (int32_t i = 0; i < ids.length(); ++i) {
    // The whole selection is made anew on each call, so this set alone carries the progress from
    // one title block to the next.
    if (processed.count(ids[i]) != 0) continue;
    QyDbObjectPointer<QyDbText> text(ids[i], QyDb::kForRead);
    if (text.openStatus() != Qycore::eOk || text->textStringConst() == nullptr ||
        CString(text->textStringConst()) != _T("项目负责人"))
      continue;
    const QyGePoint3d p = text->position();
    if (FindNearestText(p + QyGeVector3d(paper.check1X, paper.check1Y, 0), 2, 5) != paper.check1 ||
        FindNearestText(p + QyGeVector3d(paper.check2X, paper.check2Y, 0), 2, 5) != paper.check2)
      continue;
    // Marked before returning, which is what lets the loop in SignSpace end. Anchors that fail the
    // checks stay unmarked and are simply tested again on the next call.
    processed.insert(ids[i]);
    labels.clear();
    // With the A3 anchor at (100, 50), B is (100, 52) and the place of "设计" is (100 + 56, 52 + 0)
    // = (156, 52).
    const QyGePoint3d b = p + QyGeVector3d(0, 2, 0);
    for (const Place& place : paper.places)
      labels[place.role] = b + QyGeVector3d(place.x, place.y, 0);
    return true;
  }
  return false;
}

QyDbObjectId FindSignatureNear(const QyGePoint3d& point, double limit) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("INSERT"), 8, kSignatureLayer, 0);
  KplDbgSelSet selection;
  // The window is 4 by 4 around the point and catches references by what they draw, so an
  // insertion point may lie outside it. The distance test below decides by the insertion point.
  const QyGeVector3d half(2, 2, 0);
  selection.crossingSelect(point - half, point + half, filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  QyDbObjectId best;
  double nearest = limit;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> reference(ids[i], QyDb::kForRead);
    if (reference.openStatus() != Qycore::eOk) continue;
    const double d = reference->position().distanceTo(point);
    // The null test admits a first reference lying exactly at the limit, where d < nearest would
    // fail because nearest starts as the limit. Among equal distances the first one met stays.
    if (d <= limit && (best.isNull() || d < nearest)) {
      best = ids[i];
      nearest = d;
    }
  }
  return best;
}

const PaperLayout* PaperOf(const CString& paper) {
  if (paper == _T("A3")) return &kA3;
  if (paper == _T("A2")) return &kA2;
  return nullptr;
}

// The command's reading of a paper: "A3" is A3, any other text A2.
const PaperLayout& AnyPaperOf(const CString& paper) { return paper == _T("A3") ? kA3 : kA2; }

// The three leading string items of a list: paper, role, drawing.
bool ThreeStrings(const resbuf* list, CString (&items)[3]) {
  // Items beyond the third are ignored. On false the leading strings may already be filled, so
  // they count only when the answer is true.
  for (CString& item : items) {
    if (list == nullptr || list->restype != KvRb::kString || list->resval.rstring == nullptr)
      return false;
    item = list->resval.rstring;
    list = list->rbnext;
  }
  return true;
}

// Queues the placing command with the call's items, for when another command is running.
bool QueueImportCommand(const CString& paper, const CString& role, const CString& drawing) {
  QyApDocManager* documents = Kv::qyDocManager();
  QyDbDatabase* database = WorkingDatabase();
  // Tested before the list is built, so that this early return has nothing to release.
  if (documents == nullptr || database == nullptr) return false;
  resbuf* arguments = Kv::qyutBuildList(KvRb::kString, paper.GetString(), KvRb::kString,
                                        role.GetString(), KvRb::kString, drawing.GetString(), 0);
  // The manager owns the list from here on, whatever it answers.
  (void)documents->sendStringToExecute(documents->document(database), kImportCommand, true, false,
                                       false, arguments, false, false);
  // True means that the request was handed over, not that a signature was placed: the manager's
  // answer is dropped and the placing happens later.
  return true;
}

// Whether the drawing text names a web address to download: one holding "http://" or
// "https://". Any other text is a local path, also one with another scheme.
bool IsDownloaded(const CString& drawing) {
  return drawing.Find(_T("http://")) >= 0 || drawing.Find(_T("https://")) >= 0;
}

QyDbObjectId LoadSignatureBlock(const CString& drawing, QyDbDatabase* database) {
  // The network's checked download: plain http reaches only the hosts its setting lists, and
  // the temporary file goes when the drawing has been inserted.
  std::unique_ptr<CDownLoadToTempFile> download;
  CString path = drawing;
  if (IsDownloaded(drawing)) {
    download = std::make_unique<CDownLoadToTempFile>(drawing);
    path = download->Path();
    if (path.IsEmpty()) return QyDbObjectId();
  }
  auto source = std::make_unique<QyDbDatabase>(true, false);
  if (source->readDwgFile(path.GetString(), 0x40, false, nullptr, Qycore::kReadAll) != Qycore::eOk)
    return QyDbObjectId();
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // The base point becomes the middle of the drawing's bounds, raised by 0.5: bounds from (0, 0)
  // to (10, 4) give (5, 2.5). The signature thus sits centred on its place in x and half a unit
  // low in y. Without bounds the file's own base point stays.
  if (Kv::GetQyDbDatabaseBound(source.get(), minX, minY, maxX, maxY, QyDbObjectId()))
    source->setInsbase(QyGePoint3d((minX + maxX) / 2, (minY + maxY) / 2 + 0.5, 0));
  QyDbObjectId block;
  // The name is made from the drawing text as given, not from the temporary path, so downloading
  // does not affect it.
  if (database->insert(block, SignatureBlockName(drawing).GetString(), source.get(), true, true,
                       false) != Qycore::eOk)
    return QyDbObjectId();
  return block;
}

// Signs every title block of the current space; false when loading the drawing failed.
bool SignSpace(const PaperLayout& paper, const CString& role, const CString& drawing,
               QyDbDatabase* database, QyDbObjectId& block, bool& found) {
  std::set<QyDbObjectId> processed;
  LabelMap labels;
  while (FindTitleBlock(paper, processed, labels)) {
    const auto place = labels.find(role);
    // A role the paper does not list matches in no title block, so found stays as it was and no
    // drawing is loaded.
    if (place == labels.end()) continue;
    // Set before looking for an existing signature: a title block already signed counts as
    // success, and a repeated call adds no second reference at that place.
    found = true;
    if (!FindSignatureNear(place->second, 1.0).isNull()) continue;
    // The id belongs to the caller and is kept between spaces, so one successful load serves all
    // layouts.
    if (block.isNull()) block = LoadSignatureBlock(drawing, database);
    if (block.isNull()) return false;
    auto* reference = new QyDbBlockReference(place->second, block);
    if (KplDbgUtils::addToCurrentSpace(reference, database) != Qycore::eOk) {
      // Still owned here because adding it failed. Once added it belongs to the database and must
      // be closed, not deleted.
      delete reference;
      continue;
    }
    // The layer has to exist before the reference can be set to it.
    KplDbgUtils::addLayer(kSignatureLayer, QyDbObjectId(), nullptr, database);
    reference->setLayer(kSignatureLayer);
    reference->close();
  }
  return true;
}

bool ImportSignature(const PaperLayout& paper, const CString& role, const CString& drawing) {
  QyDbDatabase* database = WorkingDatabase();
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyDbLayoutManager* layouts = services != nullptr ? services->layoutManager() : nullptr;
  if (database == nullptr) return false;
  QyDbObjectId block;
  bool found = false;
  if (!SignSpace(paper, role, drawing, database, block, found)) return false;
  // Without a layout manager only the current space can be signed, and its result is the answer.
  if (layouts == nullptr) return found;
  // The id serves to restore the layout at the end, the name to skip it in the loop, as its space
  // has been signed above.
  const QyDbObjectId current = layouts->currentLayoutId();
  const CString currentName = KplDbgUtils::GetCurrentLayout();
  std::list<CString> names;
  KplDbgUtils::GetAllLayoutName(names, database);
  bool loaded = true;
  for (const CString& name : names) {
    if (name == currentName) continue;
    layouts->setCurrentLayout(name.GetString());
    // A failed load leaves the loop by break rather than return, so that the restoring below still
    // runs.
    if (!(loaded = SignSpace(paper, role, drawing, database, block, found))) break;
  }
  // The layout current before is current again, also after a failed load.
  layouts->setCurrentLayoutId(current);
  return loaded && found;
}

QyDbObjectId FindSignature(const PaperLayout& paper, const CString& role) {
  std::set<QyDbObjectId> processed;
  LabelMap labels;
  // Only the first matching title block is examined, so the answer says nothing about others.
  if (!FindTitleBlock(paper, processed, labels)) return QyDbObjectId();
  const auto place = labels.find(role);
  // The limit is wider than the 1.0 used when placing: a reference 3 units off its place is still
  // accepted here, provided it reaches into the search window.
  return place != labels.end() ? FindSignatureNear(place->second, 5.0) : QyDbObjectId();
}

bool ReadPaperAndRole(const KvResbuf* input, const PaperLayout*& paper, CString& role) {
  CString name;
  // An empty role is refused like a missing one. Callers may follow the paper pointer, and use
  // input without a null test, only after true.
  if (input == nullptr || !input->AtString(0, name) || !input->AtString(1, role) || role.IsEmpty())
    return false;
  paper = PaperOf(name);
  return paper != nullptr;
}

}  // namespace

CString SignatureBlockName(const CString& path) {
  const std::wstring full(path.GetString());
  // FNV-1a over the path's characters: a short, stable mark of the whole path.
  uint32_t hash = 2166136261u;
  // Each character enters whole, not byte by byte, and the unsigned product wraps at 32 bits by
  // design of the hash. Files of the same name in different folders thus get different marks, and
  // so do paths differing only in case.
  for (const wchar_t c : full) {
    hash ^= static_cast<uint32_t>(c);
    hash *= 16777619u;
  }
  size_t start = full.find_last_of(L"/\\");
  start = start == std::wstring::npos ? 0 : start + 1;
  std::wstring base = full.substr(start);
  const size_t dot = base.find_last_of(L'.');
  // A name such as ".dwg" keeps its dot, since cutting there would leave nothing. For
  // "C:\sig\mark.dwg" the base is "mark", followed in the result by "_" and eight hex digits.
  if (dot != std::wstring::npos && dot > 0) base.resize(dot);
  KvOutputNames names;
  CString name;
  name.Format(_T("%s_%08x"), names.Take(CString(base.c_str())).GetString(),
              static_cast<unsigned int>(hash));
  return name;
}

bool PlaceSignatureFunction(const KvResbuf* input, KvResbuf*) {
  const PaperLayout* paper = nullptr;
  CString role, drawing;
  if (!ReadPaperAndRole(input, paper, role) || !input->AtString(2, drawing) || drawing.IsEmpty())
    return false;
  // The drawing is not changed under another command: the placing waits for its own turn.
  if (KvDraw::IsRuningCommand(nullptr) != 0) {
    // The paper is read again as text because the command receives strings. Only "A3" and "A2" get
    // this far, so AnyPaperOf later picks the same layout as here.
    CString name;
    input->AtString(0, name);
    return QueueImportCommand(name, role, drawing);
  }
  return ImportSignature(*paper, role, drawing);
}

void ImportSignatureCommand() {
  CString items[3];
  // Started without the three strings, the command does nothing and asks for nothing.
  if (!ThreeStrings(Kv::qyedGetArgs(), items)) return;
  (void)ImportSignature(AnyPaperOf(items[0]), items[1], items[2]);
}

bool HasSignatureFunction(const KvResbuf* input, KvResbuf*) {
  const PaperLayout* paper = nullptr;
  CString role;
  return ReadPaperAndRole(input, paper, role) && !FindSignature(*paper, role).isNull();
}

bool EraseSignatureFunction(const KvResbuf* input, KvResbuf*) {
  const PaperLayout* paper = nullptr;
  CString role;
  if (!ReadPaperAndRole(input, paper, role)) return false;
  // Opened for writing because it is to be erased. One call removes at most one signature, the
  // nearest to the role's place.
  QyDbObjectPointer<QyDbEntity> signature(FindSignature(*paper, role), QyDb::kForWrite);
  return signature.openStatus() == Qycore::eOk && signature->erase() == Qycore::eOk;
}

}  // namespace sampleapp
