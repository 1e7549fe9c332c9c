#include "cadapi/editor/QyDbJigLargeNumbersEntity.h"

namespace {
QyRxObject* NewJigLargeNumbersEntity() { return new QyDbJigLargeNumbersEntity(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbJigLargeNumbersEntity, QyDbEntity, &NewJigLargeNumbersEntity)
