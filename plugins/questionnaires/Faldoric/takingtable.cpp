/*
 * Reads, writes, shows and edits the six-month receipts table, in which one bank's record is shown
 * on three grid lines. ReadTakingText and WriteTakingText turn the parameter's text into
 * sTakingRow records and back, with nine cells to a line. CTakingWnd keeps those records in
 * m_records, and its overrides take grid line numbers, which they divide by three to find the
 * record. AddRow and EditRow both go through EditTakingRecord, which changes the record only after
 * the dialog ends with OK. The dialog's control numbers come from the same constants as its
 * template, so the two must change together.
 */
#include "takingtable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "plugins/questionnaires/common/rowcells.h"
#include "plugins/questionnaires/common/rowdlg.h"
#include "plugins/questionnaires/common/tables.h"

namespace faldoric {

namespace {

// Each of the three lines has nine cells: bank code, bank name, memo and six sums. That makes 27
// cells a record, and the reader's division by 9 rests on the same layout.
constexpr int kLines = 3, kCells = 27;
constexpr int kBank = 1061;
// This array and the three below run in parallel: the index is the month, 0 to 5. The numbers are
// not in one sequence (the first total is 1624, the second 1609), so a control has to be looked up
// by its index, not computed.
constexpr int kCaptions[6] = {1625, 1626, 1627, 1628, 1629, 1630};
constexpr int kTotalIds[6] = {1624, 1609, 1612, 1615, 1618, 1621};
constexpr int kLoanIds[6] = {1608, 1611, 1614, 1617, 1620, 1623};
constexpr int kDepositIds[6] = {1607, 1610, 1613, 1616, 1619, 1622};

// Goes into the format error's message as the expected layout. The reader does not parse it, so
// changing it changes the message and not what is accepted.
const char* const kKeyList =
    "BankCodeTaking=банк~Memo=~SumTaking1=Сумма1-1~SumTaking2=Сумма2-1~SumTaking3=Сумма3-1~SumTaking4=Сумма4-"
    "1~SumTaking5=Сумма5-1~SumTaking6=Сумма6-1~BankCodeTaking=~Memo=~SumTaking1=Сумма1-2~SumTaking2=Сумма2-2~"
    "SumTaking3=Сумма3-2~SumTaking4=Сумма4-2~SumTaking5=Сумма5-2~SumTaking6=Сумма6-2~BankCodeTaking=~Memo=~"
    "SumTaking1=Сумма1-3~SumTaking2=Сумма2-3~SumTaking3=Сумма3-3~SumTaking4=Сумма4-3~SumTaking5=Сумма5-3~"
    "SumTaking6=Сумма6-3~...";

// Fixes the order of the lines as total, loan, deposit, which is not the order of the arrays in
// sTakingRow. The reader, the writer and the grid all take their sums from here, so text and
// screen agree.
double* LineSums(sTakingRow& r, int line) {
    return line == 0 ? r.Total : line == 1 ? r.Loan : r.Deposit;
}
const double* LineSums(const sTakingRow& r, int line) {
    return line == 0 ? r.Total : line == 1 ? r.Loan : r.Deposit;
}

} // namespace

bool ReadTakingText(TakingRows& rows, const char* text, const quest::TableParam& param, CString& error) {
    sTakingRow work;
    int p = 0;
    bool failed = false;
    // Returns false so that a handler can set the message and stop the walk in one statement. The
    // failed flag then tells the code below that error already holds its message.
    auto fail = [&](const CString& message) {
        error = message;
        failed = true;
        return false;
    };
    const int walked = quest::WalkCells(text, [&](const std::string& key, const std::string& value) {
        const int at = p % 9, line = p / 9;
        if (key == "BankCodeTaking") {
            if (at != 0) return fail(quest::FormatError(param, kKeyList));
            // The bank is taken from the record's first line only. On the other two lines the key
            // must still stand in its place, but its value is not looked at.
            if (line == 0) {
                const long code = value.empty() ? -1 : quest::BankCodeOfText(value.c_str());
                if (code < 1) return fail(quest::EmptyValueError(param, "Код банка", key.c_str()));
                work.BankCode = code;
            }
        } else if (key == "BankTaking") {
            if (at != 1) return fail(quest::FormatError(param, kKeyList));
            if (line == 0) {
                if (value.empty()) return fail(quest::EmptyValueError(param, "Банк", key.c_str()));
                quest::PutText(work.BankName, CString(value.c_str()));
            }
        } else if (key == "Memo") {
            // The memo's value is not kept: a record read from text has the default labels of
            // sTakingRow, whatever the text says.
            if (at != 2) return fail(quest::FormatError(param, kKeyList));
        } else if (key.size() == 10 && key.compare(0, 9, "SumTaking") == 0 && key[9] >= '1' &&
                   key[9] <= '6') {
            // The digit is 1 to 6 by the test above, so month is 0 to 5 and stays inside the six
            // sums.
            const int month = key[9] - '1';
            if (at != month + 3) return fail(quest::FormatError(param, kKeyList));
            if (value.empty()) {
                char caption[16];
                std::snprintf(caption, sizeof caption, "Сумма %d", month + 1);
                return fail(quest::EmptyValueError(param, caption, key.c_str()));
            }
            LineSums(work, line)[month] = std::atof(value.c_str());
        }
        // Any other key is passed over, but it takes its cell.
        if (++p == kCells) {
            // The finished record is copied out and work is reset, so that the next record starts
            // from the defaults and not from this one's sums or bank.
            rows.push_back(std::make_unique<sTakingRow>(work));
            work = sTakingRow();
            p = 0;
        }
        return true;
    });
    if (failed) return false;
    // A p other than 0 means that the text ended inside a record. The error is set here because no
    // handler refused a cell.
    if (walked != 1 || p != 0) {
        error = quest::FormatError(param, kKeyList);
        return false;
    }
    return true;
}

// The separator is looked for before a record's cells are added. When it is found, text still
// holds the records before that one, so the result must be tested before text is used.
bool WriteTakingText(const TakingRows& rows, CString& text, CString* badKey) {
    text.Empty();
    for (const auto& r : rows) {
        const CString bic = CBankDict::GetBICByDate(r->BankCode).c_str();
        if (CString(r->BankName).Find('~') >= 0 || bic.Find('~') >= 0) {
            if (badKey) *badKey = CString(r->BankName).Find('~') >= 0 ? "BankTaking" : "BankCodeTaking";
            return false;
        }
        const char* labels[kLines] = {r->Label1, r->Label2, r->Label3};
        for (int line = 0; line < kLines; ++line) {
            CString cells;
            cells.Format("BankCodeTaking=%s~BankTaking=%s~Memo=%s~", line == 0 ? bic.GetString() : "",
                         line == 0 ? r->BankName : "", labels[line]);
            const double* sums = LineSums(*r, line);
            for (int m = 0; m < 6; ++m) {
                CString cell;
                // Months count from 1 in the keys and from 0 in the array. A first sum of 1000
                // becomes SumTaking1=1000.00~.
                cell.Format("SumTaking%d=%.02f~", m + 1, sums[m]);
                cells += cell;
            }
            text += cells;
        }
    }
    return true;
}

CTakingWnd::CTakingWnd() = default;

BOOL CTakingWnd::Create(CWnd* page, UINT id) {
    if (!quest::CTakingWnd::Create(page, id)) return FALSE;
    SetWidthColumn(3, 7);
    return TRUE;
}

bool CTakingWnd::Load(const char* text, const quest::TableParam& param, CString& error) {
    // ReadTakingText appends, so without this a second load would add to the first. After a failed
    // load the table holds the records read before the fault.
    m_records.clear();
    return ReadTakingText(m_records, text, param, error);
}

char* CTakingWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // The base class fills the buffer first; the two tests below then replace the heading of
    // column 2 and blank that of column 3.
    quest::CTakingWnd::GetTitle(row, col, buffer, style);
    if (row == 0 && col == 2) std::strcpy(buffer, GetGlobalData()->IbanMode == 1 ? "БИК банка" : "Код банка");
    if (row == 0 && col == 3) buffer[0] = 0;
    return buffer;
}

