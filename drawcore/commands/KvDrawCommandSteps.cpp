#include "drawcore/commands/KvDrawCommandSteps.h"

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/KplDbgUtils.h"

namespace {
// The input result of a point that came.
constexpr int kPointCame = 5100;
}  // namespace

QyDbDatabase* KvDrawCommand::WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

bool KvDrawCommand::AskPoint(const QyGePoint3d* userBase, const CString& prompt, QyGePoint3d& user,
                             QyGePoint3d& world) {
  const double from[3] = {userBase != nullptr ? userBase->x : 0.0,
                          userBase != nullptr ? userBase->y : 0.0,
                          userBase != nullptr ? userBase->z : 0.0};
  double point[3] = {0, 0, 0};
  if (Kv::qyedGetPoint(userBase != nullptr ? from : nullptr, prompt, point, nullptr, false) !=
      kPointCame)
    return false;
  user = QyGePoint3d(point[0], point[1], point[2]);
  KplDbgUtils::ucsToWcs(point, nullptr);
  world = QyGePoint3d(point[0], point[1], point[2]);
  return true;
}

bool KvDrawCommand::AskPoint(const QyGePoint3d* userBase, const CString& prompt,
                             QyGePoint3d& world) {
  QyGePoint3d user;
  return AskPoint(userBase, prompt, user, world);
}

void KvDrawCommand::Append(QyDbEntity* entity) {
  if (KplDbgUtils::addToCurrentSpaceAndClose(entity, WorkingDatabase()) != Qycore::eOk)
    delete entity;
}

QyEdJig::DragStatus KvDrawCommand::Drag(QyEdJig& jig, int xorPen, int dynamicInput) {
  return jig.drag(nullptr, nullptr, xorPen, dynamicInput, 0, 0, 0);
}
