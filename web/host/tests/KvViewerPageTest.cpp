// The viewer page in headless Chromium: the host replays texts and packets built here from
// their word tables, and the page's picture must match a Pillow drawing of the same geometry;
// and the page shows why the host refused a drawing or a second viewer.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "web/host/KvWebHostFrames.h"
#include "web/host/tests/KvWebHostProcess.h"

namespace {

struct Point {
  double x, y;
};
struct Segment {
  Point a, b;
};

// Little-endian words and floats, as the packets carry them.
class Bytes {
 public:
  Bytes& Word(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<char>(v >> (8 * i)));
    return *this;
  }
  Bytes& Float(double v) {
    const float f = static_cast<float>(v);
    std::uint32_t w;
    std::memcpy(&w, &f, 4);
    return Word(w);
  }
  Bytes& Append(const std::string& more) {
    m_bytes += more;
    return *this;
  }
  std::size_t Size() const { return m_bytes.size(); }
  const std::string& Str() const { return m_bytes; }

 private:
  std::string m_bytes;
};

// The 80-byte header: the given words, 3 in word 15, zeros elsewhere.
Bytes Header(std::initializer_list<std::pair<int, std::uint32_t>> words) {
  std::uint32_t w[20] = {};
  for (const auto& [index, value] : words) w[index] = value;
  w[15] = 3;
  Bytes b;
  for (std::uint32_t v : w) b.Word(v);
  return b;
}

std::string Gzip(const std::string& raw) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, raw.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::uint32_t Rgba(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
         (static_cast<std::uint32_t>(b) << 16) | (0xFFu << 24);
}

// The part of a segment inside an axis-aligned rectangle (Liang-Barsky), if any.
std::optional<Segment> Clip(Segment s, Point lo, Point hi) {
  double t0 = 0, t1 = 1;
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.a.x - lo.x, hi.x - s.a.x, s.a.y - lo.y, hi.y - s.a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return std::nullopt;
  return Segment{{s.a.x + t0 * dx, s.a.y + t0 * dy}, {s.a.x + t1 * dx, s.a.y + t1 * dy}};
}

// Even-odd: whether the point lies inside the closed polygon.
bool Inside(const std::vector<Point>& polygon, Point p) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The parts of a segment inside the polygon, or outside it when inverted: the segment is cut
// where it crosses the polygon's edges and each piece kept by its middle.
std::vector<Segment> ClipByPolygon(Segment s, const std::vector<Point>& polygon, bool inverted) {
  std::vector<double> cuts = {0, 1};
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    const double ex = q.x - p.x, ey = q.y - p.y, d = dx * ey - dy * ex;
    if (d == 0) continue;
    const double t = ((p.x - s.a.x) * ey - (p.y - s.a.y) * ex) / d;
    const double u = ((p.x - s.a.x) * dy - (p.y - s.a.y) * dx) / d;
    if (t > 0 && t < 1 && u >= 0 && u <= 1) cuts.push_back(t);
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<Segment> kept;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double m = (cuts[i] + cuts[i + 1]) / 2;
    if (Inside(polygon, {s.a.x + m * dx, s.a.y + m * dy}) == inverted) continue;
    kept.push_back({{s.a.x + cuts[i] * dx, s.a.y + cuts[i] * dy},
                    {s.a.x + cuts[i + 1] * dx, s.a.y + cuts[i + 1] * dy}});
  }
  return kept;
}

Segment Moved(Segment s, Point by) {
  return {{s.a.x + by.x, s.a.y + by.y}, {s.b.x + by.x, s.b.y + by.y}};
}

std::vector<Segment> Square(Point lo, double side) {
  const Point a = lo, b{lo.x + side, lo.y}, c{lo.x + side, lo.y + side}, d{lo.x, lo.y + side};
  return {{a, b}, {b, c}, {c, d}, {d, a}};
}

std::vector<Segment> Circle(Point centre, double radius, int count) {
  std::vector<Segment> out;
  const double step = 2 * std::acos(-1.0) / count;
  for (int i = 0; i < count; ++i) {
    out.push_back({{centre.x + radius * std::cos(i * step), centre.y + radius * std::sin(i * step)},
                   {centre.x + radius * std::cos((i + 1) * step),
                    centre.y + radius * std::sin((i + 1) * step)}});
  }
  return out;
}

