#pragma once
// What one KvAnimation works with: the animation data of its document and, between StartDraw
// and EndDraw, the collector of the frame's graph units with its world-draw option.
#include <memory>

class CKvTwinkleGraphData;
class EntityWorldDrawOption;
class KvDrawAnimationData;

class KvDrawAnimationImp {
 public:
  explicit KvDrawAnimationImp(KvDrawAnimationData* data);
  virtual ~KvDrawAnimationImp();
  KvDrawAnimationImp(const KvDrawAnimationImp&) = delete;
  KvDrawAnimationImp& operator=(const KvDrawAnimationImp&) = delete;

  KvDrawAnimationData* data = nullptr;
  std::unique_ptr<CKvTwinkleGraphData> collector;
  std::unique_ptr<EntityWorldDrawOption> option;
  bool drawing = false;
};
