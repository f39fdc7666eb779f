// Cell controls of the parameter grid that the control library has no match
// for: the account cell (national account or IBAN by the installation's
// account format) and the digits-only cell of whole numbers.
#pragma once
#include "platform/grid/control.h"

// Mask "#### ######## #", prompt of 13 blanks.
class CGXAccountEdit : public CGXMaskControl {
public:
    CGXAccountEdit(CGXGridCore* grid, UINT id) : CGXMaskControl(grid, id) {}
    BOOL LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) override;
};

// Mask and prompt from the default country's IBAN format.
class CGXIBANEdit : public CGXMaskControl {
public:
    CGXIBANEdit(CGXGridCore* grid, UINT id) : CGXMaskControl(grid, id) {}
    BOOL LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) override;
    // The cell mask and prompt for a format's input and print masks.
    static void MaskFor(const char* inputMask, const char* printMask, CString& mask, CString& prompt);
};

// As many "#" as the cell's maximum length.
class CGXParamNumEdit : public CGXMaskControl {
public:
    CGXParamNumEdit(CGXGridCore* grid, UINT id) : CGXMaskControl(grid, id) {}
    BOOL LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) override;
};
