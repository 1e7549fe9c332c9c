/*
 * Gets the stamp's block, lets the user drag a preview of it and then adds a second stamp where
 * the preview was left. The preview itself is not added to the drawing, and a drag that is given
 * up adds no stamp.
 */
#include "plugins/extools/KvStampCommands.h"

#include <memory>

#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/extools/CInsertStampJig.h"
#include "plugins/extools/ExToolsArguments.h"
#include "plugins/extools/KvStampEntity.h"
#include "plugins/extools/KvStampSource.h"

namespace extools {

void DrawStampCommand() {
  QyDbDatabase* database = WorkingDatabase();
  const CString path = StampFolderPath(_T("Stamp.dxf"));
  const QyDbObjectId block = StampBlock(path, CString(), database);
  if (block.isNull()) {
    Kv::qyutPrintf(L"\n 图章文件:%s不能找到", path.GetString());
    return;
  }
  auto preview = std::make_unique<KvStampEntity>();
  preview->setPosition(KvDraw::GetInputCursorPos(KvDraw::GetCurOcxHandle()));
  preview->setBlockId(block);
  CInsertStampJig jig(preview.get());
  if (!jig.DragStamp()) return;
  auto stamp = std::make_unique<KvStampEntity>();
  stamp->setPosition(preview->position());
  stamp->setBlockId(block);
  // Only a successful add hands the stamp over to the drawing; otherwise the unique pointer
  // deletes it.
  if (KplDbgUtils::addToCurrentSpaceAndClose(stamp.get(), database) == Qycore::eOk) stamp.release();
}

}  // namespace extools
