#pragma once
// The state and the working of one drawing comparison (KvCompare): the entities of the first
// drawing found different, each with its position and code, the first control for the marks, and
// the caller's matrix while the comparison runs.
//
// The equality of two entities of two drawings yields a comparison code (KvCompareCode):
//   0 same, 1 no difference found yet, 2 geometry or form (or normal), 3 colour index,
//   4 linetype name, 5 not a compared class, 6 no extents, 7 no counterpart, 8 layer name,
//   9 absent from the second drawing, 10 text content, 11 text style name.
// Points, vectors and numbers agree within 1e-7 unless a test says otherwise; names compare
// exactly.
#include <map>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/analysis/KvCompareDifference.h"
#include "drawcore/analysis/KvCompareNames.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class COcxDlg;
class KvCompareWindow;
class QyDbDatabase;
class QyDbEntity;
class QyGeMatrix3d;
class QyRxClass;
struct resbuf;

using KvCompareCode = int;

class KvCompareImp {
 public:
  enum Code : int {
    kSame = 0,
    kUndecided = 1,
    kGeometry = 2,
    kColor = 3,
    kLinetype = 4,
    kNotCompared = 5,
    kNoExtents = 6,
    kNoCounterpart = 7,
    kLayer = 8,
    kAbsent = 9,
    kTextContent = 10,
    kTextStyle = 11
  };

  KvCompareImp() = default;
  KvCompareImp(const KvCompareImp&) = delete;
  KvCompareImp& operator=(const KvCompareImp&) = delete;
  virtual ~KvCompareImp() = default;

  // --- Equality of two entities (a of the first drawing or a copy of it, b in the second) ---
  // False when they are the same (code 0); true with the code of what differs. b is opened for
  // read and closed again; neither entity changes. The dimension tests write the first
  // dimension's text position into `position`. With `names`, the layer and linetype names come
  // from it (and go into it) instead of from opening their records.
  static bool CompareWith(const QyDbEntity* a, const QyDbObjectId& b, KvCompareCode& code,
                          QyGePoint3d& position, KvCompareNames* names = nullptr);
  // Colour index (3), layer name (8), linetype name (4), normal (2), the first that differs.
  static bool CompareProperties(const QyDbEntity* a, const QyDbEntity* b, KvCompareCode& code,
                                KvCompareNames* names = nullptr);
  // The test of the entities' exact class; the code is 2 for a difference unless a text test
  // set 10 or 11.
  static bool CompareGeometry(const QyDbEntity* a, const QyDbEntity* b, KvCompareCode& code,
                              QyGePoint3d& position);
  // An empty name, one starting with "*", or one whose first two characters are "A$" or "$D"
  // (in any case).
  static bool IsAnonymousLike(const CString& name);
  // The text with every "\U+XXXX" (or "\u+") replaced by the character of the four digits.
  static CString DecodeUnicodeEscapes(const CString& text);

  // The window in which the second drawing is searched for an entity of these extents (in the
  // second drawing's coordinates): widened by m = max(0.1, a tenth of the diagonal) in x and in
  // y, twice along a side shorter than 2.
  static void SearchWindow(QyGePoint3d& low, QyGePoint3d& high);

  // --- The comparison of two controls' drawings ---
  bool Do(COcxDlg* first, COcxDlg* second, const QyArray<QyGePoint3d>* points, const resbuf* filter,
          const QyGeMatrix3d* matrix);
  // The marks of the differences in the first drawing.
  void DrawFlag(double size, bool flag);
  // The block record of the name in the database, inserted from the drawing file when there is
  // none; null when the file cannot be read or inserted.
  static QyDbObjectId GetFlagBlock(const CString& path, const CString& blockName,
                                   QyDbDatabase* database);

  const std::vector<QyDbObjectId>& Differences() const { return m_differences; }
  const std::map<QyDbObjectId, KvCompareDifference>& Records() const { return m_records; }
  COcxDlg* FirstControl() const { return m_first; }

 private:
  // The entities selected in the first drawing.
  void SelectEntities(COcxDlg* first, const QyArray<QyGePoint3d>* points, const resbuf* filter,
                      QyArray<QyDbObjectId>& ids) const;
  // True when the second drawing (the active document) has no entity equal to `entity` near it
  // (or anywhere in its current space with `everywhere`); the position is the difference's.
  bool FindMatch(const QyDbEntity* entity, QyGePoint3d& position, const resbuf* filter,
                 const KvCompareWindow& window, bool everywhere);
  // The entities of the second drawing's current space that the filter takes and that are of
  // the class, in selection order. Nothing in the second drawing changes while the comparison
  // runs, so the space is walked once per class and comparison, not once per entity searched
  // for everywhere.
  const QyArray<QyDbObjectId>& EverywhereOfClass(const QyRxClass* cls, const resbuf* filter);
  // One selected entity of the first drawing: recorded when it is a difference.
  void Examine(const QyDbObjectId& id, QyDbDatabase* secondDatabase, const resbuf* filter,
               const KvCompareWindow& window);
  void Record(const QyDbObjectId& id, const QyGePoint3d& position, int code);

  std::vector<QyDbObjectId> m_differences;
  std::map<QyDbObjectId, KvCompareDifference> m_records;
  COcxDlg* m_first = nullptr;
  const QyGeMatrix3d* m_matrix = nullptr;
  // Filled while one comparison runs, emptied when it ends.
  std::map<const QyRxClass*, QyArray<QyDbObjectId>> m_everywhere;
  // The last search window's entities, kept so that the next window reuses the storage.
  std::vector<QyDbObjectId> m_candidates;
  // The layer and linetype names met in this comparison, emptied when it starts and ends.
  KvCompareNames m_names;
};
