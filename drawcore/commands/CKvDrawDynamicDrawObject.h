#pragma once
// What a host or a plug-in derives to draw its own graphics over a control's view after the
// drawing: a rubber band, a mark that follows the mouse. It registers the object with
// KvDraw::RegistDynamicDrawObject, keeps it while it shows, and unregisters it before
// destroying it. Draw gets the view's device context in the view's client pixels.
class CDC;
class CKvDrawDynamicDrawObjectImp;
class COcxDlg;

class CKvDrawDynamicDrawObject {
 public:
  explicit CKvDrawDynamicDrawObject(COcxDlg* control);
  CKvDrawDynamicDrawObject(const CKvDrawDynamicDrawObject&) = delete;
  CKvDrawDynamicDrawObject& operator=(const CKvDrawDynamicDrawObject&) = delete;
  virtual ~CKvDrawDynamicDrawObject();

  virtual void Draw(CDC* dc) = 0;

  // Repaints the view with the temporary graphics; nothing while the control's document closes
  // in a hurry, the application exits suddenly or the drawing system goes down.
  void UpDisplay();
  COcxDlg* GetOcxHandle() const;
  // The object the display's list holds for this one.
  CKvDrawDynamicDrawObjectImp* Imp() const { return m_imp; }
  // The implementation object for the display the control shows now: a read or a layout
  // switch gives the control another display, and the object is drawn in the one it is
  // registered with.
  CKvDrawDynamicDrawObjectImp* ImpForCurrentDisplay();

 private:
  CKvDrawDynamicDrawObjectImp* m_imp;
};
