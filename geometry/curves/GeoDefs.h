#pragma once
// Status codes and library-wide numbers of the curve library.
//
// Every operation that can fail answers a 32-bit status and hands its results back through
// out-parameters; predicates answer 1 or 0.
#include <cstdint>

using GeoStatus = int32_t;

constexpr GeoStatus kGeoOk = 0;                // success
constexpr GeoStatus kGeoNoMemory = 2;          // no object or buffer could be had
constexpr GeoStatus kGeoNotAvailable = -1;     // not offered by this kind of object, or bad input
constexpr GeoStatus kGeoNotFound = 14;         // no convergence / no solution within tolerance
constexpr GeoStatus kGeoOutOfDomain = 2100;    // parameter outside the domain (or infinite)
constexpr GeoStatus kGeoTooMany = 2101;        // size limit exceeded (knot arrays)
constexpr GeoStatus kGeoBadDefinition = 2102;  // invalid definition data
constexpr GeoStatus kGeoDegenerate = 2103;     // vector or derivative too short to normalise
constexpr GeoStatus kGeoZeroValue = 2104;      // zero tolerance, radius, weight, determinant ...
constexpr GeoStatus kGeoOffsetTooFar = 2105;   // offset beyond a radius of curvature

// Angles rounded to 13 decimals, as the library has always used them (not the exact doubles).
constexpr double kGeoTwoPi = 6.2831853071796;
constexpr double kGeoPi = 3.1415926535898;
constexpr double kGeoHalfPi = 1.5707963267949;
constexpr double kGeoThreeHalfPi = 4.7123889803847;
// A sweep counts as a full turn from here on.
constexpr double kGeoFullTurn = 6.2831853061796;

constexpr double kGeoZeroLength = 1e-9;    // zero length, equal coordinates, zero derivative
constexpr double kGeoParamEqual = 1e-6;    // coincident parameters
constexpr double kGeoSquaredZero = 1e-15;  // squared length taken as zero
constexpr double kGeoInfinity = 1e30;      // an unbounded parameter
