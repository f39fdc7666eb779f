// The small sum grids of the cash limit form: a sum and a currency a row.
// A currency grid (kind 0) has the fixed rows USD, EUR and RUB and a row of
// one other currency; a limit grid (kind 1) has three free rows.
#pragma once
#include <vector>

#include "cashlimitcheck.h"
#include "core/ostrevan/choiceanalytic.h"
#include "stdgridwnd_plugin.h"

class CSummsGrid : public orn::plug::CStdGridWnd {
public:
    CSummsGrid(int kind, const char* suffix);
    ~CSummsGrid() override;

    // Takes over the form's control and shows the form's rows.
    void Attach(CWnd* form, UINT id, std::vector<zendaril::sSummRow>* rows);

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL CanEditCell(ROWCOL row, ROWCOL col) override;
    void StoreCell(ROWCOL row, ROWCOL col, const CString& text) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

    int m_nKind;

private:
    ROWCOL Rows() const { return m_nKind == 0 ? 4 : 3; }
    zendaril::sSummRow* Row(ROWCOL row);

    CString m_suffix;
    CString m_choices;
    std::vector<sChoiceAnalytic> m_currencies;
    std::vector<zendaril::sSummRow>* m_rows = nullptr;
    CWnd* m_form = nullptr;
};
