#pragma once
// Moving or recolouring entities of a control's drawing smoothly over a still picture of the
// drawing, frame by frame, without changing the drawing: each animated entity gets a clone
// that is drawn in its place while the entity is hidden on the display. A frame is drawn into
// an off-screen picture of the view without the animated entities and copied to the view window
// in one step.
//
// A typical use: InitAnimationEntity for every entity; per frame StartDraw, a change of each
// clone (GetAnimationEntity), Draw for each, EndDraw; finally Remove for every entity.
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"

class COcxDlg;
class KvDrawAnimationData;
class KvDrawAnimationImp;
class QyDbEntity;

class KvAnimation {
 public:
  // Over the control document's animation data; nothing drawing.
  explicit KvAnimation(COcxDlg* control);
  explicit KvAnimation(KvDrawAnimationData* data);
  virtual ~KvAnimation();
  KvAnimation(const KvAnimation&) = delete;
  KvAnimation& operator=(const KvAnimation&) = delete;

  // Starts animating the entity in its document's control; a second call keeps the first clone.
  static void InitAnimationEntity(const QyDbObjectId& id);

  // One frame: only in model space.
  void StartDraw();
  void Draw(const QyDbObjectId& id);
  void EndDraw();

  // The clone to change; null when the entity is not animated or is stopped.
  QyDbEntity* GetAnimationEntity(const QyDbObjectId& id);
  // Stopped: the source shows and the clone is not drawn. A null id changes every record.
  bool Stop(const QyDbObjectId& id, bool stop);
  // Ends the entity's animation: the clone goes, the source shows again.
  void Remove(const QyDbObjectId& id);

  // Flashing of clones: `count` ticks (negative: until taken off); false when not animated.
  bool Twinke(const QyDbObjectId& id, int count);
  bool DelTewink(const QyDbObjectId& id);
  bool DelAllTewink();
  // 0x00BBGGRR colours; an empty list changes nothing.
  void SetTwinkeColor(const std::vector<unsigned long>& colours);
  // Below 100 counts as 100; a running timer takes a new period at once.
  void SetTwinkeTime(int milliseconds);

 private:
  std::unique_ptr<KvDrawAnimationImp> m_imp;
};
