/*
 * Reads a mirror line from the command's arguments and carries out the mirroring once the line is
 * known. MirrorEntities asks its question first and touches nothing before the answer; then it
 * either opens each source for writing and mirrors it, or leaves the sources alone and calls
 * AddMirroredCopy for each.
 */
#include "drawcore/commands/KvDrawTransformMirror.h"

#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/commands/KvDrawCommandSteps.h"
#include "drawcore/commands/KvDrawTransformSteps.h"
#include "drawcore/prompt/KplDbgUiPrKeyWordDef.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

constexpr short kPointArgument = 1010;

bool IsPoint(const resbuf* item) { return item != nullptr && item->restype == kPointArgument; }

QyGePoint3d PointOf(const resbuf& item) {
  return QyGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}

}  // namespace

bool KvDrawTransform::MirrorLineOf(const resbuf* arguments, QyGePoint3d& first,
                                   QyGePoint3d& second) {
  // The first test guards the access to `rbnext`. Both outputs stay untouched unless both points
  // are there.
  if (!IsPoint(arguments) || !IsPoint(arguments->rbnext)) return false;
  first = PointOf(*arguments);
  second = PointOf(*arguments->rbnext);
  return true;
}

void KvDrawTransform::AddMirroredCopy(const QyDbObjectId& id, const QyGePoint3d& first,
                                      const QyGePoint3d& second) {
  QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
  if (source.object() == nullptr) return;
  QyDbEntity* copy = CopyEntity(*source.object());
  if (copy == nullptr) return;
  auto* dimension = QyDbDimension::cast(copy);
  const auto* sourceDimension = QyDbDimension::cast(source.object());
  // An ordinate copy is given the source's block here so that GiveOwnBlock later finds a block to
  // duplicate.
  if (dimension != nullptr && sourceDimension != nullptr &&
      QyDbOrdinateDimension::cast(copy) != nullptr)
    dimension->setDimBlockId(sourceDimension->dimBlockId());
  if (auto* reference = QyDbBlockReference::cast(copy))
    reference->copyAttribute(QyDbBlockReference::cast(source.object()));
  // Until the copy is in the space it belongs to this function and is deleted on failure;
  // afterwards it is closed, not deleted.
  if (KplDbgUtils::addToCurrentSpace(copy, KvDrawCommand::WorkingDatabase()) != Qycore::eOk) {
    delete copy;
    return;
  }
  copy->Mirror(second, first);
  // Has to follow the adding, since GiveOwnBlock does nothing for a dimension without a database,
  // and the mirroring, so that a rebuilt block shows the mirrored dimension.
  if (dimension != nullptr) GiveOwnBlock(*dimension);
  copy->close();
}

void KvDrawTransform::MirrorEntities(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& first,
                                     const QyGePoint3d& second) {
  KplDbgUiPrKeyWordDef question(
      Kv::GetLanguageString("ID_ARX_MIRRORDEL", L"要删除源对象吗？[是(Y)/否(N)]"), _T("Y N"),
      _T("N"), nullptr);
  if (question.go() != KplDbgUiPrBase::kValue) return;
  const bool keep = question.isKeyWordPicked(_T("N"));
  if (question.isKeyWordPicked(_T("Y")) || !keep) {
    for (int32_t i = 0; i < ids.length(); ++i) {
      QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForWrite);
      if (entity.object() != nullptr) entity->Mirror(second, first);
    }
  }
  if (!keep) return;
  // Reached only when the sources are kept; they are opened for reading alone.
  for (int32_t i = 0; i < ids.length(); ++i) AddMirroredCopy(ids[i], first, second);
}
