#pragma once
// "_InsertImage": a PNG, JPEG or BMP file attached to the current space of the working drawing
// as a raster image, through the attach dialog and, as it asks, the insertion point, scale and
// rotation picked on screen with the image's outline. One image definition per picture name is
// kept in the drawing's image dictionary; a later file of the same name uses it unchanged.
void InsertImageCommand();