// One block of an order-12 packet: segment records of one layer and block.
void SegmentBlock(Bytes& out, std::uint32_t layer, std::uint32_t block,
                  const std::vector<Segment>& segments, std::uint32_t colour,
                  std::uint32_t database = 0) {
  out.Word(0xFFFFFFFFu).Word(3).Word(database).Word(static_cast<std::uint32_t>(segments.size()));
  out.Word(layer).Word(block);
  for (const Segment& s : segments)
    out.Float(s.a.x).Float(s.a.y).Float(s.b.x).Float(s.b.y).Word(colour);
}

std::string Json(const std::vector<Segment>& segments,
                 const std::vector<std::vector<Point>>& triangles) {
  std::ostringstream out;
  out.precision(9);
  out << "{\"window\":[400,300],\"range\":[[0,0],[200,150]],\"segments\":[";
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& s = segments[i];
    out << (i ? "," : "") << "[[" << s.a.x << "," << s.a.y << "],[" << s.b.x << "," << s.b.y
        << "]]";
  }
  out << "],\"triangles\":[";
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    out << (i ? "," : "") << "[";
    for (std::size_t k = 0; k < triangles[i].size(); ++k)
      out << (k ? "," : "") << "[" << triangles[i][k].x << "," << triangles[i][k].y << "]";
    out << "]";
  }
  out << "]}";
  return out.str();
}

}  // namespace

