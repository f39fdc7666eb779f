/*
 * Links the ribbon's filter controls and the status bar's totals with the journal's document. The
 * update handlers carry the document's filter into the controls but leave a control alone while it
 * has the focus; the change handlers carry the user's choice back and end in Refresh. The account
 * is the exception: it waits in m_AccountAsked until Refresh can lock the list, because the loader
 * reads that filter. A changed selection posts a message, whose handler adds up the selected
 * numbers and writes them to the frame's second pane.
 */
#include "ribbonview.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "core/carbonel/money.h"
#include "dialogs.h"
#include "querydoc.h"
#include "ribbonframe.h"
#include "ribbonresource.h"
#include "viewtools.h"

IMPLEMENT_DYNCREATE(CRibbonQueryView, CQueryView)

BEGIN_MESSAGE_MAP(CRibbonQueryView, CQueryView)
// The journal's commands under the ribbon's numbers.
ON_COMMAND(ID_RIBBON_EDIT, OnEdit)
ON_COMMAND(ID_RIBBON_COPY_QUERY, OnInscopy)
ON_COMMAND(ID_RIBBON_INOUT_PARAMS, OnInOutParams)
ON_COMMAND(ID_RIBBON_CHANGE_TERMS, OnChangeTermsApplication)
ON_UPDATE_COMMAND_UI(ID_RIBBON_EDIT, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_RIBBON_COPY_QUERY, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_RIBBON_CHANGE_TERMS, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ID_RIBBON_INOUT_PARAMS, OnUpdateQuery)
// The filter controls of the ribbon.
ON_UPDATE_COMMAND_UI(ID_RIBBON_DATE1, OnUpdateDateIn1)
ON_UPDATE_COMMAND_UI(ID_RIBBON_DATE2, OnUpdateDateIn2)
ON_UPDATE_COMMAND_UI(ID_RIBBON_FILTER_ID, OnUpdateFilterId)
ON_UPDATE_COMMAND_UI(ID_RIBBON_FILTER_ACC, OnUpdateFilterAcc)
ON_UPDATE_COMMAND_UI(ID_RIBBON_FILTER_STATE, OnUpdateFilterState)
ON_NOTIFY(DTN_DATETIMECHANGE, ID_RIBBON_DATE1, OnChangeDateIn1)
ON_NOTIFY(DTN_DATETIMECHANGE, ID_RIBBON_DATE2, OnChangeDateIn2)
ON_NOTIFY(XTP_FN_KILLFOCUS, ID_RIBBON_FILTER_ID, OnChangeFilterId)
ON_XTP_EXECUTE(ID_RIBBON_FILTER_ACC, OnChangeFilterAcc)
ON_XTP_EXECUTE(ID_RIBBON_FILTER_STATE, OnChangeFilterState)
ON_MESSAGE(WM_RIBBON_CALCULATE_SELECTED, OnCalculateSelected)
END_MESSAGE_MAP()

CRibbonChildFrame* CRibbonQueryView::RibbonFrame() const {
    // Null when the view stands in some other kind of frame; the callers test for it.
    return dynamic_cast<CRibbonChildFrame*>(GetParentFrame());
}

// ------------------------------------------------------------------ the dates

void CRibbonQueryView::UpdateDate(CCmdUI* ui, int which) {
    ui->Enable(TRUE);
    auto* custom = dynamic_cast<CXTPControlCustom*>(CXTPControl::FromUI(ui));
    CQueryDocument* doc = GetDoc();
    if (!custom || !custom->GetControl() || !doc) return;
    auto* picker = static_cast<CDateTimeCtrl*>(custom->GetControl());
    // A picker with the focus is left alone, or the date would be put back while the user is still
    // entering it.
    if (!picker->m_hWnd || ::GetFocus() == picker->m_hWnd) return;
    const Date& date = which == 1 ? doc->m_CreateFrom : doc->m_CreateTo;
    SYSTEMTIME shown{};
    const bool valid = picker->GetTime(&shown) == GDT_VALID;
    // A date of 0 means no limit and is shown as an empty picker. SetTime(nullptr) is called only
    // if a date is still shown, since this runs again and again as the interface is updated.
    if (date.ToLong() == 0) {
        if (valid) picker->SetTime(nullptr);
        return;
    }
    // An empty picker fills in no usable time. The zeroed fields differ from any real date, so the
    // comparison below leads to the date being set.
    if (!valid) shown = SYSTEMTIME{};
    if (shown.wYear != date.GetYear() || shown.wMonth != date.GetMonth() || shown.wDay != date.GetDay()) {
        SYSTEMTIME t{};
        t.wYear = static_cast<WORD>(date.GetYear());
        t.wMonth = date.GetMonth();
        t.wDay = date.GetDay();
        picker->SetFormat(nullptr);
        picker->SetTime(&t);
    }
}

