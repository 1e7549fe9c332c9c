#include "drawcore/commands/CCmdLineRoutes.h"

CCmdLineRoutes& CCmdLineRoutes::Get() {
  static CCmdLineRoutes routes;
  return routes;
}
