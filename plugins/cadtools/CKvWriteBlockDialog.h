#pragma once
// The write-block dialog: the layout of a write-block tool (source, base point, objects, target
// file, insertion units). It carries no action; both buttons only close it.
#include <memory>

#include "drawcore/ui/QyUiPickButton.h"
#include "platform/ui/CDialog.h"

class CKvWriteBlockDialog : public CDialog {
 public:
  enum : UINT {
    IDD = 15045,
    kSourceGroup = 15106,
    kSourceBlock = 15111,
    kSourceDrawing = 15112,
    kSourceObjects = 15113,
    kBlockList = 15114,
    kBaseGroup = 15115,
    kObjectGroup = 15116,
    kPickPointLabel = 15117,
    kSelectLabel = 15118,
    kRetain = 15119,
    kConvert = 15120,
    kDelete = 15121,
    kPicture = 15122,
    kTargetLabel = 15123,
    kTargetGroup = 15105,
    kFileLabel = 15107,
    kUnitsLabel = 15108,
    kUnitsList = 15109,
    kFileList = 15110,
    kBaseX = 15075,
    kBaseY = 15076,
    kBaseZ = 15077,
    kBrowse = 3004,
    kPickPoint = 3005,
    kPickObjects = 3006,
  };

  explicit CKvWriteBlockDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QyUiPickButton* pickPointButton() const { return m_pickPoint.get(); }
  QyUiPickButton* pickObjectsButton() const { return m_pickObjects.get(); }

 private:
  // The "no target" picture at the top left of its frame, white left out.
  void PaintNoTargetPicture();

  std::unique_ptr<QyUiPickButton> m_pickPoint;
  std::unique_ptr<QyUiPickButton> m_pickObjects;
};