int CTakingWnd::RecordOf(ROWCOL row) {
    const int line = RowIndex(row);
    return line < 0 ? -1 : line / kLines;
}

CString CTakingWnd::CellText(size_t index, ROWCOL col) {
    const sTakingRow& r = *m_records[index / kLines];
    const int line = static_cast<int>(index % kLines);
    if (col == 1) return line == 0 ? CString(r.BankName) : CString();
    if (col == 2) return line == 0 ? CString(CBankDict::GetBICByDate(r.BankCode).c_str()) : CString();
    if (col == 3) return line == 0 ? r.Label1 : line == 1 ? r.Label2 : r.Label3;
    if (col >= 4 && col <= 9) return quest::MoneyText(LineSums(r, line)[col - 4]);
    return CString();
}

BOOL CTakingWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL result = quest::CTakingWnd::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1 || IsTitle(row, col)) return result;
    const int line = RowIndex(row);
    if (line < 0) return result;
    if (col == 3 && line % kLines == 0) style.SetFont(CGXFont().SetBold(TRUE));
    // The thick bottom border under a record's third line parts it from the next record.
    if (line % kLines == kLines - 1 && col > 0)
        style.SetBorders(gxBorderBottom, CGXPen(PS_SOLID, 2, RGB(0, 0, 0)));
    // The three lines of the current record are marked alike.
    ROWCOL curRow = GX_INVALID, curCol = GX_INVALID;
    // RecordOf may give -1 for the current row, which never equals line / kLines, as line is not
    // negative here.
    if (m_bFocus && GetCurrentCell(curRow, curCol) && RecordOf(curRow) == line / kLines)
        style.SetInterior(RGB(255, 255, 255));
    return result;
}

