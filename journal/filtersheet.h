// CFiltrPropSheet "Фильтр": the journal's filter. The page "Служебные поля"
// edits the header criteria of the document, the page "Информационные поля"
// the conditions on the type's parameters. The document is edited in place;
// m_NeedReload tells the view that the database must be read again.
#pragma once
#include <memory>

#include "paramcondgrid.h"
#include "platform/win/afx.h"

class CQueryDocument;
class DateEdit;

class CFiltrServicePage : public CPropertyPage {
public:
    explicit CFiltrServicePage(CQueryDocument* doc);
    ~CFiltrServicePage() override;
    bool m_Reload = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    CQueryDocument* m_doc;
    std::unique_ptr<DateEdit> m_dates[6];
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

private:
    CFiltrServicePage m_service;
    CFiltrParamsPage m_params;
};
