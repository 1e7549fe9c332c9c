#pragma once
// The keyword prompt: only one of the keywords of the pending input options (or an empty
// input where allowed) answers it. Desktop family only.
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"

class KvPromptJigFrame;

// Never added to a database; draws nothing.
class CKvGetKeywordEntity : public QyDbEntity {
 public:
  ~CKvGetKeywordEntity() override = default;
};

class CKvGetKeywordJig : public QyEdJig {
 public:
  CKvGetKeywordJig() : m_entity(new CKvGetKeywordEntity()) {}
  ~CKvGetKeywordJig() override;

  DragStatus sampler() override { return acquireKeyword(); }
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_entity; }

 private:
  CKvGetKeywordEntity* m_entity = nullptr;
};

namespace Kv {
// Runs the keyword prompt: the drag status, with the chosen keyword copied into out (always
// emptied first). A keyword number without a keyword counts as an empty input (-1).
int qyedGetKwordImp(CKvGetKeywordJig& jig, const TCHAR* prompt, TCHAR* out,
                    const KvPromptJigFrame& frame);
}  // namespace Kv
