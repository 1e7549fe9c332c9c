/*
 * Places a picture in a drawing: an origin and two edge vectors, u and v, span its outline, and an
 * image definition names the file. When drawing, PicturePath resolves that name, LocalCopy fetches
 * a web address and remembers the result in m_localCopy, and the loaded GDI+ image is painted on
 * the four points from Corners. Extents and grips use Corners too, so its order matters to all of
 * them. Fetched files are held by KvRasterTempFile objects, which delete them when released.
 * dwgOutFields and dwgInFields must keep the same field order.
 */
#include "cadapi/picture/QyDbRasterImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/core/KvDebug.h"
#include "base/core/MemPoolAlloc.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "platform/win/KvFamily.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/desktop/KvDownLoad.h"
#include "platform/ui/Gdiplus.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewRasterImage() { return new QyDbRasterImage(); }

bool IsWebAddress(const CString& path) { return KvT::IsWebPath(path); }

// Where the file name of a path starts: after its last backslash or "/".
int NameStart(const CString& path) {
  // ReverseFind gives -1 when nothing is found, so a bare name starts at 0. In "a/b\c.png" the
  // separators are at 1 and 3, and the name starts at 4.
  return std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/'))) + 1;
}
// The file name of a path with its extension; the whole path when it has no separator.
CString FileNameOf(const CString& path) { return path.Mid(NameStart(path)); }
// The folder of a path, without its closing separator; empty when it has none.
CString FolderOf(const CString& path) {
  const int start = NameStart(path);
  // The separator sits at start - 1 and is cut off: "C:\Dwg\plan.dwg" gives "C:\Dwg".
  return start > 0 ? path.Left(start - 1) : CString();
}

// One line on the debugger output, tagged with this source file and the line.
void Report(int line, const CStringW& text) {
  // Only the part of __FILE__ after its last "/" is printed, so the line does not show the folders
  // of the build machine.
  const char* slash = std::strrchr(__FILE__, '/');
  const CStringW file(slash != nullptr ? slash + 1 : __FILE__);
  if constexpr (kv::kServerFamily) {
    // The server base has no debug object: the line takes the same form without it.
    CStringW tagged;
    tagged.Format(L"\n (File:%s,Line:%d) %s", file.GetString(), line, text.GetString());
    OutputDebugStringW(tagged.GetString());
  } else {
    Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", file.GetString(), line);
    Kv::BugObj().OutInfoEndNoFormat(text.GetString());
  }
}

