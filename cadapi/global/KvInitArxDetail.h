#pragma once
// What the start-up's sources share: each family's own classes, hooks and start-up steps are
// compiled from a source of their own. The functions here are declared in both families and
// defined by one family only: the other family's start-up names them in branches it never
// takes. All but the last are the desktop family's.
#include "cadapi/runtime/KvServices.h"
#include "platform/win/WinTypes.h"

class ArxData;

namespace KvInitArxDetail {

// One built-in class: its registration and its number.
struct BuiltInClass {
  void (*rxInit)(LPCTSTR dxfName, short classNumber, LPCTSTR appName);
  short number;
  LPCTSTR dxfName = _T("");
  LPCTSTR appName = nullptr;
};

// The runs of built-in classes only the desktop family has, in the order they are registered.
enum class DesktopClasses : short {
  kImageBase = 1,     // the image base
  kLinesAndMarks,     // the construction lines, the comment and the QR code
  kObjectsAndFrames,  // the group, the multiline style, the OLE frame and the wipeout
  kShape,             // the shape
};

// A row without a registration that stands for a run of the desktop family's classes.
constexpr BuiltInClass DesktopSlot(DesktopClasses classes) {
  return BuiltInClass{nullptr, static_cast<short>(classes)};
}

// Registers the run's classes, in their order.
void RegisterDesktopClasses(DesktopClasses classes);
// The command runner and the quick commands.
void StartDesktop(ArxData& data);
// The regeneration kinds of the desktop family's entities.
void InstallDesktopRegeneration();
// The icon.
void LoadDesktopIcon();
// The desktop family's services: the hatch's part of block explosion, the copy of extension
// dictionaries (for block explosion and the database), the view records' regeneration and the
// rebuild after a view's size changed.
void AddDesktopServices(KvServices::Set& services);
// The desktop family's conversion of a viewport in a write block.
void WblockViewport(QyDbEntity* viewport, QyDbDatabase* target, QyDbBlockTableRecord* modelSpace,
                    QyDbIdMapping& mapping, QyDbIdMapping* callerMapping);
// The exit status of the active document's last jig; 0 without an active document.
int ActiveJigExitStatus();
// The server family's services: the documents' display tables as the source of the blocks'
// display data.
void AddServerServices(KvServices::Set& services);
// The server family's classes of its own, registered after the built-in table: the material
// (105).
void RegisterServerClasses();

}  // namespace KvInitArxDetail
