#pragma once
// Whether a device context ever selected a bitmap's cairo image (CBitmap::CairoSurface). Only a
// DC draws on a bitmap, so an image that none selected is still as it was made: a window's
// picture is then wholly transparent, and a presenter has nothing of it to show.
struct _cairo_surface;

bool UiSurfaceEverSelected(_cairo_surface* surface);
