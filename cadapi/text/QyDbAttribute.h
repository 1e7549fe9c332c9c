#pragma once
// The filled-in field that a block reference carries: a single-line text whose string is the
// value, with the tag it answers to, its flags, a field length, a lock on its position within
// the block and an optional multi-line text that holds a multi-line value. Its own setters
// never raise the text's realign flag.
#include "cadapi/text/QyDbText.h"

class QyDbMText;

class QyDbAttributeImp {
 public:
  QyDbAttributeImp() = default;
  QyDbAttributeImp(const QyDbAttributeImp&) = delete;
  QyDbAttributeImp& operator=(const QyDbAttributeImp&) = delete;
  virtual ~QyDbAttributeImp() = default;

  CString m_tag;
  bool m_invisible = true;
  bool m_constant = false;
  bool m_verifiable = false;
  bool m_preset = false;
  uint16_t m_fieldLength = 0;
  bool m_lockPosition = false;
  QyDbObjectId m_mtext;
};

class QyDbAttribute : public QyDbText {
  QYRX_DECLARE_MEMBERS(QyDbAttribute)
 public:
  QyDbAttribute();
  // Height 3 and rotation 0, with the realign flag raised.
  QyDbAttribute(const QyGePoint3d& position, LPCTSTR text, LPCTSTR tag,
                const QyDbObjectId& style = QyDbObjectId());
  ~QyDbAttribute() override;

#ifdef KV_SERVER_FAMILY
  // Nothing while the attribute is invisible.
  bool worldDraw(QyGiWorldDraw* worldDraw) override {
    assertReadEnabled();
    if (m_attributeImp->m_invisible) return true;
    return QyDbText::worldDraw(worldDraw);
  }
#endif
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  // A copy from the C heap that the caller frees with free(); empty when there is no tag.
  TCHAR* tag() const;
  const TCHAR* tagConst() const;
  Qycore::ErrorStatus setTag(LPCTSTR tag);
  bool isInvisible() const;
  Qycore::ErrorStatus setInvisible(bool on);
  bool isConstant() const;
  bool isVerifiable() const;
  bool isPreset() const;
  uint16_t fieldLength() const;
  Qycore::ErrorStatus setFieldLength(uint16_t length);
  bool lockPositionInBlock() const;
  void setLockPositionInBlock(bool on);

  QyDbObjectId getMTextAttribute() const;
  // Stores the id without checks.
  void setMTextAttribute(const QyDbObjectId& id);
  bool isMTextAttribute() const;
  // Attaches a multi-line value: 3 when a live one is attached already, the add status when it
  // cannot be added to the attribute's database, 124 when neither is in a database.
  Qycore::ErrorStatus appendMTextAttribute(QyDbMText* mtext);

  QyDbAttributeImp* attributeImp() const { return m_attributeImp; }

 private:
  QyDbAttributeImp* m_attributeImp;
};
