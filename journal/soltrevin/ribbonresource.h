// Ids of the ribbon journal's own resources and commands.
#pragma once
#include "resource.h"

struct JournalEdition;
// What the ribbon journal does otherwise than the journal (its command numbers, frame and view).
const JournalEdition& RibbonEdition();

enum : unsigned {
    // The journal's menu and keys with the ribbon's command numbers.
    IDR_RIBBON_MENU = 1578,
    IDR_RIBBON_ACCEL = 1579,
    // The icons of the ribbon's commands.
    IDB_RIBBON_COLOURS = 1571,
    IDB_RIBBON_CLIPBOARD = 1573,
    IDB_RIBBON_LARGE = 1575,
    IDB_RIBBON_FORMAT = 1576,

    ID_RIBBON_EDIT = 2425,
    ID_RIBBON_COPY_QUERY = 2426,
    ID_RIBBON_INOUT_PARAMS = 32811,
    ID_RIBBON_CHANGE_TERMS = 32812,
    ID_RIBBON_PASTE = 57637,
    ID_RIBBON_CUT = 57635,
    ID_RIBBON_COPY = 57634,
    ID_RIBBON_CELL_FORMAT = 17075,
    ID_RIBBON_COLUMNS = 17101,
    ID_RIBBON_HEADERS = 17072,
    ID_RIBBON_OPTIMIZE = 17074,
};

// The view's totals of the selected cells, posted to itself.
constexpr unsigned WM_RIBBON_CALCULATE_SELECTED = 4918;
