#pragma once
// The rubber-band outline of an image being placed: the four sides of the parallelogram from
// the corner along the two side vectors, in colour 7.
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class QyGiWorldDraw;

bool KvInsertImageOutline(QyGiWorldDraw* draw, const QyGePoint3d& corner, const QyGeVector3d& u,
                          const QyGeVector3d& v);
