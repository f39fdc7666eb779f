// Releasing prepared queries for sending and taking ready ones back, from the
// engine grid's menu or with "+" and "-".
#include <vector>

#include "maildialog.h"
#include "querywnd.h"
#include "resource.h"
#include "platform/win/mfc/app.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/module.h"

using CLIENT_SQUERY::sQuery;

// Moves the selected queries between state 16 (prepared) and state 17 (ready to send). The menu
// commands and the "+" and "-" keys all end in ChangeSendingOfSelected, which turns grid rows into
// indexes of m_Queries, keeps the queries whose state allows the switch and changes them one by
// one. The exchange session's thread walks the same m_Queries, so m_bSession is checked before the
// list is selected again.
void CQueryWnd::OnAllowSending() {
    ChangeSendingOfSelected(17);
}

void CQueryWnd::OnDenySending() {
    ChangeSendingOfSelected(16);
}

BOOL CQueryWnd::ProcessKeys(UINT message, UINT ch, UINT repeat, UINT flags) {
    // WM_CHAR carries the typed character, so the numeric keypad's plus and minus work too.
    if (message == WM_CHAR && (ch == '+' || ch == '-')) {
        ChangeSendingOfSelected(ch == '+' ? 17 : 16);
        return TRUE;
    }
    return CBaseGridWnd::ProcessKeys(message, ch, repeat, flags);
}

BOOL CQueryWnd::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    // TrackPopupMenu takes screen coordinates, while the click comes in client ones.
    ClientToScreen(&point);
    ShowMailMenu(point);
    return TRUE;
}

void CQueryWnd::ShowMailMenu(CPoint point) {
    // Windows gives (-1, -1) for a context menu opened from the keyboard; the menu then opens at
    // the window's corner.
    if (point.x == -1 && point.y == -1) {
        CRect r;
        GetWindowRect(&r);
        point = r.TopLeft();
    }
    HMENU menu = ::LoadMenu(orn::module::FromAddress(reinterpret_cast<const void*>(&MatchFileMask)),
                            MAKEINTRESOURCE(IDR_MAIL_MENU));
    if (!menu) return;
    ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

void CQueryWnd::ChangeSendingOfSelected(long newState) {
    const bool allow = newState == 17;
    const char* stateName = allow ? "Подготовлен" : "Готов к отправке";
    const char* verb = allow ? "разрешить" : "запретить";
    CRowColArray rows;
    if (m_hWnd) GetSelectedRows(rows, FALSE, TRUE);
    const ROWCOL first = 1; // the first data row
    std::vector<size_t> chosen;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const ROWCOL row = rows[i];
        // Row 1 is m_Queries[0]. Row 0 is dropped before the subtraction, which could wrap round
        // for it.
        if (row < first || row - first >= m_Queries.size()) continue;
        const long s = m_Queries[row - first].Err.Status;
        // An order that waits for the bank's answer is freed to go again.
        const bool qualifies = allow ? (s == 16 || s == 28 || WaitsForBankAnswer(m_Queries[row - first]))
                                     : (s == 17 || s == 28);
        // Rows that do not qualify are deselected, so the selection left shows what will be
        // changed.
        if (qualifies)
            chosen.push_back(row - first);
        else if (m_hWnd)
            SelectRange(CGXRange().SetRows(row), FALSE, TRUE);
    }
    HWND owner = m_pDlg && m_pDlg->m_hWnd ? m_pDlg->m_hWnd : m_hWnd;
    if (chosen.empty()) {
        CString text;
        text.Format("Не выделен ни один запрос с состоянием \"%s\"!", stateName);
        ::MessageBox(owner, text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    if (chosen.size() > 1) {
        CString text;
        text.Format("Вы действительно хотите %s посылку в банк %d выделенных запросов ?", verb,
                    static_cast<int>(chosen.size()));
        if (::MessageBox(owner, text, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    }
    CWaitCursor wait;
    bool changed = false;
    for (size_t i = 0; i < chosen.size(); ++i) {
        CString status;
        status.Format("Обрабатывается запрос %d из %d...", static_cast<int>(i + 1),
                      static_cast<int>(chosen.size()));
        SetStatus(status);
        sQuery& query = m_Queries[chosen[i]];
        // Only allowing frees an order that waits for the bank's answer; every other change goes
        // through MainEnableDisableQuery.
        long rc = allow && WaitsForBankAnswer(query) ? FreeForSending(query)
                                                     : MainEnableDisableQuery(newState, query);
        if (rc == 1) {
            changed = true;
        } else if (chosen.size() > 1 &&
                   ::MessageBox(owner, "Продолжить?", "Подтверждение", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            // Stopping here undoes nothing: queries already switched keep their new state.
            SetStatus("Ошибка при обработке запроса");
            if (m_hWnd) Invalidate();
            return;
        }
    }
    SetStatus("Готово!");
    if (!changed) return;
    // Skipped during a session, whose send loop holds references into m_Queries.
    if (!m_bSession) SelectQueriesForMail();
    if (m_hWnd) {
        ROWCOL row = 0, col = 0;
        // After a single change the cursor steps down: with 5 queries, row 3 moves to 4, and row 5
        // stays.
        if (chosen.size() == 1 && GetCurrentCell(row, col) && row - first + 1 < m_Queries.size())
            SetCurrentCell(row + 1, col);
        Redraw();
    }
}