// A folder does not count as a file. The failure value has to be tested as well, because it is not
// a set of attribute bits.
bool IsFile(const CString& path) {
  if (path.IsEmpty()) return false;
  const DWORD attributes = GetFileAttributes(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Turns a point about the Z axis through the origin.
QyGePoint3d Turned(const QyGePoint3d& p, const QyGePoint3d& origin, double angle) {
  // A positive angle turns counterclockwise and z is kept: (3, 1) about (1, 1) by 90 degrees has
  // the offset (2, 0), which becomes (0, 2), so the result is (1, 3).
  const double c = std::cos(angle), s = std::sin(angle);
  const double x = p.x - origin.x, y = p.y - origin.y;
  return QyGePoint3d(origin.x + x * c - y * s, origin.y + x * s + y * c, p.z);
}
QyGeVector3d TurnedVector(const QyGeVector3d& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return QyGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}
}  // namespace

// The object owns the file at its path, so a path must have just one such object. The existence
// test skips a file that has already gone.
KvRasterTempFile::~KvRasterTempFile() {
  if (!m_path.IsEmpty() && GetFileAttributes(m_path.GetString()) != INVALID_FILE_ATTRIBUTES)
    DeleteFile(m_path.GetString());
}

void QyDbRasterImageImp::AddTempFile(const CString& path) {
  // The lookup comes first on purpose. For a known path, emplace alone could build a second
  // KvRasterTempFile and throw it away at once, and its destructor would delete the file still in
  // use.
  if (m_tempFiles.find(path) == m_tempFiles.end())
    m_tempFiles.emplace(path, std::make_shared<KvRasterTempFile>(path));
}

// Drops this entity's references. A file is deleted when the last shared_ptr to its object goes,
// so one that is still shared elsewhere survives.
void QyDbRasterImageImp::ClearTempFile() { m_tempFiles.clear(); }

// Allocation and release must stay a pair on the same pool, so neither operator can be changed
// alone.
void* QyDbRasterImageImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbRasterImageImp::operator delete(void* p, size_t size) {
  MemPoolAlloc::deallocate(p, size);
}

// The class hierarchy differs: only the desktop family has the image base.
QYRX_DEFINE_MEMBERS_UNDER(QyDbRasterImage, kv::kServerFamily ? _T("QyDbEntity") : _T("QyDbImage"),
                          &NewRasterImage)

QyDbRasterImage::QyDbRasterImage() : m_rasterImageImp(new QyDbRasterImageImp()) {}
QyDbRasterImage::~QyDbRasterImage() {
  m_rasterImageImp->ClearTempFile();
  delete m_rasterImageImp;
}

// Stores type and points as given, without checking that they fit together. worldDraw takes its
// clip outline from the vertices, not from these points, so a visible clip also needs setVertices.
ErrorStatus QyDbRasterImage::setClipBoundary(ClipBoundaryType type,
                                             const QyArray<QyGePoint2d>& points) {
  AssertWrite(ChangeKind::kGraphics);
  m_rasterImageImp->m_clipBoundaryType = type;
  m_rasterImageImp->m_clipBoundary = points;
  return Qycore::eOk;
}
// The reference leads into the entity's own array: it shows later changes and must not outlive the
// entity. getVertices works the same way.
const QyArray<QyGePoint2d>& QyDbRasterImage::clipBoundary() const {
  assertReadEnabled();
  return m_rasterImageImp->m_clipBoundary;
}
QyDbRasterImage::ClipBoundaryType QyDbRasterImage::clipBoundaryType() const {
  assertReadEnabled();
  return static_cast<ClipBoundaryType>(m_rasterImageImp->m_clipBoundaryType);
}
void QyDbRasterImage::setClipBoundaryType(ClipBoundaryType type) {
  AssertWrite(ChangeKind::kGraphics);
  m_rasterImageImp->m_clipBoundaryType = type;
}
bool QyDbRasterImage::isClipped() const {
  assertReadEnabled();
  // Looks at the type alone, so it can be true while no points are stored.
  return m_rasterImageImp->m_clipBoundaryType != 0;
}
bool QyDbRasterImage::setOrientation(const QyGePoint3d& origin, const QyGeVector3d& u,
                                     const QyGeVector3d& v) {
  AssertWrite(ChangeKind::kGraphics);
  m_rasterImageImp->m_origin = origin;
  m_rasterImageImp->m_u = u;
  m_rasterImageImp->m_v = v;
  return true;
}
void QyDbRasterImage::getOrientation(QyGePoint3d& origin, QyGeVector3d& u, QyGeVector3d& v) const {
  assertReadEnabled();
  origin = m_rasterImageImp->m_origin;
  u = m_rasterImageImp->m_u;
  v = m_rasterImageImp->m_v;
}
void QyDbRasterImage::setVertices(const QyArray<QyGePoint3d>& vertices) {
  AssertWrite(ChangeKind::kGraphics);
  m_rasterImageImp->m_vertices = vertices;
}
const QyArray<QyGePoint3d>& QyDbRasterImage::getVertices() const {
  assertReadEnabled();
  return m_rasterImageImp->m_vertices;
}
ErrorStatus QyDbRasterImage::setImageDefId(const QyDbObjectId& id) {
  AssertWrite(ChangeKind::kGraphics);
  m_rasterImageImp->m_imageDefId = id;
  // Forgets the file fetched for the former definition; otherwise LocalCopy would go on returning
  // it. The file itself stays on disk until its KvRasterTempFile is released.
  m_rasterImageImp->m_localCopy.Empty();
  return Qycore::eOk;
}
QyDbObjectId QyDbRasterImage::imageDefId() const {
  assertReadEnabled();
  return m_rasterImageImp->m_imageDefId;
}
void QyDbRasterImage::setDisplayOpt(int32_t options, bool on) {
  AssertWrite(ChangeKind::kGraphics);
  int32_t& bits = m_rasterImageImp->m_displayOptions;
  // Changes only the bits named in options. With bits 5 and options 6, switching on gives 7 and
  // switching off gives 1.
  bits = on ? (bits | options) : (bits & ~options);
}
bool QyDbRasterImage::isSetDisplayOpt(int32_t options) const {
  assertReadEnabled();
  // True as soon as one of the asked bits is set: bits 5 and options 6 share bit 4, so the answer
  // is true although bit 2 is off.
  return (m_rasterImageImp->m_displayOptions & options) != 0;
}
// Brightness, contrast and fade are stored and filed as given; no range is applied here, so
// callers have to pass sensible values.
void QyDbRasterImage::setBrightness(int32_t value) {
  AssertWrite(ChangeKind::kGraphics);
  m_rasterImageImp->m_brightness = value;
}
int32_t QyDbRasterImage::brightness() const {
  assertReadEnabled();
  return m_rasterImageImp->m_brightness;
}
void QyDbRasterImage::setContrast(int32_t value) {
  AssertWrite(ChangeKind::kGraphics);
  m_rasterImageImp->m_contrast = value;
}
int32_t QyDbRasterImage::contrast() const {
  assertReadEnabled();
  return m_rasterImageImp->m_contrast;
}
void QyDbRasterImage::setFade(int32_t value) {
  AssertWrite(ChangeKind::kGraphics);
  m_rasterImageImp->m_fade = value;
}
int32_t QyDbRasterImage::fade() const {
  assertReadEnabled();
  return m_rasterImageImp->m_fade;
}

// Fails only when the definition cannot be opened. True does not mean that the file exists:
// callers still have to test the path with IsFile or IsWebAddress.
bool QyDbRasterImage::PicturePath(CString& path) const {
  {
    // The inner block ends the pointer's life, and with it the open for reading, as soon as the
    // name has been copied.
    QyDbObjectPointer<QyDbRasterImageDef> definition(m_rasterImageImp->m_imageDefId,
                                                     QyDb::kForRead);
    if (definition.openStatus() != Qycore::eOk || definition.object() == nullptr) return false;
    path = definition->sourceFileName();
  }
  // A name that is neither an address nor an existing file is looked for by its bare file name
  // under the database's web path, if there is one. With the base "B", "C:\pics\a.png" becomes
  // "B/a.png".
  if (!IsWebAddress(path) && !IsFile(path)) {
    const QyDbDatabase* db = database();
    const QyDbDatabaseImp* dbImp = db != nullptr ? db->imp() : nullptr;
    if (dbImp != nullptr && !dbImp->GetWebCurPath().IsEmpty()) {
      const CString base = dbImp->GetWebCurPath();
      path.Format(_T("%s/%s"), base.GetString(), FileNameOf(path).GetString());
    }
  }
  return true;
}

// Does not fetch anything, so a picture at a web address counts as having no file here, even after
// worldDraw has fetched it.
bool QyDbRasterImage::HasPictureFile() const {
  CString path;
  if (!PicturePath(path)) return false;
  return !IsWebAddress(path) && IsFile(path);
}

bool QyDbRasterImage::isHaveImage() const {
  assertReadEnabled();
  return HasPictureFile();
}

// Returns a local path for the address. Success and failure are both remembered in m_localCopy, so
// a failed download is not tried again at each redraw but only after that field has been emptied.
CString QyDbRasterImage::LocalCopy(const CString& address) {
  QyDbRasterImageImp& d = *m_rasterImageImp;
  if (!d.m_localCopy.IsEmpty()) return d.m_localCopy;
  CString fetched;
  if (KvT::DownLoad(address, fetched)) {
    d.m_localCopy = fetched;
    // Registers the fetched file for deletion; without this it would be left behind when the
    // entity goes.
    d.AddTempFile(fetched);
    // The address may carry credentials or tokens: only its host and path are logged.
    Report(__LINE__, CStringW(KvT::WebPathForLog(address)));
    return d.m_localCopy;
  }
  // A failed fetch stands in a path built of the address's bare file name only, so that no part
  // of the address can lead outside the folder or carry a token into the path: the file of that
  // name beside the drawing, else one that names no file.
  const CString name = KvT::WebPathFileName(address);
  const QyDbDatabase* db = database();
  const QyDbDatabaseImp* dbImp = db != nullptr ? db->imp() : nullptr;
  // The document is tested before its file name is asked for, and an empty name is refused because
  // the folder alone would name no picture.
  if (dbImp != nullptr && dbImp->GetDocument() != nullptr && !name.IsEmpty()) {
    const CString folder = FolderOf(dbImp->GetDocumentFileName());
    if (!folder.IsEmpty()) d.m_localCopy.Format(_T("%s/%s"), folder.GetString(), name.GetString());
  }
  // Ensures a non-empty result, which the test at the top needs in order to see that the fetch was
  // already tried.
  if (d.m_localCopy.IsEmpty()) d.m_localCopy.Format(_T("C:\\DownloadError%s"), name.GetString());
  return d.m_localCopy;
}

bool QyDbRasterImage::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  auto* draw = QyGiWorldDrawImp::cast(worldDraw);
  QyGiWorldGeometryImp* geometry = draw != nullptr ? draw->GetGeometry() : nullptr;
  // Having nothing to draw on, no definition or no loadable picture still returns true; only
  // DrawImage can make the result false.
  if (geometry == nullptr) return true;
  CString path;
  if (!PicturePath(path)) return true;
  QyDbRasterImageImp& d = *m_rasterImageImp;
  // For a local path the remembered copy is emptied, so that a later change to a web address
  // starts with a fresh fetch.
  if (IsWebAddress(path))
    path = LocalCopy(path);
  else
    d.m_localCopy.Empty();
  std::unique_ptr<Gdiplus::Image> image;
  // Compares the last four characters in lower case, so ".TIF" is left out too, and such a file is
  // reported below like a missing one.
  if (IsFile(path) && path.Right(4).MakeLower() != _T(".tif")) {
    image.reset(Gdiplus::Image::FromFile(WinWidePath(path.GetString()).c_str()));
    // FromFile hands back an object even when loading fails, so the status has to decide whether
    // the image can be used.
    if (image->GetLastStatus() != Gdiplus::Ok) image.reset();
  }
  if (image == nullptr) {
    // A path in the form of an address (of a scheme never fetched) may carry credentials or
    // tokens too: it is named cut down as a fetched address is.
    const CString named = path.Find(_T("://")) >= 0 ? KvT::WebPathForLog(path) : path;
    CStringW message;
    message.Format(L"光栅文件:%s,不存在，加载失败!", CStringW(named).GetString());
    Report(__LINE__, message);
    return true;
  }
  if (image->GetWidth() == 0 || image->GetHeight() == 0) return true;

  QyGePoint3d corners[4];
  Corners(corners);
  QyGePoint2d p[4];
  for (int i = 0; i < 4; ++i) p[i] = QyGePoint2d(corners[i].x, corners[i].y);
  std::vector<QyGePoint2d> clip;
  // Fewer than three vertices enclose no area, so the clip then stays empty, as it does for types
  // other than 1 and 2.
  if ((d.m_clipBoundaryType == 1 || d.m_clipBoundaryType == 2) && d.m_vertices.length() > 2)
    for (const QyGePoint3d& v : d.m_vertices) clip.emplace_back(v.x, v.y);
  // A loose copy being dragged shows where the picture goes without painting it.
  if (objectId().isNull() && !draw->subEntityTraits().flagByte()) {
    for (int i = 0; i < 4; ++i) geometry->line(p[i], p[(i + 1) % 4]);
    return true;
  }
  geometry->SelectLine(p[0], p[2]);
  geometry->SelectLine(p[1], p[3]);
  // release() ends this function's ownership of the image, so it must not be used after this call.
  const bool drawn = geometry->DrawImage(p[0], p[1], p[2], p[3], image.release(), clip);
  const QyGeVector2d u(d.m_u.x, d.m_u.y), v(d.m_v.x, d.m_v.y);
  // Adds 20 lines along u and 20 along v across the picture, with t running from 0 to 0.95. They
  // go to SelectLine like the two diagonals, not to line().
  for (int i = 0; i < 20; ++i) {
    const double t = i / 20.0;
    geometry->SelectLine(p[0] + v * t, p[3] + v * t);
    geometry->SelectLine(p[0] + u * t, p[1] + u * t);
  }
  return drawn;
}

