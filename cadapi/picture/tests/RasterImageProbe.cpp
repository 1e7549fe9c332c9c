// Draws a raster image of each picture file named on the command line and prints, per file,
// the size of the picture handed to the kernel ("<file> <width> <height>"), or "<file> none".
#include <cstdio>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/picture/tests/PictureTestStart.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "platform/ui/Gdiplus.h"

namespace {

// Stands in for the kernel geometry and keeps the size of the picture it is given. A width still
// at 0 after the draw means that no picture arrived.
class SizeRecorder : public QyGiWorldGeometryImp {
 public:
  SizeRecorder() : QyGiWorldGeometryImp(nullptr) {}
  bool DrawImage(const QyGePoint2d&, const QyGePoint2d&, const QyGePoint2d&, const QyGePoint2d&,
                 Gdiplus::Image* image, const std::vector<QyGePoint2d>&) override {
    width = image->GetWidth();
    height = image->GetHeight();
    // The image passes to the receiver, so it is deleted here, after its size has been read.
    delete image;
    return true;
  }
  UINT width = 0, height = 0;
};

}  // namespace

// Returns 3 when the dictionary can't be opened and 4 when the definition can't be stored, leaving
// the remaining files undone. A file that gives no picture prints "none" and does not change the
// result.
int main(int argc, char** argv) {
  KvTestStart::Picture();
  for (int i = 1; i < argc; ++i) {
    // A new database per file, so the key PICTURE is free each time.
    QyDbDatabase db;
    QyDbDictionary* named = nullptr;
    if (db.getNamedObjectsDictionary(named, QyDb::kForWrite) != Qycore::eOk) return 3;
    auto* definition = new QyDbRasterImageDef();
    definition->setSourceFileName(CString(argv[i]));
    QyDbObjectId id;
    if (named->setAt(_T("PICTURE"), definition, id) != Qycore::eOk) return 4;
    definition->close();
    named->close();
    QyDbRasterImage image;
    image.setImageDefId(id);
    // A 1 by 1 placement is enough, since the size printed is that of the image object and not of
    // its place in the drawing.
    image.setOrientation(QyGePoint3d(0, 0, 0), QyGeVector3d(1, 0, 0), QyGeVector3d(0, 1, 0));
    SizeRecorder geometry;
    QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
    traits.setFlagByte(true);
    QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
    image.worldDraw(&draw);
    if (geometry.width == 0)
      std::printf("%s none\n", argv[i]);
    else
      std::printf("%s %u %u\n", argv[i], geometry.width, geometry.height);
  }
  return 0;
}
