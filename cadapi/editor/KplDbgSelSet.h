#pragma once
// One selection through the selection engine in a chosen mode, holding the resulting set and
// offering its ids. The engine is the editor's own (Kv::qyedSSGetSelect), which selects on the
// display data of the active document; a test puts a scripted one in its place for a scope.
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class KvSSGetSubEntity;

// A selection engine in place of the editor's own.
class KvSelectionEngine {
 public:
  virtual ~KvSelectionEngine() = default;
  // One selection: mode, first and second argument (prompts, points or a point list, by mode),
  // filter, the name to fill, the two reported points, the sub-entity collector, the prompts
  // flag and the select-hidden flag. Result codes: 5100 selected, -5005 keyword, -5003
  // rejected, -5002 cancelled, anything else nothing selected.
  virtual int Select(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
                     int32_t name[2], QyGePoint3d& point1, QyGePoint3d& point2,
                     KvSSGetSubEntity* subEntities, int prompts, bool selectHidden) = 0;
};

// Selects through the engine for its own lifetime and puts the one before back when it goes
// (tests; null: the editor's own).
class KvScopedSelectionEngine {
 public:
  explicit KvScopedSelectionEngine(KvSelectionEngine* engine);
  ~KvScopedSelectionEngine();
  KvScopedSelectionEngine(const KvScopedSelectionEngine&) = delete;
  KvScopedSelectionEngine& operator=(const KvScopedSelectionEngine&) = delete;

 private:
  KvSelectionEngine* m_previous;
};

namespace Kv {
// One selection through the engine in use.
int qyedSSGetImp(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
                 int32_t name[2], QyGePoint3d& point1, QyGePoint3d& point2,
                 KvSSGetSubEntity* subEntities, int prompts, bool selectHidden);
}  // namespace Kv

class KplDbgSelSet {
 public:
  enum SelSetStatus { kSelected = 0, kNone = 1, kCanceled = 2, kRejected = 3, kKeyword = 4 };
  using KeywordCallback = resbuf* (*)(const TCHAR* keyword);

  KplDbgSelSet() = default;
  ~KplDbgSelSet();
  KplDbgSelSet(const KplDbgSelSet&) = delete;
  KplDbgSelSet& operator=(const KplDbgSelSet&) = delete;

  SelSetStatus userSelect(const resbuf* filter = nullptr);
  SelSetStatus userSelect(const TCHAR* addPrompt, const TCHAR* removePrompt, const resbuf* filter);
  SelSetStatus impliedSelect(const resbuf* filter = nullptr);
  SelSetStatus crossingSelect(const QyGePoint3d& p1, const QyGePoint3d& p2,
                              const resbuf* filter = nullptr);
  SelSetStatus windowSelect(const QyGePoint3d& p1, const QyGePoint3d& p2,
                            const resbuf* filter = nullptr);
  SelSetStatus boxSelect(const QyGePoint3d& p1, const QyGePoint3d& p2,
                         const resbuf* filter = nullptr);
  SelSetStatus crossingPolygonSelect(const QyArray<QyGePoint3d>& points,
                                     const resbuf* filter = nullptr);
  SelSetStatus windowPolygonSelect(const QyArray<QyGePoint3d>& points,
                                   const resbuf* filter = nullptr);
  SelSetStatus fenceSelect(const QyArray<QyGePoint3d>& points, const resbuf* filter = nullptr);
  SelSetStatus pointSelect(const QyGePoint3d& point, const resbuf* filter = nullptr);
  SelSetStatus lastSelect(const resbuf* filter = nullptr);
  SelSetStatus previousSelect(const resbuf* filter = nullptr);
  SelSetStatus allSelect(const resbuf* filter = nullptr);
  SelSetStatus filterOnlySelect(const resbuf* filter = nullptr);

  SelSetStatus createEmptySet();
  SelSetStatus status() const { return m_status; }
  int length() const;
  void add(const int32_t entity[2]);
  void add(const QyDbObjectId& id);
  void remove(const int32_t entity[2]);
  void remove(const QyDbObjectId& id);
  void asArray(QyArray<QyDbObjectId>& ids) const;
  void asAdsName(int32_t name[2]) const;
  void getSelectPoint(QyGePoint3d& p1, QyGePoint3d& p2) const;

  void setFilterLockedLayers(bool on) { m_filterLockedLayers = on; }
  void setAllowDuplicates(bool on) { m_allowDuplicates = on; }
  void setAllAtPickBox(bool on) { m_allAtPickBox = on; }
  void setAllowSingleOnly(bool singleOnly, bool usePickFirst) {
    m_singleOnly = singleOnly;
    m_usePickFirst = usePickFirst;
  }
  void setIsWhileSelect(bool on) { m_whileSelect = on; }
  void setSelectHighlight(bool on) { m_selectHighlight = on; }
  void setRejectNonCurrentSpace(bool on) { m_rejectNonCurrentSpace = on; }
  void setRejectPaperSpaceViewport(bool on) { m_rejectPaperSpaceViewport = on; }
  void setKeywordCallback(const TCHAR* keywords, KeywordCallback callback);
  void setOtherCallback(KeywordCallback callback) { m_otherCallback = callback; }
  void setEcsClearSelect(bool on) { m_clearOnEscape = on; }
  void setSelectHideObject(bool on) { m_selectHidden = on; }
  bool getSelectHideObject() const { return m_selectHidden; }
  // The mode text the last interactive selection was asked with.
  const CString& modeText() const { return m_modeText; }

 protected:
  int SSGetImp(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
               int prompts);

 private:
  void BuildModeText(bool prompts);
  SelSetStatus Handle(int result);
  SelSetStatus Run(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
                   int prompts);
  SelSetStatus RunPoints(const TCHAR* mode, const QyArray<QyGePoint3d>& points,
                         const resbuf* filter);
  void clear();

  int32_t m_name[2] = {0, 0};
  SelSetStatus m_status = kCanceled;
  bool m_allowDuplicates = false;
  bool m_allAtPickBox = false;
  bool m_singleOnly = false;
  bool m_usePickFirst = true;
  bool m_filterLockedLayers = false;
  bool m_clearOnEscape = false;
  bool m_rejectNonCurrentSpace = false;
  bool m_rejectPaperSpaceViewport = false;
  CString m_modeText;
  CString m_keywords;
  KeywordCallback m_keywordCallback = nullptr;
  KeywordCallback m_otherCallback = nullptr;
  QyGePoint3d m_point1;
  QyGePoint3d m_point2;
  bool m_whileSelect = true;
  bool m_selectHighlight = true;
  bool m_selectHidden = false;
};