TEST(ViewerPage, DrawsPlacesClipsHidesAndRemovesAsTheMessagesSay) {
  const std::string site = KV_VIEWER_SITE_DIR;
  if (!std::filesystem::exists(site + "/three.module.js"))
    GTEST_SKIP() << "libjs-three is not installed";

  enum : std::uint32_t {
    kLayerZero = 11,
    kLayerOff = 12,
    kLayerBlocks = 13,
    kModel = 100,
    kBlock = 200
  };
  const std::vector<Segment> square = Square({10, 10}, 50);
  const std::vector<Segment> circle = Circle({100, 40}, 25, 48);
  const std::vector<Segment> hidden = {{{0, 0}, {200, 150}}};
  std::vector<Segment> block = Square({0, 0}, 20);
  block.push_back({{0, 0}, {20, 20}});
  const std::vector<Point> triangle = {{140, 10}, {190, 10}, {165, 50}};
  const Point placedAt{20, 90}, clippedAt{120, 90};
  const Point clipLo{-5, -5}, clipHi{10, 25};  // in the block's own coordinates
  const Segment kept{{10, 140}, {190, 140}}, removed{{10, 130}, {190, 130}};

  std::vector<kvwebhost::KvWebHostFrame> frames;
  auto text = [&](int type, const std::string& payload) {
    char head[13];
    std::snprintf(head, sizeof head, "%04d%08d", 0, type);
    frames.push_back({false, head + payload});
  };
  auto packet = [&](const Bytes& raw) { frames.push_back({true, Gzip(raw.Str())}); };

  text(15, "Showing file...");
  text(11,
       "{\"pt1\":[\"0.000000\",\"0.000000\",\"0.000000\"],\"pt2\":[\"200.000000\",\"150.000000\","
       "\"0.000000\"],\"DToWMat\":[1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,"
       "0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,"
       "1.000000],\"ver\":3,\"layout\":[],\"viewangle\":0.000000}");
  text(13,
       "{\"list\":[{\"name\":\"0\",\"off\":0,\"color\":\"#FFFFFF\",\"colorvalue\":16777215,"
       "\"id\":11,\"zerolayer\":1},{\"name\":\"Hidden \\\"one\\\"\",\"off\":1,\"color\":"
       "\"#FF0000\",\"colorvalue\":255,\"id\":12,\"zerolayer\":0},{\"name\":\"Blocks\",\"off\":0,"
       "\"color\":\"#00FF00\",\"colorvalue\":65280,\"id\":13,\"zerolayer\":0}],\"size\":3,"
       "\"isSketch\":0}");

  // Order 12: the square and circle of the drawing, a line on the layer that is off, and the
  // block's own segments.
  Bytes curves;
  curves.Word(12).Word(3).Word(0).Word(1).Word(kLayerZero).Word(4).Word(28);
  SegmentBlock(curves, kLayerZero, kModel, square, Rgba(255, 0, 0));
  SegmentBlock(curves, kLayerZero, kModel, circle, Rgba(0, 255, 0));
  SegmentBlock(curves, kLayerOff, kModel, hidden, Rgba(255, 255, 255));
  SegmentBlock(curves, kLayerBlocks, kBlock, block, Rgba(255, 255, 0));
  packet(curves);

  // Order 13: one triangle.
  Bytes meshes;
  meshes.Word(13).Word(3).Word(0).Word(1).Word(kLayerZero).Word(1).Word(28);
  meshes.Word(0xFFFFFFFFu).Word(3).Word(0).Word(1).Word(kLayerZero).Word(kModel);
  for (const Point& p : triangle) meshes.Float(p.x).Float(p.y);
  meshes.Word(Rgba(0, 128, 255));
  packet(meshes);

  // Order 10: the block placed twice, the second time clipped, and once more on the layer
  // that is off, where it must not show; then clipped by a notched polygon, keeping what lies
  // inside it, and by an inverted rectangle, keeping what lies outside it (the boundaries' points
  // two to an entry, flagged in the count word).
  const Point offAt{70, 90}, notchedAt{145, 60}, invertedAt{95, 90};
  const std::vector<Point> notch = {{-2, -2}, {22, -2}, {22, 22}, {10, 8}, {-2, 22}};
  const std::vector<Point> hole = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  Bytes placements = Header({{0, 10}, {1, 1}, {3, 5}, {8, 1}});
  for (int i = 0; i < 5; ++i) {
    const Point at = std::vector<Point>{placedAt, clippedAt, offAt, notchedAt, invertedAt}[i];
    placements.Word(0).Word(i == 2 ? kLayerOff : kLayerBlocks).Word(kBlock);
    placements.Word(Rgba(255, 255, 255));
    const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, at.x, at.y, 0, 1};
    for (double v : m) placements.Float(v);
    if (i < 3) {
      placements.Word(i == 1 ? 1 : 0);
      if (i == 1) placements.Float(clipLo.x).Float(clipLo.y).Float(clipHi.x).Float(clipHi.y);
      continue;
    }
    std::vector<Point> points = i == 3 ? notch : hole;
    if (points.size() % 2) points.push_back(points.back());
    placements.Word(static_cast<std::uint32_t>(points.size() / 2) | 0x40000000u |
                    (i == 4 ? 0x80000000u : 0u));
    for (const Point& p : points) placements.Float(p.x).Float(p.y);
  }
  packet(placements);

  // Orders 0: two entities of two-dimensional buffers, one segment each.
  for (const auto& [id, s] : {std::pair<std::uint32_t, Segment>{501, kept}, {502, removed}}) {
    Bytes entity = Header({{0, 0}, {1, id}, {5, 16}, {6, 4}, {7, 4}, {8, 1}, {11, kLayerZero}});
    entity.Float(s.a.x).Float(s.a.y).Float(s.b.x).Float(s.b.y);
    packet(entity);
  }
  // An external drawing: its own segments under database index 1, placed by order 11.
  const std::vector<Segment> cross = {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}};
  const Point externalAt{170, 100};
  Bytes external;
  external.Word(12).Word(3).Word(1).Word(1).Word(5).Word(1).Word(28);
  SegmentBlock(external, 5, 300, cross, Rgba(255, 0, 255), 1);
  packet(external);
  Bytes externals = Header({{0, 11}, {1, 1}, {3, 1}});
  const double e[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, externalAt.x, externalAt.y, 0, 1};
  for (double v : e) externals.Float(v);
  externals.Word(1).Word(Rgba(255, 255, 255)).Word(0x21);
  packet(externals);

  // Order 6: the second entity goes again.
  Bytes removal = Header({{0, 6}, {1, 1}});
  removal.Word(502);
  packet(removal);
  text(16, "End of file Showing");

  // What the picture must show.
  std::vector<Segment> expected = square;
  expected.insert(expected.end(), circle.begin(), circle.end());
  for (const Segment& s : block) {
    expected.push_back(Moved(s, placedAt));
    if (const auto part = Clip(s, clipLo, clipHi)) expected.push_back(Moved(*part, clippedAt));
    for (const Segment& part : ClipByPolygon(s, notch, false))
      expected.push_back(Moved(part, notchedAt));
    for (const Segment& part : ClipByPolygon(s, hole, true))
      expected.push_back(Moved(part, invertedAt));
  }
  expected.push_back(kept);
  for (const Segment& s : cross) expected.push_back(Moved(s, externalAt));

  kvtest::TempFolder folder("webviewer");
  const std::string replay = folder.MakeFolder("replay");
  kvtest::WriteFile(replay + "/scene.kvrec", kvwebhost::EncodeFrameFile(frames));
  kvtest::WriteFile(folder / "expected.json", Json(expected, {triangle}));
  const std::string work = folder.MakeFolder("work");

  kvwebhosttest::HostProcess host({"--web", site, "--replay", replay});
  ASSERT_NE(host.Port(), 0);
  const int status = kvwebhosttest::RunProgram(
      {"/usr/bin/python3", std::string(KV_WEBHOST_TESTS_DIR) + "/viewer_check.py",
       host.BaseUrl() + "index.html?replay=scene.kvrec", std::to_string(frames.size()),
       folder / "expected.json", work});
  if (status == 77) GTEST_SKIP() << "chromium or a python module of the check is not installed";
  EXPECT_EQ(status, 0);
}

