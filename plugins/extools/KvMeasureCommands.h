#pragma once
// The measuring commands: they change nothing in the drawing and show what they measured in a
// message box.
namespace extools {

// The distance between two picked points.
void MeasurementDistanceCommand();
// The area and perimeter of a polygon picked point by point, or ("D") of the closed region
// around a picked point, also printed on the command line.
void CaleAreaCommand();

}  // namespace extools
