#pragma once
// An index of rectangles, each tagged with a 64-bit number of the caller's own, that answers
// which of them meet a query window. It lends the drawing system's display search: every
// rectangle is a line from one corner to the other in the model space of a drawing control in a
// hidden dialog, the number riding on the line as extended data "KvSearchSpaceExData".
#include <cstdint>
#include <set>
#include <vector>

#include "geometry/api/QyGePoint2d.h"
#include "platform/win/CArray.h"

class CSearchSpaceDialog;
class QyDbLine;
class KvDocArx;

class KvSearchSpace {
 public:
  KvSearchSpace();
  // Frees the dialog and the control inside it.
  virtual ~KvSearchSpace();
  KvSearchSpace(const KvSearchSpace&) = delete;
  KvSearchSpace& operator=(const KvSearchSpace&) = delete;

  // Makes the hidden dialog with its control: 1, or 0 when it was made before.
  int Create();
  // Shows (non-zero) or hides the dialog: 1, or 0 before Create.
  int Show(int show);
  // Appends a rectangle between the corners; its handle, or 0. The display flag is 1 when the
  // rectangle has no display data afterwards.
  int64_t Add(const QyGePoint2d& p1, const QyGePoint2d& p2, int64_t number, int& displayFlag);
  // Erases the rectangle (`erase` non-zero) or brings an erased one back: 1, also when it is
  // already so, or 0 when the handle names no rectangle of this space.
  int Erase(int64_t handle, int& displayFlag, int erase);
  // Moves the rectangle's corners: 1, or 0 when the handle names no rectangle of this space.
  int Modify(int64_t handle, const QyGePoint2d& p1, const QyGePoint2d& p2, int& displayFlag);
  // Appends the numbers of the rectangles that meet the window; whether `numbers` holds any.
  int SSGet(const QyGePoint2d& p1, const QyGePoint2d& p2, CArray<int64_t, int64_t>& numbers);
  // Zooms the hidden view to the rectangles' extents: 1, or 0 before Create.
  int ZoomE();

 private:
  KvDocArx* Document() const;
  // Whether the handle is one Add gave: a handle is the address of the line's id record, so
  // only those are opened, never whatever number a caller passes.
  bool IsOurs(int64_t handle) const;
  // Appends the numbers of the lines of the found ids, in their order.
  void ReadNumbers(CArray<int64_t, int64_t>& numbers);

  CSearchSpaceDialog* m_dialog;
  std::set<int64_t> m_handles;
  // A query's ids and their sorted copy, kept between queries so that a query allocates
  // nothing once they have grown.
  std::vector<int64_t> m_found;
  std::vector<int64_t> m_sorted;
  std::vector<QyDbLine*> m_lines;
};
