/*
 * Turns the open background into stored output by sending it as usual while a proxy catches the
 * messages in a content. writeWebGlFile then adds the view's range, matrices and twist to that
 * content and passes it to the module's writer, the part files, or both. WriteKvWebGlFile runs
 * that once for the view as it stands and, on request, again for each paper layout. The module has
 * to be loaded before the first write, and the capture has to be finished before the content is
 * used.
 */
#include <memory>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/KvIdList.h"
#include "platform/win/FileApi.h"
#include "server/drawcore/IKvDrawDisplay.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawRead.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/KvWebData.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/KvWebGlRenderHtmlFile.h"

namespace {
void hide(const KvStringA& path) {
  // The other attribute bits are kept. A failed query returns a value with all bits set, which
  // would switch on every attribute if it were combined below, so it counts as 0.
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) attributes = 0;
  SetFileAttributesA(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}
}  // namespace

bool KvWebGlFileModuleManager::writeWebGlFile(const char* path, bool writeFile, bool writeParts,
                                              std::list<KvStringA>* partFiles, bool withLayouts) {
  // A registered module is required even when only the part files are wanted.
  if (fileOpt == nullptr || path == nullptr) return false;
  auto content = std::make_unique<KvWebGlFileContentImp>();
  KvWebBackground* background = KvWebBackground::getInstance();
  {
    // Declaration order matters: the guard is destroyed before the proxy it points to, and both
    // are gone before the view values are read. The content outlives them, as the proxy writes
    // into it until its end.
    KvFileWebGlDataTransferProxy proxy(content.get());
    KvWebDataTransferManager_SetTempDataTransferProxy guard(&proxy);
    RqEntityDrawBuffers buffers(KvDrawAppDelegate::getInstance()->is2dMode());
    const RqWebSocketSendBlob::BlockReferenceMap* map = nullptr;
    std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData> records;
    if (background->getSendToRenderData(&buffers, map, records) != Qycore::eOk) return false;
    // Copied now, because the same list is emptied next and handed to the sending below.
    content->externalReferences = records;
    records.clear();
    // Per-colour entity buffers are never stored: the 2-D buffers carry the drawing.
    buffers.clearColorBuffer();
    background->sendToRenderImp(&buffers, map, &records);
    // A file without one of its messages would show less than the drawing.
    if (!proxy.finish()) return false;
  }
  QyGePoint3d first;
  QyGePoint3d second;
  double twist = 0;
  // Failing here comes before any writing, so an existing file at the path is left as it was.
  if (!IKvDrawDisplay::getDisplayRange(background->backgroundOcx, first, second, twist))
    return false;
  content->rangeMin = first;
  content->rangeMax = second;
  content->dToLMatrix = IKvDrawDisplay::getDToLMatrix(background->backgroundOcx);
  content->lToWMatrix = IKvDrawDisplay::getLToWMatrix(background->backgroundOcx);
  content->viewTwist = twist;
  if (withLayouts) Rq::GetLayoutNames(background->backgroundOcx, content->layoutNames);
  // The module's file goes first. If it fails, no part file is started; if a part fails later, the
  // result is false although this file is already there.
  if (writeFile && fileOpt->writeContent(path, content.get()) != 0) return false;
  if (!writeParts) return true;
  KvWebGlRenderHtmlFile parts(content.get(), path);
  const bool written =
      parts.writeIndexPart() && parts.writeDisplayRangePart() && parts.writePacketParts();
  // Names are appended, so one list can gather the parts of several calls, and it gains nothing
  // from a call whose parts were not all written.
  if (written && partFiles != nullptr)
    partFiles->insert(partFiles->end(), parts.partFiles.begin(), parts.partFiles.end());
  return written;
}

bool Rq::WriteKvWebGlFile(const char* fileName, bool writeFile, bool writeParts,
                          std::list<KvStringA>* partFiles, bool allLayouts) {
  if (fileName == nullptr || *fileName == '\0') return false;
  KvWebGlFileModuleManager* modules = KvWebGlFileModuleManager::getInstance();
  // The result can be ignored: with no module registered, fileOpt stays null and the write below
  // returns false.
  modules->loadWebGlModule();
  const KvStringA path = KvStringA(fileName) + ".kvb.wg";
  if (!modules->writeWebGlFile(path.c_str(), writeFile, writeParts, partFiles, allLayouts))
    return false;
  hide(path);
  if (!allLayouts) return true;
  KvStringA folder;
  KvStringA title;
  KvStringA extension;
  KvDraw::SplitPath(KvStringA(fileName), folder, title, extension);
  if (folder.empty()) folder = ".";
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  std::list<KvStringA> layouts;
  Rq::GetLayoutNames(KvWebBackground::getInstance()->backgroundOcx, layouts);
  for (const KvStringA& layout : layouts) {
    // The name becomes part of a file name beside the drawing: nothing that leads elsewhere.
    if (!Rq::IsSafeLayoutName(layout)) continue;
    // The layout is made current and shown, so that its file holds its own drawing.
    if (services != nullptr && services->layoutManager() != nullptr &&
        services->layoutManager()->setCurrentLayout(layout.c_str()) == Qycore::eOk) {
      Kv::ShowCurrentLayout(KvWebBackground::getInstance()->backgroundOcx);
      KvDraw::Regen(false, KvWebBackground::getInstance()->backgroundOcx);
    }
    // Folder "d", title "plan" and layout "A1" give "d/plan#A1#.dwg.kvb.wg".
    const KvStringA layoutPath = folder + "/" + title + "#" + layout + "#.dwg.kvb.wg";
    // A layout that fails is not hidden, and the loop goes on with the next one. Each layout's
    // file carries the full list of layout names.
    if (modules->writeWebGlFile(layoutPath.c_str(), writeFile, writeParts, partFiles, true))
      hide(layoutPath);
  }
  return true;
}
