#pragma once
// A sampling sink over two arrays of the caller: every point is appended to the point array and
// its parameter to the parameter array. The sink continues a previous piece (the generic and
// arc samplers then leave out the first point of a range) once the point array holds a point, so
// consecutive ranges sampled into one pair of arrays share their joint point once.
//
// The arrays are any growable arrays with append (or push_back) and a length: the server
// geometry keeps QyArray<QyGePoint3d> and QyArray<double>, whose points are built from x, y, z.
#include <type_traits>
#include <utility>

#include "geometry/curves/Cache.h"

namespace kvcache_detail {
template <class A, class V>
void Append(A& array, V&& value) {
  if constexpr (requires { array.append(std::forward<V>(value)); })
    array.append(std::forward<V>(value));
  else
    array.push_back(std::forward<V>(value));
}

template <class A>
bool IsEmpty(const A& array) {
  if constexpr (requires { array.isEmpty(); })
    return array.isEmpty();
  else if constexpr (requires { array.logicalLength(); })
    return array.logicalLength() == 0;
  else if constexpr (requires { array.length(); })
    return array.length() == 0;
  else
    return array.empty();
}
}  // namespace kvcache_detail

template <class PointArrayT, class ParamArrayT>
class CKvCache : public CCache {
 public:
  // Neither array is owned; both must outlive the sink.
  CKvCache(PointArrayT* points, ParamArrayT* params) : m_points(points), m_params(params) {}
  ~CKvCache() override = default;
  CKvCache(const CKvCache&) = delete;
  CKvCache& operator=(const CKvCache&) = delete;

  // Appends the point and its parameter; answers 0 (go on).
  GeoStatus AddPoint(const C3Point& point, double t) override {
    using PointT = std::remove_cvref_t<decltype((*m_points)[0])>;
    kvcache_detail::Append(*m_points, PointT{point.x, point.y, point.z});
    kvcache_detail::Append(*m_params, t);
    return kGeoOk;
  }
  // True once the point array holds a point.
  bool SkipsFirstPoint() const override { return !kvcache_detail::IsEmpty(*m_points); }

 private:
  PointArrayT* m_points;
  ParamArrayT* m_params;
};
