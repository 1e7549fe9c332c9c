#pragma once
// The entity that carries an embedded or linked object of another program: the object's
// compound-document bytes, the rectangle it occupies and the header values a drawing file
// stores with it, kept only to be filed and handed back. Objects of other programs cannot be
// loaded on this platform, so even with their display switched on frames draw nothing, and
// their bytes are kept untouched.
//
// Desktop family only.
#include <cstdint>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

// Four corners, called corner 1 to 4 in this order.
struct QyRectangle3d {
  QyGePoint3d upLeft{0, 0, 0};
  QyGePoint3d upRight{0, 0, 0};
  QyGePoint3d lowRight{0, 0, 0};
  QyGePoint3d lowLeft{0, 0, 0};
};

class QyDbOle2FrameImp {
 public:
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  QyDbOle2FrameImp() = default;
  QyDbOle2FrameImp(const QyDbOle2FrameImp&) = delete;
  QyDbOle2FrameImp& operator=(const QyDbOle2FrameImp&) = delete;
  // Frees the document.
  virtual ~QyDbOle2FrameImp();

  // Frees the document and takes over the block (null for none).
  void Adopt(unsigned char* bytes, int32_t size);

  int32_t m_unknown0 = 0;
  uint8_t m_unknown1 = 0;
  uint8_t m_unknown2 = 0;
  uint16_t m_himetricWidth = 100;
  uint16_t m_himetricHeight = 100;
  QyRectangle3d m_position;
  CString m_userType;
  int32_t m_type = 0;
  CString m_linkName;
  CString m_linkPath;
  int32_t m_outputQuality = 0;
  unsigned char* m_document = nullptr;  // malloc'd, owned
  int32_t m_documentSize = 0;
  int32_t m_drawAspect = 1;
  bool m_monikerAssigned = false;
  uint32_t m_itemId = 0;
  int32_t m_adviseType = 1;
};

class QyDbOle2Frame : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbOle2Frame)
 public:
  enum Type : int32_t { kUnknown = 0, kLink = 1, kEmbedded = 2, kStatic = 3 };
  enum PlotQuality : int32_t { kMonochrome = 0, kLowGraphics = 1, kHighPhoto = 2 };
  enum DvAspect : int32_t { kContent = 1, kThumbnail = 2, kIcon = 4, kDocPrint = 8 };
  // The document goes into binary chunks of this many bytes, the last one holding the rest.
  static constexpr int32_t kChunkBytes = 32766;
  // The largest document a filer may state.
  static constexpr int32_t kMaxDocumentBytes = 1 << 30;

  QyDbOle2Frame();
  QyDbOle2Frame(const QyDbOle2Frame&) = delete;
  QyDbOle2Frame& operator=(const QyDbOle2Frame&) = delete;
  ~QyDbOle2Frame() override;

  void position(QyRectangle3d& rectangle) const;
  void setPosition(const QyRectangle3d& rectangle);
  const TCHAR* getUserType() const;
  void setUserType(const TCHAR* text);
  Type getType() const;
  void setType(Type type);
  const TCHAR* getLinkName() const;
  void setLinkName(const TCHAR* text);
  const TCHAR* getLinkPath() const;
  void setLinkPath(const TCHAR* text);
  PlotQuality outputQuality() const;
  void setOutputQuality(PlotQuality quality);
  // A malloc'd copy the caller frees, and its size; null and 0 without a document.
  void getCompoundDocument(unsigned char** bytes, int32_t* size) const;
  // Stores a copy; a size of 0 (or less, or null bytes) leaves no document.
  void setCompoundDocument(const unsigned char* bytes, int32_t size);
  DvAspect drawAspect() const;
  void setDrawAspect(DvAspect aspect);
  bool monikerAssigned() const;
  void setMonikerAssigned(bool on);
  uint32_t itemId() const;
  void setItemId(uint32_t id);
  DvAspect adviseType() const;
  void setAdviseType(DvAspect aspect);
  int32_t unhandled_unknown0() const;
  uint8_t unhandled_unknown1() const;
  uint8_t unhandled_unknown2() const;
  void unhandled_setUnknown(int32_t unknown0, uint8_t unknown1, uint8_t unknown2);
  uint16_t unhandled_himetricWidth() const;
  uint16_t unhandled_himetricHeight() const;
  void unhandled_setHimetricSize(uint16_t width, uint16_t height);

  // Draws nothing: the object cannot be loaded here. True.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The object and entity parts, the header values, corners 3, 4, 1, 2, the texts and types,
  // then (filer type other than 0) the chunk count, the size and the chunks, and the aspects.
  // A size or chunk count that disagree, or that the filer cannot hold, leave no document
  // and fail with 3 before anything is allocated.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Null without a document; else a new one-pair array pointing at the frame's own block,
  // which the frame keeps owning. The caller deletes the array only.
  KvInnerBinDataArray* GetInnerAryBinData() const override;
  // The frame takes the first pair's block over; a block that some frame still owns (one
  // handed out by GetInnerAryBinData) is copied instead, so that each block has one owner.
  // The other pairs' blocks are freed unless a frame owns them. A null or empty array leaves
  // no document.
  void SetInnerAryBinData(KvInnerBinDataArray* items) override;

  QyDbOle2FrameImp* frameImp() const { return m_frameImp; }

 private:
  QyDbOle2FrameImp* m_frameImp;
};
