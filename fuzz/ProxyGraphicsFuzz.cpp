// The kit's proxy graphics decoder: the input is a proxy graphics stream. Every primitive it
// hands out has as many points as it says and face lists whose indices name its vertices, and
// the stream never reads past its end; texts arrive terminated.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dwgbridge/sdk/OdGi.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Touches every point handed over, so the sanitizers see a read past a buffer.
double Sum(std::size_t count, const OdGePoint3d* points) {
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += points[i].x + points[i].y + points[i].z;
  return sum;
}

class Sink : public OdGiWorldDraw, public OdGiWorldGeometry, public OdGiSubEntityTraits {
 public:
  double total = 0;
  int depth = 0;
  OdGiWorldGeometry& geometry() override { return *this; }
  OdGiSubEntityTraits& subEntityTraits() override { return *this; }
  void setColor(uint16_t) override {}
  void setTrueColor(uint32_t) override {}
  void setLayer(OdDbObjectId id) override { Check(id.isNull()); }
  void setLineType(OdDbObjectId id) override { Check(id.isNull()); }
  void setLineTypeScale(double) override {}
  void circle(const OdGePoint3d& c, double r, const OdGeVector3d&) override { total += c.x + r; }
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override {
    total += a.x + b.x + c.x;
  }
  void circularArc(const OdGePoint3d& c, double r, const OdGeVector3d&, const OdGeVector3d&,
                   double sweep, int) override {
    total += c.x + r + sweep;
  }
  void circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, int) override {
    total += a.x + b.x + c.x;
  }
  void polyline(std::size_t n, const OdGePoint3d* p, const OdGeVector3d*) override {
    total += Sum(n, p);
  }
  void polygon(std::size_t n, const OdGePoint3d* p) override { total += Sum(n, p); }
  void shell(std::size_t n, const OdGePoint3d* v, std::size_t size, const int32_t* faces) override {
    total += Sum(n, v);
    for (std::size_t at = 0; at < size;) {
      const int64_t edges = faces[at] < 0 ? -static_cast<int64_t>(faces[at]) : faces[at];
      Check(at + 1 + static_cast<std::size_t>(edges) <= size);
      for (int64_t k = 0; k < edges; ++k) {
        const int32_t index = faces[at + 1 + static_cast<std::size_t>(k)];
        Check(index >= 0 && static_cast<std::size_t>(index) < n);
      }
      at += 1 + static_cast<std::size_t>(edges);
    }
  }
  void pushModelTransform(const double (&m)[16]) override {
    total += m[0];
    ++depth;
  }
  void popModelTransform() override { --depth; }
  void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d&, double height, double,
            double, const OdString& message) override {
    total += p.x + height + message.getLength();
  }
  // The message is terminated, and a styled text always has its style.
  void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d&, const wchar_t* message,
            int32_t, bool, const OdGiTextStyle* style) override {
    Check(message != nullptr && style != nullptr);
    std::size_t n = 0;
    while (message[n] != 0) ++n;
    total += p.x + static_cast<double>(n) + style->textSize + style->fileName.getLength();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  Sink sink;
  const std::size_t read = OdGiProxyGraphics::draw(bytes, sink);
  Check(read <= size / 8);
  return 0;
}
