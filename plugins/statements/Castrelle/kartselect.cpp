// "Выберите документ": the card-index documents of a query in a grid, one
// chosen for a recall application.
#include <cstdio>

#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/stdlog.h"
#include "kartoteka.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/profile.h"
#include "resource.h"

namespace {

// Holds the window's size between uses: OnInitDialog reads XSize and YSize from here and OnDestroy
// writes them back.
const char* const kSelectSection = "DialogParameters\\CKartotekaSelectDlg";

// Shows the rows through a reference and owns none of them, so the vector has to outlive the grid
// and keep its size while the grid is on screen. The grid asks for cell text on demand, so nothing
// is copied into it beforehand.
class CKartotekaSelectWnd : public CBaseGridWnd {
public:
    explicit CKartotekaSelectWnd(const std::vector<sKartotekaRow>& rows) : m_rows(rows) { m_nColCount = 6; }
    CString GetClassNameA() override { return "CKartotekaSelectWnd"; }
    char* GetTitleWnd(char* buffer) override {
        std::snprintf(buffer, 1024, "%s", "Список документов, полученных на запрос 800 типа");
        return buffer;
    }
    // The second title line counts as a row here, while grid row 0 does not. Three documents with
    // the double title give 4, so the data stands in grid rows 2 to 4.
    ROWCOL GetRowCount() override { return static_cast<ROWCOL>(m_rows.size()) + (m_bDoubleTitle ? 1 : 0); }
    // The row of a grid row, -1 for a title.
    int RowOf(ROWCOL row) const {
        // The test for row < 2 must come first: ROWCOL is unsigned, and row - 2 would wrap round
        // to a huge number for a title row. With three documents, grid row 4 gives index 2 and
        // grid row 5 gives -1.
        if (row < 2 || row - 2 >= m_rows.size()) return -1;
        return static_cast<int>(row - 2);
    }
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        CBaseGridWnd::GetTitle(row, col, buffer, style);
        // Columns 3 to 5 share one upper title, matching the SetDoubleTitleCol(3, 5, 1) call in
        // OnInitDialog; the lower line tells them apart. An empty lower entry leaves whatever the
        // base class put in the buffer.
        static const char* const kUpper[] = {"Дата документа", "Номер документа", "Получатель",
                                             "Получатель",     "Получатель",      "Сумма оприходованная"};
        static const char* const kLower[] = {"", "", "Наименование", "Счет", "Банк", ""};
        if (col >= 1 && col <= 6) {
            if (row == 0) std::snprintf(buffer, 1024, "%s", kUpper[col - 1]);
            if (row == 1 && kLower[col - 1][0]) std::snprintf(buffer, 1024, "%s", kLower[col - 1]);
        }
        return buffer;
    }
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        buffer[0] = 0;
        const int i = RowOf(row);
        if (i < 0) return buffer;
        const sKartotekaRow& r = m_rows[static_cast<size_t>(i)];
        char text[64] = {};
        style.SetHorizontalAlignment(DT_CENTER);
        switch (col) {
        case 1:
            r.DocDate.ToStr(text, DATE_DDMMYYYY);
            break;
        case 2:
            std::snprintf(text, sizeof text, "%s", r.Number.GetString());
            break;
        case 3:
            style.SetHorizontalAlignment(DT_LEFT);
            // The name goes straight to the caller's buffer, because it may have 255 characters
            // and would be cut by the 64 bytes of text.
            std::snprintf(buffer, 1024, "%s", r.Name.GetString());
            return buffer;
        case 4:
            r.Account.Get(text, sizeof text, IBAN_PRINTABLE);
            break;
        case 5:
            // A document without a bank code shows the BIC of the program's own bank, looked up by
            // the last three digits of its MFO. A failed lookup gives an empty cell, as a null
            // pointer must not reach "%s".
            if (!r.MFO.IsEmpty()) {
                std::snprintf(text, sizeof text, "%s", r.MFO.GetString());
            } else {
                const char* bic = CBankDict::GetBICbyCode(GetGlobalData()->MFO % 1000);
                std::snprintf(text, sizeof text, "%s", bic ? bic : "");
            }
            break;
        case 6:
            style.SetHorizontalAlignment(DT_RIGHT);
            // The conversion to Money can throw; the cell then falls back to two plain decimals,
            // so one bad amount does not stop the grid from drawing.
            try {
                Money(r.Placed).ToStr(text);
            } catch (...) {
                CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CKartotekaSelectWnd::GetString",
                                    "Ошибка при преобразовании параметра в тип Money");
                std::snprintf(text, sizeof text, "%.2f", r.Placed);
            }
            break;
        }
        std::snprintf(buffer, 1024, "%s", text);
        return buffer;
    }
    BOOL OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) override { return TRUE; }
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) override;
    CDialog* m_dialog = nullptr;

private:
    const std::vector<sKartotekaRow>& m_rows;
};

