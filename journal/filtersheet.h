// CFiltrPropSheet "Фильтр": the journal's filter. The page "Служебные поля"
// edits the header criteria of the document, the page "Информационные поля"
// the conditions on the type's parameters (in the journal of all types the
// one condition on the text of all parameters). The document is edited in
// place; m_NeedReload tells the view that the database must be read again.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/date.h"
#include "dialogs.h"
#include "paramcondgrid.h"
#include "platform/win/afx.h"

class CQueryDocument;
class CFilterDateEdit;
class XComboBox;
class COfficerComboBox;
class AnalyticComboBox;

class CFiltrServicePage : public CPropertyPage {
public:
    explicit CFiltrServicePage(CQueryDocument* doc);
    ~CFiltrServicePage() override;
    bool m_Reload = false;
    // The accounts the account list offers, in the lists' order.
    std::vector<sAccListRec> m_Accounts;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    afx_msg void OnPlacementChange();
    afx_msg void OnDateFocus(UINT id);
    afx_msg void OnPlacementToLeft();
    afx_msg void OnSendingToLeft();
    afx_msg void OnAnswerToLeft();
    // An end date before its start date is refused and keeps the focus.
    void CheckPair(int from, int to);
    void FillTypes();
    void FillAccounts();

    CQueryDocument* m_doc;
    bool m_bLoading = false, m_bChecking = false;
    // The dialog's values, and those of the record when the page was built.
    long m_ID = 0, m_Officer = 0, m_Type = -5, m_State = -5, m_AccPos = -5;
    Date m_Dates[6] = {Date(0L), Date(0L), Date(0L), Date(0L), Date(0L), Date(0L)};
    long m_ID0 = 0, m_Officer0 = 0, m_Type0 = -5, m_State0 = -5;
    Date m_CreateFrom0{0L}, m_CreateTo0{0L};

    std::unique_ptr<CFilterDateEdit> m_dates[6];
    std::unique_ptr<XComboBox> m_types, m_accounts;
    std::unique_ptr<COfficerComboBox> m_officers;
    std::unique_ptr<AnalyticComboBox> m_states;
    DECLARE_MESSAGE_MAP()
};

class CFiltrParamsPage : public CPropertyPage {
public:
    explicit CFiltrParamsPage(CQueryDocument* doc);
    CParamCondGrid& Grid() { return m_grid; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    afx_msg void OnClear();
    CQueryDocument* m_doc;
    CParamCondGrid m_grid;
    DECLARE_MESSAGE_MAP()
};

class CFiltrPropSheet : public CPropertySheet {
public:
    CFiltrPropSheet(CQueryDocument* doc, CWnd* parent);
    INT_PTR DoModal() override;
    bool m_NeedReload = false;

protected:
    // The ribbon journal's sheet opens the application's help file.
    afx_msg void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    CFiltrServicePage m_service;
    CFiltrParamsPage m_params;
};
