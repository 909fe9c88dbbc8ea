// The cells of a text format as its art draws them, row after row: a cursor that wraps
// after the last column and a block of cells that grows a row at a time as the art goes
// down, up to the most the viewer holds. The picture is then sized as ANSI art is: as wide
// and long as the record says, never shorter than the art, at least 80 x 25.
#pragma once

#include <cstdint>

#include "artview/art_picture.h"
#include "artview/sauce.h"

namespace artview {

struct ARTGRID_T {
    ARTPICTURE_T* picture;  // its cells grow; `rgb` too when `colours` is set
    int columns;
    int colours;  // each cell has its exact colours in picture->rgb
    int x, y;
    int reached;  // rows down to the last one a character was stored in
    int full;     // the art went below the most rows the viewer holds
};

// Starts the cells of `picture` (cleared) at the width the record gives (ANSI_Columns).
void GRID_Start(ARTGRID_T& grid, ARTPICTURE_T* picture, const SAUCEINFO_T& sauce, int colours);
// Stores c in attr at the cursor, then moves one column on, wrapping after the last.
void GRID_Put(ARTGRID_T& grid, uint8_t c, uint8_t attr);
// The same with the cell's exact colours, for a grid of colours.
void GRID_PutColours(ARTGRID_T& grid, uint8_t c, uint32_t fore, uint32_t back);
// The first column of the next row.
void GRID_NewLine(ARTGRID_T& grid);
// The line ends and TAB of a text: LF goes to the next row's first column, and so does CR
// in a text of `crLines`; in any other CR is dropped, as a text-mode read drops it. TAB moves
// to the next multiple of 8. 1 when c was one of them, 0 for a character to store.
int GRID_LineControl(ARTGRID_T& grid, uint8_t c, int crLines);
// Every cell blank again, the cursor at the top-left one: a clear screen.
void GRID_Clear(ARTGRID_T& grid);
// The picture sized by the record and the rows reached; kLoadTooLarge when the art or the
// record asks for more than the viewer holds, else kLoadOk.
int GRID_Finish(ARTGRID_T& grid, const SAUCEINFO_T& sauce);

}  // namespace artview
