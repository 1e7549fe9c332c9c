#pragma once
// Raster images inserted from files or web addresses. A picture fetched from an address is kept
// in the user's own cache folder under the SHA-256 of the address, so that the same address
// always gives the same file and no address can choose where a file is written.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbDatabase;

// The cache file of an address: "<cache>/<sha-256 hex>", with ".bmp", ".jpg" or ".png" when
// the address's file name has that extension (in any case; a query does not count).
CString KvWebImageCachePath(const CString& address);

// A raster image of the picture at the point, its pixels scaled by the scale (0 gives 1) and
// turned by the angle in degrees, appended to the block record; the definition of that name is
// made in the image dictionary when there is none. The null id on failure, with the reason in
// the error object.
QyDbObjectId AddRasterImageEntity(QyDbDatabase* db, double x, double y, double scale,
                                  double angleDegrees, const CString& pathOrAddress,
                                  const QyDbObjectId& spaceId,
                                  const CString& imageName = CString());
// The same spanned by corners: the first is the origin, the fourth ends the width edge and the
// second the height edge; the third is not used.
QyDbObjectId AddRasterImageEntity2(QyDbDatabase* db, const QyGePoint3d& first,
                                   const QyGePoint3d& second, const QyGePoint3d& third,
                                   const QyGePoint3d& fourth, const CString& pathOrAddress,
                                   const QyDbObjectId& spaceId,
                                   const CString& imageName = CString());
