// The image mark's member that only the desktop family declares: its grip data.
#include "cadapi/picture/QyDbKvImageMark.h"

QyDbGridPointData* QyDbKvImageMark::getGripPointData(int index) {
  return new QyDbKvImageMarkGridPointData(index);
}
