/*
 * Turns a window of a drawing into a picture file. DrawExtentsToBitmap works out a window and
 * passes it to RenderToBitmap, which settles the pixel size, sizes and zooms a display of its own,
 * builds the block's display data, paints it into a section and copies that into a bitmap for one
 * of the two writers. The document is used for its block, colours and progress texts. A step that
 * fails ends the render with false before a writer is reached.
 */
#include "drawcore/output/CDwg2BmpOpt.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvError.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/draw/KvOwnDisplay.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/output/KvBitmapFiles.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/desktop/KvDIBSectionDC.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

constexpr int kDefaultSide = 4000;

// The progress texts of the document's information face, and its reset at the end.
class Progress {
 public:
  // Without a document m_face is null, and showing and resetting then do nothing.
  explicit Progress(KvDocArx* document)
      : m_face(document != nullptr ? document->GetInformationFace() : nullptr) {}
  // Runs on every return after the object is made, so a render that fails halfway also resets the
  // information face.
  ~Progress() {
    if (m_face != nullptr) m_face->RetSet();
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void Show(const char* text) {
    if (m_face == nullptr) return;
    m_face->SetTipInfo(text);
    m_face->Notify();
  }

 private:
  CInformationFace* m_face;
};

// The block the render shows: the current layout's record, else the database's model space;
// null when neither opens.
QyDbObjectId RenderedBlock(KvDocArx* document, QyDbDatabase* database) {
  QyDbObjectId block =
      document != nullptr ? document->GetCurLayoutBlockTableRecordId() : QyDbObjectId();
  if (!block.isNull() || database == nullptr) return block;
  return database->modelSpace();
}

// Picks the ground colour in this order: the caller's, black when there is no document, the colour
// of the document's display, and the document's own view colour when it has no display.
COLORREF Ground(KvDocArx* document, const COLORREF* background) {
  if (background != nullptr) return *background;
  if (document == nullptr) return RGB(0, 0, 0);
  if (void* display = document->DisplayHandle()) return KvDisplay::GetBkColor(display);
  return document->GetViewBkColor();
}

// The render's view takes the gradient of the document's view; a document without a display
// has a background of one colour.
void TakeGradient(KvDocArx* document, KvViewData* render) {
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  const KvViewData* shown = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (shown == nullptr) {
    render->SetSingleColor(true);
    return;
  }
  render->SetGradientColor(shown->GetGradientColor());
  render->SetGradientMode(shown->GetGradientMode());
  render->SetSingleColor(shown->IsSingleColor());
}

// Line weights count as shown only when LWDISPLAY can be read and is exactly 1; a null database or
// a failed read means off.
bool ShowsLineWeights(QyDbDatabase* database) {
  int value = 0;
  return database != nullptr && database->imp()->SysVar().GetSysVar(_T("LWDISPLAY"), value) &&
         value == 1;
}

}  // namespace

CDwg2BmpOpt::CDwg2BmpOpt(QyDbDatabase* database, const CString& path, bool byExtension)
    : m_database(database), m_path(path), m_byExtension(byExtension) {}

CDwg2BmpOpt::~CDwg2BmpOpt() = default;

bool CDwg2BmpOpt::PictureSize(double minX, double minY, double maxX, double maxY, int& width,
                              int& height) {
  // The width is settled first because the height is derived from it. Asked for 0 x 0, a window of
  // 200 by 100 units gets width 4000 and 100 / 200 * 4000 = 2000 rows.
  if (width <= 10) width = kDefaultSide;
  if (height == 0) {
    const double across = std::fabs(maxX - minX);
    const double rows = across > 1e-8 ? std::fabs(maxY - minY) / across * width : kDefaultSide;
    // Compared before the conversion: a window of extreme proportions asks for more rows than
    // an int holds.
    height = rows >= static_cast<double>(kMostSide) + 1 ? kMostSide + 1
                                                        : std::max(1, static_cast<int>(rows));
  } else if (height <= 10) {
    height = kDefaultSide;
  }
  // A height clamped to kMostSide + 1 above is bound to fail here. The area has a limit of its
  // own: 8000 x 4000 is exactly 32,000,000 pixels and passes, while 8000 x 4001 fails although
  // both sides are in range.
  if (width > kMostSide || height > kMostSide || int64_t{width} * height > kMostPixels) {
    Kv::ErrObj().Set1(_T("位图尺寸%d x %d太大"), width, height);
    return false;
  }
  return true;
}

