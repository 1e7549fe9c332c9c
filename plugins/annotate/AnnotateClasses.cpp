#include "plugins/annotate/AnnotateClasses.h"

namespace annotate {

void RegisterDimensionClasses() {}

}  // namespace annotate
