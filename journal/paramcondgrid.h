// CParamCondGrid: the filter's grid of conditions on a query type's
// parameters: a comparison and a value per parameter, each change written
// straight back into the condition list.
#pragma once
#include <vector>

#include "platform/grid/gridwnd.h"

struct sParamCond;

class CParamCondGrid : public CGXGridWnd {
public:
    CParamCondGrid() = default;
    // Keeps the list and builds the grid from it.
    void SetConditions(std::vector<sParamCond>* conds);
    // A cell's value changed: the condition follows it.
    BOOL OnModifyCell(ROWCOL row, ROWCOL col);

    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;

    // The numbers of a format in parentheses ("N(25,2)" gives 25 and 2).
    static void FormatNumbers(const CString& format, int& first, int& second);

private:
    std::vector<sParamCond>* m_conds = nullptr;
};