TEST(ViewerPage, ShowsWhyTheHostRefusedADrawingOrASecondViewer) {
  const std::string site = KV_VIEWER_SITE_DIR;
  if (!std::filesystem::exists(site + "/three.module.js"))
    GTEST_SKIP() << "libjs-three is not installed";
  // The page's own folder is served, and it holds no drawing.
  kvtest::TempFolder folder("webviewer");
  kvwebhosttest::HostProcess host({"--web", site});
  ASSERT_NE(host.Port(), 0);
  const int status = kvwebhosttest::RunProgram(
      {"/usr/bin/python3", std::string(KV_WEBHOST_TESTS_DIR) + "/viewer_reason_check.py",
       host.BaseUrl() + "index.html", folder.Path()});
  if (status == 77) GTEST_SKIP() << "chromium or a python module of the check is not installed";
  EXPECT_EQ(status, 0);
}

namespace {

// Replay files of texts and packets for the scene checks, and the steps that take the page
// through them (scene_check.py says what a step holds).
class SceneReplay {
 public:
  void Text(int type, const std::string& payload) {
    char head[13];
    std::snprintf(head, sizeof head, "%04d%08d", 0, type);
    m_frames.push_back({false, head + payload});
  }
  void Packet(const Bytes& raw) { m_frames.push_back({true, Gzip(raw.Str())}); }
  // The display's beginning: its range (0, 0) to (200, 150) and the layer list.
  void Begin(const std::string& layers) {
    Text(15, "Showing file...");
    Text(11,
         "{\"pt1\":[\"0.000000\",\"0.000000\",\"0.000000\"],\"pt2\":[\"200.000000\","
         "\"150.000000\",\"0.000000\"],\"DToWMat\":[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1],\"ver\":3,"
         "\"layout\":[],\"viewangle\":0.000000}");
    Text(13, layers);
  }
  // The frames so far become the named replay file; the messages taken in by then, counted.
  std::size_t Close(const std::string& folder, const std::string& name) {
    kvtest::WriteFile(folder + "/" + name, kvwebhost::EncodeFrameFile(m_frames));
    m_total += m_frames.size();
    m_frames.clear();
    return m_total;
  }

