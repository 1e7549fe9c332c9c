#pragma once
// One selection through the selection engine in a chosen mode, holding the resulting set and
// offering its ids. The engine is the services object's selection engine (Kv::qyedSSGetImp).
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class KvSSGetSubEntity;

namespace Kv {
int qyedSSGetImp(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
                 int32_t name[2], QyGePoint3d& point1, QyGePoint3d& point2,
                 KvSSGetSubEntity* subEntities, int prompts, bool selectHidden);
// The editor's engine, the selection service Kv::InitArx installs.
KvSelectionEngineService& EditorSelectionEngine();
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
