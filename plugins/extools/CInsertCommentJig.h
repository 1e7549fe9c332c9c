#pragma once
// Places a comment in two stages: first the base point (the text point follows it), then the
// text point alone. The comment belongs to the caller.
#include "cadapi/editor/QyEdJig.h"

class KvCommentEntity;

class CInsertCommentJig : public QyEdJig {
 public:
  explicit CInsertCommentJig(KvCommentEntity* comment) : m_comment(comment) {}
  ~CInsertCommentJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override;

  // Both stages with their prompts; true when both ended with a point.
  bool DragComment();

 private:
  KvCommentEntity* m_comment;
  bool m_firstStage = true;
};