 private:
  std::vector<kvwebhost::KvWebHostFrame> m_frames;
  std::size_t m_total = 0;
};

std::string LayerList(bool notesOff, bool blocksOff) {
  auto layer = [](const char* name, int id, const char* colour, bool off, bool zero) {
    return std::string("{\"name\":\"") + name + "\",\"off\":" + (off ? "1" : "0") +
           ",\"color\":\"" + colour + "\",\"id\":" + std::to_string(id) +
           ",\"zerolayer\":" + (zero ? "1" : "0") + "}";
  };
  return "{\"list\":[" + layer("0", 11, "#FFFFFF", false, true) + "," +
         layer("Blocks", 13, "#00FF00", blocksOff, false) + "," +
         layer("Notes", 14, "#FFFFFF", notesOff, false) + "," +
         layer("Other", 15, "#FF8000", false, false) + "],\"size\":4,\"isSketch\":0}";
}

// One record of an order-10 packet: a placement without a clip.
void Placement(Bytes& out, std::uint32_t owner, std::uint32_t layer, std::uint32_t block,
               std::uint32_t colour, Point at) {
  out.Word(owner).Word(layer).Word(block).Word(colour);
  const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, at.x, at.y, 0, 1};
  for (double v : m) out.Float(v);
  out.Word(0);
}

std::string Colour(int r, int g, int b) {
  return "[" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "]";
}

std::string PixelAt(double x, double y, const std::string& colour) {
  std::ostringstream out;
  out << "[" << x << "," << y << "," << colour << "]";
  return out.str();
}

struct SceneCase {
  const char* name;
  // Writes the replay files into the folder and returns the steps.
  std::string (*steps)(const std::string& folder);
};

void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }

