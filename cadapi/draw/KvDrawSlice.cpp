/*
 * Hands the start-up one table of class registrars with their numbers, together with the service
 * that makes the entities' display-data controls. The table has static storage, so a slice that
 * merely refers to it stays valid after the call.
 */
#include "cadapi/draw/KvDrawSlice.h"

#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"

namespace {

// Numbered rows run without a gap from 77 to 85 in table order.
const KvClassRow kDrawClasses[] = {
    {&QyGiGeometry::rxInit, 77},
    {&QyGiWorldGeometry::rxInit, 78},
    {&QyGiWorldGeometryImp::rxInit, 79},
    {&QyGiWorldGeometryImpWithEcs::rxInit, 80},
    {&QyGiCommonDraw::rxInit, 81},
    {&QyGiWorldDraw::rxInit, 82},
    {&QyGiWorldDrawImp::rxInit, 83},
    {&QyGiSubEntityTraits::rxInit, 84},
    {&QyGiTextStyle::rxInit, 85},
    // The draw context and the traits implementation have no numbers of their own.
    {&QyGiContext::rxInit, 0},
    {&QyGiSubEntityTraitsImp::rxInit, 0},
};

}  // namespace

KvStartSlice KvDrawSlice() {
  return {.classes = kDrawClasses,
          .services = {.entityDisplay = &KvEntityDisplayDataControl::Service()}};
}