BOOL CTakingWnd::IsValidRowForButton(ROWCOL row) {
    // First lines stand at rows 2, 5, 8 and so on. The test for row >= 2 must come before the
    // subtraction, since ROWCOL is unsigned and would wrap.
    if (!quest::CTakingWnd::IsValidRowForButton(row)) return FALSE;
    // The add row and the first line of each record.
    return row == GetAddRow() || (row >= 2 && (row - 2) % kLines == 0);
}

BOOL CTakingWnd::IsDataRecordExist(ROWCOL row) {
    return row > LastHeaderRow() && row <= GetRowCount() && row != GetAddRow();
}

eRowAct CTakingWnd::UpdateButtonActions(ROWCOL row, ROWCOL col) {
    const eRowAct action = quest::CTakingWnd::UpdateButtonActions(row, col);
    if (action != eRowActDel || m_bLockUpdate) return action;
    // A record's button edits it whichever of its lines is current.
    ROWCOL curRow = GX_INVALID, curCol = GX_INVALID;
    // The test for a negative record is needed by itself: two rows without a record would both
    // give -1 and compare equal.
    if (!GetCurrentCell(curRow, curCol) || RecordOf(curRow) < 0 || RecordOf(curRow) != RecordOf(row))
        return action;
    // The map is keyed by the row number as text and holds the action in the pointer value.
    // Storing it here keeps the map in step with the action returned.
    CString key;
    key.Format("%d", static_cast<int>(row));
    m_mapRowActions.SetAt(key, reinterpret_cast<void*>(static_cast<intptr_t>(eRowActEdit)));
    return eRowActEdit;
}

bool CTakingWnd::AddRow() {
    auto row = std::make_unique<sTakingRow>();
    Date months[6];
    for (int i = 0; i < 6; ++i)
        months[i] = Month(i);
    // The new record is owned by this function until OK; on cancel it is freed and the table is
    // left as it was.
    if (!EditTakingRecord(*row, 0, this, months)) return false;
    m_records.push_back(std::move(row));
    return true;
}

bool CTakingWnd::EditRow(size_t index) {
    Date months[6];
    for (int i = 0; i < 6; ++i)
        months[i] = Month(i);
    return EditTakingRecord(*m_records[index / kLines], 1, this, months);
}

void CTakingWnd::RemoveRows(std::vector<size_t> indexes) {
    std::vector<bool> gone(m_records.size(), false);
    for (size_t i : indexes)
        if (i / kLines < gone.size()) gone[i / kLines] = true;
    TakingRows kept;
    for (size_t i = 0; i < m_records.size(); ++i)
        if (!gone[i]) kept.push_back(std::move(m_records[i]));
    m_records = std::move(kept);
}

