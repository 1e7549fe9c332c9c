// Curve records: any bytes are read as a NURBS record or refused without harm; a curve that is
// read evaluates and measures itself without harm and writes a record that reads back into a
// curve that writes the same record.
#include <cmath>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/NURBS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* cursor = data;
  CNURBS* read = nullptr;
  const GeoStatus status = CNURBS::ReadFrom(cursor, data + size, &read);
  if (status != kGeoOk) {
    KV_FUZZ_CHECK(read == nullptr);
    KV_FUZZ_CHECK(cursor == data);
    return 0;
  }
  std::unique_ptr<CNURBS> curve(read);
  KV_FUZZ_CHECK(cursor > data && cursor <= data + size);
  // The curve may hold its definition in a simpler form than the record (equal weights, for
  // one, are dropped): it writes its own record, which reads back into a curve that writes the
  // same bytes.
  const size_t length = static_cast<size_t>(curve->WrittenSize());
  KV_FUZZ_CHECK(length <= static_cast<size_t>(cursor - data));
  std::vector<uint8_t> written(length);
  uint8_t* out = written.data();
  KV_FUZZ_CHECK(curve->WriteTo(out) == kGeoOk);
  KV_FUZZ_CHECK(static_cast<size_t>(out - written.data()) == length);
  const uint8_t* again = written.data();
  CNURBS* back = nullptr;
  KV_FUZZ_CHECK(CNURBS::ReadFrom(again, written.data() + length, &back) == kGeoOk);
  std::unique_ptr<CNURBS> second(back);
  KV_FUZZ_CHECK(again == written.data() + length);
  KV_FUZZ_CHECK(static_cast<size_t>(second->WrittenSize()) == length);
  std::vector<uint8_t> rewritten(length);
  out = rewritten.data();
  KV_FUZZ_CHECK(second->WriteTo(out) == kGeoOk);
  KV_FUZZ_CHECK(rewritten == written);

  const double start = curve->StartParam(), end = curve->EndParam();
  for (int i = 0; i <= 4; ++i) {
    const double t = start + (end - start) * i / 4.0;
    C3Point point, derivs[3];
    curve->EvalPoint(t, point);
    curve->EvalDerivs(t, 2, derivs);
  }
  CExtents extents;
  curve->GetExtents(1, 0, &extents, nullptr);
  return 0;
}