void CRibbonQueryView::OnUpdateDateIn1(CCmdUI* ui) {
    UpdateDate(ui, 1);
}
void CRibbonQueryView::OnUpdateDateIn2(CCmdUI* ui) {
    UpdateDate(ui, 2);
}

// An empty picker, or a day the Date constructor refuses by throwing, becomes 0, that is, no
// limit. The value goes into both pairs of document fields, which must stay equal; UpdateDate
// shows only the m_Create pair.
void CRibbonQueryView::ChangeDate(int which) {
    CQueryDocument* doc = GetDoc();
    CRibbonChildFrame* frame = RibbonFrame();
    if (!doc || !frame) return;
    SYSTEMTIME t{};
    Date date(0L);
    if (frame->GetDate(which).GetTime(&t) == GDT_VALID) {
        try {
            date = Date(static_cast<unsigned char>(t.wDay), static_cast<unsigned char>(t.wMonth), t.wYear);
        } catch (...) {
            date = Date(0L);
        }
    }
    if (which == 1) {
        doc->m_CreateFrom = date;
        doc->m_DateFrom = date;
    } else {
        doc->m_CreateTo = date;
        doc->m_DateTo = date;
    }
    Refresh();
}

void CRibbonQueryView::OnChangeDateIn1(NMHDR*, LRESULT* result) {
    *result = 0;
    ChangeDate(1);
}
void CRibbonQueryView::OnChangeDateIn2(NMHDR*, LRESULT* result) {
    *result = 0;
    ChangeDate(2);
}

// ------------------------------------------------------------------ the ID

void CRibbonQueryView::OnUpdateFilterId(CCmdUI* ui) {
    ui->Enable(TRUE);
    auto* edit = dynamic_cast<CXTPControlEdit*>(CXTPControl::FromUI(ui));
    CQueryDocument* doc = GetDoc();
    // Without the focus test the number being typed would be overwritten by the document's old
    // one.
    if (!edit || !doc || edit->HasFocus()) return;
    CString text;
    text.Format("%d", static_cast<int>(doc->m_FilterID));
    edit->SetEditText(text);
}

void CRibbonQueryView::OnChangeFilterId(NMHDR*, LRESULT* result) {
    *result = 0;
    CQueryDocument* doc = GetDoc();
    CRibbonChildFrame* frame = RibbonFrame();
    if (!doc || !frame || !frame->GetFilterId()) return;
    // The text is read when the field loses the focus, not at each key. atol gives 0 for an empty
    // or non-numeric text and stops at the first other character, so "12a" gives 12.
    const long id = std::atol(frame->GetFilterId()->GetEditText());
    doc->m_FilterID = id;
    doc->m_LoadQueryID = id;
    Refresh();
}

// ------------------------------------------------------------------ the account

void CRibbonQueryView::OnUpdateFilterAcc(CCmdUI* ui) {
    CQueryDocument* doc = GetDoc();
    // TryLock does not wait, so a long read cannot hold up the interface. Once it has succeeded,
    // each path has to reach the Unlock below.
    if (!doc || !doc->TryLock()) return; // the loader has the list: the state stays
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(ui));
    if (combo && !combo->HasFocus()) {
        // Position 0 is "all accounts" and list entry i stands at i + 1: a match at index 2
        // selects position 3. An empty filter account is kept from matching an entry, so it stays
        // at 0.
        int entry = 0;
        for (size_t i = 0; i < doc->m_Accounts.size(); ++i)
            if (doc->m_Accounts[i].Acc == doc->m_FilterAccount && doc->m_FilterAccount != Account()) {
                entry = static_cast<int>(i) + 1;
                break;
            }
        combo->SetCurSel(entry);
    }
    doc->Unlock();
    ui->Enable(TRUE);
}

