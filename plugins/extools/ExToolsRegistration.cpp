/*
 * Puts the module's two entity classes, its commands and its custom functions into the host's
 * registries, and takes the commands and functions out again. RegisterAll does the classes first,
 * so their descriptors are set before a command or function can work with a comment or stamp.
 * Commands and functions are table rows added under one group name each, and UnregisterOnUnload
 * removes by that name, so an entry added under another group would stay behind.
 */
#include "plugins/extools/ExToolsRegistration.h"

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "plugins/common/CPencilJig.h"
#include "plugins/extools/CRevcloudJig.h"
#include "plugins/extools/CSignNameJig.h"
#include "plugins/extools/KvCommentCommands.h"
#include "plugins/extools/KvCommentEntity.h"
#include "plugins/extools/KvCommentFunctions.h"
#include "plugins/extools/KvEncryptionFunctions.h"
#include "plugins/extools/KvMeasureCommands.h"
#include "plugins/extools/KvStampCommands.h"
#include "plugins/extools/KvStampEntity.h"
#include "plugins/extools/KvStampFunctions.h"
#include "plugins/extools/KvTouchCommands.h"

namespace extools {
namespace {

constexpr int kCommandFlags = 1;

struct CommandRow {
  const wchar_t* name;
  QyRxFunctionPtr callback;
};

struct FunctionRow {
  const wchar_t* name;
  KvCustomFunction callback;
};

// A drawing system started again has a class dictionary of its own: the class is registered
// in it unless it is there already, and its descriptor is always the dictionary's.
void RegisterCommentClass() {
  if (QyRxClass* known = Kv::ClassDictionaryAt(CString(_T("KvCommentEntity")))) {
    KvCommentEntity::gpDesc = known;
    return;
  }
  // CommentEntity is also the type name that AllComments in KvCommentFunctions.cpp selects by, so
  // the two texts have to change together.
  KvCommentEntity::gpDesc =
      Kv::newQyRxClass(CString(_T("KvCommentEntity")), CString(_T("QyDbEntity")), 500, 201, 3071,
                       &KvCommentEntity::Create, _T("CommentEntity"),
                       _T("KvDrawObj CommentEntity Custom Entity"), nullptr);
}

// Works as RegisterCommentClass does: a class already in the dictionary lends its descriptor, and
// only otherwise is a new one made.
void RegisterStampClass() {
  if (QyRxClass* known = Kv::ClassDictionaryAt(CString(_T("KvStampEntity")))) {
    KvStampEntity::gpDesc = known;
    return;
  }
  KvStampEntity::gpDesc =
      Kv::newQyRxClass(CString(_T("KvStampEntity")), CString(_T("QyDbEntity")), 500, 201, 3071,
                       &KvStampEntity::Create, _T("StampEntity"),
                       _T("KvDrawObj StampEntity Custom Entity"), nullptr);
}

void RegisterCommands() {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  // Without a command stack no command is added, but RegisterAll still goes on to the functions.
  if (stack == nullptr) return;
  const CommandRow rows[] = {
      {L"KvET_DrawComment", &DrawCommentCommand},
      {L"KvET_DrawCircleComment", &DrawCircleCommentCommand},
      // Measuring.
      {L"_KvMeasurementDistance", &MeasurementDistanceCommand},
      {L"KvET_CaleArea", &CaleAreaCommand},
      // Marks drawn by hand, and keeping and clearing them.
      {L"_Revcloud", &RevcloudCommand},
      {L"KvET_Pencil", &PencilCommand},
      {L"KvET_SignName", &SignNameCommand},
      {L"Kv_ClearTouch", &ClearTouchCommand},
      {L"Kv_SaveTouch", &SaveTouchCommand},
      // Stamps.
      {L"KvET_DrawStamp", &DrawStampCommand},
  };
  // The name is passed twice and the result is ignored, so one refused command does not stop the
  // rows after it.
  for (const CommandRow& row : rows)
    (void)stack->addCommand(kCommandGroup, row.name, row.name, kCommandFlags, row.callback);
}

// Some names, such as KvET_DrawComment, are commands as well. The callbacks differ: the function
// takes its values from the caller's list, while the command asks for the text in a dialog.
void RegisterFunctions() {
  const FunctionRow rows[] = {
      {L"KvET_DrawComment", &DrawCommentFunction},
      {L"KvET_DrawComment2", &DrawComment2Function},
      {L"KvET_GetAllComment", &GetAllCommentFunction},
      {L"KvET_DeleteAllComment", &DeleteAllCommentFunction},
      {L"KvET_DeleteComment", &DeleteCommentFunction},
      {L"KvET_SetCommentText", &SetCommentTextFunction},
      // Drawings saved and opened with a password.
      {L"KvET_SaveEncryptionDWG", &SaveEncryptionDwgFunction},
      {L"KvET_OpenEncryptionDWG", &OpenEncryptionDwgFunction},
      // Stamps.
      {L"KvET_DrawStamp", &DrawStampFunction},
      {L"KvET_GetAllStamp", &GetAllStampFunction},
      {L"KvET_DeleteAllStamp", &DeleteAllStampFunction},
      {L"KvET_GetBoundingBox", &GetBoundingBoxFunction},
      {L"KvET_DrawStampEx", &DrawStampExFunction},
      {L"KvET_IsHaveBarCode", &IsHaveBarCodeFunction},
  };
  for (const FunctionRow& row : rows)
    (void)Kv::AddCustomFunction(kFunctionGroup, row.name, row.callback, 0);
}

}  // namespace

void RegisterAll() {
  RegisterCommentClass();
  RegisterStampClass();
  RegisterCommands();
  RegisterFunctions();
}

// With no command stack the first step is skipped; the functions are removed either way.
void UnregisterOnUnload() {
  if (QyEdCommandStack* stack = Kv::qyedRegCmds()) (void)stack->removeGroup(kCommandGroup);
  (void)Kv::RemoveCustomFunction(kFunctionGroup, nullptr);
}

}  // namespace extools