// Goes round the outline by way of v first. Origin (1, 1), u (4, 0) and v (0, 2) give (1, 1), (1,
// 3), (5, 3), (5, 1). DrawImage, the dragged outline and the grips depend on this order.
void QyDbRasterImage::Corners(QyGePoint3d (&corners)[4]) const {
  const QyDbRasterImageImp& d = *m_rasterImageImp;
  corners[0] = d.m_origin;
  corners[1] = d.m_origin + d.m_v;
  corners[2] = d.m_origin + d.m_u + d.m_v;
  corners[3] = d.m_origin + d.m_u;
}

ErrorStatus QyDbRasterImage::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  // Needs a picture file on disk: a missing file or a web address fails here and leaves extents
  // untouched.
  if (m_rasterImageImp->m_imageDefId.isNull() || !HasPictureFile()) return Qycore::eInvalidInput;
  QyGePoint3d corners[4];
  Corners(corners);
  // Taking all four corners covers turned pictures. With the origin at 0, u (3, 3) and v (-2, 2),
  // the box runs from (-2, 0) to (3, 5). Its z is 0 whatever the origin's elevation.
  QyGePoint3d low(corners[0].x, corners[0].y, 0), high = low;
  for (const QyGePoint3d& p : corners) {
    low.x = std::min(low.x, p.x);
    low.y = std::min(low.y, p.y);
    high.x = std::max(high.x, p.x);
    high.y = std::max(high.y, p.y);
  }
  extents = QyDbExtents(low, high);
  return Qycore::eOk;
}