void CRibbonQueryView::OnChangeFilterAcc(NMHDR* nm, LRESULT* result) {
    *result = 0;
    CQueryDocument* doc = GetDoc();
    auto* control = reinterpret_cast<NMXTPCONTROL*>(nm)->pControl;
    if (!doc || !control || control->GetType() != xtpControlComboBox) return;
    // The account list is only written on this thread; the list event guards
    // the filter the loader reads.
    auto* combo = static_cast<CXTPControlComboBox*>(control);
    const size_t data = static_cast<size_t>(combo->GetItemData(combo->GetCurSel()));
    // The item data is the list index plus 1: data 3 takes m_Accounts[2]. If the document has no
    // accounts, the box was filled from a list of its own; data 3 then fails the test 2 < 0, and
    // neither the filter nor the table changes.
    if (data == 0)
        m_AccountAsked = Account();
    else if (data - 1 < doc->m_Accounts.size())
        m_AccountAsked = doc->m_Accounts[data - 1].Acc;
    else
        return;
    Refresh();
}

void CRibbonQueryView::Refresh() {
    // While the list is held the choice waits with the reload the journal
    // notes, both taken once the running read ends.
    CQueryDocument* doc = GetDoc();
    // The date, ID and state handlers come through here too, so a waiting account is also taken up
    // by the next refresh of another kind.
    if (doc && m_AccountAsked) {
        const bool loading = doc->IsLoading();
        if (doc->TryLock()) {
            // The filter is written under the lock, and the lock is given back before the base
            // class starts its read. If the lock fails, m_AccountAsked stays set for a later call.
            doc->m_FilterAccount = *m_AccountAsked;
            m_AccountAsked.reset();
            doc->Unlock();
        } else {
            m_RefreshAsked = true;
            // Held by no loader: the list is read now, and again once that read ends.
            if (loading) return;
        }
    }
    CQueryView::Refresh();
}

// ------------------------------------------------------------------ the state

void CRibbonQueryView::OnUpdateFilterState(CCmdUI* ui) {
    ui->Enable(TRUE);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(ui));
    CQueryDocument* doc = GetDoc();
    if (!combo || !doc || combo->HasFocus()) return;
    // Zero and negative values, among them the -5 that OnChangeFilterState stores, all mean the
    // first entry.
    if (doc->m_FilterState <= 0) {
        combo->SetCurSel(0);
        return;
    }
    // The codes need not match the positions, so the item data is searched. A state that is not in
    // the box leaves the selection as it is.
    for (int i = 0; i < combo->GetCount(); ++i)
        if (static_cast<long>(combo->GetItemData(i)) == doc->m_FilterState) {
            combo->SetCurSel(i);
            return;
        }
}

void CRibbonQueryView::OnChangeFilterState(NMHDR* nm, LRESULT* result) {
    *result = 0;
    CQueryDocument* doc = GetDoc();
    auto* control = reinterpret_cast<NMXTPCONTROL*>(nm)->pControl;
    if (!doc || !control || control->GetType() != xtpControlComboBox) return;
    auto* combo = static_cast<CXTPControlComboBox*>(control);
    const long state = static_cast<long>(combo->GetItemData(combo->GetCurSel()));
    // The "all states" entry has item data 0, which the document keeps as -5; other codes are
    // stored unchanged.
    doc->m_FilterState = state == 0 ? -5 : state;
    Refresh();
}

// ------------------------------------------------------------------ the totals

void CRibbonQueryView::OnChangedSelection(const CGXRange*, BOOL, BOOL) {
    // The totals follow once the selection has settled.
    if (CRibbonChildFrame* frame = RibbonFrame(); frame && frame->HasStatusBar())
        PostMessage(WM_RIBBON_CALCULATE_SELECTED, 0, 0);
}

