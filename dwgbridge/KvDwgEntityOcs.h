#pragma once
// The entity coordinate system as the DWG module serves it to the CAD API: the object-to-world
// matrix of a normal by the arbitrary-axis rule of drawing files, so that a text whose normal
// leaves the XY plane (a multi-line text extruded towards -Z, say) is drawn in the plane the
// drawing puts it in. The module installs it when it is loaded and takes it out again when it
// is unloaded.
#include "cadapi/runtime/KvServices.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"

class KvDwgEntityOcs : public KvEntityOcsService {
 public:
  // The matrix of the normal by the arbitrary-axis rule (KvOcs); false (the matrix left alone)
  // for a normal of no length.
  bool OcsToWorld(const QyGeVector3d& normal, QyGeMatrix3d& matrix) override;

  // The module's one service object.
  static KvDwgEntityOcs& Get();
};
