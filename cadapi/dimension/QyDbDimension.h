#pragma once
// The base of every dimension. A dimension never draws lines, arrows or text itself: a builder
// generates them as ordinary entities into an unnamed block of the drawing, and the dimension
// keeps that block's id with a placement (position, rotation, scale) exactly like an insert.
// Drawing, extents, explode and the placement transform go through a temporary block reference
// on that block. The block is rebuilt lazily: a change marks the dimension, and the next draw
// (or recomputeDimBlock) empties the block and lets the builder fill it again. A dimension that
// is in no database keeps its block in a private database of its own.
//
// The dimension variables are answered by the per-entity overrides in the extended data of the
// application "ACAD" (a "DSTYLE" section of group-code and value pairs), else by the dimension
// style record, else by a zero value.
#include <cstdint>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/text/QyDbMText.h"
#include "geometry/api/QyGeScale3d.h"
#include "platform/win/CString.h"

class QyDbBlockReference;
class QyDbDatabase;
class QyDbDimension;

// The variables with their own accessors, in the order of their getters: kind, getter, setter,
// group code. The setters follow all getters in the same order, with setDimpost between the two
// halves.
#define KV_DIMENSION_VARIABLES_FIRST(X)   \
  X(Int, dimadec, setDimadec, 179)        \
  X(Bool, dimalt, setDimalt, 170)         \
  X(Int, dimaltd, setDimaltd, 171)        \
  X(Double, dimaltf, setDimaltf, 143)     \
  X(Double, dimaltrnd, setDimaltrnd, 148) \
  X(Int, dimalttd, setDimalttd, 274)      \
  X(Int, dimalttz, setDimalttz, 286)      \
  X(Int, dimaltu, setDimaltu, 273)        \
  X(Int, dimaltz, setDimaltz, 285)        \
  X(Double, dimasz, setDimasz, 41)        \
  X(Int, dimatfit, setDimatfit, 289)      \
  X(Int, dimaunit, setDimaunit, 275)      \
  X(Int, dimazin, setDimazin, 79)         \
  X(Id, dimblk, setDimblk, 342)           \
  X(Id, dimblk1, setDimblk1, 343)         \
  X(Id, dimblk2, setDimblk2, 344)         \
  X(Double, dimcen, setDimcen, 141)       \
  X(Color, dimclrd, setDimclrd, 176)      \
  X(Color, dimclre, setDimclre, 177)      \
  X(Color, dimclrt, setDimclrt, 178)      \
  X(Int, dimdec, setDimdec, 271)          \
  X(Double, dimdle, setDimdle, 46)        \
  X(Double, dimdli, setDimdli, 43)        \
  X(Double, dimexe, setDimexe, 44)        \
  X(Double, dimexo, setDimexo, 42)        \
  X(Int, dimfrac, setDimfrac, 276)        \
  X(Double, dimgap, setDimgap, 147)       \
  X(Int, dimjust, setDimjust, 280)        \
  X(Id, dimldrblk, setDimldrblk, 341)     \
  X(Double, dimlfac, setDimlfac, 144)     \
  X(Bool, dimlim, setDimlim, 72)          \
  X(Int, dimlunit, setDimlunit, 277)      \
  X(LineWeight, dimlwd, setDimlwd, 371)   \
  X(LineWeight, dimlwe, setDimlwe, 372)
#define KV_DIMENSION_VARIABLES_SECOND(X) \
  X(Double, dimrnd, setDimrnd, 45)       \
  X(Bool, dimsah, setDimsah, 173)        \
  X(Double, dimscale, setDimscale, 40)   \
  X(Bool, dimsd1, setDimsd1, 281)        \
  X(Bool, dimsd2, setDimsd2, 282)        \
  X(Bool, dimse1, setDimse1, 75)         \
  X(Bool, dimse2, setDimse2, 76)         \
  X(Bool, dimsoxd, setDimsoxd, 175)      \
  X(Int, dimtad, setDimtad, 77)          \
  X(Int, dimtdec, setDimtdec, 272)       \
  X(Double, dimtfac, setDimtfac, 146)    \
  X(Bool, dimtih, setDimtih, 73)         \
  X(Bool, dimtix, setDimtix, 174)        \
  X(Double, dimtm, setDimtm, 48)         \
  X(Int, dimtmove, setDimtmove, 279)     \
  X(Bool, dimtofl, setDimtofl, 172)      \
  X(Bool, dimtoh, setDimtoh, 74)         \
  X(Bool, dimtol, setDimtol, 71)         \
  X(Int, dimtolj, setDimtolj, 283)       \
  X(Double, dimtp, setDimtp, 47)         \
  X(Double, dimtsz, setDimtsz, 142)      \
  X(Double, dimtvp, setDimtvp, 145)      \
  X(Id, dimtxsty, setDimtxsty, 340)      \
  X(Double, dimtxt, setDimtxt, 140)      \
  X(Int, dimtzin, setDimtzin, 284)       \
  X(Bool, dimupt, setDimupt, 288)        \
  X(Int, dimzin, setDimzin, 78)          \
  X(Bool, dimfxlon, setDimfxlon, 290)    \
  X(Double, dimfxl, setDimfxl, 49)       \
  X(Id, dimltype, setDimltype, 345)      \
  X(Id, dimltex1, setDimltex1, 346)      \
  X(Id, dimltex2, setDimltex2, 347)      \
  X(Int, dimarcsym, setDimarcsym, 90)

