// Ratings of a country (a code of type 18): one rating per rating type (the
// open codes of type 142, whose price names the analytic type of the scale),
// kept as extended values "RATING" of the code.
#pragma once
#include <vector>

#include "analyticchoice.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

struct sRatingRow {
    LONG Line = 0; // the analytic type of the scale
    char Name[256] = {};
    LONG Code = 0; // the chosen rating's code, 0 for none
    char Value[256] = {};
    LONG Action = 0;
    std::vector<sAnalytic> Scale;
    virtual ~sRatingRow() = default;
};

class CRatingDlg;

class CRatingWnd : public CBaseGridWnd {
public:
    explicit CRatingWnd(CRatingDlg* owner) : m_owner(owner) {}
    void Setup();
    CString GetClassNameA() override { return "CRatingWnd"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    void OnEndEdit(ROWCOL row, ROWCOL col) override;

private:
    CRatingDlg* m_owner;
};

class CRatingDlg : public CDialog {
public:
    CRatingDlg(const sChoiceAnalytic& code, double task);
    BOOL OnInitDialog() override;
    std::vector<sRatingRow> m_rows;

protected:
    void OnOK() override;

private:
    void LoadRatingValues();
    void SaveRatingValues();
    sChoiceAnalytic m_code;
    double m_task;
    std::vector<sChoiceAnalytic> m_ratingTypes;
    std::vector<sRatingRow> m_stored;
    CRatingWnd m_grid;
};
