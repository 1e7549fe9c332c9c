#pragma once
// Display handles and the operations over them. A display handle is an opaque pointer to a
// record that ties a view to one space data and one view data; the handle owns the two. The
// static functions create and release handles, reset their space data, select in document
// coordinates, and collect the display data that the host sends on to its viewer.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "kernel/core/KvKernelGeometry.h"
#include "kernel/space/SpaceData.h"

#ifndef KV_SERVER_FAMILY
class CDC;
class KvBmpDC;
#endif
class KvDispalyTable;
class KvDocBase;
class KvDrawGL;
class KvVboDrawInterface;
class KvViewBase;
class KvViewData;
class SpaceDataForGet;
struct stuBlockReferencePropery;

class KvDisplay {
 public:
  using BlockReferenceMap = std::map<unsigned long long, std::vector<stuBlockReferencePropery*>*>;

  KvDisplay() = default;
  virtual ~KvDisplay() = default;

  // A new handle for the view (null allowed) with a space data of the table and a view data
  // sized to the view's frame (500 by 500 without a view; a side of no size becomes 2).
  static void* InitDisplay(KvViewBase* view, KvDispalyTable* table);
  // Destroys the handle's space data and view data and the record.
  static void Release(void* handle);

  // The handle's view (null for a null handle), space data and view data. The last three
  // expect a handle.
  static KvViewBase* TraitsView(void* handle);
  static SpaceData* TraitsSearchSpace(void* handle);
  static KvViewData* ViewData(void* handle);
  static KvViewData* TraitsViewData(void* handle);

  // Empties the handle's space data for a new regeneration; false without one. The units of
  // the regeneration wait and go into the search space together when it is first read.
  static bool ReSetSpaceData(void* handle);
  // Heard just before a handle's space data is emptied: graphics built from its vertex pools
  // but kept outside it (a drag's image) must be released while the pools still hold them.
  using SpaceResetListener = void (*)(void* handle);
  static void SetSpaceResetListener(SpaceResetListener listener);
  // Graphics that another layer builds from a handle's pools and keeps from one drawing to the
  // next: told just before the handle's space data is emptied (after the listener above) or
  // destroyed, so that they are released while the pools still hold them. A watcher is told
  // of every handle and is added once; it takes itself out before it goes.
  class SpaceDataWatcher {
   public:
    virtual void SpaceDataGoing(void* handle) = 0;

   protected:
    ~SpaceDataWatcher() = default;
  };
  static void AddSpaceDataWatcher(SpaceDataWatcher* watcher);
  static void RemoveSpaceDataWatcher(SpaceDataWatcher* watcher);
  // Takes the unit's whole entity chain out of the search space and releases it. True.
  static bool RemoveSpaceData(SpaceData::stuGraphUnit* unit, void* handle);
  // Sets or clears the virtual bit of every unit of the unit's entity chain. True, also for
  // a null unit.
  static bool SetEntityDisplayDataVirtualFalg(SpaceData::stuGraphUnit* unit, bool isVirtual);
  // The cursor rectangle width of the view's document, or the kernel's default.
  static float GetCursorRectWidth(KvViewBase* view);

  // The units to draw in the box (logic coordinates): four chains by display order and the
  // virtual units apart; 0 without view data or space data, else as the space data answers.
  static int GetDisplayDataAndVirtual3d(QyGePoint3d minPoint, QyGePoint3d maxPoint,
                                        std::vector<SpaceData::stuGraphUnit*>& result,
                                        SpaceData::stuGraphUnit*& virtualHead, void* handle,
                                        uint32_t count);
  // Not offered for two dimensions: false.
  static bool GetDisplayDataAndVirtual(QyGePoint3d minPoint, QyGePoint3d maxPoint,
                                       std::vector<SpaceData::stuGraphUnit*>& result,
                                       SpaceData::stuGraphUnit*& virtualHead, void* handle,
                                       uint32_t count);

  // Selection: the ids of the entities the rectangle selects (document coordinates when
  // `inDocument`, else logic coordinates); `first` stops at the first cell with a find.
  static bool GetSSGetEntity(double x1, double y1, double x2, double y2, void* handle,
                             SpaceData::GetFlag flag, bool unused, std::set<long long>& ids,
                             bool inDocument, bool first);
  // Selection in document coordinates as a cursor over the found units, or null.
  static SpaceDataForGet* GetFastSelectData(double x1, double y1, double x2, double y2,
                                            void* handle, SpaceData::GetFlag flag, bool unused);
  // The same selection as the units found, appended to `units` in the order of the search
  // (every unit that the cursor above would hold); false when nothing was found.
  static bool GetFastSelectUnits(double x1, double y1, double x2, double y2, void* handle,
                                 SpaceData::GetFlag flag,
                                 std::vector<SpaceData::stuGraphUnit*>& units);
  // The same selection as the owner ids of the units found, in the order of the search.
  static bool GetFastSelectIds(double x1, double y1, double x2, double y2, void* handle,
                               SpaceData::GetFlag flag, std::vector<int64_t>& ids);
  // The sub-entities (entities drawn inside block references) that the rectangle selects, in
  // document coordinates, as a cursor over one unit of each, or null when there is none; the
  // space data gives each unit's path (SpaceData::GetSubEntityPath).
  static SpaceDataForGet* GetFastSelectDataSubEntity(double x1, double y1, double x2, double y2,
                                                     void* handle, SpaceData::GetFlag flag,
                                                     bool unused);
  // The entities near the document point, reported one by one through `onFound`; `isStop`
  // can end the search at any moment (false then). A radius of 0 or less takes 0.6 times
  // half the cursor rectangle, converted from view to document units.
  static bool GetDataFromPointForFastExitWhenMessage(double x, double y, void* handle,
                                                     const std::function<bool()>& isStop,
                                                     const std::function<void(long long)>& onFound,
                                                     double radius);