// Value and argument types of the variable kinds.
#define KV_DIMVAR_VALUE_Int int
#define KV_DIMVAR_VALUE_Bool bool
#define KV_DIMVAR_VALUE_Double double
#define KV_DIMVAR_VALUE_Id QyDbObjectId
#define KV_DIMVAR_VALUE_Color QyCmColor
#define KV_DIMVAR_VALUE_LineWeight QyDb::LineWeight
#define KV_DIMVAR_ARG_Int int
#define KV_DIMVAR_ARG_Bool bool
#define KV_DIMVAR_ARG_Double double
#define KV_DIMVAR_ARG_Id QyDbObjectId
#define KV_DIMVAR_ARG_Color const QyCmColor&
#define KV_DIMVAR_ARG_LineWeight QyDb::LineWeight

class QyDbDimensionImp {
 public:
  explicit QyDbDimensionImp(QyDbDimension* owner);
  QyDbDimensionImp(const QyDbDimensionImp&) = delete;
  QyDbDimensionImp& operator=(const QyDbDimensionImp&) = delete;
  // Deletes the private database; the dimension block stays where it is.
  virtual ~QyDbDimensionImp();

#define KV_DIMVAR_IMP_GETTER(kind, get, set, code) virtual KV_DIMVAR_VALUE_##kind get() const;
#define KV_DIMVAR_IMP_SETTER(kind, get, set, code) \
  virtual Qycore::ErrorStatus set(KV_DIMVAR_ARG_##kind value);
  KV_DIMENSION_VARIABLES_FIRST(KV_DIMVAR_IMP_GETTER)
  KV_DIMENSION_VARIABLES_SECOND(KV_DIMVAR_IMP_GETTER)
  KV_DIMENSION_VARIABLES_FIRST(KV_DIMVAR_IMP_SETTER)
  virtual Qycore::ErrorStatus setDimpost(const TCHAR* value);
  KV_DIMENSION_VARIABLES_SECOND(KV_DIMVAR_IMP_SETTER)
#undef KV_DIMVAR_IMP_GETTER
#undef KV_DIMVAR_IMP_SETTER

  // The lookups: the first pair of the override section with the code and a value of the
  // kind, else the style record's value, else zero.
  int LookupInt(int code) const;
  double LookupDouble(int code) const;
  CString LookupString(int code) const;
  QyDbObjectId LookupObjectId(int code) const;
  // The stores: overwrite the first pair with the code and a value of the kind, insert a new
  // pair after the open node when the code is not there at all, change nothing when the code
  // is there with other kinds of value only.
  void StoreInt(int code, int value);
  void StoreDouble(int code, double value);
  // Codes 342 to 344 go through the arrowhead operations instead.
  void StoreString(int code, const TCHAR* value);
  void StoreObjectId(int code, const QyDbObjectId& value);
  // An arrowhead variable by block name (index 0 DIMBLK, 1 DIMBLK1, 2 DIMBLK2, 3 DIMLDRBLK):
  // a block of the name becomes the override, else the name waits as the pending name.
  Qycore::ErrorStatus SetArrowByName(int which, const TCHAR* name);

  // Rebuilds the dimension block in the database (the private one for null).
  Qycore::ErrorStatus Rebuild(QyDbDatabase* database, bool force);
  // The temporary insert of the dimension block with the placement.
  void SetUpReference(QyDbBlockReference& reference) const;

  QyGePoint3d m_textPosition{0, 0, 0};
  bool m_usingDefaultTextPosition = true;
  double m_elevation = 0.0;
  CString m_dimensionText;
  double m_textRotation = 0.0;
  QyDbObjectId m_dimStyle;
  QyDbMText::AttachmentPoint m_textAttachment = QyDbMText::kBottomCenter;
  QyDb::LineSpacingStyle m_lineSpacingStyle = QyDb::kAtLeast;
  double m_lineSpacingFactor = 1.0;
  double m_horizontalRotation = 0.0;
  QyDbObjectId m_blockId;
  QyGePoint3d m_blockPosition{0, 0, 0};
  double m_blockRotation = 0.0;
  QyGeScale3d m_blockScale{1, 1, 1};
  bool m_needsRebuild = true;
  QyDbDatabase* m_privateDatabase = nullptr;
  QyDbDimension* m_owner;
  bool m_autoUpdate = true;
  // DIMBLK, DIMBLK1, DIMBLK2, DIMLDRBLK names not yet resolved to a block.
  CString m_pendingBlocks[4];
  double m_cachedExtents[4] = {0, 0, 0, 0};
  // The block contents count the cached extents were measured at: a change of any block (the
  // dimension's own among them) or of a layer's frozen or off state makes them stale.
  uint64_t m_cachedGeneration = 0;
  // The block came with an explode and is still drawn by the dimension it was copied from:
  // the next rebuild makes a block of its own. Not filed.
  bool m_blockShared = false;
  // Where dimpost and dimapost keep the texts they hand out.
  mutable CString m_postText[2];
};

class QyDbDimension : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbDimension)
 public:
  QyDbDimension();
  ~QyDbDimension() override;

  QyRxObject* clone() const override;
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus deepClone(QyDbObject* owner, QyDbObject*& clone, QyDbIdMapping& mapping,
                                bool isPrimary = true) const override;
  void objectClose(const QyDbObject* object) override;
  void modified(const QyDbObject* object) override;
  // The placed block's box, cached on the id record; 3 without a block.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Moves the block with the matrix (no rebuild) and transforms the text position.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The block's entities placed; nothing for a dimension in no database or without a block.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  QyDbObjectId dimensionStyle() const override;
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus setColor(const QyCmColor& color, bool doSubents = true) override;
  Qycore::ErrorStatus setColorIndex(uint16_t index, bool doSubents = true) override;
  // A change of layer never marks the block for rebuilding.
  Qycore::ErrorStatus setLayer(const QyDbObjectId& layer, bool doSubents = true) override;
  Qycore::ErrorStatus setLayer(const TCHAR* name, bool doSubents = true) override;
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;
  bool isDimension() const override { return true; }
