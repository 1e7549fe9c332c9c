/*
 * Keeps the installed grips in a function-local static, so Install works even during another
 * file's static initialisation.
 */
#include "drawcore/commands/IKvSelectionGrips.h"

namespace {
IKvSelectionGrips*& Slot() {
  static IKvSelectionGrips* grips = nullptr;
  return grips;
}
}  // namespace

IKvSelectionGrips* IKvSelectionGrips::Installed() { return Slot(); }
void IKvSelectionGrips::Install(IKvSelectionGrips* grips) { Slot() = grips; }
