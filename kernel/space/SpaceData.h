#pragma once
// The display data of one display handle: every primitive that the builders make is a graph
// unit with an integer box in the logic space (0 .. 2^30 on each axis). Units come from blocks
// of 32 kept in free lists, are indexed in a search space of nested 8 x 8 x 8 nodes, and keep
// their vertices in per-layer vertex pools. Nothing is allocated per unit on the heap, and a
// reset hands everything back to the free lists without freeing memory.
//
// Single-threaded: building, insertion, removal, reset and the queries all change the store.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_set>
#include <vector>

#include "kernel/space/SpaceDataVBOMemPool.h"
#include "platform/server/KvTypes.h"

class SpaceBlockSource;
class SpaceDataForGet;
class QyGePoint2d;

namespace Kv {
// Draw-order value of the display parameters, stored in every unit.
using DrawOrder = int32_t;
}  // namespace Kv

class SpaceData {
  friend class SpaceDataForGet;

 public:
  // --- Logic space ---
  static constexpr uint32_t c_uiX1 = 0;
  static constexpr uint32_t c_uiY1 = 0;
  static constexpr uint32_t c_uiZ1 = 0;
  static constexpr uint32_t c_uiX2 = 0x40000000;
  static constexpr uint32_t c_uiY2 = 0x40000000;
  static constexpr uint32_t c_uiZ2 = 0x40000000;
  // Shift of the root node's cells: cell side 2^27, eight cells per axis.
  static constexpr uint32_t c_uiSpaceByteNum = 27;
  // No coordinate: a unit whose x1 holds it is never indexed.
  static constexpr uint32_t c_uiInvalid = 0xFFFFFFFF;
  // Written by the fill builders into the point of a segment that was clipped away.
  static constexpr uint32_t c_uiInvalidCoordinateValue = 0x40000002;
  // Query stamps live in the top byte of a unit's flags.
  static constexpr uint32_t c_uiRetFlagMinCount = 0x01000000;
  static constexpr uint32_t c_uiRetFlagIncreaseValue = 0x01000000;
  static constexpr uint32_t c_uiRetFlagMaxConnt = 0xFF000000;
  // How far, in logic units, the builder lets a unit's stored geometry lie outside its box and
  // still mark it as crossing every rectangle that holds the box grown by this much: boxes are
  // truncated to whole units and vertices kept in single precision, which near 2^30 is off by
  // up to 32.
  static constexpr uint32_t c_uiGeometryMargin = 64;

  // --- Bits of a unit's flags ---
  static constexpr uint32_t kFlagPublic = 0x00000008;      // listed in public blocks
  static constexpr uint32_t kFlagDescending = 0x00000010;  // runs from (x1, y2) to (x2, y1)
  static constexpr uint32_t kFlagClipped = 0x00000020;     // an end was cut at the border
  static constexpr uint32_t kFlagVirtual = 0x00000040;
  static constexpr uint32_t kKindMask = 0x0000FF00;
  static constexpr uint32_t kDisplayOrderMask = 0x00030000;
  static constexpr uint32_t kStampMask = 0xFF000000;

  // Kinds (bits 8..15 of flags) and the property record their `data` points to.
  enum GraphUnitKind : uint32_t {
    kKindFree = 0x00,
    kKindLine = 0x02,                     // the caller's pointer, no property record
    kKindShxText = 0x03,                  // stuShxTextPropery
    kKindDisperseCircle = 0x07,           // stuDisperseCirclePropery
    kKindQuarteredDisperseCircle = 0x08,  // stuQuarteredDisperseCirclePropery
    kKindArc = 0x09,                      // stuArcPropery
    kKindDisperseArc = 0x0A,              // stuDisperseArcPropery
    kKindLines = 0x10,                    // stuLinesPropery
    // Curves handed to a collector of pool units, never drawn (see GraphUnitOpt::CurvePieces):
    kKindGlyphOutlines = 0x21,     // stuGlyphOutlinesPropery
    kKindCurvePieces = 0x24,       // stuCurvePiecesPropery
    kKindSolidFill = 0x14,         // stuSolidFillPropery
    kKindDashedLine = 0x15,        // stuDashedLinePropery
    kKindPatternFill = 0x16,       // stuPatternFillPropery
    kKindPlLineFill = 0x17,        // stuPlLineFillPropery
    kKindPlDashedLineFill = 0x18,  // stuPlDashedLineFillPropery
    kKindPlArcFill = 0x19,         // stuPlArcFillPropery
    kKindGraphUnitObject = 0x39,   // a KvGraphUnitBase object
    kKindOwner3d = 0x40,           // stu3dOwnerDrawTypePropery
    kKindBlockReference = 0x41,    // stuBlockReferencePropery
    // Units the host paints itself (stuHostDrawPropery), drawn by the device-context drawer:
    kKindImage = 0x42,          // a picture on a parallelogram
    kKindOle = 0x43,            // the frame of an embedded object
    kKindOwnerDraw = 0x44,      // painted by its record's own function
    kKindPermanentGrip = 0x45,  // a grip marker that stays without a selection
  };
  static uint32_t KindOf(uint32_t flags) { return (flags & kKindMask) >> 8; }

  // --- Graph unit ---
  struct stuGraphUnit {
    void* data;  // the kind's property record (Line: the caller's pointer)
    KvPixel color;
    uint8_t visible;  // 0 keeps the unit out of drawing and of crossing tests
    // 1: a crossing rectangle that holds the box grown by c_uiGeometryMargin on every side
    // crosses the unit, as its buffers would say. Set by the builder; in the padding before
    // the box, so the crossing test reads no other line of the unit.
    uint8_t geometryInBox;
    uint32_t x1, y1, z1;  // box in logic units, x1 <= x2, y1 <= y2, z1 <= z2
    uint32_t x2, y2, z2;
    uint32_t extent;  // larger of x2 - x1 and y2 - y1
    uint32_t flags;
    int32_t index;  // position 0..31 in its block
    // Number of the chain of references its sub-entity was drawn in (GetSubEntityPath); 0: none.
    uint32_t subEntity;
    int64_t id;          // owning entity
    stuGraphUnit* prev;  // entity chain; also the free-unit link of a free unit
    stuGraphUnit* next;
    void* connection;          // stuPriUnit*, or the first stuPubUnit* when public
    stuGraphUnit* resultNext;  // chain returned by a query
    Kv::DrawOrder drawOrder;
    uint64_t tag;      // only units whose tag is zero are drawn
    uint8_t isStatic;  // built outside the search space
    // Pads the unit to 128 bytes: in a block, whose units start half a cache line in, the
    // flags and the result link that every query reads and writes then share one line.
    uint8_t reserved[7];
    // The entity drawn inside the chain `subEntity` names; kept in the unit so that a drawing
    // of many references numbers no path per entity.
    int64_t subEntityOf;
  };
  static_assert(sizeof(stuGraphUnit) == 128);
  static_assert(offsetof(stuGraphUnit, geometryInBox) < offsetof(stuGraphUnit, x1));

  // A block of 32 units. All blocks form one chain; blocks with free units a second one.
  struct stuData {
    stuData* chain;
    stuData* nextFree;
    stuGraphUnit* freeUnit;  // further free units linked through `prev`
    void* reserved;
    stuGraphUnit units[32];
  };

  // --- Search space ---
  struct stuSearchSpaceUnit;
  struct stuPrivateData;
  struct stuPublicData;

  // What a cell's `first` points to: the first member of a private block or of a child
  // node, which tells the two apart.
  struct stuPaneContent {
    bool isNode;
  };

  // A cell of a node.
  struct stuSearchPane {
    stuPaneContent* first;      // null, a private block or a child node
    stuPublicData* publicHead;  // the cell's public blocks
    stuPublicData* publicFree;  // those of them with a free slot
  };