  // Lets every visible graph unit object of the chains append its vertex indices to the
  // index lists of its pool blocks.
  static void DrawKvBboObject(std::vector<SpaceData::stuGraphUnit*>& chains, double scale);
  // Appends the property of every visible, drawn block-reference unit of the chains. True.
  static bool GetDisplayWebDataForBlockReference(std::vector<SpaceData::stuGraphUnit*>& chains,
                                                 std::vector<stuBlockReferencePropery*>* out);
  // Hands the handle's vertex pools to the drawer and gathers its block references under
  // `blockRecord`; with a document, does the same for every block definition of the document
  // and then hands the gathered block references to the drawer. A drawer may keep the map by
  // taking the pointer it is given (setting it to null); a map that this call made and the
  // drawer left is released here. A map the caller passes stays the caller's, with every
  // vector entered into it. False for a null handle.
  static bool GetDisplayWebData(KvDocBase* doc, void* handle, KvVboDrawInterface* drawer,
                                unsigned long long blockRecord, BlockReferenceMap* blockReferences);
  // Releases a block-reference map and its vectors (not the records they point to).
  static void FreeBlockReferenceMap(BlockReferenceMap* blockReferences);

  // Kept for the callers of the drawing host; they do nothing here.
  static void UpdateDisplay(KvDocBase* doc, void* handle, KvDrawGL* first, KvDrawGL* second);
#ifndef KV_SERVER_FAMILY
  // Repaints a display through a device context (defined with the desktop kernel's drawing):
  // into `dc` when one is given, over what it holds; else into the picture of the document's
  // view (KvDocBase::GetViewDC), first filled with the view's ground. The display's units in
  // the view's window are drawn, then its temporary objects without a buffer. Nothing without
  // a device context; only the ground without a handle. The values after the DC are not read
  // by this kernel.
  static void UpdateDisplay(KvDocBase* doc, void* handle, CDC* dc, int, int, KvBmpDC* bitmap, int,
                            bool, bool);
  // Draws the window of the display's drawing between the two corners (document coordinates,
  // turned by the view's twist) into `dc` at `width` by `height` pixels, first filling them
  // with `*background` when one is given. The display's own view stays as it was. False for a
  // null handle or DC, a size that is not positive, or a window the view cannot show. The
  // values after the background are not read by this kernel.
  static bool CoustomViewParamForDisplay(void* handle, int width, int height, double x1, double y1,
                                         double x2, double y2, CDC* dc, const uint32_t* background,
                                         bool, bool, void*, void*);
  // This kernel keeps no picture of the temporary objects: every repaint draws them anew, so
  // there is nothing to drop. False for a null handle.
  static bool InvalidateTempObjectBufer(void* handle);
  // Whether the display shows line weights, and their scale (LWDISPLAY, LWSCALE): kept for who
  // asks, as this kernel draws every line one pixel wide. The setter answers the previous
  // state; off and 1.0 for a display that was never told, and for a null handle.
  static bool SetIsShowWidth(void* handle, bool show);
  static bool IsShowWidth(void* handle);
  static void SetShowWidthScale(void* handle, double scale);
  static double GetShowWidthScale(void* handle);
  // The colour the display is painted in (0x00BBGGRR): its view data's; black without one.
  static uint32_t GetBkColor(void* handle);
  // Paints the display in the colour from now on and answers the colour before; 0 and nothing
  // changed without view data.
  static uint32_t SetBkColor(void* handle, uint32_t colour);
  // The size in pixels of a grip box drawn over the view: the kernel's (Kv::GripRectWdith),
  // whichever view asks.
  static int GripRectWdith(KvViewBase* view);
#endif
  // Marks the display's picture as out of date: its units changed since it was last painted
  // into its view. True.
  static bool InvalidateAllBufer(void* handle);
  // Whether the display's units changed since its view was last painted whole (see
  // UpdateDisplay); false for a null handle.
  static bool IsAllBuferInvalid(void* handle);
  // The view shows the display's units as they are now.
  static void ValidateAllBufer(void* handle);

 protected:
  // Selection in document coordinates that reports each find at once and ends as soon as
  // `isStop` answers true.
  static bool GetFastSelectDataForFastExitWhenMessage(
      double x1, double y1, double x2, double y2, void* handle, SpaceData::GetFlag flag,
      const std::function<bool()>& isStop, const std::function<void(long long)>& onFound);
};