#endif
  Qycore::ErrorStatus setDimensionStyle(const QyDbObjectId& style) override;

  // --- The dimension variables ---
#define KV_DIMVAR_GETTER(kind, get, set, code) virtual KV_DIMVAR_VALUE_##kind get() const;
#define KV_DIMVAR_SETTER(kind, get, set, code) \
  virtual Qycore::ErrorStatus set(KV_DIMVAR_ARG_##kind value);
  KV_DIMENSION_VARIABLES_FIRST(KV_DIMVAR_GETTER)
  KV_DIMENSION_VARIABLES_SECOND(KV_DIMVAR_GETTER)
  KV_DIMENSION_VARIABLES_FIRST(KV_DIMVAR_SETTER)
  virtual Qycore::ErrorStatus setDimpost(const TCHAR* value);
  KV_DIMENSION_VARIABLES_SECOND(KV_DIMVAR_SETTER)
#undef KV_DIMVAR_GETTER
#undef KV_DIMVAR_SETTER
  // The texts stay valid until the next call on this dimension.
  const TCHAR* dimpost() const;
  const TCHAR* dimapost() const;
  TCHAR dimdsep() const;
  Qycore::ErrorStatus setDimapost(const TCHAR* value);
  Qycore::ErrorStatus setDimdsep(TCHAR value);

  // By group code; any code is accepted.
  int GetDimVarInt(int code) const;
  void SetDimVarInt(int code, int value);
  double GetDimVarDouble(int code) const;
  void SetDimVarDouble(int code, double value);
  // 342 gives the pending DIMBLK name.
  CString GetDimVarString(int code) const;
  // 342 to 344 set the arrowheads by name, with DIMSAH and the other arrowheads.
  void SetDimVarString(int code, const TCHAR* value);
  QyDbObjectId GetDimVarObjectId(int code) const;
  void SetDimVarObjectId(int code, QyDbObjectId value);

  // The arrowheads by block name: a name that no block has waits as the pending name until a
  // rebuild has made that block.
  Qycore::ErrorStatus setDimblk(const TCHAR* name);
  Qycore::ErrorStatus setDimblk1(const TCHAR* name);
  Qycore::ErrorStatus setDimblk2(const TCHAR* name);
  Qycore::ErrorStatus setDimldrblk(const TCHAR* name);
  const TCHAR* getDimblk() const;
  const TCHAR* getDimblk1() const;
  const TCHAR* getDimblk2() const;
  const TCHAR* getDimldrblk() const;

  // --- The shared fields ---
  QyGePoint3d textPosition() const;
  Qycore::ErrorStatus setTextPosition(const QyGePoint3d& point);
  bool isUsingDefaultTextPosition() const;
  Qycore::ErrorStatus useSetTextPosition();
  Qycore::ErrorStatus useDefaultTextPosition();
  double elevation() const;
  Qycore::ErrorStatus setElevation(double elevation);
  CString dimensionText() const;
  Qycore::ErrorStatus setDimensionText(const TCHAR* text);
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus _setDimensionText(const unsigned short* text);
#endif
  double textRotation() const;
  Qycore::ErrorStatus setTextRotation(double rotation);
  QyDbMText::AttachmentPoint textAttachment() const;
  Qycore::ErrorStatus setTextAttachment(QyDbMText::AttachmentPoint attachment);
  QyDb::LineSpacingStyle textLineSpacingStyle() const;
  Qycore::ErrorStatus setTextLineSpacingStyle(QyDb::LineSpacingStyle style);
  double textLineSpacingFactor() const;
  Qycore::ErrorStatus setTextLineSpacingFactor(double factor);
  double horizontalRotation() const;
  Qycore::ErrorStatus setHorizontalRotation(double rotation);

  // The dimension block and its placement; the writers change only the field.
  QyDbObjectId dimBlockId() const;
  void setDimBlockId(const QyDbObjectId& id);
  QyGePoint3d dimBlockPosition() const;
  void setDimBlockPosition(const QyGePoint3d& point);
  double dimBlockRotation() const;
  void setDimBlockRotation(double rotation);
  QyGeScale3d dimBlockScale() const;
  void setDimBlockScale(const QyGeScale3d& scale);

  // Rebuilds the block now (force: also when nothing marked it); 291 without a style outside
  // a drag, when the block cannot be opened or when the builder does not report success.
  Qycore::ErrorStatus recomputeDimBlock(bool force = true);
  // Draws with the given database (null: the private one).
  bool worldDrawEx(QyGiWorldDraw* worldDraw, QyDbDatabase* database);
  // Whether the style record itself moves the text freely (its own DIMTMOVE is not 0).
  bool IsMoveText() const;
#ifndef KV_SERVER_FAMILY
  // Sets the needs-rebuild flag without checks or notification.
  void SetUpDimBlock(bool on);
  // Transforms the dimension as an exploded insert would: the placement as an insert, then the
  // definition points through the subclass's own transform.
  Qycore::ErrorStatus transformByExplode(const QyGeMatrix3d& transform);
  // A copy exploded out of a block reference shares its source's block, which the dimension in
  // the block definition still draws (so the copy never refills it), is placed by
  // transformByExplode and has its DIMSCALE, when set, times the X scale factor; 0.
  Qycore::ErrorStatus transformByBlockExplode(const QyDbEntity* source,
                                              const QyGeMatrix3d& blockTransform,
                                              double xScale) override;
#else
  // A list (std::list<QyDbObjectId>) of the block id and the dimension style id, in this
  // order. There is one list in the process, emptied and filled again on every call: a caller
  // copies it before the next.
  void* GetInnerFileListId() const override;
  // Takes the block id and the style id from such a list, without a write assertion; a list
  // that does not hold exactly two ids is ignored.
  void SetInnerFileListId(void* list) override;
#endif

  // Whether the block must be generated again before the next draw.
  bool needsRebuild() const { return m_dimImp->m_needsRebuild; }
  QyDbDimensionImp* dimensionImp() const { return m_dimImp; }

 protected:
  // The transform of the base without the write check.
  void BaseTransform(const QyGeMatrix3d& transform);
  // What the subclasses' own transforms do with the shared fields unless the transform is one
  // of an explode: the text position follows and the block is marked for rebuilding.
  void TransformTextAndMark(const QyGeMatrix3d& transform);

 private:
  QyDbDimensionImp* m_dimImp;
};

// Switches a dimension's automatic update off for its lifetime.
class QyDbDimensionImpTempDisabledAutoUpDimBlock {
 public:
  explicit QyDbDimensionImpTempDisabledAutoUpDimBlock(QyDbDimension* dimension);
  QyDbDimensionImpTempDisabledAutoUpDimBlock(const QyDbDimensionImpTempDisabledAutoUpDimBlock&) =
      default;
  QyDbDimensionImpTempDisabledAutoUpDimBlock& operator=(
      const QyDbDimensionImpTempDisabledAutoUpDimBlock&) = delete;
  virtual ~QyDbDimensionImpTempDisabledAutoUpDimBlock();

 private:
  QyDbDimension* m_dimension;
  bool m_saved;
};