  // A node: eight cells per axis over its box; cell y * 64 + x * 8 + z. A plan drawing only
  // reaches the cells of depth 0, so the node holds those itself (y * 8 + x) and takes the
  // cells of depth 1 to 7 ((y * 8 + x) * 7 + z - 1) with the first unit that needs one. Cells
  // never move once they exist: blocks point at them.
  struct stuSearchSpaceUnit {
    stuPaneContent content;        // isNode true
    stuSearchSpaceUnit* chain;     // all allocated nodes (the root's chain starts it)
    stuSearchSpaceUnit* nextFree;  // node pool (the root's nextFree heads it)
    uint32_t x1, y1, z1, x2, y2, z2;
    uint32_t shift;       // cells are 2^shift wide
    uint32_t leaf;        // 1: never divided (shift 12 or less)
    stuSearchPane* deep;  // the 448 cells of depth 1 to 7, or null while none is needed
    stuSearchPane panes[64];
  };
  static constexpr unsigned kDeepCells = 448;
  // A node's cell, or null for a cell of depth 1 to 7 that the node has not taken yet (it
  // holds nothing).
  static stuSearchPane* PaneAt(stuSearchSpaceUnit* node, unsigned y, unsigned x, unsigned z) {
    if (z == 0) return &node->panes[y * 8 + x];
    return node->deep != nullptr ? &node->deep[(y * 8 + x) * 7 + z - 1] : nullptr;
  }

  // The plan box of a unit as it was when the unit was indexed, kept in its slots so that a
  // search passes over units outside its rectangle without reading them. An indexed unit's
  // box does not change until its connections are removed.
  struct stuSlotBox {
    uint32_t x1, y1, x2, y2;
  };

  // A slot of a private block; free slots link through `nextFree`.
  struct stuPriUnit {
    union {
      stuGraphUnit* unit;
      stuPriUnit* nextFree;
    };
    int32_t index;
    stuSlotBox box;
    // While waiting units go in: 1 + the place of the unit's settling record when it is one
    // of them, so that a unit that moves as its cell divides is found there without reading it
    // (it holds what it was given in an earlier settling otherwise). A record does not move
    // once its unit is in. In the padding.
    uint32_t waiting;
  };
  static_assert(sizeof(stuPriUnit) == 32);

  // The slots of a block beyond those it holds itself: a block is 32 slots, but most cells
  // hold a few units, so the later slots come in runs as the block fills. A run knows its
  // block, so a slot still finds its block from its index.
  template <class Block, class Slot, unsigned N>
  struct stuSlotRun {
    Block* owner;
    Slot slots[N];
  };

  // Slots are taken in the order 0, 1, 2, ... of a new block and freed slots are taken again
  // before any slot never taken, latest freed first: the free slots are those of the list at
  // `freeSlot`, then `used` .. 31. Slots 0 .. kInline - 1 are in the block, kInline .. kMid - 1
  // in `mid`, kMid .. 31 in `rest`.
  //
  // Up to 32 units that each lie wholly in the one cell that holds the block.
  struct stuPrivateData {
    static constexpr unsigned kInline = 4, kMid = 12;
    // What a search reads comes first, with the first slots, so that a block of a few units
    // is one or two cache lines to it.
    stuPaneContent content;  // isNode false
    uint32_t mask;           // bit i: slot i holds a unit
    stuSlotRun<stuPrivateData, stuPriUnit, kMid - kInline>* mid;
    stuSlotRun<stuPrivateData, stuPriUnit, 32 - kMid>* rest;
    stuPriUnit slots[kInline];
    stuPrivateData* chain;     // all private blocks
    uint32_t used;             // slots taken since the block was new
    stuPrivateData* poolNext;  // link while the block is in the pool
    stuSearchPane* pane;       // the cell that holds the block
    stuPriUnit* freeSlot;      // slots freed again
  };

  // A slot of a public block; a public unit's slots in several cells chain through
  // `nextConnection`.
  struct stuPubUnit {
    union {
      stuGraphUnit* unit;
      stuPubUnit* nextFree;
    };
    int32_t index;
    stuSlotBox box;
    stuPubUnit* nextConnection;
  };

  // Up to 32 units that span several cells of a node, listed in every cell they touch.
  // `prev` and `prevFree` point at the link that points at this block: the cell's head or
  // the previous block's `next` / `nextFree`. Slots as in a private block.
  struct stuPublicData {
    static constexpr unsigned kInline = 2, kMid = 8;
    // What a search reads comes first, with the first slots.
    stuPublicData* next;  // the cell's list
    uint32_t mask;
    // Bit i: the unit of slot i starts in this cell's column (row) of the node, that is, the
    // first cell it touches along x (y) is in it. A plan search that entered the node's cells
    // left of (below) this one took every other unit there, so it reads only these slots.
    uint32_t startsInColumn;
    uint32_t startsInRow;
    uint32_t used;  // slots taken since the block was new
    // Blocks in the cells of the top two levels, which are large against most windows, keep
    // where in the cell each unit lies: bit i of strips->x[k] (y[k]) is set when the box of slot
    // i's unit, cut to the cell, touches the k-th of eight equal strips of the cell along x (y),
    // borders included. A search reads only the slots whose strips meet its rectangle's. Null
    // in a block that has never been in such a cell.
    struct stuStrips {
      static constexpr unsigned kCount = 8;
      uint32_t x[kCount];
      uint32_t y[kCount];
    };
    static constexpr uint32_t kStripsFromShift = 24;
    stuStrips* strips;
    stuSlotRun<stuPublicData, stuPubUnit, kMid - kInline>* mid;
    stuSlotRun<stuPublicData, stuPubUnit, 32 - kMid>* rest;
    stuPubUnit slots[kInline];
    stuPublicData* chain;     // all public blocks
    stuPublicData* nextFree;  // the cell's blocks with a free slot
    stuPubUnit* freeSlot;     // slots freed again
    stuPublicData** prev;
    stuPublicData** prevFree;  // null while full
    stuSearchPane* pane;       // the cell of the block
    stuPublicData* poolNext;   // link while the block is in the pool
  };

  // Slot i of a block (one that exists: below `used`).
  template <class Block>
  static auto* SlotAt(Block* block, unsigned i) {
    if (i < Block::kInline) return &block->slots[i];
    if (i < Block::kMid) return &block->mid->slots[i - Block::kInline];
    return &block->rest->slots[i - Block::kMid];
  }
  template <class Block>
  static bool HasFreeSlot(const Block* block) {
    return block->freeSlot != nullptr || block->used < 32;
  }
  // Calls f(slot) for the slots of the set bits of `mask`, in slot order, until f answers
  // false (false then).
  template <class Block, class F>
  static bool ForEachSlot(Block* block, uint32_t mask, F&& f) {
    constexpr unsigned a = Block::kInline, m = Block::kMid;
    for (uint32_t part = mask & ((1u << a) - 1); part != 0; part &= part - 1)
      if (!f(block->slots[std::countr_zero(part)])) return false;
    for (uint32_t part = (mask >> a) & ((1u << (m - a)) - 1); part != 0; part &= part - 1)
      if (!f(block->mid->slots[std::countr_zero(part)])) return false;
    for (uint32_t part = mask >> m; part != 0; part &= part - 1)
      if (!f(block->rest->slots[std::countr_zero(part)])) return false;
    return true;
  }

