#pragma once
// The stamp tests' drawing system (that of the comment tests), pictures that Pillow makes, and
// a recording sink that a stamp draws into: its edges, select lines and pictures.
#include <string>
#include <vector>

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/Gdiplus.h"
#include "plugins/extools/KvStampEntity.h"
#include "plugins/extools/tests/KvCommentFixture.h"

class StampRecorder : public QyGiWorldGeometryImp {
 public:
  StampRecorder() : QyGiWorldGeometryImp(nullptr) {}
  using QyGiWorldGeometryImp::line;
  bool line(const QyGePoint2d& p1, const QyGePoint2d& p2) override {
    edges.push_back({p1, p2});
    return true;
  }
  bool SelectLine(const QyGePoint2d& p1, const QyGePoint2d& p2) override {
    selectLines.push_back({p1, p2});
    return true;
  }
  bool DrawImage(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
                 const QyGePoint2d& p3, Gdiplus::Image* image,
                 const std::vector<QyGePoint2d>&) override {
    pictures.push_back({{p0, p1, p2, p3}, image->GetWidth(), image->GetHeight()});
    delete image;
    return true;
  }
  struct Segment {
    QyGePoint2d from, to;
  };
  struct Picture {
    std::vector<QyGePoint2d> corners;  // lower-left, upper-left, upper-right, lower-right
    unsigned width, height;
  };
  std::vector<Segment> edges, selectLines;
  std::vector<Picture> pictures;
};

class StampTest : public CommentTest {
 protected:
  // What the stamp draws into a recorder.
  static StampRecorder Draw(KvStampEntity& stamp, QyDbDatabase* database) {
    StampRecorder recorder;
    QyGiSubEntityTraitsImp traits(database, nullptr, 1.0);
    QyGiWorldDrawImp draw(&recorder, &traits, false, kQyGiStandardDisplay);
    EXPECT_TRUE(stamp.worldDraw(&draw));
    return recorder;
  }
  // A picture of the size and format ("PNG", "JPEG", "BMP") made by Pillow; with `noise` its
  // pixels are random, so that the file is about three bytes a pixel.
  std::string MakePicture(const std::string& name, const char* format, int width, int height,
                          bool noise = false) {
    const std::string path = folder->File(name);
    const std::string script = folder->Write("picture.py", R"PY(
import os, sys
from PIL import Image
w, h = int(sys.argv[3]), int(sys.argv[4])
if sys.argv[5] == '1':
    im = Image.frombytes('RGB', (w, h), os.urandom(w * h * 3))
else:
    im = Image.new('RGB', (w, h), (200, 30, 40))
im.save(sys.argv[1], sys.argv[2])
)PY");
    kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path + " " + format + " " +
                          std::to_string(width) + " " + std::to_string(height) + " " +
                          (noise ? "1" : "0"));
    return path;
  }
  // The file's bytes as upper-case hexadecimal digits in one line, as xxd writes them.
  static std::string XxdHex(const std::string& path) {
    return kvtest::CommandOutput("/usr/bin/xxd -p " + path + " | tr -d '\\n' | tr a-f A-F");
  }
  static std::string Joined(const extools::KvStampPieces& pieces) {
    std::string text;
    for (const CString& piece : pieces) text += CStringA(piece).GetString();
    return text;
  }
  // A stamp of the file's pieces in the model space, its record written; its id.
  QyDbObjectId AddPictureStamp(const std::string& path, const QyGePoint3d& at, double scale) {
    extools::KvStampPieces pieces;
    EXPECT_TRUE(extools::ImageFileToHexChunks(CString(path.c_str()), pieces));
    auto* stamp = new KvStampEntity();
    stamp->setPosition(at);
    stamp->setScale(QyGeScale3d(scale));
    resbuf* chain = extools::NewStampImageChain(pieces);
    stamp->setImagePieces(std::move(pieces));
    const QyDbObjectId id = Add(database, stamp);
    EXPECT_TRUE(extools::WriteStampImageData(chain, id));
    Kv::qyutRelRb(chain);
    return id;
  }
};