// A block whose square is coloured by block, its middle line by layer and its diagonal its own
// magenta, placed three times at the drawing's top (red, green and blue, the blue one on an
// orange layer) and once inside a yellow reference to a second block, which places it on
// layer 0; a third block of the same geometry placed once (cyan), and so drawn merged with
// others of its kind, until a second placement (blue, on the orange layer) arrives at the end;
// and a line of the drawing on the layer "Notes". The first block is drawn in one draw call for
// all four placements, each in its colours; turning the layers "Notes" and "Blocks" off hides
// the line and the placements on "Blocks", turning them on shows them again, and neither adds
// or removes an object; the second placement of the third block adds the one object that draws
// it at both. Until the display's end has come and been drawn, the page tells how much of it
// has arrived.
std::string InstancesAndLayers(const std::string& folder) {
  enum : std::uint32_t { kZero = 11, kBlocks = 13, kNotes = 14, kOther = 15 };
  enum : std::uint32_t { kModel = 100, kBlock = 200, kOuter = 201, kOnce = 202 };
  const std::uint32_t kByBlock = 0x02FFFFFFu, kByLayer = 0x01FFFFFFu;
  const std::uint32_t kOwn = Rgba(255, 0, 255);
  SceneReplay replay;
  replay.Begin(LayerList(false, false));
  Bytes placements = Header({{0, 10}, {1, 1}, {3, 6}, {8, 1}});
  const Point at[] = {{20, 20}, {80, 20}, {140, 20}, {80, 90}};
  Placement(placements, 0, kBlocks, kBlock, Rgba(255, 0, 0), at[0]);
  Placement(placements, 0, kBlocks, kBlock, Rgba(0, 255, 0), at[1]);
  Placement(placements, 0, kOther, kBlock, Rgba(0, 0, 255), at[2]);
  Placement(placements, 0, kBlocks, kOuter, Rgba(255, 255, 0), at[3]);
  Placement(placements, kOuter, kZero, kBlock, 0x02000000u, {5, 5});
  const Point once[] = {{140, 90}, {20, 90}};
  Placement(placements, 0, kBlocks, kOnce, Rgba(0, 255, 255), once[0]);
  replay.Packet(placements);
  Bytes curves;
  curves.Word(12).Word(3).Word(0).Word(1).Word(kZero).Word(7).Word(28);
  SegmentBlock(curves, kZero, kBlock, Square({0, 0}, 20), kByBlock);
  SegmentBlock(curves, kZero, kBlock, {{{2, 5}, {18, 5}}}, kByLayer);
  SegmentBlock(curves, kZero, kBlock, {{{0, 0}, {20, 20}}}, kOwn);
  SegmentBlock(curves, kZero, kOnce, Square({0, 0}, 20), kByBlock);
  SegmentBlock(curves, kZero, kOnce, {{{2, 5}, {18, 5}}}, kByLayer);
  SegmentBlock(curves, kZero, kOnce, {{{0, 0}, {20, 20}}}, kOwn);
  SegmentBlock(curves, kNotes, kModel, {{{10, 140}, {190, 140}}}, Rgba(255, 255, 255));
  replay.Packet(curves);
  const std::size_t drawn = replay.Close(folder, "scene.kvrec");
  replay.Text(16, "End of file Showing");
  const std::size_t ended = replay.Close(folder, "end.kvrec");
  replay.Text(13, LayerList(true, true));
  const std::size_t off = replay.Close(folder, "off.kvrec");
  replay.Text(13, LayerList(false, false));
  const std::size_t on = replay.Close(folder, "on.kvrec");
  Bytes again = Header({{0, 10}, {1, 1}, {3, 1}, {8, 1}});
  Placement(again, 0, kOther, kOnce, Rgba(0, 0, 255), once[1]);
  replay.Packet(again);
  const std::size_t twice = replay.Close(folder, "twice.kvrec");

  const std::string red = Colour(255, 0, 0), green = Colour(0, 255, 0), blue = Colour(0, 0, 255),
                    yellow = Colour(255, 255, 0), orange = Colour(255, 128, 0),
                    magenta = Colour(255, 0, 255), white = Colour(255, 255, 255);
  // Per placement: the square's, the middle line's and the diagonal's colours.
  const Point inner{at[3].x + 5, at[3].y + 5};
  std::vector<std::pair<Point, std::vector<std::string>>> expected = {
      {at[0], {red, green, magenta}},
      {at[1], {green, green, magenta}},
      {at[2], {blue, orange, magenta}},
      {inner, {yellow, green, magenta}},
      {once[0], {Colour(0, 255, 255), green, magenta}}};
  auto pixels = [&](bool blocksShown, bool notesShown) {
    std::string out =
        "[" + PixelAt(100, 140, notesShown ? white : "null") + "," + PixelAt(100, 60, "null");
    for (const auto& [o, colours] : expected) {
      const bool shown = blocksShown || (o.x == at[2].x && o.y == at[2].y);
      out += "," + PixelAt(o.x + 10, o.y, shown ? colours[0] : "null");
      out += "," + PixelAt(o.x + 10, o.y + 5, shown ? colours[1] : "null");
      out += "," + PixelAt(o.x + 15, o.y + 15, shown ? colours[2] : "null");
    }
    return out + "]";
  };
  std::ostringstream steps;
  steps << "[{\"handled\":" << drawn
        << ",\"rebuilds\":0,\"callsAtMost\":3,\"loading\":\"Loading \\\\d+ messages, [0-9.]+ "
           "KB\",\"pixels\":"
        << pixels(true, true) << "},";
  steps << "{\"send\":\"1,end.kvrec\",\"handled\":" << ended
        << ",\"rebuilds\":0,\"added\":0,\"removed\":0,\"loading\":\"\"},";
  steps << "{\"send\":\"1,off.kvrec\",\"handled\":" << off
        << ",\"rebuilds\":0,\"added\":0,\"removed\":0,\"pixels\":" << pixels(false, false) << "},";
  steps << "{\"send\":\"1,on.kvrec\",\"handled\":" << on
        << ",\"rebuilds\":0,\"added\":0,\"removed\":0,\"pixels\":" << pixels(true, true) << "},";
  expected.push_back({once[1], {blue, orange, magenta}});
  steps << "{\"handled\":" << twice << ",\"send\":\"1,twice.kvrec\",\"rebuilds\":0,\"added\":1,"
        << "\"removed\":0,\"pixels\":" << pixels(true, true) << "}]";
  return steps.str();
}

