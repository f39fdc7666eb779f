// The filter form of a statement attachment window: dates, account, document
// types and the sort column of the shown documents, and the print buttons.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/xcontrols.h"
#include "vpskrows.h"

class CVpskView;

class CVpskFormView : public CFormView {
    DECLARE_DYNCREATE(CVpskFormView)
public:
    CVpskFormView();
    ~CVpskFormView() override;

    // The document's hand-over after a load.
    void FillAccounts(const std::vector<IBAN>& accounts);
    void SetDataLimits(Date operFrom, Date operTo, Date docFrom, Date docTo);
    void DisableFilter();
    // The filter to the document of each view, then the view's sort.
    void ApplyToViews();

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    int SortChoice() const { return static_cast<int>(m_nSort); }
    // Selects the sort list's entry (a title click in the grid).
    void SelectSort(int index);
    bool Mt103() const { return m_bMt103 != 0; }
    bool SwiftOnly() const { return m_bSwiftOnly != 0; }
    const sVpskFilter& Filter() const { return m_filter; }

    CVpskView* m_pBYRView = nullptr;
    CVpskView* m_pCURView = nullptr;
    int m_nBankNo = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ArrangeForEdition();
    void FillSortList();
    void OnTypeClicked(UINT id);
    afx_msg void OnApply();
    afx_msg void OnDefaultFilter();
    afx_msg void OnT1() { OnTypeClicked(1005); }
    afx_msg void OnT2() { OnTypeClicked(1006); }
    afx_msg void OnT4() { OnTypeClicked(1007); }
    afx_msg void OnT8() { OnTypeClicked(1008); }
    afx_msg void OnT0() { OnTypeClicked(1016); }
    afx_msg void OnT16() { OnTypeClicked(1027); }
    afx_msg void OnT32() { OnTypeClicked(1034); }
    afx_msg void OnMt103();
    afx_msg void OnSwiftOnly();
    afx_msg void OnAccountChange();
    afx_msg void OnSortChange();
    afx_msg void OnPrint();
    afx_msg void OnPrintList();
    afx_msg void OnHelpButton();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnOperFromFocus() { m_saved[0] = m_operFrom; }
    afx_msg void OnOperToFocus() { m_saved[1] = m_operTo; }
    afx_msg void OnDocFromFocus() { m_saved[2] = m_docFrom; }
    afx_msg void OnDocToFocus() { m_saved[3] = m_docTo; }

    DateEdit m_operFromEdit, m_operToEdit, m_docFromEdit, m_docToEdit;
    XComboBox m_accountList, m_sortList;
    long m_nAccount = 0;
    long m_nSort = 0;
    Date m_operFrom{0L}, m_operTo{0L}, m_docFrom{0L}, m_docTo{0L};
    int m_types[7] = {1, 1, 1, 1, 1, 1, 1}; // 1005, 1006, 1007, 1008, 1016, 1027, 1034
    int m_bMt103 = 0;
    int m_bSwiftOnly = 0;
    Date m_limits[4] = {Date(0L), Date(0L), Date(0L), Date(0L)}; // operation from, to; document from, to
    Date m_saved[4] = {Date(0L), Date(0L), Date(0L), Date(0L)};
    sVpskFilter m_filter;
    bool m_bound = false;
    DECLARE_MESSAGE_MAP()
};