ErrorStatus QyDbRasterImage::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                           QyArray<int>&) const {
  assertReadEnabled();
  QyGePoint3d corners[4];
  Corners(corners);
  // Grips are numbered origin, end of u, opposite corner, end of v, which is not the order of
  // Corners. The cases in moveGripPointsAt rely on this numbering.
  points.append(corners[0]);
  points.append(corners[3]);
  points.append(corners[2]);
  points.append(corners[1]);
  return Qycore::eOk;
}

ErrorStatus QyDbRasterImage::moveGripPointsAt(const QyArray<int>& indices,
                                              const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  // Only the first index counts, because each grip already reshapes the whole picture.
  if (indices.isEmpty()) return Qycore::eOk;
  QyDbRasterImageImp& d = *m_rasterImageImp;
  // The angle of u in the XY plane. The cases below turn the dragged point back by it, measure
  // along the picture's own axes, and turn the result forward again.
  const double angle = std::atan2(d.m_u.y, d.m_u.x);
  switch (indices[0]) {
    case 0:
      d.m_origin += offset;
      break;
    case 1: {
      // Only the part of the drag along u counts. With the origin at 0, u (4, 0) and offset (1,
      // 2), the point is (5, 2) and u becomes (5, 0). v stays as it is.
      const QyGePoint3d q = Turned(d.m_origin + d.m_u + offset, d.m_origin, -angle);
      d.m_u = TurnedVector(QyGeVector3d(q.x - d.m_origin.x, 0, d.m_u.z), angle);
      break;
    }
    case 2: {
      const double lu = d.m_u.length(), lv = d.m_v.length();
      // Both lengths are divisors below, so a picture with a vanishing side is left unchanged.
      if (lu < 1e-10 || lv < 1e-10) break;
      const QyGePoint3d q = Turned(d.m_origin + d.m_u + d.m_v + offset, d.m_origin, -angle);
      // One factor for both vectors keeps the proportions, and the larger one wins. With u (4, 0),
      // v (0, 2) and offset (2, 0), t = max(6/4, 2/2) = 1.5, giving u (6, 0) and v (0, 3).
      const double t = std::max((q.x - d.m_origin.x) / lu, (q.y - d.m_origin.y) / lv);
      d.m_u *= t;
      d.m_v *= t;
      break;
    }
    case 3: {
      const QyGePoint3d q = Turned(d.m_origin + d.m_v + offset, d.m_origin, -angle);
      // The counterpart of grip 1: only the height across u is kept, so in the XY plane the new v
      // stands at a right angle to u.
      d.m_v = TurnedVector(QyGeVector3d(0, q.y - d.m_origin.y, d.m_v.z), angle);
      break;
    }
    default:
      break;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbRasterImage::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                            const QyGePoint3d&, const QyGeMatrix3d&,
                                            QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  // The origin is the one snap point, offered in insertion mode; the other modes add nothing and
  // still succeed.
  if (mode == QyDb::kOsModeIns) snapPoints.append(m_rasterImageImp->m_origin);
  return Qycore::eOk;
}

ErrorStatus QyDbRasterImage::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  QyDbRasterImageImp& d = *m_rasterImageImp;
  // The ends of u and v are transformed as points and the vectors taken as differences, so a
  // translation cancels out. Moving by (5, 0) takes origin (1, 1) and end (5, 1) to (6, 1) and
  // (10, 1), and u stays (4, 0).
  QyGePoint3d origin = d.m_origin, uEnd = d.m_origin + d.m_u, vEnd = d.m_origin + d.m_v;
  origin.transformBy(transform);
  uEnd.transformBy(transform);
  vEnd.transformBy(transform);
  d.m_origin = origin;
  d.m_u = uEnd - origin;
  d.m_v = vEnd - origin;
  QyGeVector3d normal = QyGeVector3d::kZAxis;
  double elevation = 0;
  // The clip boundary is two-dimensional, so it gets a flat form of the transform relative to the
  // Z axis. The elevation is needed only for the call and is not used afterwards.
  const QyGeMatrix2d flat = transform.convertToLocal(normal, elevation);
  for (QyGePoint2d& p : d.m_clipBoundary) p.transformBy(flat);
  for (QyGePoint3d& p : d.m_vertices) p.transformBy(transform);
  return Qycore::eOk;
}

