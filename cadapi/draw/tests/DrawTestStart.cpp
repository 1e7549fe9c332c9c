#include "cadapi/draw/tests/DrawTestStart.h"

#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/runtime/KvServices.h"

namespace {

using KvTestStart::ClassRow;

// In the order and with the numbers of Kv::InitArx.
const ClassRow kDrawClasses[] = {
    {&QyGiGeometry::rxInit, 77},          {&QyGiWorldGeometry::rxInit, 78},
    {&QyGiWorldGeometryImp::rxInit, 79},  {&QyGiWorldGeometryImpWithEcs::rxInit, 80},
    {&QyGiCommonDraw::rxInit, 81},        {&QyGiWorldDraw::rxInit, 82},
    {&QyGiWorldDrawImp::rxInit, 83},      {&QyGiSubEntityTraits::rxInit, 84},
    {&QyGiTextStyle::rxInit, 85},         {&QyGiContext::rxInit, 0},
    {&QyGiSubEntityTraitsImp::rxInit, 0},
};

}  // namespace

void KvTestStart::Draw() {
  Database();
  Register(kDrawClasses);
  // As Kv::InitArx does: every new entity gets its display-data control.
  KvServices::Install({.entityDisplay = &KvEntityDisplayDataControl::Service()});
}
