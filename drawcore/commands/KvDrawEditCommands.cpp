#include "drawcore/commands/KvDrawEditCommands.h"

#include <map>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CDragGenMoveEntitysJig.h"
#include "drawcore/commands/CMoveEntitysJig.h"
#include "drawcore/commands/KvDrawCommandSteps.h"
#include "drawcore/commands/KvDrawTransformSteps.h"
#include "drawcore/core/CKvDrawSystemEventManager.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// The input results of the prompts and drags.
constexpr int kInputCame = 5100;
constexpr int kNoInput = 5000;
constexpr int kCancelled = -5002;
// The drags of this file draw normally, with the cursor's X and Y as their dynamic input.
constexpr int kNormalPen = 0;
constexpr int kCoordinatesInput = 2;
// The argument codes of a run by code.
constexpr short kArgPoint = 1010;

CString SelectPrompt(const wchar_t* defaultText) {
  return Kv::GetLanguageString("ID_ARX_selobj", defaultText);
}
CString BasePrompt() { return Kv::GetLanguageString("ID_ARX_MOVE1", L"\n 指定基点:"); }
CString TargetPrompt() { return Kv::GetLanguageString("ID_ARX_MOVE2", L"\n 指定移动到点:"); }

// The user's selection, or the pick-first set when it holds entities; false when none came.
bool Select(const CString& prompt, QyArray<QyDbObjectId>& ids) {
  Kv::qyutPrompt(prompt);
  return Kv::SSGet(_T("_"), nullptr, nullptr, nullptr, ids) != 0 && !ids.isEmpty();
}

// Whether the layer of the entity opens; `locked` tells whether it is locked.
bool ReadLayer(const QyDbEntity& entity, bool& locked) {
  QyDbObjectPointer<QyDbLayerTableRecord> layer(entity.layerId(), QyDb::kForRead);
  if (layer.openStatus() != Qycore::eOk || layer.object() == nullptr) return false;
  locked = layer->isLocked();
  return true;
}

// The status-bar progress meter for the length of a loop; the bar comes back however the loop
// ends.
class ProgressMeter {
 public:
  ProgressMeter(const CString& label, int32_t range) {
    Kv::qyedSetStatusBarProgressMeter(label.GetString(), range);
  }
  ~ProgressMeter() { Kv::qyedRestoreStatusBar(); }
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;
  void Step() { Kv::qyedSetStatusBarProgressStep(); }
};

// The points (1010 or 5002) and ids (-8000) at the head of the arguments, in any order; any
// other element ends the walk.
void ReadMoveArguments(QyArray<QyGePoint3d>& points, QyArray<QyDbObjectId>& ids) {
  for (const resbuf* node = Kv::qyedGetArgs(); node != nullptr; node = node->rbnext) {
    if (node->restype == kArgPoint || node->restype == KvRb::kPoint2d) {
      points.append(
          QyGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]));
    } else if (node->restype == KvRb::kObjectId) {
      QyDbObjectId id;
      id.setFromOldId(node->resval.mnLongPtr);
      ids.append(id);
    } else {
      break;
    }
  }
}

void MoveOne(const QyDbObjectId& id, const QyGeMatrix3d& matrix) {
  // A block reference with attributes is reopened so that its attributes move with it.
  KvDrawTransform::ApplyOptions options;
  options.reopenAttributes = true;
  KvDrawTransform::TransformInPlace(id, matrix, options);
}

// One set of copies moved by the matrix; false when the current space does not open.
bool CopyOnce(const QyArray<QyDbObjectId>& ids, const QyGeMatrix3d& matrix) {
  QyDbDatabase* database = KvDrawCommand::WorkingDatabase();
  if (database == nullptr) return false;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForWrite);
  if (space.openStatus() != Qycore::eOk || space.object() == nullptr) return false;
  std::map<QyDbObjectId, QyDbObjectId> copies;
  {
    ProgressMeter meter(Kv::GetLanguageString("ID_COPY_OBJECT", L"正在拷贝对象..."), ids.length());
    for (int32_t i = 0; i < ids.length(); ++i) {
      meter.Step();
      QyDbObject* source = nullptr;
      if (Kv::qydbOpenQyDbObject(source, ids[i], QyDb::kForRead) != Qycore::eOk) continue;
      {
        // A mapping of its own for each clone: every copy is a primary copy of its source.
        QyDbIdMapping mapping;
        mapping.setOrigDb(database);
        mapping.setDestDb(database);
        QyDbObject* clone = nullptr;
        source->deepClone(space.object(), clone, mapping, true);
        if (clone != nullptr) {
          if (auto* entity = QyDbEntity::cast(clone)) TransformEditedEntity(entity, matrix);
          // A deep clone of a dimension draws from its source's block: rebuilding either would
          // redraw both, so the copy gets a block of its own.
          if (auto* dimension = QyDbDimension::cast(clone))
            KvDrawTransform::GiveOwnBlock(*dimension);
          copies[ids[i]] = clone->objectId();
          // Closed before the mapping translates the copy's references.
          clone->close();
        }
      }
      source->close();
    }
    if (!copies.empty()) {
      QyApDocument* document = Kv::qyDocManager()->document(database);
      CKvDrawSystemEventManager::Get().FireCopyCommand(document, copies);
    }
  }
  space.close();
  return true;
}

}  // namespace

namespace KvDrawEdit {

QyArray<QyDbObjectId> EditableEntities(const QyArray<QyDbObjectId>& ids) {
  QyArray<QyDbObjectId> editable;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk || entity.object() == nullptr) continue;
    bool locked = false;
    if (ReadLayer(*entity.object(), locked) && !locked) editable.append(ids[i]);
  }
  return editable;
}

