/*
 * Backs a few plug-in commands and functions, most of them a thin layer over one library call. The
 * rectangle command and function share one helper that creates, adds and closes the entity, while
 * the cloud function runs point prompt, jig and polyline in turn. The class descriptor has to be
 * registered before a rectangle is used as a database entity.
 */
#include "plugins/sampleapp/KvTestRect.h"

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrString.h"
#include "platform/win/MessageBox.h"
#include "plugins/sampleapp/CRectSelJig.h"
#include "plugins/sampleapp/CTestRect.h"

namespace sampleapp {
namespace {

// The answer of an input function that got a value.
constexpr int kInputValue = 5100;

// The new entity belongs to this function until the space accepts it: a refused one is deleted
// here and the answer is a null id. An accepted one belongs to the drawing and is only closed,
// never deleted.
QyDbObjectId AddTestRect(const QyGePoint3d& first, const QyGePoint3d& second) {
  auto* rectangle = new CTestRect();
  rectangle->setFirstCorner(first);
  rectangle->setSecondCorner(second);
  if (KplDbgUtils::addToCurrentSpace(rectangle) != Qycore::eOk) {
    delete rectangle;
    return QyDbObjectId();
  }
  // Read before close(), since the pointer must not be used once the entity is closed.
  const QyDbObjectId id = rectangle->objectId();
  rectangle->close();
  return id;
}

}  // namespace

void RegisterTestRectClass() {
  if (QyRxClass* known = Kv::ClassDictionaryAt(CString(_T("CTestRect")))) {
    CTestRect::gpDesc = known;
    return;
  }
  CTestRect::gpDesc = Kv::newQyRxClass(CString(_T("CTestRect")), CString(_T("QyDbEntity")), 500,
                                       201, 3071, &CTestRect::Create, _T("TestRect"),
                                       _T("KvDrawObj TestRect Custom Entity"), nullptr);
}

void TestRectCommand() { (void)AddTestRect(QyGePoint3d(100, 100, 0), QyGePoint3d(300, 300, 0)); }

bool DrawRectFunction(const KvResbuf* input, KvResbuf* output) {
  QyGePoint3d first(0, 0, 0), second(0, 0, 0);
  // Without input both corners stay at the origin, and a rectangle of no size is still added.
  if (input != nullptr) {
    (void)input->AtPoint(0, first);
    (void)input->AtPoint(1, second);
  }
  const QyDbObjectId id = AddTestRect(first, second);
  if (output != nullptr) output->AddObjectId(id.asOldId());
  return true;
}

bool FreehandCloudFunction(const KvResbuf*, KvResbuf*) {
  CRectSelJig jig;
  double first[3] = {0, 0, 0};
  if (Kv::qyedGetPoint(nullptr, _T("\n 第一点："), first, nullptr) != kInputValue) return true;
  // The prompt answers in user coordinates while entities store world coordinates, so the point is
  // converted before it becomes the first one of the jig's cloud.
  jig.m_cloud.m_points.append(
      KplDbgUtils::ucsToWcs(QyGePoint3d(first[0], first[1], first[2]), Kv::qydbCurDwg()));
  const QyEdJig::DragStatus status = jig.drag(nullptr, nullptr, 1);
  const QyArray<QyGePoint3d> points = jig.m_cloud.m_points;
  // A drag that ended any other way drops the points gathered so far, and nothing is added to the
  // drawing.
  if (status != QyEdJig::kNormal) return true;
  QyDbPolyline* cloud = CRectSelEnt::CloudThrough(points);
  cloud->setClosed(true);
  if (KplDbgUtils::addToCurrentSpace(cloud) != Qycore::eOk) {
    delete cloud;
    return true;
  }
  cloud->close();
  return true;
}

bool ShowUserKeyFunction(const KvResbuf*, KvResbuf*) {
  const CString value = KvDraw::GetUserParam(KvDraw::GetCurOcxHandle(), CString(_T("MyKey")));
  AfxMessageBox(value.GetString(), MB_OK);
  return true;
}

bool GetStringFunction(const KvResbuf* input, KvResbuf* output) {
  CString message;
  if (input != nullptr) (void)input->AtString(0, message);
  KplDbgUiPrString prompt(message.GetString(), true, nullptr);
  // Leaves the output untouched, so a caller can tell a cancelled prompt from an entered text by
  // the result alone.
  if (prompt.go() != KplDbgUiPrBase::kValue) return false;
  if (output != nullptr) output->AddString(prompt.value());
  return true;
}

bool DisableExitProcessFunction(const KvResbuf*, KvResbuf*) {
  KvDraw::DisableExitProcess(true);
  return true;
}

}  // namespace sampleapp
