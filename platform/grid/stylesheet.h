// The grid's cell-format dialog: the font of a style, chosen through the user
// interface's font chooser. Answers whether the user chose one.
#pragma once
#include "platform/grid/style.h"

BOOL GXStyleSheet(LPCTSTR caption, CGXStyle& style);
