/*
 * Gathers the class registration functions of this folder, each paired with a number, and the
 * addresses of three service objects into one start-up value. Nothing is registered here; the
 * caller gets the table and the pointers to act on.
 */
#include "cadapi/editor/KvEditorSlice.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/QyApDocumentImp.h"
#include "cadapi/editor/QyDbJigLargeNumbersEntity.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"

namespace {

const KvClassRow kEditorClasses[] = {
    {&QyDbJigLargeNumbersEntity::rxInit, 65},
    {&QyEdCommand::rxInit, 70},
    {&QyEdCommandStack::rxInit, 71},
    {&QyApDocument::rxInit, 75},
    {&QyApDocumentImp::rxInit, 76},
    {&QyEditorReactor::rxInit, 93},
    {&QyEditor::rxInit, 95},
    {&QyEditorImp::rxInit, 96},
};

}  // namespace

KvStartSlice KvEditorSlice() {
  // Members not named here keep their default values.
  return {.classes = kEditorClasses,
          .services = {.documentName = &KvDocArxServices::Names(),
                       .databaseDocument = &KvDocArxServices::Documents(),
                       .layerDisplay = &KvDocArxServices::LayerDisplays()}};
}