  // A unit waiting for insertion, as a settling groups it: its place in the order of
  // addition, its box, the unit and the connection its insertion makes. Grouping puts the
  // records in an order unrelated to where the units lie, so the insertion reads and writes
  // only the record, which lies beside the one before, and the connections reach an array in
  // the order of addition afterwards in one pass of their own.
  struct stuWaiting {
    uint32_t order;
    uint32_t x1, y1, z1, x2, y2, z2;
    stuGraphUnit* unit;
    uintptr_t connection;
  };

  // A work record of insertion and search.
  struct stuDiGui {
    stuDiGui* chain;  // all work records
    stuDiGui* next;   // pool or pending list
    void* reserved;
    stuSearchSpaceUnit* space;  // node to visit
    stuPrivateData* full;       // block whose units move into `space`
    stuGraphUnit* unit;         // unit to insert
    stuWaiting* waiting;        // its record while waiting units go in, else null
  };

  // --- Property records (defined in SpaceDataPropery.h) ---
  struct stuShxTextProperyUnit;
  struct stuShxTextPropery;
  struct stuDashedLineProperyUnit;
  struct stuDashedLinePropery;
  struct stuDisperseCirclePropery;
  struct stuDisperseArcPropery;
  struct stuQuarteredDisperseCirclePropery;
  struct stuArcPropery;
  struct stuLinesPropery;
  struct stuLoopData;
  struct stuSolidFillPropery;
  struct stuPatternFillLineProperyUnit;
  struct stuPatternFillPropery;
  struct stuPlLineFillPropery;
  struct stuPlArcFillPropery;
  struct stuPlDashedLineFillProperyUnit;
  struct stuPlDashedLineFillPropery;
  struct stuPlDashedLineFillVboNode;
  struct stuPlDashedLineFillVboPropery;
  struct stu3dOwnerDrawTypePropery;
  struct stuHostDrawPropery;
  struct stuCurvePiecesPropery;
  struct stuGlyphOutlinesPropery;

  // --- Record sizes ---
  static constexpr uint32_t c_uiGraphUnitSize = sizeof(stuGraphUnit);
  static constexpr uint32_t c_uiDataSize = sizeof(stuData);
  static constexpr uint32_t c_uiSearchSpaceUnitSize = sizeof(stuSearchSpaceUnit);
  static constexpr uint32_t c_uiSearchPaneSize = sizeof(stuSearchPane);
  static constexpr uint32_t c_uiPrivateSize = sizeof(stuPrivateData);
  static constexpr uint32_t c_uiPriUnitSize = sizeof(stuPriUnit);
  static constexpr uint32_t c_uiPublicSize = sizeof(stuPublicData);
  static constexpr uint32_t c_uiPubUnitSize = sizeof(stuPubUnit);
  static constexpr uint32_t c_uiDiGuiSize = sizeof(stuDiGui);
  // Distance from the first record of a block to the block start.
  static constexpr uint32_t GraphUnitTostuDataSize = offsetof(stuData, units);
  static constexpr uint32_t PriUnitToPrivateDataSize = offsetof(stuPrivateData, slots);
  static constexpr uint32_t PubUnitToPublicDataSize = offsetof(stuPublicData, slots);
  static const uint32_t c_uiShxTextProperySize;
  static const uint32_t c_uiShxTextProperyUnitSize;
  static const uint32_t c_uiDashedLineProperySize;
  static const uint32_t c_uiDashedLineProperyUnitSize;
  static const uint32_t c_uiDisperseCircleProperySize;
  static const uint32_t c_uiDisperseCircleProperyUnitSize;
  static const uint32_t c_uiDisperseArcProperySize;
  static const uint32_t c_uiDisperseArcProperyUnitSize;
  static const uint32_t c_uiQuarteredDisperseCircleProperySize;
  static const uint32_t c_uiArcProperySize;
  static const uint32_t c_uiLinesProperySize;
  static const uint32_t c_uiLinesProperyUnitSize;
  static const uint32_t c_uiLoopDataSize;
  static const uint32_t c_uiSolidFillProperySize;
  static const uint32_t c_uiPatternFillProperySize;
  static const uint32_t c_uiPatternFillLineProperyUnitSize;
  static const uint32_t c_uiPlLineFillProperySize;
  static const uint32_t c_uiPlArcFillProperySize;
  static const uint32_t c_uiPlDashedLineFillProperySize;
  static const uint32_t c_uiPlDashedLineFillProperyUnitSize;
  static const uint32_t c_ui3dOwnerDrawTypeProperySize;
  static const uint32_t c_uiBlockReferenceProperySize;

  // --- Per-layer vertex pools, one map per vertex format ---
  template <class V>
  using LayerPools = std::map<uint64_t, KvVBO::SpaceDataVBOMemPools<V>*>;

  // --- Store ---
  // `blocks` is where block references find their blocks (null: nowhere); not owned.
  SpaceData(bool b3dMode, SpaceBlockSource* blocks);
  SpaceData(const SpaceData&) = delete;
  SpaceData& operator=(const SpaceData&) = delete;
  virtual ~SpaceData();

  SpaceBlockSource* GetBlockSource() const { return blockSource; }

  // Static units: built outside the search space, kept in a list.
  void AddStaticObject(stuGraphUnit* unit);
  void ClearStaticObject();
  // Releases the whole chain of `unit` (any unit of it); `unit` ends null. The chain's
  // connections must have been removed first.
  void DelGrapUnit(stuGraphUnit*& unit);
  // inBlocks false: releases one standalone unit with its property. true: cuts `prevUnit`
  // from `unit` when given, then releases `unit` and everything after it.
  void Free(stuGraphUnit* unit, bool inBlocks, stuGraphUnit* prevUnit);
  static void FreePropDataEx(void* data, int kindFlags);
  static void FreePropPlArcFill(stuPlArcFillPropery* prop);
  static void FreePropPlLineFill(stuPlLineFillPropery* prop);
  static void FreePropDataDisperseArc(stuDisperseArcPropery* prop);
  static void FreeQuarteredDisperseCircle(stuQuarteredDisperseCirclePropery* prop);
  static void FreePropDataDashedLine(stuDashedLinePropery* prop);
  static void FreePlDashedLineFill(stuPlDashedLineFillPropery* prop);
  static void FreeProp2dPlDashedLineFill(stuPlDashedLineFillVboPropery* prop);
  static void FreeProp3dPlDashedLineFill(stuPlDashedLineFillVboPropery* prop);
  // Every unit of the chain: display-order bits set to `order` (0, 0x10000, 0x20000 or
  // 0x30000) / virtual bit set or cleared.
  static void ModifyDisplayOrder(stuGraphUnit* unit, int order);
  static void SetEntityDisplayDataVirtualFalg(stuGraphUnit* unit, bool isVirtual);
  // Every block unit in use is a graph unit object.
  bool IsAllVboobject();
  // Empties the store for a new regeneration; keeps every block for reuse.
  bool ReSet();
  static stuGraphUnit* getStart(stuGraphUnit* unit);
  static stuGraphUnit* getEnd(stuGraphUnit* unit);
  bool IsFastDraw() const { return fastDraw; }
  bool Is3dMode() const { return is3dMode; }
  void Set3dMode(bool b3dMode) { is3dMode = b3dMode; }

  // --- Insertion and removal ---
  // isStatic: appends to the static list. Otherwise indexes the unit when it has a box
  // that overlaps the space strictly.
  void AddGraphUnit(stuGraphUnit* unit, bool isStatic);
  // Removes the connections of the whole chain, then releases it.
  void DelGrapUnitAndPriPubConnection(stuGraphUnit*& unit);
  // While deferral is on, the units that AddGraphUnit indexes wait and then go into the
  // search space together, grouped by place so that each part of the space is visited once,
  // as soon as anything reads or changes the search space or deferral is turned off. The
  // search space ends exactly as if each unit had gone in when it was added, so every query
  // answers the same units in the same order. A waiting unit's connection is not null.
  // The interruptible search may be the first to read after a regeneration, on a thread of
  // its own and beside another one: the waiting units go in once, under a lock.
  void DeferInsertion(bool defer);
  bool IsInsertionDeferred() const { return m_deferInsertion; }