class CKartotekaSelectDlg : public CDialog {
public:
    CKartotekaSelectDlg(const std::vector<sKartotekaRow>& rows, sKartotekaRow& chosen, CWnd* parent)
        : CDialog(IDD_KART_SELECT, parent), m_grid(rows), m_rows(rows), m_chosen(chosen) {}
    // The current row into the chosen one; false (and a message) when none.
    bool TakeCurrent() {
        // The chosen row is cleared first, so a title row or a missing current cell leaves it
        // empty and ends in the message. A row passes when it has a number or a non-zero DocID;
        // either is enough.
        ROWCOL row = 0, col = 0;
        m_chosen = sKartotekaRow();
        if (m_grid.GetCurrentCell(row, col)) {
            const int i = m_grid.RowOf(row);
            if (i >= 0) m_chosen = m_rows[static_cast<size_t>(i)];
        }
        if (m_chosen.Number.IsEmpty() && m_chosen.DocID == 0) {
            MessageBox("Выберите документ.", "Сообщение", MB_OK | MB_ICONWARNING);
            return false;
        }
        return true;
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        CRect outer;
        GetWindowRect(&outer);
        // The size from the dialog template, taken before any resizing, serves as the default when
        // the profile has no saved size.
        m_minWidth = outer.Width();
        m_minHeight = outer.Height();
        const int cx = static_cast<int>(orn::profile::GetInt(kSelectSection, "XSize", m_minWidth));
        const int cy = static_cast<int>(orn::profile::GetInt(kSelectSection, "YSize", m_minHeight));
        // Set before the grid is attached to its control, so a double click finds the dialog to
        // close.
        m_grid.m_dialog = this;
        m_grid.SubclassDlgItem(IDC_KART_GRID, this);
        m_grid.Initialize();
        m_grid.OnInitialUpdate();
        static const int kWidths[] = {5, 13, 15, 15, 10, 20, 19};
        for (ROWCOL c = 0; c <= 5; ++c)
            m_grid.SetWidthColumn(c, kWidths[c]);
        m_grid.SetDoubleTitleCol(3, 5, 1);
        m_grid.SetWidthColumn(6, kWidths[6]);
        // Grid row 2 is the first document, so OK works at once without a click in the grid.
        m_grid.SetCurrentCell(2, 1);
        if (cx && cy) SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
        UpdateData(FALSE);
        return TRUE;
    }
    // Enter arrives here too. Without Ctrl or Alt, and with the focus away from the OK button, it
    // takes the row if the grid has the focus and otherwise moves to the next control. With the
    // focus on OK, or with a modifier held, the current row is taken directly.
    void OnOK() override {
        const bool modifiers = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
        CWnd* ok = GetDlgItem(IDOK);
        const HWND focus = ::GetFocus();
        if (!modifiers && ok && focus != ok->m_hWnd) {
            if (focus == m_grid.m_hWnd && TakeCurrent()) {
                EndDialog(IDOK);
                return;
            }
            NextDlgCtrl();
            return;
        }
        if (TakeCurrent()) EndDialog(IDOK);
    }
    afx_msg void OnDestroy() {
        CRect outer;
        GetWindowRect(&outer);
        orn::profile::WriteInt(kSelectSection, "XSize", outer.Width());
        orn::profile::WriteInt(kSelectSection, "YSize", outer.Height());
        CDialog::OnDestroy();
    }
    CKartotekaSelectWnd m_grid;
    const std::vector<sKartotekaRow>& m_rows;
    sKartotekaRow& m_chosen;
    int m_minWidth = 0, m_minHeight = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKartotekaSelectDlg, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CKartotekaSelectWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    // The cast holds because m_dialog is set in one place, CKartotekaSelectDlg::OnInitDialog. The
    // body stands after the dialog class since it needs the complete type.
    if (RowOf(row) < 0 || !m_dialog) return TRUE;
    // TakeCurrent reads the grid's current cell, so the clicked cell has to become current first.
    SetCurrentCell(row, col);
    if (static_cast<CKartotekaSelectDlg*>(m_dialog)->TakeCurrent()) m_dialog->EndDialog(IDOK);
    return TRUE;
}

} // namespace

int ChooseCardIndexDocument(CKartotekaDoc& doc, sKartotekaRow& chosen) {
    if (doc.m_rows.empty()) {
        chosen.Number = "empty";
        return 2;
    }
    if (doc.m_rows.size() == 1) {
        chosen = doc.m_rows[0];
        return 1;
    }
    // The dialog fills a separate row, since TakeCurrent clears its target on each try. After a
    // cancel the caller's row is therefore unchanged, whereas an empty document list sets its
    // number to "empty"; both return 2.
    sKartotekaRow working;
    CKartotekaSelectDlg dialog(doc.m_rows, working,
                               doc.m_hCaller ? CWnd::FromHandle(doc.m_hCaller) : nullptr);
    if (dialog.DoModal() != IDOK) return 2;
    chosen = working;
    return 1;
}
