/*
 * Binds a geometry sink and a traits object into one world draw that owns only its context, and
 * gives a scope guard that switches the traits' highlight mark on and back.
 */
#include "cadapi/draw/QyGiWorldDraw.h"

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

QYRX_DEFINE_MEMBERS(QyGiContext, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(QyGiCommonDraw, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(QyGiWorldDraw, QyGiCommonDraw, nullptr)
QYRX_DEFINE_MEMBERS(QyGiWorldDrawImp, QyGiWorldDraw, nullptr)

QyGiWorldDrawImp::QyGiWorldDrawImp(QyGiWorldGeometryImp* geometry, QyGiSubEntityTraitsImp* traits,
                                   bool dragging, QyGiRegenType type)
    : m_geometry(geometry),
      m_traits(traits),
      m_dragging(dragging),
      m_context(new QyGiContext()),
      m_regenType(type) {
  // Done in the body, once m_traits is set, because SetWordDraw reads the traits back through this
  // object.
  if (m_geometry != nullptr) m_geometry->SetWordDraw(this);
}

QyGiWorldDrawImp::~QyGiWorldDrawImp() { delete m_context; }

QyGiSubEntityTraits& QyGiWorldDrawImp::subEntityTraits() const { return *m_traits; }

QyGiWorldGeometry& QyGiWorldDrawImp::geometry() const { return *m_geometry; }

QyGiSetJustDrawHighlight::QyGiSetJustDrawHighlight(QyGiSubEntityTraits* traits)
    : m_traits(dynamic_cast<QyGiSubEntityTraitsImp*>(traits)) {
  // Null traits, or traits of another class, turn the guard into a no-op here and in the
  // destructor.
  if (m_traits == nullptr) return;
  m_saved = m_traits->GetDisplayParam().onlyHighlight;
  m_traits->GetDisplayParam().onlyHighlight = 1;
}

QyGiSetJustDrawHighlight::~QyGiSetJustDrawHighlight() {
  if (m_traits != nullptr) m_traits->GetDisplayParam().onlyHighlight = m_saved;
}