ErrorStatus QyDbRasterImage::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbRasterImageImp& d = *m_rasterImageImp;
  filer->writePoint3d(d.m_origin);
  filer->writeVector3d(d.m_u);
  filer->writeVector3d(d.m_v);
  filer->writeHardPointerId(d.m_imageDefId);
  filer->writeInt(d.m_clipBoundaryType);
  // Each list is written with its length first, since the reader has no other way to know where it
  // ends.
  filer->writeInt(d.m_clipBoundary.length());
  for (const QyGePoint2d& p : d.m_clipBoundary) filer->writePoint2d(p);
  filer->writeInt(d.m_vertices.length());
  for (const QyGePoint3d& p : d.m_vertices) filer->writePoint3d(p);
  filer->writeInt(d.m_displayOptions);
  filer->writeInt(d.m_brightness);
  filer->writeInt(d.m_contrast);
  filer->writeInt(d.m_fade);
  return Qycore::eOk;
}

ErrorStatus QyDbRasterImage::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbRasterImageImp& d = *m_rasterImageImp;
  filer->readPoint3d(&d.m_origin);
  filer->readVector3d(&d.m_u);
  filer->readVector3d(&d.m_v);
  filer->readHardPointerId(&d.m_imageDefId);
  int value = 0;
  filer->readInt(&value);
  d.m_clipBoundaryType = value;
  // Both lists are emptied before reading, because the loops append; filing into an entity already
  // in use would otherwise keep its old points in front.
  d.m_clipBoundary.setLogicalLength(0);
  d.m_vertices.setLogicalLength(0);
  int count = 0;
  filer->readInt(&count);
  // The count comes from the filer and is checked against a limit of 16777216 before it drives the
  // loop. The RunDry test inside also stops a plausible count whose data ends early.
  if (!KvFiled::CountFits(filer, count, 1 << 24)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
    QyGePoint2d p;
    filer->readPoint2d(&p);
    d.m_clipBoundary.append(p);
  }
  filer->readInt(&count);
  // The second list gets the same checks, as its count is read independently of the first.
  if (!KvFiled::CountFits(filer, count, 1 << 24)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
    QyGePoint3d p;
    filer->readPoint3d(&p);
    d.m_vertices.append(p);
  }
  filer->readInt(&value);
  d.m_displayOptions = value;
  filer->readInt(&value);
  d.m_brightness = value;
  filer->readInt(&value);
  d.m_contrast = value;
  filer->readInt(&value);
  d.m_fade = value;
  return Qycore::eOk;
}