namespace {

// A cell whose whole text is a number: its value.
bool CellNumber(const char* text, double& value) {
    // Blanks are dropped and a comma becomes a point: "1 234,50" is read as "1234.50". The whole
    // text must be used up, so "12.03.2024" is refused at its second point.
    CString t(text);
    t.Remove(' ');
    t.Replace(',', '.');
    // Without this test an empty cell would count as the number 0, since strtod would stop at once
    // on the terminating zero.
    if (t.IsEmpty()) return false;
    char* end = nullptr;
    value = std::strtod(t.GetString(), &end);
    return end && *end == 0;
}

} // namespace

// Adds up the numeric cells of the selected ranges. The text is empty for fewer than two numbers,
// which also clears an earlier total from the pane.
CString CRibbonQueryView::SelectionTotals() {
    const CGXRangeList* list = GetParam()->GetRangeList();
    std::vector<CGXRange> ranges;
    for (int i = 0; i < list->GetCount(); ++i)
        ranges.push_back(list->GetAt(i));
    const ROWCOL rows = GetRowCount(), cols = GetColCount();
    double sum = 0;
    int count = 0;
    bool overflow = false;
    for (const CGXRange& r : ranges) {
        ROWCOL top = r.top, bottom = r.bottom, left = r.left, right = r.right;
        // Whole columns, rows and the table are given real limits here: column 3 in a table of 200
        // rows becomes rows 0 to 200 of column 3. Title cells among them are skipped below.
        if (r.IsCols() || r.IsTable()) top = 0, bottom = rows;
        if (r.IsRows() || r.IsTable()) left = 0, right = cols;
        if (r.IsTable()) sum = 0;
        bottom = std::min(bottom, rows);
        right = std::min(right, cols);
        for (ROWCOL c = left; c <= right && !overflow; ++c)
            for (ROWCOL row = top; row <= bottom && !overflow; ++row) {
                // The try block encloses a single cell, so one that throws is left out and the
                // count goes on with the next.
                try {
                    if (IsTitle(row, c)) continue;
                    CGXStyle style;
                    char buffer[1024] = {};
                    double value = 0;
                    if (!CellNumber(GetString(row, c, buffer, style), value)) continue;
                    sum += value;
                    ++count;
                    // Passing the limit ends both cell loops and then the loop over the ranges.
                    overflow = sum > 922000000000000.0;
                } catch (...) {
                }
            }
        // A range that is the whole table already holds the cells of any range after it.
        if (overflow || r.IsTable()) break;
    }
    // This comes before the test of the count, because a single huge number can overflow too. It
    // also keeps such a sum from reaching Money.
    if (overflow) return "Сумма=<переполнение>";
    if (count <= 1) return CString();
    // The user's separators of amounts.
    const std::lconv* locale = std::localeconv();
    // Only the first character of each separator is used, with a point and a blank in place of
    // missing ones.
    const char decimal =
        locale && locale->decimal_point && locale->decimal_point[0] ? locale->decimal_point[0] : '.';
    const char thousand = locale && locale->mon_thousands_sep && locale->mon_thousands_sep[0]
                              ? locale->mon_thousands_sep[0]
                              : ' ';
    try {
        // The scope object needs its name: a temporary would be gone before ToStr formats the
        // amount.
        MoneyDelimScope scope(thousand, decimal);
        char amount[64] = {};
        Money(sum).ToStr(amount);
        CString text;
        text.Format("Количество: %d  Сумма: %s", count, amount);
        return text;
    } catch (...) {
        return CString();
    }
}

LRESULT CRibbonQueryView::OnCalculateSelected(WPARAM, LPARAM) {
    CRibbonChildFrame* frame = RibbonFrame();
    // The message was posted, so the frame is looked up afresh here. The totals are those of the
    // selection as it stands now, not as it was at posting.
    if (!frame || !frame->HasStatusBar()) return 0;
    frame->SetTotalsText(SelectionTotals());
    return 1;
}
