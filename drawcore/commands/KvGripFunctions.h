#pragma once
// The grip box geometry and the removal helpers that the grip set, the grip hover and the grip
// drag share.
#include <cstdint>

#include "platform/ui/GdiTypes.h"

class KvDocArx;
class KvDocBase;
class QyDbObject;
class KvTempDisplayObject;
class QyDbEntity;
class QyDbObjectId;
class QyGePoint2d;
class QyGePoint3d;
class KvGripObject;
class KvViewData;
class CDC;

// The grip box size in pixels of the view (the kernel's size without a display handle); in the
// CorelDRAW mode four fifths of it, truncated.
int GetGripSize(void* displayHandle, KvDocBase* document);
int GetGripSize(const KvTempDisplayObject* object);
// The pixel position of a drawing point in the view of the display handle.
POINT GripPixelOf(void* displayHandle, const QyGePoint3d& point);
// The grip box around the pixel of the grip point: half the size, truncated, to each side.
RECT GetGripRect(const KvTempDisplayObject* object, const QyGePoint3d& point);
// Whether the cursor (view coordinates) lies in the grip's box (right and bottom edges
// outside); `distance` receives the pixel distance to the box centre in any case.
bool GripHitTest(const KvGripObject* grip, const QyGePoint2d& cursor, double& distance);
// The same for a grip point of the view whose grip boxes are `size` pixels: for the walks over
// every grip of a view, which look the view and the size up once.
bool GripHitTest(const KvViewData& view, int size, const QyGePoint3d& point,
                 const QyGePoint2d& cursor, double& distance);
// Fills the box with the colour and draws its one-pixel grey outline.
void DrawGripBox(CDC* dc, const RECT& box, uint32_t colour);
// Deletes from the display handle's list every grip of the entity; true when one went.
bool DeleteEntityGripObjects(void* displayHandle, const QyDbEntity* entity);
// Takes the grip reactor off the entity.
void DetachGripReactor(const QyDbObjectId& entity);
// The entity a grip reactor heard close when it closed erased, with the live document working
// on its database (else the one its database names); null when there is no such document, it
// is exiting fast or the system is going down: the entity's grips then need no clearing.
const QyDbEntity* ErasedEntityWithGrips(const QyDbObject* object, KvDocArx*& document);