  // --- Region tests and clipping (rectangles in logic units) ---
  bool RectIswithinSpace(double x1, double y1, double x2, double y2) const;
  bool RectIswithoutSpace(double x1, double y1, double x2, double y2) const;
  bool RectIswithoutSpace(double x1, double y1, double z1, double x2, double y2, double z2) const;
  bool RectIsCrossOrWithinSpace(double x1, double y1, double x2, double y2) const;
  bool RectIsCrossOrWithinSpaceEx(double x1, double y1, double x2, double y2) const;
  static bool RectIsCrossOrWithinSpace(unsigned bx1, unsigned by1, unsigned bx2, unsigned by2,
                                       double qx1, double qy1, double qx2, double qy2);
  bool RectIsCrossSpace(double x1, double y1, double x2, double y2) const;
  bool RectIntersectSpace(double x1, double y1, double x2, double y2, unsigned& ox1, unsigned& oy1,
                          unsigned& ox2, unsigned& oy2) const;
  // Cohen-Sutherland against the whole space; the coordinates are clipped in place.
  bool LineClip(double& x1, double& y1, double& x2, double& y2, unsigned& ox1, unsigned& oy1,
                unsigned& ox2, unsigned& oy2, unsigned char& code1, unsigned char& code2) const;
  bool LineClipNoModifyParam(double x1, double y1, double x2, double y2, unsigned& ox1,
                             unsigned& oy1, unsigned& ox2, unsigned& oy2, unsigned char& code1,
                             unsigned char& code2) const;
  // Clips the polygon (logic units) to the space; false leaves it unchanged.
  bool RegionClip(std::vector<QyGePoint2d>& polygon) const;

  // --- Building units (coordinates in logic units) ---
  bool BulidGraphUnit(Kv::DrawOrder order, stuGraphUnit*& unit, double x1, double y1, double x2,
                      double y2, int64_t id, bool inBlocks, stuGraphUnit* prevUnit, bool clip,
                      int flags);
  bool BulidGraphUnit3d(Kv::DrawOrder order, stuGraphUnit*& unit, double x1, double y1, double z1,
                        double x2, double y2, double z2, int64_t id, bool inBlocks,
                        stuGraphUnit* prevUnit, bool clip, int flags, bool isStatic);
  // Kind setters: kind into flags, property into data, the caller's pointer into the
  // property's first word (Line: into data itself).
  static void BulidLine(stuGraphUnit* unit, void* data);
  static void BulidShxText(stuGraphUnit* unit, void* data, stuShxTextPropery* prop);
  static void BulidDisperseCircle(stuGraphUnit* unit, void* data, stuDisperseCirclePropery* prop);
  static void BulidQuarteredDisperseCircle(stuGraphUnit* unit, void* data,
                                           stuQuarteredDisperseCirclePropery* prop);
  static void BulidArc(stuGraphUnit* unit, void* data, stuArcPropery* prop);
  static void BulidDisperseArc(stuGraphUnit* unit, void* data, stuDisperseArcPropery* prop);
  static void BulidLines(stuGraphUnit* unit, void* data, stuLinesPropery* prop);
  static void BulidSolidFill(stuGraphUnit* unit, void* data, stuSolidFillPropery* prop);
  static void BulidPatternFill(stuGraphUnit* unit, void* data, stuPatternFillPropery* prop);
  static void BulidPlLineFill(stuGraphUnit* unit, void* data, stuPlLineFillPropery* prop);
  static void BulidPlDashedLineFill(stuGraphUnit* unit, void* data,
                                    stuPlDashedLineFillPropery* prop);
  static void BulidPlArcFill(stuGraphUnit* unit, void* data, stuPlArcFillPropery* prop);

  // --- Per-layer vertex pools ---
  LayerPools<KvVBO::_kvV2F_C4B>* GetMemPoolsForLayer_kvV2F_C4B() { return &m_pools_kvV2F_C4B; }
  LayerPools<KvVBO::_kvV3F_C4B>* GetMemPoolsForLayer_kvV3F_C4B() { return &m_pools_kvV3F_C4B; }
  LayerPools<KvVBO::_kvV3F_C4B_TRIANGLE>* GetMemPoolsForLayer_kvV3F_C4B_TRIANGLE() {
    return &m_pools_kvV3F_C4B_TRIANGLE;
  }
  LayerPools<KvVBO::_kvV2F_C4B_TRIANGLE>* GetMemPoolsForLayer_kvV2F_C4B_TRIANGLE() {
    return &m_pools_kvV2F_C4B_TRIANGLE;
  }
  LayerPools<KvVBO::_kvV2F_C4B_POINT>* GetMemPoolsForLayer_kvV2F_C4B_POINT() {
    return &m_pools_kvV2F_C4B_POINT;
  }
  LayerPools<KvVBO::_kvV3F_C4B_POINT>* GetMemPoolsForLayer_kvV3F_C4B_POINT() {
    return &m_pools_kvV3F_C4B_POINT;
  }
  LayerPools<KvVBO::_kvV2F_C4B_T2F>* GetMemPoolsForLayer_kvV2F_C4B_T2F() {
    return &m_pools_kvV2F_C4B_T2F;
  }
  // The pools object of the key, made on first request.
  KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B>* GetMemPoolForLayer_kvV2F_C4B(uint64_t layerKey);
  KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV3F_C4B>* GetMemPoolForLayer_kvV3F_C4B(uint64_t layerKey);
  KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV3F_C4B_TRIANGLE>* GetMemPoolForLayer_kvV3F_C4B_TRIANGLE(
      uint64_t layerKey);
  KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B_TRIANGLE>* GetMemPoolForLayer_kvV2F_C4B_TRIANGLE(
      uint64_t layerKey);
  KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B_POINT>* GetMemPoolForLayer_kvV2F_C4B_POINT(
      uint64_t layerKey);
  KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV3F_C4B_POINT>* GetMemPoolForLayer_kvV3F_C4B_POINT(
      uint64_t layerKey);
  KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B_T2F>* GetMemPoolForLayer_kvV2F_C4B_T2F(
      uint64_t layerKey);
  // The same pools object, chosen by the vertex layout.
  template <class V>
  KvVBO::SpaceDataVBOMemPools<V>* GetMemPoolForLayer(uint64_t layerKey);
  // Delete every pools object of the format and empty the map.
  void FreeMemPoolForLayer_kvV2F_C4B();
  void FreeMemPoolForLayer_kvV3F_C4B();
  void FreeMemPoolForLayer_kvV3F_C4B_TRIANGLE();
  void FreeMemPoolForLayer_kvV2F_C4B_TRIANGLE();
  void FreeMemPoolForLayer_kvV2F_C4B_POINT();
  void FreeMemPoolForLayer_kvV3F_C4B_POINT();
  void FreeMemPoolForLayer_kvV2F_C4B_T2F();
  // Empty the index lists of every pools object of the format.
  bool clearIndexForLayer_kvV2F_C4B();
  bool clearIndexForLayer_kvV3F_C4B();
  bool clearIndexForLayer_kvV3F_C4B_TRIANGLE();
  bool clearIndexForLayer_kvV2F_C4B_TRIANGLE();
  bool clearIndexForLayer_kvV2F_C4B_POINT();
  bool clearIndexForLayer_kvV3F_C4B_POINT();
  bool clearIndexForLayer_kvV2F_C4B_T2F();
  // Index lists of the further pools, then of all seven formats.
  bool clearIndex();
  // Every vertex pool released.
  bool clearAllVBO();

