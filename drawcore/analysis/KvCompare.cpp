#include "drawcore/analysis/KvCompare.h"

#include "drawcore/analysis/KvCompareImp.h"

KvCompare::KvCompare() : m_imp(std::make_unique<KvCompareImp>()) {}

KvCompare::~KvCompare() = default;

bool KvCompare::Do(COcxDlg* first, COcxDlg* second, QyArray<QyGePoint3d>* points, resbuf* filter,
                   QyGeMatrix3d* matrix) {
  m_imp = std::make_unique<KvCompareImp>();
  return m_imp->Do(first, second, points, filter, matrix);
}

const std::vector<QyDbObjectId>& KvCompare::GetCurveIdsOfTheDifferent() const {
  return m_imp->Differences();
}

QyGePoint3d KvCompare::GetPos(QyDbObjectId id) const {
  const auto found = m_imp->Records().find(id);
  return found != m_imp->Records().end() ? found->second.position : QyGePoint3d::kOrigin;
}

bool KvCompare::IsErase(QyDbObjectId id) const {
  const auto found = m_imp->Records().find(id);
  return found != m_imp->Records().end() && found->second.code == KvCompareImp::kAbsent;
}

void KvCompare::DrawFlag(double size, bool flag) { m_imp->DrawFlag(size, flag); }
