#pragma once
// The annotation commands: a comment with a leader, in a cloud circle or in a cloud rectangle,
// and the coordinate annotation; all on the drawing's dimension layer.
namespace cadtools {

class KvCADCoorDraw;

void ArrowMark();
void CircleMark();
void MatrixMark();
void CoorDinateMark();
// The coordinate annotation's text height and arrow length in drawing units of the current
// view: the settings' text height (whole pixels) and 10 pixels.
void SizeCoordinateAnnotation(KvCADCoorDraw& annotation);

}  // namespace cadtools