  // --- Sub-entity paths ---
  // An entity drawn inside block references names itself first and then the references,
  // outermost first, whose block transforms place it (ids as the units' owners). Each distinct
  // path is kept once, for the life of the store, and units carry its number.
  // Records on the unit that it draws `entity` inside `references`; nothing when there are no
  // references. Each distinct chain of references is kept once, for the life of the store.
  void SetSubEntityPath(stuGraphUnit* unit, int64_t entity, const std::vector<int64_t>& references);
  // Whether two units draw the same sub-entity (the same entity in the same references).
  static bool SameSubEntity(const stuGraphUnit* a, const stuGraphUnit* b) {
    return a->subEntity == b->subEntity && a->subEntityOf == b->subEntityOf;
  }
  // The path of the unit's sub-entity into `path`; false, with `path` empty, for a unit drawn
  // outside any reference.
  bool GetSubEntityPath(const stuGraphUnit* unit, std::vector<int64_t>& path) const;

  // --- Queries for display (rectangles in logic units, corners in any order) ---
  // Four chain heads, display orders 0..3, linked through resultNext; virtual units
  // apart. 0: the box misses the space; -1: more than maxCount units (0: no limit); 1: done.
  int GetForDisplayAndVirtual(double x1, double y1, double z1, double x2, double y2, double z2,
                              std::vector<stuGraphUnit*>& chains, stuGraphUnit*& virtualChain,
                              uint32_t maxCount);
  bool GetForDisplayAndVirtual(double x1, double y1, double x2, double y2,
                               std::vector<stuGraphUnit*>& chains, stuGraphUnit*& virtualChain);
  bool GetForDisplayNoVirtual(double x1, double y1, double x2, double y2,
                              std::vector<stuGraphUnit*>& chains);
  bool GetForDisplayOnlyVirtual(double x1, double y1, double x2, double y2,
                                stuGraphUnit*& virtualChain);
  // Appends null, null, null and a chain of every block unit in use.
  bool GetAll(std::vector<stuGraphUnit*>& chains);

  // --- Selection (rectangles in logic units, corners in any order) ---
  // 1: the drawn geometry crosses or touches the rectangle; 2: every unit of the entity lies
  // inside it; 3: the box overlaps it.
  enum GetFlag : int { kGetCross = 1, kGetWindow = 2, kGetBox = 3 };
  // The selected units go in front of `chain` (units already in it keep their place); true
  // when the chain is not empty. `first` ends the search with the cell of the first find.
  bool Get(double x1, double y1, double x2, double y2, stuGraphUnit*& chain, GetFlag flag,
           bool first);
  // A new cursor over the selection, or null when nothing was selected.
  SpaceDataForGet* Get(double x1, double y1, double x2, double y2, GetFlag flag, bool first);
  // The ids of the selected units, in place of what `ids` held; true when not empty.
  bool Get(double x1, double y1, double x2, double y2, GetFlag flag, std::set<long long>& ids,
           bool first);
  // The selected units appended to `units` in the order they are found, the result chain left
  // as it was; true when something was found. A caller that reads every find takes them from
  // here without walking the chain unit by unit.
  bool Get(double x1, double y1, double x2, double y2, GetFlag flag,
           std::vector<stuGraphUnit*>& units);
  // The same selection as the owner ids of the units found, appended in the order they are
  // found: read while the search holds each unit, they need no second pass over the units.
  bool GetIds(double x1, double y1, double x2, double y2, GetFlag flag, std::vector<int64_t>& ids);
  // The sub-entities the rectangle selects: for each entity it reaches, the units drawn for
  // one entity inside its block references (one sub-entity path) are judged together, as an
  // entity's units are: crossing takes a sub-entity one of whose units crosses, window one all
  // of whose units lie inside, box one with a unit overlapping. One unit of each sub-entity
  // taken is appended to `units`; true when something was found.
  bool GetSubEntity(double x1, double y1, double x2, double y2, GetFlag flag,
                    std::vector<stuGraphUnit*>& units);
  // The selection test of one unit (ordered rectangle); stamps what it looks at.
  bool IsNeedGet(double x1, double y1, double x2, double y2, stuGraphUnit* unit, GetFlag flag);
  bool isNeedGetForCross(const double& x1, const double& y1, const double& x2, const double& y2,
                         stuGraphUnit* unit);
  bool isNeedGetForWindow(const double& x1, const double& y1, const double& x2, const double& y2,
                          stuGraphUnit* unit);
  // Selection that reports each find through `found` at once and stops as soon as `exitNow`
  // answers true (false then). It writes nothing in the store: units looked at go into
  // `visited`, and its work records come from the general allocator.
  bool GetForFastExitWhenMessage(double x1, double y1, double x2, double y2, GetFlag flag,
                                 const std::function<bool()>& exitNow,
                                 const std::function<void(long long)>& found,
                                 std::set<stuGraphUnit*>& visited);
  // The same with a visited set of its own; an aperture other than 0 gives false at once.
  bool GetForFastExitWhenMessage(double x1, double y1, double x2, double y2, GetFlag flag,
                                 double aperture, const std::function<bool()>& exitNow,
                                 const std::function<void(long long)>& found);

 protected:
  const std::list<stuGraphUnit*>& GetStaticObject() const { return staticObjects; }
  static void FreePropData(stuGraphUnit* unit);
  void IncreaseRetFlagCount();
  // Clears the stamps of the units listed in m_stamped from `from` on and drops them.
  void ClearStamps(size_t from);
  // Clears the stamps of every listed unit and empties the list, before a unit outside the
  // blocks goes back to the heap: a static unit chained to a found unit is stamped with it,
  // and the list must not keep it for a later clearing. Every listed unit is still alive here;
  // no query reads a stamp of an earlier one, so clearing them early changes no answer.
  void ForgetStamps();
  // Marks the unit with the current stamp; false when it carried it already.
  bool Stamp(stuGraphUnit* unit) {
    if ((unit->flags & kStampMask) == retFlagCount) return false;
    unit->flags = (unit->flags & ~kStampMask) | retFlagCount;
    if (!m_stampedOverflow) {
      if (m_stamped.size() < std::max<size_t>(65536, m_blockCount * 8))
        m_stamped.push_back(unit);
      else
        m_stampedOverflow = true;
    }
    return true;
  }
  void DelAllData();
  void FreeAllData();

