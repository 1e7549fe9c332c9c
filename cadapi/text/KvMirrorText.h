#pragma once
// Mirroring texts so that they stay readable: the text is reflected about a line, and where
// the reflection would make it read backwards or upside down it is turned instead.
#include "geometry/api/QyGePoint3d.h"

class QyDbMText;
class QyDbText;

// Reflects the single-line text about the line through p1 and p2 and stores its new position,
// alignment point and rotation through its setters. Nothing changes for a line of no length.
void KvMirrorText(QyDbText* text, const QyGePoint3d& p1, const QyGePoint3d& p2);

// Reflects the multi-line text about the line through p1 and p2: the location is reflected;
// for a line nearer to vertical the direction is reflected and reversed and the attachment
// swaps left and right, otherwise the attachment swaps top and bottom. Nothing changes for a
// line of no length.
void KvMirrorText(QyDbMText* text, const QyGePoint3d& p1, const QyGePoint3d& p2);
