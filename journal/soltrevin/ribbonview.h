// The ribbon journal's grid: the journal's view with the ribbon's command
// numbers, the ribbon's filter controls kept in step with the document (and
// a change in one of them a new filter and a reload), and the count and sum
// of the selected cells in the second pane of the frame's status bar.
#pragma once
#include "platform/commandbars/commandbars.h"
#include "queryview.h"

#include <optional>

class CRibbonChildFrame;

class CRibbonQueryView : public CQueryView {
    DECLARE_DYNCREATE(CRibbonQueryView)
public:
    void OnChangedSelection(const CGXRange* range, BOOL dragging, BOOL key) override;
    // The count and sum of the selected numbers, for the status bar's second pane.
    CString SelectionTotals();
    // An account chosen while the loader held the list goes into the filter
    // before the reload it asked for reads.
    void Refresh() override;

protected:
    CRibbonChildFrame* RibbonFrame() const;
    afx_msg void OnUpdateDateIn1(CCmdUI* ui);
    afx_msg void OnUpdateDateIn2(CCmdUI* ui);
    afx_msg void OnUpdateFilterId(CCmdUI* ui);
    afx_msg void OnUpdateFilterAcc(CCmdUI* ui);
    afx_msg void OnUpdateFilterState(CCmdUI* ui);
    afx_msg void OnChangeDateIn1(NMHDR*, LRESULT* result);
    afx_msg void OnChangeDateIn2(NMHDR*, LRESULT* result);
    afx_msg void OnChangeFilterId(NMHDR*, LRESULT* result);
    afx_msg void OnChangeFilterAcc(NMHDR* nm, LRESULT* result);
    afx_msg void OnChangeFilterState(NMHDR* nm, LRESULT* result);
    afx_msg LRESULT OnCalculateSelected(WPARAM, LPARAM);

private:
    void UpdateDate(CCmdUI* ui, int which);
    void ChangeDate(int which);
    std::optional<Account> m_AccountAsked;
    DECLARE_MESSAGE_MAP()
};