  // Insertion (work-list driven) and removal of index entries.
  void Add(stuGraphUnit* unit);
  // One unit on its way into the search space: its box, and where its connection goes. A
  // unit indexed at once holds its own; a unit of a settling of waiting units has its entry
  // in the settling's list, which reaches the unit once all are in.
  struct stuInserting {
    stuGraphUnit* unit;
    uint32_t x1, y1, z1, x2, y2, z2;
    // Null: the connection is the unit's own. Else the unit waits in a settling and its
    // connection (the slot, bit 0 set when public) goes into this record.
    stuWaiting* waiting;
  };
  // The insertion of a unit whose box is read from it. In a settling every waiting unit comes
  // with its record instead (InsertingOf(stuWaiting&)).
  static stuInserting InsertingOf(stuGraphUnit* unit);
  // The same for the unit of a slot.
  stuInserting InsertingOf(const stuPriUnit* slot) const;
  void AddData(const stuInserting& unit, stuSearchSpaceUnit* node, stuDiGui* pending);
  void NewPrivate(stuPrivateData*& block);
  void NewPublic(stuPublicData*& block);
  // Room for a new private or public block. Blocks are cut from slabs in the order they are
  // made, without a heap header each, and live as long as the store (a free block goes back to
  // its pool); the slabs go with the store.
  void* TakeIndexBlock(size_t size);
  void FreeIndexSlabs();
  void NewDiGui(stuDiGui*& record);
  void NewSearchSpace(stuSearchSpaceUnit*& node);
  void DelPrivate(stuPrivateData* block);
  void DelPublic(stuPublicData* block);
  void DelDiGui(stuDiGui* record);
  static void NewDiGuiMultiThread(stuDiGui*& record);
  static void DelDiGuiMultiThread(stuDiGui* record);
  // Selection of the interruptible search: `visited` in place of the stamps.
  bool IsNeedGetMultiThread(double x1, double y1, double x2, double y2, stuGraphUnit* unit,
                            GetFlag flag, std::set<stuGraphUnit*>& visited);
  // The interruptible search; the work records it leaves in `pending` are the caller's.
  bool GetForFastExitWhenMessageHelp(double x1, double y1, double x2, double y2, GetFlag flag,
                                     const std::function<bool()>& exitNow,
                                     const std::function<void(long long)>& found,
                                     std::set<stuGraphUnit*>& visited, stuDiGui*& pending);
  // The selection behind every Get: finds go in front of `chain` unless they are in
  // `chained`, or with `list` (or their owner ids with `ids`) are appended there instead.
  bool Select(double x1, double y1, double x2, double y2, stuGraphUnit*& chain, GetFlag flag,
              bool first, const std::unordered_set<stuGraphUnit*>* chained,
              std::vector<stuGraphUnit*>* list = nullptr, std::vector<int64_t>* ids = nullptr);
  // The selection rule of one unit once it is looked at; `mark` records each unit of the
  // entity chain as seen.
  template <class Mark>
  bool SelectUnit(double x1, double y1, double x2, double y2, stuGraphUnit* unit, GetFlag flag,
                  Mark&& mark);
  void DelGraphUnitPriPubConnection(stuGraphUnit* unit);
  void DelPriPubConnection(stuGraphUnit* resultHead);
  void Del(stuGraphUnit*& resultHead);
  void DelAllPrivate();
  void DelAllPublic();
  void DelAllSearchSpace();
  void DelAllDiGui();
  void FreeAllPrivate();
  void FreeAllPublic();
  void FreeAllSearchSpace();
  void FreeAllDiGui();

  // Cell ranges (0..7 each) of a box in a node: y, x, z starts then ends.
  static void CalcPosAtSearchSpace(unsigned x1, unsigned y1, unsigned z1, unsigned x2, unsigned y2,
                                   unsigned z2, unsigned nx1, unsigned ny1, unsigned nz1,
                                   unsigned nx2, unsigned ny2, unsigned nz2, unsigned shift,
                                   unsigned& ys, unsigned& xs, unsigned& zs, unsigned& ye,
                                   unsigned& xe, unsigned& ze);
  static void CalcPosAtSearchSpace(unsigned x1, unsigned y1, unsigned x2, unsigned y2, unsigned nx1,
                                   unsigned ny1, unsigned nx2, unsigned ny2, unsigned shift,
                                   unsigned& ys, unsigned& xs, unsigned& ye, unsigned& xe);
  static void CalcPosAtSearchSpace(double x1, double y1, double x2, double y2, unsigned nx1,
                                   unsigned ny1, unsigned nx2, unsigned ny2, unsigned shift,
                                   unsigned& ys, unsigned& xs, unsigned& ye, unsigned& xe);
  static void CalcPosAtSearchSpace(double x1, double y1, double z1, double x2, double y2, double z2,
                                   unsigned nx1, unsigned ny1, unsigned nz1, unsigned nx2,
                                   unsigned ny2, unsigned nz2, unsigned shift, unsigned& ys,
                                   unsigned& xs, unsigned& zs, unsigned& ye, unsigned& xe,
                                   unsigned& ze);
  // Rectangles given by two corners: corners exchanged when x1 > x2, then y ordered.
  static void ProcRegionCoord(double& x1, double& y1, double& x2, double& y2);
  static void ProcRegionCoord(unsigned& x1, unsigned& y1, unsigned& x2, unsigned& y2);
  static void ProcRegionCoord(double& x1, double& y1, double& x2, double& y2, bool& descending);
  static void ProcRegionCoord(unsigned& x1, unsigned& y1, unsigned& x2, unsigned& y2,
                              bool& descending);
  static void ProcRegionCoord(double& x1, double& y1, double& z1, double& x2, double& y2,
                              double& z2);
  // Strict overlap of two boxes (A, B) / its negation / A inside B / point inside B.
  static bool RegionIsCross(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2, unsigned bx1,
                            unsigned by1, unsigned bx2, unsigned by2);
  static bool RegionIsCross(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2, double bx1,
                            double by1, double bx2, double by2);
  static bool RegionIsCross(double ax1, double ay1, double ax2, double ay2, unsigned bx1,
                            unsigned by1, unsigned bx2, unsigned by2);
  static bool RegionIsCross(unsigned ax1, unsigned ay1, unsigned az1, unsigned ax2, unsigned ay2,
                            unsigned az2, unsigned bx1, unsigned by1, unsigned bz1, unsigned bx2,
                            unsigned by2, unsigned bz2);
  static bool RegionIsCross(unsigned ax1, unsigned ay1, unsigned az1, unsigned ax2, unsigned ay2,
                            unsigned az2, double bx1, double by1, double bz1, double bx2,
                            double by2, double bz2);
  static bool RegionIsNoCross(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2, unsigned bx1,
                              unsigned by1, unsigned bx2, unsigned by2);
  static bool RegionIsNoCross(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2, double bx1,
                              double by1, double bx2, double by2);
  static bool RegionIsNoCross(double ax1, double ay1, double ax2, double ay2, unsigned bx1,
                              unsigned by1, unsigned bx2, unsigned by2);
  static bool RegionIsNoCross(unsigned ax1, unsigned ay1, unsigned az1, unsigned ax2, unsigned ay2,
                              unsigned az2, unsigned bx1, unsigned by1, unsigned bz1, unsigned bx2,
                              unsigned by2, unsigned bz2);
  static bool RegionIsNoCross(unsigned ax1, unsigned ay1, unsigned az1, unsigned ax2, unsigned ay2,
                              unsigned az2, double bx1, double by1, double bz1, double bx2,
                              double by2, double bz2);
  static bool RegionIswithin(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2, double bx1,
                             double by1, double bx2, double by2);
  static bool PointIswithin(unsigned x, unsigned y, double bx1, double by1, double bx2, double by2);
  static bool PointIswithin(double x, double y, double bx1, double by1, double bx2, double by2);
  static void ClipCode(double x, double y, unsigned X, unsigned Y, unsigned char& code);
  bool LineClip(double& x1, double& y1, double& x2, double& y2, unsigned X, unsigned Y,
                unsigned& ox1, unsigned& oy1, unsigned& ox2, unsigned& oy2, unsigned char& code1,
                unsigned char& code2) const;
  bool LineClipDouble(double& x1, double& y1, double& x2, double& y2, unsigned X, unsigned Y,
                      double& ox1, double& oy1, double& ox2, double& oy2, unsigned char& code1,
                      unsigned char& code2) const;
  // Liang-Barsky against the box min..max.
  static bool LB(double x1, double y1, double z1, double x2, double y2, double z2, double xmin,
                 double ymin, double zmin, double xmax, double ymax, double zmax, double& ox1,
                 double& oy1, double& oz1, double& ox2, double& oy2, double& oz2);
  static int CT(double p, double q, double& t0, double& t1);

