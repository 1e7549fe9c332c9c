#pragma once
// The command object of one symbol mark: three candidates, one a symbol, follow the cursor
// while the point is asked; the one the keys chose at the last move is kept.
#include <memory>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyGiWorldDraw;

namespace CKvReviewcomments {

class CKvSymbolMarkEnt;

class CKvDrawMark {
 public:
  explicit CKvDrawMark(const CString& prompt);
  virtual ~CKvDrawMark();
  CKvDrawMark(const CKvDrawMark&) = delete;
  CKvDrawMark& operator=(const CKvDrawMark&) = delete;

  // True when a point was given and the chosen symbol put into the current space.
  bool run();
  // Puts the candidate at the point and draws it.
  void drawSymbol(CKvSymbolMarkEnt* candidate, QyGiWorldDraw* draw, const QyGePoint3d& point);

  CString m_kind;

 private:
  CString m_prompt;
  std::unique_ptr<CKvSymbolMarkEnt> m_candidates[3];
};

}  // namespace CKvReviewcomments
