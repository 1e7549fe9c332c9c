#pragma once
// The plane of the server family is declared with the geometry API's plane.
#include "geometry/api/QyGePlane.h"
