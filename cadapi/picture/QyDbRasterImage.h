#pragma once
// A picture placed in the drawing as a parallelogram: an origin corner and two edge vectors
// give its place, size and turn; the picture file is named by a raster image definition the
// entity refers to by id. This holds the entity's data, its filing and its geometry (grips,
// extents, snaps, transformation); whether its picture file can be found is asked of the
// definition and the database's web base path. It draws: the picture is loaded at every draw
// and handed to the kernel, and a picture named by a web address is fetched once into a
// temporary file that lives as long as some entity refers to it; when the fetch fails, a file of
// the address's bare name beside the drawing stands in.
//
// In the desktop family it derives from the image base and answers whether it has a picture;
// the server family has neither.
#include <cstdint>
#include <map>
#include <memory>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/win/CString.h"

#ifndef KV_SERVER_FAMILY
// The common base of image entities: no data of its own.
class QyDbImage : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbImage)
 public:
  QyDbImage() = default;
  ~QyDbImage() override = default;
};
using QyDbRasterImageBase = QyDbImage;
#else
using QyDbRasterImageBase = QyDbEntity;
#endif

class QyGiWorldDraw;

// A downloaded copy of a web picture, deleted (when it still exists) with its last owner.
class KvRasterTempFile {
 public:
  explicit KvRasterTempFile(const CString& path) : m_path(path) {}
  KvRasterTempFile(const KvRasterTempFile&) = delete;
  KvRasterTempFile& operator=(const KvRasterTempFile&) = delete;
  ~KvRasterTempFile();

 private:
  CString m_path;
};

class QyDbRasterImageImp {
 public:
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  QyDbRasterImageImp() = default;
  QyDbRasterImageImp(const QyDbRasterImageImp&) = default;
  QyDbRasterImageImp& operator=(const QyDbRasterImageImp&) = default;
  virtual ~QyDbRasterImageImp() = default;

  QyGePoint3d m_origin{0, 0, 0};
  QyGeVector3d m_u{0, 0, 0};
  QyGeVector3d m_v{0, 0, 0};
  QyDbHardPointerId m_imageDefId;
  int32_t m_clipBoundaryType = 0;
  QyArray<QyGePoint2d> m_clipBoundary{0, 8};
  QyArray<QyGePoint3d> m_vertices{0, 8};
  int32_t m_displayOptions = 1;
  int32_t m_brightness = 50;
  int32_t m_contrast = 50;
  int32_t m_fade = 0;
  CString m_localCopy;
  // The downloaded copies, by name. A copy of the implementation shares them, so each file is
  // deleted only when no entity refers to it any more.
  std::map<CString, std::shared_ptr<KvRasterTempFile>> m_tempFiles;

  void AddTempFile(const CString& path);
  // Lets go of the downloaded copies: each is deleted unless another entity still holds it.
  void ClearTempFile();
};

class QyDbRasterImage : public QyDbRasterImageBase {
  QYRX_DECLARE_MEMBERS(QyDbRasterImage)
 public:
  enum ClipBoundaryType : int32_t { kInvalid = 0, kRect = 1, kPoly = 2 };
  enum ImageDisplayOpt : int32_t { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };

  QyDbRasterImage();
  QyDbRasterImage(const QyDbRasterImage&) = delete;
  QyDbRasterImage& operator=(const QyDbRasterImage&) = delete;
  ~QyDbRasterImage() override;

  virtual Qycore::ErrorStatus setClipBoundary(ClipBoundaryType type,
                                              const QyArray<QyGePoint2d>& points);
  virtual const QyArray<QyGePoint2d>& clipBoundary() const;
  virtual ClipBoundaryType clipBoundaryType() const;
  void setClipBoundaryType(ClipBoundaryType type);
  bool isClipped() const;

  bool setOrientation(const QyGePoint3d& origin, const QyGeVector3d& u, const QyGeVector3d& v);
  void getOrientation(QyGePoint3d& origin, QyGeVector3d& u, QyGeVector3d& v) const;
  void setVertices(const QyArray<QyGePoint3d>& vertices);
  const QyArray<QyGePoint3d>& getVertices() const;
  // Storing a definition forgets the local copy of a web picture. 0.
  Qycore::ErrorStatus setImageDefId(const QyDbObjectId& id);
  QyDbObjectId imageDefId() const;
  void setDisplayOpt(int32_t options, bool on);
  bool isSetDisplayOpt(int32_t options) const;
  void setBrightness(int32_t value);
  int32_t brightness() const;
  void setContrast(int32_t value);
  int32_t contrast() const;
  void setFade(int32_t value);
  int32_t fade() const;
  // Whether the picture file can be found: the definition's file, or a file of that name in
  // the database's web base path. False when the definition cannot be opened (there is no
  // picture to show) and for a web address, which names no file here.
  bool isHaveImage() const;

  // Loads the picture file (fetching a web picture once) and hands it to the kernel on the
  // corners, with selection lines across the surface; a loose copy being dragged shows its
  // outline only. Without a picture nothing is drawn and the debugger output names the path.
  // True, unless the picture was handed over: then the kernel's answer.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;

  // The object and entity parts, origin, u, v, definition id, clip type, clip points, vertices,
  // display options, brightness, contrast and fade. A count the filer cannot hold fails
  // with 3.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Corners P0, P3, P2, P1 (origin, + u, + u + v, + v).
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Grip 0 moves the picture, 1 stretches u, 2 scales both keeping the proportions, 3 sets v
  // at right angles to u. 0.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The corners in x and y; 3 without a definition or a picture file.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The origin for insertion snaps.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  QyDbRasterImageImp* rasterImageImp() const { return m_rasterImageImp; }

 private:
  // The corners P0 to P3.
  void Corners(QyGePoint3d (&corners)[4]) const;
  // The picture's path: the definition's file, or a file of that name in the database's web
  // base path. False when the definition cannot be opened.
  bool PicturePath(CString& path) const;
  // Whether a picture file lies at that path (a web address names none).
  bool HasPictureFile() const;
  // The local copy of a web picture: fetched once; after a failed fetch a file of the address's
  // bare name in the folder of the drawing's document, else a path that names no file.
  CString LocalCopy(const CString& address);

  QyDbRasterImageImp* m_rasterImageImp;
};
