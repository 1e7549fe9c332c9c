#pragma once
// Multiline styles: the parallel lines of a multiline (offsets, colours, linetypes), how its
// joints and ends are drawn and its fill. Kept in the multiline style dictionary; the server
// family has none.
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObject.h"
#include "platform/win/CString.h"

class QyDbMlineStyleImp {
 public:
  // Elements stay in the order they were added, not sorted by offset.
  struct Element {
    double offset;
    QyCmColor color;
    QyDbObjectId linetype;
  };

  QyDbMlineStyleImp() = default;
  QyDbMlineStyleImp(const QyDbMlineStyleImp&) = default;
  QyDbMlineStyleImp& operator=(const QyDbMlineStyleImp&) = default;
  virtual ~QyDbMlineStyleImp() = default;
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  virtual Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer);
  virtual Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const;

  CString m_description;
  CString m_name;
  bool m_showMiters = false;
  bool m_startSquareCap = false;
  bool m_startRoundCap = false;
  bool m_startInnerArcs = false;
  bool m_endSquareCap = false;
  bool m_endRoundCap = false;
  bool m_endInnerArcs = false;
  QyCmColor m_fillColor;
  bool m_filled = false;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  std::vector<Element> m_elements;
};

class QyDbMlineStyle : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbMlineStyle)
 public:
  QyDbMlineStyle();
  ~QyDbMlineStyle() override;

  const TCHAR* name() const;
  Qycore::ErrorStatus setName(const TCHAR* name);
  const TCHAR* description() const;
  Qycore::ErrorStatus setDescription(const TCHAR* text);

#define KV_MLSTYLE_FLAGS(X)                              \
  X(showMiters, setShowMiters, m_showMiters)             \
  X(startSquareCap, setStartSquareCap, m_startSquareCap) \
  X(startRoundCap, setStartRoundCap, m_startRoundCap)    \
  X(startInnerArcs, setStartInnerArcs, m_startInnerArcs) \
  X(endSquareCap, setEndSquareCap, m_endSquareCap)       \
  X(endRoundCap, setEndRoundCap, m_endRoundCap)          \
  X(endInnerArcs, setEndInnerArcs, m_endInnerArcs)       \
  X(filled, setFilled, m_filled)
#define KV_MLSTYLE_FLAG(GET, SET, FIELD) \
  bool GET() const;                      \
  void SET(bool on);
  KV_MLSTYLE_FLAGS(KV_MLSTYLE_FLAG)
#undef KV_MLSTYLE_FLAG

  const QyCmColor& fillColor() const;
  Qycore::ErrorStatus setFillColor(const QyCmColor& color);
  double startAngle() const;
  Qycore::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Qycore::ErrorStatus setEndAngle(double angle);

  // Appends; index is the new element's position. The last argument is not used.
  Qycore::ErrorStatus addElement(int& index, double offset, const QyCmColor& color,
                                 const QyDbObjectId& linetype, bool checkOffset = true);
  // 3 for an index outside the elements (negative ones included).
  Qycore::ErrorStatus removeElementAt(int index);
  Qycore::ErrorStatus setElement(int index, double offset, const QyCmColor& color,
                                 const QyDbObjectId& linetype);
  Qycore::ErrorStatus getElementAt(int index, double& offset, QyCmColor& color,
                                   QyDbObjectId& linetype) const;
  int numElements() const;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbMlineStyleImp* mlineStyleImp() const { return m_styleImp; }

 private:
  bool InRange(int index) const;
  QyDbMlineStyleImp* m_styleImp;
};
