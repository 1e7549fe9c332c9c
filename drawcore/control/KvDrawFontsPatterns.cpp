// The static face's SHX fonts, through the kernel's font manager, and its hatch patterns,
// through the pattern file readers and the boundary builder.
#include "cadapi/boundary/KvBoundaryBuilder.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/patterns/KvPatternFile.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/fonts/KvShxFilesManage.h"

namespace {

KvStringA Narrow(const CString& text) { return KvStringA(CStringA(text).GetString()); }

void AppendWide(const std::vector<KvStringA>& from, std::vector<CString>& to) {
  for (const KvStringA& name : from) to.push_back(CString(CStringA(name.c_str())));
}

}  // namespace

bool KvDraw::SetDefaultText(const CString& fileName) {
  return Kv::HasShxFilesManager() && Kv::ShxFilesManager().SetDefaultText(Narrow(fileName));
}

bool KvDraw::SetDefaultBigText(const CString& fileName) {
  return Kv::HasShxFilesManager() && Kv::ShxFilesManager().SetDefaultBigText(Narrow(fileName));
}

bool KvDraw::GetAllShxFile(std::vector<CString>& names) {
  if (!Kv::HasShxFilesManager()) return false;
  std::vector<KvStringA> found;
  Kv::ShxFilesManager().GetAllShxFile(found);
  AppendWide(found, names);
  return !names.empty();
}

KvDraw::ShxFileFormat KvDraw::GetShxFileFormat(const CString& fileName) {
  if (!Kv::HasShxFilesManager()) return kShxShape;
  KvShxFilesManage& manager = Kv::ShxFilesManager();
  int64_t id = manager.GetIdForShxFileName(Narrow(fileName));
  // A font not loaded yet is loaded as a text font, else as a big font, without a substitute.
  if (id == 0) id = manager.LoadShxFile(Narrow(fileName).c_str(), false, false, nullptr);
  if (id == 0) id = manager.LoadShxFile(Narrow(fileName).c_str(), true, false, nullptr);
  KvShxFile::ShxFileFormat format = KvShxFile::kShapeFormat;
  if (id == 0 || !KvShxFilesManage::GetShxFileFormat(id, format)) return kShxShape;
  switch (format) {
    case KvShxFile::kUnifontFormat:
      return kShxUnifont;
    case KvShxFile::kBigfontFormat:
      return kShxBigfont;
    default:
      return kShxShape;
  }
}

void KvDraw::GetLoadFailedShxFile(std::vector<CString>& names) {
  if (!Kv::HasShxFilesManager()) return;
  std::vector<KvStringA> failed;
  Kv::ShxFilesManager().GetLoadFailedShxFile(failed);
  AppendWide(failed, names);
}

bool KvDraw::ReLoadShxFile(const CString& fileName) {
  return Kv::HasShxFilesManager() &&
         Kv::ShxFilesManager().ReLoadShxFile(Narrow(fileName).c_str()) != 0;
}

void KvDraw::SetShxFileDir(const CString& folder) { Kv::SetShxFileDir(folder); }

QyDbHatch* KvDraw::BuilderHatchFromPoint(const QyGePoint3d& point, int islandOption,
                                         QyDbExtents* extents, QyArray<QyDbObjectId>* ids,
                                         const CString& patternName) {
  QyDbHatch* hatch = Kv::BuilderHatchFromPoint(point, static_cast<Kv::IslandOption>(islandOption),
                                               extents, ids, nullptr);
  if (hatch != nullptr && !patternName.IsEmpty())
    hatch->setPattern(QyDbHatch::kPreDefined, patternName);
  return hatch;
}

bool KvDraw::LoadPattern(const CString& file, std::vector<CString>& names,
                         std::vector<CString>& descriptions, std::vector<QyDbHatch*>& hatches) {
  return Kv::GetPatternName(file, names, descriptions, hatches);
}

QyDbHatch* KvDraw::LoadPatternDefinition(const CString& file, const CString& patternName) {
  auto* hatch = new QyDbHatch();
  if (Kv::GetPatternDefinition(file, patternName, hatch)) return hatch;
  delete hatch;
  return nullptr;
}
