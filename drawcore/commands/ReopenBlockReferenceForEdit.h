#pragma once
// A block reference with attributes is written through a second open, so that its attributes'
// changes are recorded for undo with it: the entity (open for write) is closed and opened
// again. 0 when the new open fails (the entity is then null and left as it was), 1 otherwise,
// also for every other entity.
class QyDbEntity;

int ReopenBlockReferenceForEdit(QyDbEntity*& entity);