  // A static unit from the memory pool: no box, never indexed.
  bool BulidStaticGraphUnit(Kv::DrawOrder order, stuGraphUnit*& unit, int64_t id,
                            stuGraphUnit* prevUnit, int flags);
  void clearAllIndexForLayer();
  void FreeAllMemPoolForLayer();

  // The block unit handed out next, from the first block with free units or a new block.
  stuGraphUnit* TakeBlockUnit();
  // A unit's block, from its index.
  static stuData* BlockOf(stuGraphUnit* unit);
  // True when a block unit is on its block's free list.
  static bool IsFreeBlockUnit(stuGraphUnit* unit);
  static stuPrivateData* BlockOf(stuPriUnit* slot);
  static stuPublicData* BlockOf(stuPubUnit* slot);
  // Root box, shift 27, no children.
  void InitRoot();
  // A node's cell, taking the cells of depth 1 to 7 when it is the first of them.
  static stuSearchPane* PaneFor(stuSearchSpaceUnit* node, unsigned y, unsigned x, unsigned z);
  // The next free slot of a block that has one, taking a run of slots when it is the first.
  template <class Block>
  static auto* TakeSlot(Block* block);
  // Every slot of the block free again, in the order of a new block.
  template <class Block>
  static void ResetSlots(Block* block);
  template <class Block>
  static void FreeSlotRuns(Block* block);
  // The node that covers cell (cx, cy, cz) of `parent`, from the node pool.
  stuSearchSpaceUnit* NewChildNode(const stuSearchSpaceUnit* parent, unsigned cx, unsigned cy,
                                   unsigned cz);
  // Removal of one unit's index entries.
  void DelConnection(stuGraphUnit* unit);
  // Insertion from a node whose box holds the unit.
  void AddFrom(const stuInserting& unit, stuSearchSpaceUnit* start);
  // Inserts the waiting units, if any.
  void Settle() {
    if (m_waiting.load(std::memory_order_acquire)) SettleDeferred();
  }
  void SettleDeferred();
  // Of a waiting unit, the grouping key of the root cell it goes into, and the box it was
  // added with: a unit whose box changed while it waited goes in as it would have then.
  struct stuWaitingUnit {
    uint32_t rootKey;
    uint32_t x1, y1, z1, x2, y2, z2;
  };
  // The waiting units in the order they were added, each with its entry. The units lie apart
  // from the entries, so that the pass that gives the units their connections reads only the
  // units. Neither moves as the list grows, so that a long regeneration does not copy its
  // list over and over. The chunks double from a small first one up to a largest size, so
  // that the many space data that wait for a few units (those of small block definitions)
  // keep little.
  class stuWaitingList {
   public:
    // Chunk 0 and chunk 1 hold 2^kFirstShift entries each, every further chunk twice the one
    // before up to 2^kShift; the first 2^kShift entries fill chunks 0 .. kShift - kFirstShift,
    // and each further 2^kShift entries one chunk more.
    static constexpr unsigned kFirstShift = 3;
    static constexpr unsigned kShift = 13;
    static constexpr size_t kChunk = size_t(1) << kShift;
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const stuWaitingUnit& back() const { return (*this)[m_size - 1]; }
    const stuWaitingUnit& operator[](size_t i) const {
      const Place at = PlaceOf(i);
      return m_chunks[at.chunk].entries[at.offset];
    }
    stuGraphUnit* Unit(size_t i) const {
      const Place at = PlaceOf(i);
      return m_chunks[at.chunk].units[at.offset];
    }
    void push_back(stuGraphUnit* unit, const stuWaitingUnit& entry) {
      // Each chunk is written before it is read. Its arrays are owned before the chunk list
      // grows, so that no allocation failing loses one.
      const Place at = PlaceOf(m_size);
      if (at.chunk == m_chunks.size()) {
        const size_t n = ChunkSize(at.chunk);
        stuChunk chunk{std::make_unique_for_overwrite<stuGraphUnit*[]>(n),
                       std::make_unique_for_overwrite<stuWaitingUnit[]>(n)};
        m_chunks.push_back(std::move(chunk));
      }
      stuChunk& chunk = m_chunks[at.chunk];
      chunk.units[at.offset] = unit;
      chunk.entries[at.offset] = entry;
      ++m_size;
    }
    // The entries a chunk holds.
    static size_t ChunkSize(size_t chunk) {
      if (chunk == 0) return size_t(1) << kFirstShift;
      return chunk <= kShift - kFirstShift ? size_t(1) << (chunk + kFirstShift - 1) : kChunk;
    }
    void clear() {
      m_chunks.clear();
      m_size = 0;
    }
    // No entry, the chunks kept for the entries to come: those of the first 2^kShift entries,
    // so that a large regeneration does not keep its whole list to the end.
    void Empty() {
      m_size = 0;
      constexpr size_t kept = kShift - kFirstShift + 1;
      if (m_chunks.size() > kept) m_chunks.erase(m_chunks.begin() + kept, m_chunks.end());
    }
    void swap(stuWaitingList& other) {
      m_chunks.swap(other.m_chunks);
      std::swap(m_size, other.m_size);
    }

   private:
    struct stuChunk {
      std::unique_ptr<stuGraphUnit*[]> units;
      std::unique_ptr<stuWaitingUnit[]> entries;
    };
    struct Place {
      size_t chunk, offset;
    };
    static Place PlaceOf(size_t i) {
      if (i >= kChunk) return {(i >> kShift) + kShift - kFirstShift, i & (kChunk - 1)};
      if (i < (size_t(1) << kFirstShift)) return {0, i};
      const unsigned top = 63u - static_cast<unsigned>(__builtin_clzll(i));
      return {top - kFirstShift + 1, i - (size_t(1) << top)};
    }
    std::vector<stuChunk> m_chunks;
    size_t m_size = 0;
  };
  // Inserts the units of [begin, end) (in the order they were added) below `node`, one cell
  // of the node at a time; the unit of order `last` is the one added last of all, inserted
  // last. `scratch` and `keys` have room for as many entries.
  void InsertGrouped(stuSearchSpaceUnit* node, stuWaiting* begin, stuWaiting* end,
                     stuWaiting* scratch, uint16_t* keys, uint32_t last);
  // Fewer units than this go into a node one after the other, without grouping.
  static constexpr size_t kGroupedFrom = 32;
  // Grouping keys: 0..511 the one cell of a unit, then several cells, then the group of the
  // unit added last.
  static constexpr uint32_t kKeySeveral = 512, kKeyLastGroup = 513;
  // A stable sort by key of `count` waiting units (the i-th is at(i)) into `out`; `starts`
  // (kKeyLastGroup + 2 entries) receives where each key's group starts. Answers the cell of
  // the group of the unit of order `last`, or kKeyLastGroup when that unit is not among them.
  template <class At>
  uint32_t SortByCell(const stuSearchSpaceUnit* node, const At& at, size_t count, stuWaiting* out,
                      uint16_t* keys, uint32_t last, uint32_t* starts);
  // Inserts the units of `begin`, sorted by SortByCell, group by group; a group whose cell
  // holds a child node goes on in it through InsertGrouped.
  void InsertSorted(stuSearchSpaceUnit* node, stuWaiting* begin, const uint32_t* starts,
                    uint32_t lastCell, stuWaiting* scratch, uint16_t* keys, uint32_t last);
  // Inserts one waiting unit below `node`.
  void InsertWaiting(stuWaiting* w, stuSearchSpaceUnit* node) { AddFrom(InsertingOf(*w), node); }
  // Fetches the block (or child node) of the cell of `node` ahead of its use; a cell without
  // one, or one of several cells, is passed by.
  static void FetchCellBlock(stuSearchSpaceUnit* node, uint32_t cell);
  // Fetches the public blocks that a unit spanning several cells of `node` will take a slot
  // in, in its first and last cell.
  static void FetchPublicBlocks(stuSearchSpaceUnit* node, const stuWaiting& w);
  static constexpr ptrdiff_t kPublicAhead = 8;
  // The private block of a cell that holds no child node, made when the cell has none.
  stuPrivateData* CellBlock(stuSearchPane* pane);
  // The unit in a free slot of the private block, its connection to the slot.
  void PutInFreeSlot(stuPrivateData* block, const stuInserting& in);
  // The insertion of a waiting unit from its settling record.
  static stuInserting InsertingOf(stuWaiting& w) {
    return {w.unit, w.x1, w.y1, w.z1, w.x2, w.y2, w.z2, &w};
  }
  // True when the unit's cells do not depend on the node its insertion starts from.
  static bool PlacedAlikeFromAnyStart(const stuGraphUnit* unit);
  // True when the unit goes in from the root whatever the insertion of `latest` (the unit
  // added just before it, with its box then) left as the node of the latest insertion.
  static bool StartsFromRootAfter(const stuGraphUnit* unit, const stuWaitingUnit& latest);
  // The connection of a unit that waits for insertion: its place in the waiting list, odd,
  // so that it is told from a slot.
  static void* WaitingMark(size_t order) {
    return reinterpret_cast<void*>((uintptr_t(order) << 1) | 1);
  }
  // Search over the cells that a query box touches: every unit found whose box passes
  // `filter` goes to `visit`, which answers false to stop the search. `kWholeUnit`: the visit
  // reads the unit's box and visibility too, so the search fetches those with its flags.
  template <bool kWholeUnit = false, class Filter, class Visit>
  bool Traverse(double x1, double y1, double z1, double x2, double y2, double z2, bool use3d,
                Filter&& filter, Visit&& visit);

