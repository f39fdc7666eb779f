// Client categories of a subsegment (a code of type 400): the open codes of
// type 17 checked or not, kept as extended values "AN17" of the code.
#pragma once
#include <string>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

struct sCategoryRow {
    LONG Number = 0;
    char Name[256] = {};
    LONG Line = 0;
    char Value[256] = {};
    LONG Action = 0; // 0 none, 1 insert, 2 delete
    LONG Checked = 0;
    virtual ~sCategoryRow() = default;
};

// What saving does to each row: the stored values decide whether a checked
// row is inserted and an unchecked one deleted.
void DecideCategoryActions(std::vector<sCategoryRow>& rows, const std::vector<sCategoryRow>& stored);

class CCategoryCliensDlg;

class CCategoryCliensWnd : public CBaseGridWnd {
public:
    explicit CCategoryCliensWnd(CCategoryCliensDlg* owner) : m_owner(owner) {}
    void Setup();
    CString GetClassNameA() override { return "CCategoryCliensWnd"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

private:
    CCategoryCliensDlg* m_owner;
};

class CCategoryCliensDlg : public CDialog {
public:
    CCategoryCliensDlg(const sChoiceAnalytic& code, double task);
    BOOL OnInitDialog() override;
    void Toggle(size_t row);

    std::vector<sCategoryRow> m_rows;

protected:
    void OnOK() override;

private:
    void LoadCategoryValues();
    void SaveCategoryValues();
    sChoiceAnalytic m_code;
    double m_task;
    std::vector<sChoiceAnalytic> m_categories;
    std::vector<sCategoryRow> m_stored;
    CCategoryCliensWnd m_grid;
};
