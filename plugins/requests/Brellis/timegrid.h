// The working-hours grid of the acquiring form: a row a day, Sunday first,
// the start and the end time typed through the mask "##:##".
#pragma once
#include <vector>

#include "stdgridwnd_plugin.h"
#include "worktime.h"

class CBrellisTimeGrid : public orn::plug::CStdGridWnd {
public:
    CBrellisTimeGrid();
    ~CBrellisTimeGrid() override;
    void Attach(CWnd* form, UINT id, std::vector<brellis::sWorkDay>* days);

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL CanEditCell(ROWCOL row, ROWCOL col) override;
    void StoreCell(ROWCOL row, ROWCOL col, const CString& text) override;
    BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    brellis::sWorkDay* Day(ROWCOL row);
    std::vector<brellis::sWorkDay>* m_days = nullptr;
    CWnd* m_form = nullptr;
};