  // Seven per-layer pool maps, in the order every operation visits them.
  LayerPools<KvVBO::_kvV2F_C4B> m_pools_kvV2F_C4B;
  LayerPools<KvVBO::_kvV3F_C4B> m_pools_kvV3F_C4B;
  LayerPools<KvVBO::_kvV3F_C4B_TRIANGLE> m_pools_kvV3F_C4B_TRIANGLE;
  LayerPools<KvVBO::_kvV2F_C4B_TRIANGLE> m_pools_kvV2F_C4B_TRIANGLE;
  LayerPools<KvVBO::_kvV2F_C4B_POINT> m_pools_kvV2F_C4B_POINT;
  LayerPools<KvVBO::_kvV3F_C4B_POINT> m_pools_kvV3F_C4B_POINT;
  LayerPools<KvVBO::_kvV2F_C4B_T2F> m_pools_kvV2F_C4B_T2F;
  // Further pools objects; the space data owns them, no kernel operation adds to the list.
  std::list<KvVBO::SpaceDataVBOMemPoolsBase*> m_otherPools;
  SpaceBlockSource* blockSource;
  // The root node of the search space.
  stuSearchSpaceUnit root;
  // Unit blocks: all, and those with free units.
  stuData* dataChain = nullptr;
  stuData* dataFree = nullptr;
  // Index records: chains of all records and pools of free ones.
  stuPublicData* publicChain = nullptr;
  stuPublicData* publicPool = nullptr;
  stuPrivateData* privateChain = nullptr;
  stuPrivateData* privatePool = nullptr;
  std::vector<void*> m_indexSlabs;
  char* m_indexNext = nullptr;
  char* m_indexEnd = nullptr;
  stuDiGui* diGuiChain = nullptr;
  stuDiGui* diGuiPool = nullptr;
  // Node of the latest insertion.
  stuSearchSpaceUnit* lastNode = nullptr;
  // Current query stamp.
  uint32_t retFlagCount = c_uiRetFlagMinCount;
  // The units stamped since the stamp last started again: only they need clearing when it
  // starts again, unless there were too many to list (then every block is cleared).
  std::vector<stuGraphUnit*> m_stamped;
  // Where the units stamped under the current stamp start in m_stamped.
  size_t m_stampedLatest = 0;
  // At most this many units stamped by one query have their stamps cleared when it ends.
  static constexpr size_t kClearAtOnce = 8192;
  bool m_stampedOverflow = false;
  size_t m_blockCount = 0;
  // Units waiting for insertion, in the order they were added.
  stuWaitingList m_deferred;
  // The waiting units by the grouping key of the root cell they go into.
  uint32_t m_waitingInRootCell[kKeyLastGroup + 1] = {};
  // The records of the units going in, while they do (a slot's `waiting` is 1 + the place of
  // its unit's record here).
  stuWaiting* m_settlingRecords = nullptr;
  size_t m_settlingCount = 0;
  bool m_deferInsertion = false;
  // Units are waiting; set by the thread that builds, cleared once they are in.
  std::atomic<bool> m_waiting{false};
  std::mutex m_settling;
  bool is3dMode;
  // -1 unknown, 0 no, 1 yes: every block unit in use is a graph unit object.
  int32_t allVbo = -1;
  bool fastDraw = true;
  std::list<stuGraphUnit*> staticObjects;
  // Chains of references of sub-entities, laid end to end: chain n is m_subEntityIds from
  // m_subEntityStart[n - 1] to m_subEntityStart[n], found through an open-addressed table of
  // chain numbers (0: free). The units of one reference share their chain, so the last number
  // is tried first.
  std::vector<int64_t> m_subEntityIds;
  std::vector<size_t> m_subEntityStart{0};
  std::vector<uint32_t> m_subEntitySlots;
  uint32_t m_lastSubEntity = 0;
  bool SubEntityChainIs(uint32_t number, const std::vector<int64_t>& references) const;
  uint32_t SubEntityChainNumber(const std::vector<int64_t>& references);
  void GrowSubEntitySlots();
};

template <>
inline KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B>*
SpaceData::GetMemPoolForLayer<KvVBO::_kvV2F_C4B>(uint64_t layerKey) {
  return GetMemPoolForLayer_kvV2F_C4B(layerKey);
}
template <>
inline KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV3F_C4B>*
SpaceData::GetMemPoolForLayer<KvVBO::_kvV3F_C4B>(uint64_t layerKey) {
  return GetMemPoolForLayer_kvV3F_C4B(layerKey);
}
template <>
inline KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV3F_C4B_TRIANGLE>*
SpaceData::GetMemPoolForLayer<KvVBO::_kvV3F_C4B_TRIANGLE>(uint64_t layerKey) {
  return GetMemPoolForLayer_kvV3F_C4B_TRIANGLE(layerKey);
}
template <>
inline KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B_TRIANGLE>*
SpaceData::GetMemPoolForLayer<KvVBO::_kvV2F_C4B_TRIANGLE>(uint64_t layerKey) {
  return GetMemPoolForLayer_kvV2F_C4B_TRIANGLE(layerKey);
}
template <>
inline KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B_POINT>*
SpaceData::GetMemPoolForLayer<KvVBO::_kvV2F_C4B_POINT>(uint64_t layerKey) {
  return GetMemPoolForLayer_kvV2F_C4B_POINT(layerKey);
}
template <>
inline KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV3F_C4B_POINT>*
SpaceData::GetMemPoolForLayer<KvVBO::_kvV3F_C4B_POINT>(uint64_t layerKey) {
  return GetMemPoolForLayer_kvV3F_C4B_POINT(layerKey);
}
template <>
inline KvVBO::SpaceDataVBOMemPools<KvVBO::_kvV2F_C4B_T2F>*
SpaceData::GetMemPoolForLayer<KvVBO::_kvV2F_C4B_T2F>(uint64_t layerKey) {
  return GetMemPoolForLayer_kvV2F_C4B_T2F(layerKey);
}
