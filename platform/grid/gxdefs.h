// Basic types and numbers of the grid kit: row and column numbers, the ids under
// which cell controls are registered and the user attributes of a cell style.
#pragma once
#include "platform/win/types.h"

typedef DWORD ROWCOL;
#define GX_INVALID ((ROWCOL)-1)
#define GX_MAXROWCOL ((ROWCOL)0x7FFFFFFF)

// Control ids: a cell's style names its control by one of these (or by an id a
// grid registers itself).
#define GX_IDS_CTRL_EDIT 52512
#define GX_IDS_CTRL_BITMAP 52513
#define GX_IDS_CTRL_PUSHBTN 52514
#define GX_IDS_CTRL_STATIC 52515
#define GX_IDS_CTRL_HEADER 52516
#define GX_IDS_CTRL_COMBOBOX 52518
#define GX_IDS_CTRL_CBS_DROPDOWNLIST 52519
#define GX_IDS_CTRL_CHECKBOX 52523
#define GX_IDS_CTRL_MASKEDIT 52535
#define GX_IDS_CTRL_CURRENCY 52540

// User attributes of a style.
#define GX_IDS_UA_TOOLTIPTEXT 51022
#define GX_IDS_UA_INPUTMASK 51023
#define GX_IDS_UA_INPUTPROMPT 51024

// How a style is merged into another.
enum GXModifyType { gxOverride, gxApplyNew, gxCopy, gxExclude, gxRemove };

// Flags of the operations that change the grid.
#define GX_UPDATENOW 0x0001
#define GX_INVALIDATE 0x0002
#define GX_SMART 0x0004
#define GX_NOREDRAW 0x0008
#define GX_SCROLLINVIEW 0x0010
#define GX_NOSETFOCUS 0x0020

// The command kind of a changing operation (do, undo, redo).
enum GXCmdType { gxDo, gxUndo, gxRedo, gxRollback };

// Hit-test answers.
#define GX_NOHIT 0
#define GX_CELLHIT 1
#define GX_HEADERHIT 2