void Erase() {
  QyArray<QyDbObjectId> ids;
  if (!Select(SelectPrompt(L"\n 选择删除对象"), ids)) return;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObject* object = nullptr;
    if (Kv::qydbOpenQyDbObject(object, ids[i], QyDb::kForWrite) != Qycore::eOk) continue;
    QyDbEntity* entity = QyDbEntity::cast(object);
    bool locked = false;
    // An entity whose layer cannot be read is left as it is; the others are still erased.
    if (entity != nullptr && ReadLayer(*entity, locked) && !locked) entity->erase(true);
    object->close();
  }
}

void Move() {
  QyArray<QyGePoint3d> points;
  QyArray<QyDbObjectId> ids;
  ReadMoveArguments(points, ids);
  if (ids.isEmpty() && !Select(SelectPrompt(L"\n 选择移动对象"), ids)) return;
  const QyArray<QyDbObjectId> editable = EditableEntities(ids);
  if (editable.isEmpty()) {
    Kv::qyutPrompt(Kv::GetLanguageString("ID_ARRAY_TIP", L"\n 没有能移动的对象"));
    return;
  }
  QyGeMatrix3d matrix;
  QyGePoint3d base, target;
  if (points.length() == 2) {
    // By code: the two points as given, no prompt and no preview.
    base = points[0];
    target = points[1];
    matrix = QyGeMatrix3d::translation(target - base);
  } else {
    CMoveEntitysJig jig;
    if (!MoveEntitiesWithJig(jig, editable, matrix, nullptr, nullptr, false, &base, &target))
      return;
  }
  {
    ProgressMeter meter(Kv::GetLanguageString("ID_MOVE_OBJECT", L"正在移动对象..."),
                        editable.length());
    for (int32_t i = 0; i < editable.length(); ++i) {
      meter.Step();
      MoveOne(editable[i], matrix);
    }
  }
  const double from[3] = {base.x, base.y, base.z};
  const double to[3] = {target.x, target.y, target.z};
  Kv::qyedSetRetArgs(Kv::qyutBuildList(KvRb::kPoint3d, from, KvRb::kPoint3d, to, 0));
}

void Copy() {
  QyArray<QyDbObjectId> ids;
  if (!Select(SelectPrompt(L"\n 选择复制对象"), ids)) return;
  CMoveEntitysJig jig;
  QyGeMatrix3d matrix;
  QyGePoint3d base;
  if (!MoveEntitiesWithJig(jig, ids, matrix, nullptr, nullptr, false, &base, nullptr)) return;
  if (!CopyOnce(ids, matrix)) return;
  for (;;) {
    jig.SetPreview(new CCMoveEntitys(ids, base, false));
    Kv::qyutPrompt(TargetPrompt());
    if (DragFromBase(jig) != QyEdJig::kNormal) return;
    if (!jig.Preview()->GetTransform(matrix, nullptr, nullptr)) return;
    if (!CopyOnce(ids, matrix)) return;
  }
}

bool MoveEntitiesWithJig(CMoveEntitysJig& jig, const QyArray<QyDbObjectId>& ids,
                         QyGeMatrix3d& matrix, const QyGePoint3d* basePoint, const wchar_t* prompt,
                         bool hide, QyGePoint3d* baseOut, QyGePoint3d* currentOut) {
  QyGePoint3d base;
  if (basePoint != nullptr)
    base = *basePoint;
  else if (!KvDrawCommand::AskPoint(nullptr, BasePrompt(), base))
    return false;
  jig.basePoint = base;
  jig.SetPreview(new CCMoveEntitys(ids, base, hide));
  Kv::qyutPrompt(prompt != nullptr ? CString(prompt) : TargetPrompt());
  if (DragFromBase(jig) != QyEdJig::kNormal) return false;
  return jig.Preview()->GetTransform(matrix, baseOut, currentOut);
}

int DragFromBase(CMoveEntitysJig& jig) {
  const QyGePoint3d& base = jig.basePoint;
  if (KvDocArx* document = Kv::ActiveArxDoc()) {
    document->SetLastPoint(base);
    document->SetPointStatus(document->GetPointStatus() & ~0x1);
    if (QyDbDatabase* database = document->DataBase())
      database->imp()->SysVar().SetSysVar(_T("LASTPOINT"), base, false);
  }
  return jig.drag(nullptr, nullptr, kNormalPen, kCoordinatesInput, 0, 0, 0);
}

int DragMoveEntities(const int32_t set[2], const TCHAR* prompt, int /*cursor*/,
                     KvDragGenSampler transformFunction, QyGePoint3d& point) {
  QyArray<QyDbObjectId> ids;
  int32_t count = 0;
  if (set != nullptr && Kv::qyedSSLength(set, &count) == kInputCame) {
    for (int32_t i = 0; i < count; ++i) {
      int32_t name[2] = {0, 0};
      QyDbObjectId id;
      if (Kv::qyedSSName(set, i, name) == kInputCame &&
          Kv::qydbGetObjectId(id, name) == Qycore::eOk)
        ids.append(id);
    }
  }
  if (ids.isEmpty()) return kNoInput;
  if (prompt != nullptr) Kv::qyutPrompt(prompt);
  CDragGenMoveEntitysJig jig(transformFunction,
                             new CCMoveEntitys(ids, QyGePoint3d(0, 0, 0), false));
  Kv::qyutPrompt(TargetPrompt());
  if (jig.drag(nullptr, nullptr, kNormalPen, kCoordinatesInput, 0, 0, 0) != QyEdJig::kNormal)
    return kCancelled;
  point = jig.LastUserPoint();
  return kInputCame;
}

}  // namespace KvDrawEdit