void CTakingWnd::OnDel() {
    // One record at a time, the current one, whatever rows are selected.
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    if (!GetCurrentCell(row, col)) return;
    const int line = RowIndex(row);
    if (line < 0) return;
    if (MessageBox("Вы действительно хотите удалить запись?", "Подтверждение", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    // The grid line is passed on as it is, because RemoveRows does the division by three.
    RemoveRows({static_cast<size_t>(line)});
    Redraw();
}

bool EditTakingRecord(sTakingRow& row, int mode, CWnd* parent, const Date (&months)[6]) {
    using quest::FieldKind;
    quest::CRowDlg dlg(kTakingDialog, mode, parent);
    dlg.captions[0] = "Добавление поступлений";
    dlg.captions[1] = "Редактирование поступлений";
    dlg.AddField(kBank, FieldKind::Bank, std::make_unique<BankComboBox>());
    for (const int* ids : {kTotalIds, kLoanIds, kDepositIds})
        for (int m = 0; m < 6; ++m) {
            auto sum = std::make_unique<FloatEditM>();
            sum->SetDigits(12, 2);
            dlg.AddField(ids[m], FieldKind::Number, std::move(sum));
        }
    // Only mode 1 fills the fields from the record. An added record starts with the fields' own
    // values.
    if (mode == 1) {
        dlg.Value(kBank).code = row.BankCode;
        for (int m = 0; m < 6; ++m) {
            dlg.Value(kTotalIds[m]).real = row.Total[m];
            dlg.Value(kLoanIds[m]).real = row.Loan[m];
            dlg.Value(kDepositIds[m]).real = row.Deposit[m];
        }
    }
    // Capturing months by reference holds because DoModal runs before this function returns. A
    // month whose date is 0 gets a plain caption, except the first, whose caption is left empty.
    dlg.onShown = [&months](quest::CRowDlg& d) {
        for (int m = 0; m < 6; ++m) {
            CString caption;
            if (months[m].ToLong() != 0)
                caption.Format("%s %ld", quest::MonthName(months[m].GetMonth()).GetString(),
                               static_cast<long>(months[m].GetYear()));
            else if (m > 0)
                caption = "Сумма";
            d.SetDlgItemText(kCaptions[m], caption);
        }
    };
    // One total other than 0 is enough, in whichever month. Loan and deposit sums do not count, so
    // a record with only these is refused and the first total is named.
    dlg.check = [](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        if (d.Value(kBank).code < 1) return {"Выберите банк.", kBank};
        bool any = false;
        for (int id : kTotalIds)
            any = any || d.Value(id).real != 0;
        if (!any) return {"Введите хотя бы одну сумму за последние шесть месяцев.", kTotalIds[0]};
        return {};
    };
    CString bankName;
    // The name is taken from the combo box at acceptance, while the dialog's control exists. The
    // record itself is written only after DoModal has returned IDOK.
    dlg.onAccept = [&bankName](quest::CRowDlg& d) {
        if (auto* banks = dynamic_cast<BankComboBox*>(d.Control(kBank))) bankName = banks->GetBankName();
    };
    if (dlg.DoModal() != IDOK) return false;
    row.BankCode = dlg.Value(kBank).code;
    quest::PutText(row.BankName, bankName);
    for (int m = 0; m < 6; ++m) {
        row.Total[m] = dlg.Value(kTotalIds[m]).real;
        row.Loan[m] = dlg.Value(kLoanIds[m]).real;
        row.Deposit[m] = dlg.Value(kDepositIds[m]).real;
    }
    return true;
}

orn::res::DialogTemplate TakingDialogTemplate() {
    orn::res::DialogTemplate t{kTakingDialog, "", quest::kRowDlgStyle, "MS Sans Serif", 8, 0, 0, 420, 150};
    const WORD no = quest::PageLayout::kNoId;
    t.items = {
        {no, "Static", "Банк:", 0, 7, 9, 60, 8},
        {static_cast<WORD>(kBank), "ComboBox", "", quest::kRowDlgList, 70, 7, 340, 120},
        {no, "Static", "Сумма поступлений за:", 0, 7, 26, 120, 8},
        {no, "Static", "Всего:", 0, 7, 52, 120, 8},
        {no, "Static", "В т.ч. поступления со\rсчетов по учету кредитной задолженности  предприятия:", 0, 7,
         68, 120, 16},
        {no, "Static", "В т.ч. поступления с вкладного (депозитного) счета предприятия:", 0, 7, 90, 120, 16}};
    // Columns are 47 units apart and 45 wide: x runs from 130 to 365, so the last one ends at 410
    // of the dialog's 420. Items are added month by month, and Windows moves the Tab key in that
    // order: total, loan, deposit, then the next month.
    for (int m = 0; m < 6; ++m) {
        const short x = static_cast<short>(130 + m * 47);
        t.items.push_back({static_cast<WORD>(kCaptions[m]), "Static", "", 0, x, 38, 45, 8});
        t.items.push_back(
            {static_cast<WORD>(kTotalIds[m]), "Edit", "", quest::kRowDlgEdit | ES_RIGHT, x, 50, 45, 12});
        t.items.push_back(
            {static_cast<WORD>(kLoanIds[m]), "Edit", "", quest::kRowDlgEdit | ES_RIGHT, x, 70, 45, 12});
        t.items.push_back(
            {static_cast<WORD>(kDepositIds[m]), "Edit", "", quest::kRowDlgEdit | ES_RIGHT, x, 92, 45, 12});
    }
    t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 126, 55, 14});
    t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP, 205, 126, 55, 14});
    return t;
}

} // namespace faldoric
