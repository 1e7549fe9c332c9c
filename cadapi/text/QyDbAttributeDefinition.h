#pragma once
// A named field of a block definition: a single-line text whose string is the default value,
// with its tag, prompt, flags and field length. It is drawn and measured by its tag. Its own
// setters never raise the text's realign flag.
#include "cadapi/text/QyDbText.h"

class QyDbAttributeDefinitionImp {
 public:
  QyDbAttributeDefinitionImp() = default;
  QyDbAttributeDefinitionImp(const QyDbAttributeDefinitionImp&) = delete;
  QyDbAttributeDefinitionImp& operator=(const QyDbAttributeDefinitionImp&) = delete;
  virtual ~QyDbAttributeDefinitionImp() = default;

  CString m_tag;
#ifndef KV_SERVER_FAMILY
  CString m_prompt;
#endif
  bool m_invisible = true;
  bool m_constant = false;
  bool m_verifiable = false;
  bool m_preset = false;
  uint16_t m_fieldLength = 0;
};

class QyDbAttributeDefinition : public QyDbText {
  QYRX_DECLARE_MEMBERS(QyDbAttributeDefinition)
 public:
  QyDbAttributeDefinition();
  ~QyDbAttributeDefinition() override;

  // Drawn with the tag in place of the default value; the realign flag is left raised.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
#ifndef KV_SERVER_FAMILY
  // The box of the tag; no fast-reading shortcut.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
#endif

  TCHAR* tag() const;
  const TCHAR* tagConst() const;
  Qycore::ErrorStatus setTag(LPCTSTR tag);
#ifndef KV_SERVER_FAMILY
  TCHAR* prompt() const;
  const TCHAR* promptConst() const;
  Qycore::ErrorStatus setPrompt(LPCTSTR prompt);
#endif
  bool isInvisible() const;
  Qycore::ErrorStatus setInvisible(bool on);
  bool isConstant() const;
  Qycore::ErrorStatus setConstant(bool on);
  bool isVerifiable() const;
  Qycore::ErrorStatus setVerifiable(bool on);
  bool isPreset() const;
  Qycore::ErrorStatus setPreset(bool on);
  uint16_t fieldLength() const;
  Qycore::ErrorStatus setFieldLength(uint16_t length);

  QyDbAttributeDefinitionImp* definitionImp() const { return m_definitionImp; }

 private:
  // A copy of the text from malloc, for the caller to free.
  static TCHAR* HeapCopy(const CString& text);

  QyDbAttributeDefinitionImp* m_definitionImp;
};