bool CDwg2BmpOpt::DrawExtentsToBitmap(KvDocArx* document, int width, int height,
                                      const COLORREF* background) {
  const QyDbObjectId block =
      document != nullptr ? document->GetCurLayoutBlockTableRecordId() : QyDbObjectId();
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // No shown entity leaves all four at 0: the window is the margins alone.
  Kv::GetQyDbDatabaseBound(m_database, minX, minY, maxX, maxY, block);
  // Extents from 0 to 500 across give dx = 5 and a window from -5 to 505. A single point has no
  // width, so 0.001 applies and the window is 0.002 wide instead of empty.
  const double dx = std::max(std::fabs(maxX - minX) / 100.0, 0.001);
  const double dy = std::max(std::fabs(maxY - minY) / 100.0, 0.001);
  return RenderToBitmap(minX - dx, minY - dy, maxX + dx, maxY + dy, width, height, document,
                        background);
}

bool CDwg2BmpOpt::RenderToBitmap(double minX, double minY, double maxX, double maxY, int width,
                                 int height, KvDocArx* document, const COLORREF* background) {
  Kv::ErrObj().Clear();
  // Width and height come back settled, and all the code below uses those values. A refused size
  // leaves the window stored by an earlier render unchanged.
  if (!PictureSize(minX, minY, maxX, maxY, width, height)) return false;
  m_minX = minX;
  m_minY = minY;
  m_maxX = maxX;
  m_maxY = maxY;
  const bool lineWeights = ShowsLineWeights(m_database);
  KvOwnDisplay display;
  KvViewData* view = display.Handle() != nullptr ? KvDisplay::ViewData(display.Handle()) : nullptr;
  if (view == nullptr) return false;
  const COLORREF ground = Ground(document, background);
  view->SetBkColor(ground);
  TakeGradient(document, view);
  bool recomputed = false;
  // The || runs the sizing first, so the zoom works on a view that already has the picture's size.
  if (!view->setViewSize(width, height) ||
      !view->ZoomW(QyGePoint3d(minX, minY, 0.0), QyGePoint3d(maxX, maxY, 0.0), recomputed))
    return false;
  KvDisplay::SetIsShowWidth(display.Handle(), lineWeights);
  // Made only once the view is ready, so the earlier returns leave the information face untouched.
  Progress progress(document);
  progress.Show("正在生成位图数据... ....");
  QyDbObjectId block = RenderedBlock(document, m_database);
  // The block is drawn into the private display only, and a null block or a failed build returns
  // before the bitmap is created.
  if (block.isNull() ||
      !KvBulidSpaceDataOpt::Do(display.Handle(), block, nullptr, false, false, -1.0))
    return false;
  CDC screen;
  // The view is drawn into a section of its own, on the view's background (one colour, or its
  // gradient), and copied into a screen-compatible bitmap for the writers.
  const bool single = view->IsSingleColor();
  KvDIBSectionDC section(RECT{0, 0, width, height}, &screen, ground,
                         single ? ground : static_cast<COLORREF>(view->GetGradientColor()),
                         single ? KvDIBSectionDC::kSingleColor : view->GetGradientMode());
  CDC memory;
  CBitmap bitmap;
  // Failure of the section, the memory context or the bitmap is reported with the same
  // out-of-memory text.
  if (!section.HasBits() || !memory.CreateCompatibleDC(&screen) ||
      !bitmap.CreateCompatibleBitmap(&screen, section.Width(), section.Height())) {
    Kv::ErrObj().Set2(_T("内存不够"));
    return false;
  }
  display.Draw(&section);
  // The copy reaches the bitmap only while it is selected into the memory context. It is
  // deselected again before saving, and also because bitmap, declared after memory, is destroyed
  // first and should not still be selected then.
  CBitmap* old = memory.SelectObject(&bitmap);
  section.CopyToDc(&memory);
  if (old != nullptr) memory.SelectObject(old);
  progress.Show("正在保存位图文件数据... ....");
  return m_byExtension ? SaveBitmapByExtension(bitmap) : WriteBitmapToBmpFile(bitmap, &memory);
}

bool CDwg2BmpOpt::SaveBitmapByExtension(CBitmap& bitmap) {
  if (m_path.IsEmpty()) {
    Kv::ErrObj().Set2(_T("文件路径为空"));
    return false;
  }
  // The leading :: reaches the free function, whose name this member hides.
  return ::SaveBitmapByExtension(m_path, bitmap);
}

bool CDwg2BmpOpt::WriteBitmapToBmpFile(CBitmap& bitmap, CDC* /*dc*/) {
  // The stand-in's bitmaps are read without a device context.
  return ::WriteBitmapToBmpFile(m_path, bitmap);
}
