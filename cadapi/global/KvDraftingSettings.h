#pragma once
// The user's drafting settings, kept in the application profile (section "KvArx50"): dynamic
// input and tracing, automatic object snap, the polar angle, the snap spacing and the grid.
// Every getter reads the profile again; every setter writes at once.
#include "geometry/api/QyGePoint2d.h"

class KvDabebaseSystemVariable;

namespace Kv {
// True only for a stored 1; absent: false.
bool GetDynInput();
void SetDynInput(bool on);
// True only for a stored 1; absent: true.
bool GetDynTrace();
void SetDynTrace(bool on);
// The bits as stored; absent: 0.
int GetAutoOsnap();
void SetAutoOsnap(int bits);
// Stored as text ("%lf"); absent: 45. Text that is no number reads as 0.
double GetPolarAng();
void SetPolarAng(double angle);
// Two texts; absent: 10 each.
QyGePoint2d GetSnapUnit();
void SetSnapUnit(const QyGePoint2d& unit);
// True only for a stored 1; absent: false.
bool GetGridMode();
void SetGridMode(bool on);

// Puts the settings into a new drawing's header variables, without change notifications:
// DYNINPUT, DYNTRACE and GRIDMODE as 1 or 0, AUTOSNAP as stored, POLARANG (degrees) and
// SNAPUNIT. The kernel keeps no line-weight display setting, so LWDISPLAY and LWSCALE keep
// the drawing's own values.
void TakeDraftingSettings(KvDabebaseSystemVariable& variables);
}  // namespace Kv
