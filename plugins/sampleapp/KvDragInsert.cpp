/*
 * Places blocks and image marks with the mouse while a temporary entity follows the cursor. Each
 * public function reads its items, builds the preview entity, runs a drag or two point prompts
 * over it, and appends results only after a normal finish; otherwise it returns false and appends
 * nothing. DynInsertBlockRefFunction hands its entity over to the current space, while the other
 * two only read values back from theirs and let it go. The two block functions share one rule for
 * the scale.
 */
#include "plugins/sampleapp/KvDragInsert.h"

#include <cmath>
#include <memory>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "geometry/api/QyGeScale3d.h"
#include "plugins/sampleapp/CEntityInsertJig.h"
#include "plugins/sampleapp/CInsertBlockGetPosWordDraw.h"
#include "plugins/sampleapp/CInsertBlockJig.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {
namespace {

// The value of pi the rotation in degrees is turned with.
constexpr double kPi = 3.14159265;
// Scales this near 0 mean "as drawn".
constexpr double kSmallestScale = 0.0001;
// The drag option of the block reference and of the image mark.
constexpr int kBlockDragMode = 1;
constexpr int kMarkDragMode = 0;
// What shows beside the cursor while the two points are asked: coordinates.
constexpr int kCoordinatesInput = 2;

// The negated comparison also turns a scale that is not a number into 1, because every comparison
// with it is false. Only the size counts: 0.00005 becomes 1, while -2 stays -2.
double ScaleOrOne(double scale, bool present) {
  return !present || !(std::fabs(scale) > kSmallestScale) ? 1.0 : scale;
}

// One point asked over the preview in the mode; false unless the prompt gave one.
bool AskOverPreview(QyDbBlockReference* preview, const TCHAR* message, int mode,
                    QyGePoint3d& point) {
  // The prompt is given the address of this object, so it is declared first and outlives the
  // prompt.
  CInsertBlockGetPosWordDraw draw(preview, mode);
  KplDbgUiPrPoint prompt(message);
  prompt.setWorldDraw(&draw);
  prompt.setDynamicInputType(kCoordinatesInput);
  if (prompt.go() != KplDbgUiPrBase::kValue) return false;
  point = prompt.value();
  return true;
}

}  // namespace

bool DynInsertBlockRefFunction(const KvResbuf* input, KvResbuf* output) {
  CString name;
  if (input == nullptr || !input->AtString(0, name) || name.IsEmpty()) return false;
  QyDbObjectId block;
  {
    // The inner scope closes the block record once its id is copied, so it is not held open while
    // the user drags.
    QyDbSymbolTableRecordPointer<QyDbBlockTableRecord> record(name.GetString(), WorkingDatabase());
    if (record.openStatus() != Qycore::eOk) return false;
    block = record->objectId();
  }
  bool present = false;
  const double given = input->AtDouble(1, &present);
  const double scale = ScaleOrOne(given, present);
  const double degrees = input->AtDouble(2, &present);
  // 90 degrees become 90 * 3.14159265 / 180 = 1.570796325 radians; a missing item means no
  // rotation.
  const double rotation = present ? degrees * kPi / 180 : 0.0;

  // The unique_ptr owns the reference until the drawing takes it, so a stopped drag or a failed
  // add frees it on return.
  auto reference = std::make_unique<QyDbBlockReference>();
  reference->setBlockTableRecord(block);
  reference->setPosition(KvDraw::GetInputCursorPos(KvDraw::GetCurOcxHandle()));
  reference->setScaleFactors(QyGeScale3d(scale, scale, scale));
  reference->setRotation(rotation);
  Kv::qyutPrintf(_T("\n 点取插入位置:"));
  CInsertBlockJig jig(reference.get());
  if (jig.drag(nullptr, nullptr, kBlockDragMode) != QyEdJig::kNormal) return false;
  reference->setPosition(reference->position());
  if (KplDbgUtils::addToCurrentSpace(reference.get()) != Qycore::eOk) return false;
  // The drawing owns the reference now, and deleting it here as well would destroy it twice. It is
  // still open, so its id is read first and then it is closed.
  QyDbBlockReference* added = reference.release();
  const QyDbObjectId id = added->objectId();
  added->close();
  if (output != nullptr) output->AddObjectId(id.asOldId());
  return true;
}

bool DynInsertFunction(const KvResbuf* input, KvResbuf* output) {
  CString path, name;
  if (input == nullptr || !input->AtString(0, path) || path.IsEmpty() ||
      !input->AtString(1, name) || name.IsEmpty())
    return false;
  bool present = false;
  const double given = input->AtDouble(2, &present);
  const double scale = ScaleOrOne(given, present);
  QyApDocument* document = Kv::qyDocManager()->curDocument();
  if (document == nullptr) return false;
  // The definition is brought in before the first prompt because the preview needs a block to
  // show. It therefore stays in the drawing even when the user breaks off one of the prompts.
  const QyDbObjectId block = KplDbgUtils::addBlockRecord(
      path.GetString(), name.GetString(), document->database(), nullptr, Qycore::kReadAll);
  if (block.isNull()) return false;
  // A local entity that is never added to the drawing; it ends with the function.
  QyDbBlockReference preview;
  preview.setBlockTableRecord(block);
  preview.setScaleFactors(QyGeScale3d(scale, scale, scale));
  QyGePoint3d at, toward;
  if (!AskOverPreview(&preview, _T("指定插入点"), CInsertBlockGetPosWordDraw::kPosition, at))
    return false;
  // The second prompt works on the same preview as the first. Its point is not reported: the angle
  // appended below is read from the preview, so both calls must share that entity.
  if (!AskOverPreview(&preview, _T("指定旋转角度"), CInsertBlockGetPosWordDraw::kRotation, toward))
    return false;
  if (output != nullptr) {
    output->AddDouble(at.x);
    output->AddDouble(at.y);
    output->AddDouble(preview.rotation());
  }
  return true;
}

bool GetImageMarkPositionFunction(const KvResbuf* input, KvResbuf* output) {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  CString file;
  if (control == nullptr || input == nullptr || !input->AtString(0, file) || file.IsEmpty())
    return false;
  // The scale goes to the mark as given: the near-zero rule of the block functions does not apply
  // here.
  double scale = 1.0;
  (void)input->AtDouble(1, scale);
  int32_t deviceContext = 1;
  (void)input->AtLong(2, deviceContext);
  int32_t drawFlag = 0;
  (void)input->AtLong(3, drawFlag);

  QyDbKvImageMark mark;
  mark.setImageFile(file);
  mark.setWidth(1.0);
  mark.setHeight(1.0);
  mark.setPosition(KvDraw::GetInputCursorPos(control));
  mark.setCDCDraw(deviceContext != 0);
  mark.setDrawFlag(drawFlag != 0);
  mark.setScale(scale);
  Kv::qyutPrintf(_T("\n 输入插点:"));
  // The jig works on the local mark itself, which is why the picked position can be read from the
  // mark after the drag.
  CEntityInsertJig jig(&mark);
  if (jig.drag(nullptr, nullptr, kMarkDragMode) != QyEdJig::kNormal) return false;
  if (output != nullptr) {
    output->AddDouble(mark.position().x);
    output->AddDouble(mark.position().y);
  }
  return true;
}

}  // namespace sampleapp
