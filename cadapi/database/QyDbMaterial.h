#pragma once
// A render material of the server family's drawings: a name and the material's description as
// the JSON text of the browser's three.js renderer. Neither is checked or parsed: the web back
// end passes the text on as it is. The materials are the entries of the database's dictionary
// "KV_MATERIAL"; the CAD API makes none by itself, they arrive through filing or from a caller
// that makes them through the class system.
#include "cadapi/runtime/QyDbObject.h"
#include "platform/win/KvStringA.h"

class QyDbMaterial : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbMaterial)
 public:
  // Both texts empty.
  QyDbMaterial() = default;
  ~QyDbMaterial() override = default;

  const KvStringA& getName() const;
  void setName(const KvStringA& name);
  const KvStringA& getThreeJSMaterial() const;
  void setThreeJSMaterial(const KvStringA& material);

  // After the object's own fields: a version byte (1), the name, the JSON text. Reading takes
  // any version; a text the filer gives as null leaves the field as it was.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

 private:
  KvStringA m_name;
  KvStringA m_threeJSMaterial;
};
