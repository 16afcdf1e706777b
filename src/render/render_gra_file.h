// The page of a GRA file drawn to a picture file: SVG, PDF or PNG, told by
// the picture's name. The PNG covers the A4 page Ngraph's cairo output
// covers, at the resolution asked for, so the two pictures lie one over
// the other; the PDF is that page in points.
#pragma once

#include "platform/file_system.h"
#include "platform/page_renderer.h"
#include "render/gra_page_reader.h"
#include "text/file_name.h"

namespace morva {

// The size in dots of the PNG picture of the page at `dpi`.
int RenderedPageWidth(int dpi);
int RenderedPageHeight(int dpi);

// Draws the GRA file `gra` into the picture `picture`, created new or
// replaced as `mode` says; `dpi` counts for PNG only. The picture is whole
// or absent: nothing is written when `gra` is no GRA file of the old form
// (the result says so). Errors of the files are raised as the file layer
// raises them; a drawing library that fails is error 7.
GraPageResult RenderGraFile(FileSystem& files, const FileName& gra, const FileName& picture,
                            WriteMode mode, RenderFormat format, int dpi);

// Lets go of the fonts pango keeps for the thread (its font map and what
// fontconfig found for it), once no page is drawn any more: a program that
// ends holds nothing it cannot account for.
void ReleaseDrawingLibraries();

}  // namespace morva