// Many short strokes all over the display range, in four packets of every fourth row, the last
// two after the first two have been drawn: the page puts them into tiles that grow with each
// packet (beyond their first room, too) without more objects, so that a view of one corner
// draws few of them, and still draws the strokes of every packet there.
std::string CornerView(const std::string& folder) {
  SceneReplay replay;
  replay.Begin(LayerList(false, false));
  std::size_t sent[4] = {};
  for (int packet = 0; packet < 4; ++packet) {
    std::vector<Segment> dashes;
    for (int i = 0; i < 160; ++i) {
      for (int j = packet; j < 120; j += 4) {
        const Point a{i * 1.25 + 0.1, j * 1.25 + 0.1};
        dashes.push_back({a, {a.x + 0.8, a.y}});
      }
    }
    Bytes curves;
    curves.Word(12).Word(3).Word(0).Word(1).Word(11).Word(1).Word(28);
    SegmentBlock(curves, 11, 100, dashes, Rgba(255, 255, 255));
    replay.Packet(curves);
    if (packet == 3) replay.Text(16, "End of file Showing");
    // The first two packets come as the page opens, the others one by one when asked for.
    if (packet > 0)
      sent[packet] = replay.Close(
          folder, packet == 1 ? "scene.kvrec" : "part" + std::to_string(packet) + ".kvrec");
  }
  const std::string white = Colour(255, 255, 255);
  // A dash of each row the packets bring, in the corner: row j comes with packet j.
  auto rows = [&](int shown) {
    std::ostringstream out;
    for (int j = 0; j < 4; ++j)
      out << (j ? "," : "") << PixelAt(0.5, j * 1.25 + 0.1, j < shown ? white : "null");
    return out.str();
  };
  std::ostringstream steps;
  steps << "[{\"handled\":" << sent[1] << ",\"rebuilds\":0,\"callsAtLeast\":16,"
        << "\"callsAtMost\":16},";
  steps << "{\"send\":\"1,part2.kvrec\",\"handled\":" << sent[2]
        << ",\"look\":[0,0,30,22.5],\"rebuilds\":0,\"added\":0,\"removed\":0,"
           "\"callsShare\":0.25,\"pixels\":["
        << rows(3) << "," << PixelAt(1.0, 0.7, "null") << "]},";
  steps << "{\"send\":\"1,part3.kvrec\",\"handled\":" << sent[3]
        << ",\"rebuilds\":0,\"added\":0,\"removed\":0,\"callsAtMost\":4,\"pixels\":[" << rows(4)
        << "," << PixelAt(13, 13.85, white) << "]}]";
  return steps.str();
}

class ViewerScene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(ViewerScene, BuildsOnceAndDrawsWhatItHolds) {
  const std::string site = KV_VIEWER_SITE_DIR;
  if (!std::filesystem::exists(site + "/three.module.js"))
    GTEST_SKIP() << "libjs-three is not installed";
  kvtest::TempFolder folder("webscene");
  const std::string replay = folder.MakeFolder("replay");
  const std::string steps = GetParam().steps(replay);
  kvtest::WriteFile(folder / "steps.json",
                    "{\"window\":[400,300],\"range\":[[0,0],[200,150]],\"steps\":" + steps + "}");
  const std::string work = folder.MakeFolder("work");
  kvwebhosttest::HostProcess host({"--web", site, "--replay", replay});
  ASSERT_NE(host.Port(), 0);
  const int status = kvwebhosttest::RunProgram(
      {"/usr/bin/python3", std::string(KV_WEBHOST_TESTS_DIR) + "/scene_check.py",
       host.BaseUrl() + "index.html?replay=scene.kvrec", folder / "steps.json", work});
  if (status == 77) GTEST_SKIP() << "chromium or a python module of the check is not installed";
  EXPECT_EQ(status, 0);
}

const SceneCase kSceneCases[] = {
    {"InstancesAndLayers", InstancesAndLayers},
    {"CornerView", CornerView},
};

INSTANTIATE_TEST_SUITE_P(Cases, ViewerScene, ::testing::ValuesIn(kSceneCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
