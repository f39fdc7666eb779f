// The grid's find dialog: "Find what", "Match case", "Find next" searches from
// the current cell and keeps the dialog open; "Cancel" closes it.
#pragma once

class CGXGridCore;

#define GX_IDD_FIND 28470
#define GX_IDC_FIND_TEXT 1152
#define GX_IDC_FIND_MATCHCASE 1041

void GXRunFindDialog(CGXGridCore* grid);
