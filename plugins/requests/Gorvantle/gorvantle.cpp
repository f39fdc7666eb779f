// Gorvantle: the monthly credit message confirming the balance value of the
// company's inventory goods and of the goods pledged to the bank and to other
// creditors (query type 111). The bank's contracts and rates come from its
// answer to query 113 of the same report month; the pledged values at the
// bank's rates must not exceed the total, else the correction dialog lowers
// them.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "appcheck.h"
#include "appdialog.h"
#include "appres.h"
#include "checkmsg.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "grids.h"
#include "journal/resource.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/resources/canvas.h"
#include "platform/win/resources/resources.h"
#include "pledges.h"
#include "smallcontrols.h"
#include "textfuncs.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;
using namespace gorvantle;
using CLIENT_SQUERY::sQuery;

// Declared ahead because kPlugin stores its address; the resource table itself is built at the
// end.
HINSTANCE Resources();
constexpr UINT kHintBitmap = 137;
const PluginInfo kPlugin = {111, "CVneshContrDlg", Resources};

enum : int {
    IDC_DATE_DOC = 1039,
    IDC_REPORT_DATE = 1036,
    IDC_CLIENT = 1045,
    IDC_TOTAL = 1037,
    IDC_TOTAL_WORDS = 1038,
    IDC_HINT_TOTAL = 1047,
    IDC_HINT_BANK = 1048,
    IDC_BANK_GRID = 1040,
    IDC_NO_OTHERS = 1043,
    IDC_OTHERS = 1044,
    IDC_HINT_OTHERS = 1049,
    IDC_OTHER_GRID = 1041,
};

// Takes the parameter's caption first and its name second. The same text also goes into the string
// table under number 20.
const char* const kNotSet = "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.";

// With decimals the amount goes through ToStr, otherwise through ToStrN. Both use the local
// buffer, and the returned CString holds its own copy.
CString MoneyTextOf(const Money& m, bool decimals) {
    char text[Money::StrSize] = {};
    return decimals ? m.ToStr(text) : m.ToStrN(text);
}

// The denomination decides the currency code handed to the spelling: 933 after it, 974 before it.
CString WordsOf(const Money& m, bool denominated) {
    char words[kSumInWordsSize] = {};
    SumInWords(m, words, denominated ? 933 : 974, nullptr, 0, MainConnection, 1, 1, "");
    return words;
}

// Works on a copy, so the caller's date stays as it was: 15.03.2024 gives 01.03.2024.
Date FirstOfMonth(const Date& day) {
    Date d(day.ToLong());
    d.SetDay(1);
    return d;
}

// The edit of the total: whole units before the denomination, two decimals after it.
class CTotalMoneyEdit : public MoneyEdit {
public:
    // Off until the dialog turns it on after its first data exchange; while it is off, the
    // separators are refused and amounts are shown without decimals.
    int m_allowDecimals = 0;
    CString Shown(const Money& m) const { return MoneyTextOf(m, m_allowDecimals != 0); }

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags) {
        // Before the denomination a point or comma is swallowed, so no fraction can be typed;
        // other keys go on to MoneyEdit.
        if (!m_allowDecimals && (ch == '.' || ch == ',')) return;
        MoneyEdit::OnChar(ch, repeat, flags);
    }
    afx_msg void OnKillFocus(CWnd* newWnd) {
        // Default passes the message to the control itself, so MoneyEdit's own handling of the
        // lost focus is replaced by what follows. The dialog's OnKillFocusTotal is notified from
        // within this call, before the text is rewritten below.
        Default();
        (void)newWnd;
        CString text;
        GetWindowText(text);
        if (text.GetLength() > 255) text = text.Left(255);
        try {
            const Money amount(text.GetString());
            SetModified(true);
            SetWindowText(Shown(amount));
        } catch (const MoneyError&) {
            // A text that is not an amount is reported and left in place for correction; the focus
            // is not brought back.
            MessageBox("Неверное значение суммы!", "Денежная сумма", MB_OK);
            SetModified(true);
        }
    }
    afx_msg LRESULT OnPaste(WPARAM, LPARAM) {
        if (IsReadOnly()) return 0;
        // The text is pasted first and judged afterwards, as a whole: only the complete content
        // shows whether it is still an amount. If it is not, UndoLast takes the paste back.
        if (!PasteOverSelectionOrAll()) return 0;
        CString text;
        GetWindowText(text);
        try {
            const Money amount(text.GetString());
            SetWindowText(Shown(amount));
            DelComma();
        } catch (const MoneyError&) {
            UndoLast();
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTotalMoneyEdit, MoneyEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

class CVneshContrDlg : public CDialog {
public:
    // The rates and contracts are copied into the dialog, while the parameter list and the account
    // remain the caller's and must outlive it.
    CVneshContrDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                   CWnd* parent, const std::vector<sCurrencyRate>& rates,
                   const std::vector<sBankContract>& contracts)
        : CDialog(129, parent), m_mode(mode), m_params(params), m_account(account), m_id(id),
          m_status(status), m_rates(rates), m_contracts(contracts) {
        ReloadType(111);
        // Only an answer of exactly 1 counts as denominated. This is settled before OnInitDialog,
        // where the grids get it through View.
        m_denominated = IsDenomination(MainConnection) == 1 ? 1 : 0;
    }
    ~CVneshContrDlg() override {
        // The dialog owns the bitmap; the hint buttons are only shown it and do not delete it.
        if (m_hintPicture) ::DeleteObject(m_hintPicture);
    }

    static long CheckQueryInternal(sQuery* query, CWnd* parent, int* control, int* page);

protected:
    // Hands the grids pointers to the dialog's own date and rates, so they see later changes of
    // these, and must not be used after the dialog is gone.
    StatementView View() const { return {&m_reportDate, &m_rates, m_denominated}; }

    BOOL OnInitDialog() override {
        // Creates the controls' objects through DoDataExchange; the grids and the total are usable
        // only after it.
        CDialog::OnInitDialog();
        m_bankGrid.Init(this, IDC_BANK_GRID, 0, View());
        m_otherGrid.Init(this, IDC_OTHER_GRID, 1, View());
        // The form starts without other creditors and with their grid locked. InitInputParam opens
        // it again when the saved statement has them.
        OnNoOtherCreditors();
        // The hint buttons show the plug-in's picture 137.
        m_hintPicture = ::LoadBitmap(Resources(), MAKEINTRESOURCE(kHintBitmap));
        for (UINT id : {IDC_HINT_TOTAL, IDC_HINT_BANK, IDC_HINT_OTHERS})
            if (CWnd* button = GetDlgItem(id))
                button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hintPicture));
        CString caption = TypeRecord().Name;
        if (m_mode == 0) caption += " - добавление";
        if (m_mode == 1) caption += " - редактирование";
        if (m_mode == 2) caption += " - копия";
        SetWindowText(caption);
        // Values are loaded first, then shown by UpdateData. The grid rows are not part of that
        // exchange and need their own redraw.
        InitInputParam();
        UpdateData(FALSE);
        m_bankGrid.Redraw();
        m_otherGrid.Redraw();
        if (m_denominated) m_totalEdit.m_allowDecimals = 1;
        // The exchange above wrote the total in its own format, so it is written again as Shown
        // gives it, now that the decimals are settled.
        m_totalEdit.SetWindowText(m_totalEdit.Shown(m_total));
        return TRUE;
    }

    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_HINT_OTHERS, m_hintOthers);
        DDX_Control(pDX, IDC_HINT_BANK, m_hintBank);
        DDX_Control(pDX, IDC_HINT_TOTAL, m_hintTotal);
        DDX_Control(pDX, IDC_REPORT_DATE, m_reportEdit);
        DDX_Control(pDX, IDC_DATE_DOC, m_docEdit);
        DDX_Control(pDX, IDC_TOTAL, m_totalEdit);
        DDX_Money(pDX, IDC_TOTAL, m_total);
        DDX_Text(pDX, IDC_TOTAL_WORDS, m_words);
        DDX_Date(pDX, IDC_REPORT_DATE, m_reportDate);
        DDX_Date(pDX, IDC_DATE_DOC, m_docDate);
        DDX_Text(pDX, IDC_CLIENT, m_client);
        // The index is the value of "AnotherCredit": 0 without other creditors, 1 with them.
        DDX_Radio(pDX, IDC_NO_OTHERS, m_others);
    }

    // A new statement takes the current month and the bank's contracts. An edited one takes its
    // dates and bank table from the saved parameters. A copy keeps the total and the other
    // creditors' rows, but takes today's dates and the bank's contracts anew, since those belong
    // to the month.
    void InitInputParam() {
        m_client = GetPassport()->NameFirma;
        if (m_mode == 0) {
            // The date starts as today, so this gives the first of the current month, the same day
            // AddEditStatement loaded the contracts for.
            m_reportDate = FirstOfMonth(m_reportDate);
            m_bankGrid.m_rows = RowsOfContracts(m_contracts);
            return;
        }
        ParamReader reader(*m_params);
        if (m_mode == 1) {
            reader.DateOf("Date", m_reportDate);
            reader.DateOf("DateDoc", m_docDate);
        } else {
            m_docDate = Date();
            m_reportDate = FirstOfMonth(Date(Date().ToLong()));
        }
        reader.Amount("Price", m_total);
        reader.Text("PriceSpell", m_words);
        CString tablesFailed;
        // A table that reads badly, by result or by exception, is only noted by name. The rest
        // still loads, and all failures appear in one message at the end.
        auto readTable = [&](const char* name, int kind, std::vector<sContractRow>& rows) {
            CString text;
            reader.Text(name, text);
            try {
                if (!ReadTable(text, kind, rows)) tablesFailed += CString(name) + " ";
            } catch (...) {
                tablesFailed += CString(name) + " ";
            }
        };
        if (m_mode == 1) {
            readTable("_Table1", 0, m_bankGrid.m_rows);
        } else {
            // A copied statement may hold words spelled for the earlier currency, so after the
            // denomination they are spelled again from the amount.
            if (m_denominated) m_words = WordsOf(m_total, true);
            m_bankGrid.m_rows = RowsOfContracts(m_contracts);
        }
        int others = 0;
        reader.Int("AnotherCredit", others);
        m_others = others;
        if (m_others == 1) {
            // Unlocks the grid before its rows are read; without this a reopened statement would
            // show the other creditors' contracts but not let them be edited.
            OnOtherCreditors();
            readTable("_Table2", 1, m_otherGrid.m_rows);
        }
        const CString failed = reader.Failed() + tablesFailed;
        if (!failed.IsEmpty())
            MessageBox("Ошибка при инициализации параметра(ов):" + failed, "Предупреждение",
                       MB_OK | MB_ICONWARNING);
    }

    // Moves the form into the parameter list and returns false at the first thing that must be
    // corrected, after which OnOK leaves the dialog open.
    bool SaveInputParam() {
        CModuleResourceManage resources(Resources());
        if (!UpdateData(TRUE)) return false;
        ParamWriter w(*m_params, ParamWriter::Variant::FirstFailure, this);
        w.DateOf("Date", m_reportDate);
        w.DateOf("DateDoc", m_docDate);
        // Finish is asked here already, so a failed date is dealt with before the total is looked
        // at.
        if (!w.Finish()) return false;
        if (CompareWithZero(m_total.ToDouble()) <= 0) {
            MessageBox("Параметр \"Общая балансовая стоимость (цифрами)\" (Price) не задан либо выбрано "
                       "некорректное значение.",
                       "Сообщение", MB_OK | MB_ICONWARNING);
            if (CWnd* total = GetDlgItem(IDC_TOTAL)) total->SetFocus();
            return false;
        }
        w.String("Price", MoneyTextOf(m_total, m_denominated != 0));
        // Spelled from the amount itself and not from the field shown, so figure and words agree
        // even if the focus never left the total.
        w.String("PriceSpell", WordsOf(m_total, m_denominated != 0));
        w.Text("_Table1", WriteTable(m_bankGrid.m_rows, 0, m_denominated != 0));
        if (m_others != 1) {
            w.Int("AnotherCredit", 0);
            // Rows typed before the user went back to having no other creditors are still in the
            // grid; the empty text keeps them out of the statement.
            w.Text("_Table2", "");
            return w.Finish();
        }
        w.Int("AnotherCredit", 1);
        if (!w.Finish()) return false;
        // Every row is checked from left to right, and the first gap ends the saving with the
        // cursor in the cell concerned.
        for (size_t i = 0; i < m_otherGrid.m_rows.size(); ++i) {
            const sContractRow& r = m_otherGrid.m_rows[i];
            const char* text = nullptr;
            ROWCOL col = 0;
            if (r.Number.IsEmpty())
                text = "Не задан номер договора.", col = 1;
            else if (r.DateDog.ToLong() == 0)
                text = "Не задана дата договора.", col = 2;
            else if (r.Pledgee.IsEmpty())
                text = "Не задано наименование залогодержателя.", col = 3;
            else if (r.Currency.IsEmpty())
                text = "Не задана валюта договора.", col = 6;
            if (!text) continue;
            MessageBox(text, "Предупреждение", MB_OK | MB_ICONWARNING);
            m_otherGrid.SetFocus();
            // The rows' data begins at grid row 2, so index 0 goes to row 2 and index 3 to row 5.
            // The columns above are the grid's own numbers.
            m_otherGrid.SetCurrentCell(static_cast<ROWCOL>(i) + 2, col);
            return false;
        }
        w.Text("_Table2", WriteTable(m_otherGrid.m_rows, 1, m_denominated != 0));
        return w.Finish();
    }

    void OnOK() override {
        CWnd* focus = GetFocus();
        const bool modifier = (::GetKeyState(VK_CONTROL) < 0) || (::GetKeyState(VK_MENU) < 0);
        // Enter triggers OK from any field. Unless OK itself has the focus, or Ctrl or Alt is
        // held, it only moves on to the next control, so Enter in a field does not send the
        // statement.
        if (!modifier && (!focus || focus->GetDlgCtrlID() != IDOK)) {
            NextDlgCtrl();
            return;
        }
        // A cell still being edited keeps its text in the cell control. It is transferred first,
        // or the rows saved below would lack the last entry.
        for (CTMCGrid* grid : {&m_bankGrid, &m_otherGrid})
            if (grid->IsActiveCurrentCell()) grid->TransferCurrentCell();
        if (!SaveInputParam()) return;
        auto query = std::make_unique<sQuery>();
        query->QueryType = 111;
        query->Officer = GetGlobalData()->CurrOfficer;
        query->SetParams(*m_params);
        int control = -1, page = -1;
        // The same check as for a bare query. It also changes this query, setting "DateDoc" to the
        // current day and "Version", and it is this changed query that is stored.
        if (CheckQueryInternal(query.get(), this, &control, &page) != kPassed) {
            // The control may be absent, locked or hidden, and the focus goes to it only when it
            // can take it.
            if (CWnd* c = GetDlgItem(control); c && c->IsWindowEnabled() && c->IsWindowVisible())
                c->SetFocus();
            return;
        }
        // A contract whose currency the bank's answer gives no rate for cannot
        // be weighed against the total: it is named, not counted as nothing.
        CString missing;
        Money bank = PledgedValue(m_bankGrid.m_rows, m_rates, &missing);
        // Rows left in the locked grid do not count when no other creditors are chosen. Both calls
        // add to the same list of contracts without a rate.
        Money others = m_others == 1 ? PledgedValue(m_otherGrid.m_rows, m_rates, &missing) : Money(0.0);
        if (!missing.IsEmpty()) {
            CString text;
            text.Format("В списке курсов банка (ответ на запрос № 113) нет курса валюты договора № %s.\n"
                        "Сумма договора не может быть сравнена с общей балансовой стоимостью ТМЦ.",
                        missing.GetString());
            MessageBox(text, "Предупреждение", MB_OK | MB_ICONWARNING);
            return;
        }
        if (!m_denominated) {
            // Before the denomination the total is in whole units, so the converted values are
            // brought to whole units too; otherwise a fraction from the rates could exceed it.
            bank = WholeUnits(bank);
            others = WholeUnits(others);
        }
        // Equality passes. With a total of 1000 and pledges of 700 to the bank and 300 to others
        // the statement goes on; with 700 and 400 it is 100 over.
        if (CompareWithZero((bank + others - m_total).ToDouble()) > 0) {
            MessageBox(
                "Общая балансовая стоимость ТМЦ меньше балансовой (базовой) стоимости ТМЦ, переданных в "
                "залог.\nОткорректируйте, пожалуйста, сумму имеющихся в наличии предметов залога в разрезе "
                "каждого договора.",
                "Предупреждение", MB_OK | MB_ICONWARNING);
            // What is left for the bank is the total less the other creditors' share: 1000 less
            // 400 gives 600 for the bank's contracts. The other creditors' rows are not touched
            // here.
            CCorrectSumDlg correct(m_bankGrid.m_rows, m_reportDate, m_total - others, View(), this);
            if (correct.DoModal() == IDOK) {
                // Only the report values come back, row by row in the same order, and only when
                // the correction was confirmed.
                for (size_t i = 0; i < m_bankGrid.m_rows.size() && i < correct.m_rows.size(); ++i)
                    m_bankGrid.m_rows[i].ReportValue = correct.m_rows[i].ReportValue;
                m_bankGrid.Redraw();
            }
            // Nothing is stored after a correction. The user presses OK again, and the lowered
            // values go through the saving and all the checks once more.
            return;
        }
        long rc = 1;
        // A copy is stored as a new query just like an addition; only editing keeps the id and the
        // status it was opened with.
        if (m_mode == 0 || m_mode == 2) {
            query->Err.Status = 16;
            rc = query->Insert(MainConnection, 1);
        } else if (m_mode == 1) {
            query->ID = m_id;
            query->Err.Status = m_status;
            rc = query->Update(1, MainConnection, 1);
        }
        // The dialog stays open when storing fails, so the entries are not lost.
        if (rc != 1) {
            ShowError(rc);
            return;
        }
        EndDialog(IDOK);
    }

    afx_msg void OnKillFocusTotal() {
        // Reads the whole form first, because the UpdateData(FALSE) that shows the new words
        // writes all the other fields back as well.
        UpdateData(TRUE);
        m_words = WordsOf(m_total, m_denominated != 0);
        UpdateData(FALSE);
        // Comes last because the exchange before it puts the total back in its own format.
        m_totalEdit.SetWindowText(m_totalEdit.Shown(m_total));
    }
    afx_msg void OnNoOtherCreditors() {
        m_others = 0;
        // The rows stay in the grid and return if the user changes back; m_others alone decides
        // whether they are counted and saved.
        m_otherGrid.SetReadOnly(TRUE);
    }
    afx_msg void OnOtherCreditors() {
        m_others = 1;
        m_otherGrid.SetReadOnly(FALSE);
    }
    afx_msg void OnHintTotal() {
        ShowTextPopup(
            GetDlgItem(IDC_HINT_TOTAL),
            "Вводится общая балансовая стоимость (в белорусских рублях) всех ТМЦ, по данным баланса на 01 "
            "число текущего месяца.\nИндивидуальные предприниматели и юридические лица с упрощенной "
            "системой налогообложения вводят сведения о стоимости ТМЦ по учетным данным.");
    }
    afx_msg void OnHintBankContracts() {
        ShowTextPopup(
            GetDlgItem(IDC_HINT_BANK),
            "Указывается информация по договорам, заключенным только с \"Марвобанк\" ОАО и действующим "
            "на текущую дату (за исключением договоров последующего залога). Колонки №№1-3,5 "
            "заполняются автоматически на основании сведений в учетных подсистемах \"Марвобанк\" ОАО. "
            "Для редактирования доступна только колонка №4.");
    }
    afx_msg void OnHintOtherCreditors() {
        ShowTextPopup(GetDlgItem(IDC_HINT_OTHERS),
                      "Вводится информация по договорам, заключенным с иными "
                      "кредиторами/банками и действующим на 01 число текущего месяца.");
    }

    // 0 adds, 1 edits and 2 copies; it selects the caption, the source of the values and how the
    // query is stored.
    int m_mode;
    // The caller's list, not a copy: SaveInputParam writes into it, and a refused attempt leaves
    // the values written so far.
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_id, m_status;
    std::vector<sCurrencyRate> m_rates;
    std::vector<sBankContract> m_contracts;
    // The rows live in the grids themselves, so they are loaded, redrawn and saved separately from
    // the fields.
    CTMCGrid m_bankGrid, m_otherGrid;
    Money m_total{0.0};
    CString m_words;
    Date m_reportDate, m_docDate;
    CString m_client;
    int m_others = 0;
    int m_denominated = 0;
    CTotalMoneyEdit m_totalEdit;
    DateEdit m_reportEdit, m_docEdit;
    CButton m_hintTotal, m_hintBank, m_hintOthers;
    HBITMAP m_hintPicture = nullptr;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CVneshContrDlg, CDialog)
ON_EN_KILLFOCUS(IDC_TOTAL, OnKillFocusTotal)
ON_BN_CLICKED(IDC_NO_OTHERS, OnNoOtherCreditors)
ON_BN_CLICKED(IDC_OTHERS, OnOtherCreditors)
ON_BN_CLICKED(IDC_HINT_TOTAL, OnHintTotal)
ON_BN_CLICKED(IDC_HINT_BANK, OnHintBankContracts)
ON_BN_CLICKED(IDC_HINT_OTHERS, OnHintOtherCreditors)
END_MESSAGE_MAP()

long CVneshContrDlg::CheckQueryInternal(sQuery* query, CWnd* parent, int* control, int* page) {
    // The loop collects the values whatever their order, and the checks follow in the order of the
    // form. A missing parameter keeps its starting value, and for all but "AnotherCredit" and
    // "Version" that leads to the same refusal as an empty one.
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        Date report(0L);
        Money total(0.0);
        CString words, table1, table2;
        long others = 0;
        sInputParam* version = nullptr;
        for (sInputParam& p : run.Query().InputParams) {
            const char* n = p.Name;
            if (!std::strcmp(n, "Date")) {
                if (!p.Value.IsEmpty()) report = Date(p.Value.GetString(), Date::Format);
            } else if (!std::strcmp(n, "DateDoc")) {
                char today[Date::StrSize] = {};
                // The document date is not checked but replaced with the current day, even when
                // the query is refused afterwards.
                p.Value = Date().ToStr(today, sizeof today, Date::GetFormat());
            } else if (!std::strcmp(n, "Price")) {
                if (!p.Value.IsEmpty()) total = Money(p.Value.GetString());
            } else if (!std::strcmp(n, "PriceSpell")) {
                words = p.Value;
            } else if (!std::strcmp(n, "_Table1")) {
                table1 = p.Value;
            } else if (!std::strcmp(n, "_Table2")) {
                table2 = p.Value;
            } else if (!std::strcmp(n, "AnotherCredit")) {
                // Without the parameter the value stays 0, and the other creditors' table is not
                // asked for.
                others = std::atol(p.Value);
            } else if (!std::strcmp(n, "Version")) {
                // Only remembered here and written at the end, so a refused query keeps its old
                // version. A query without this parameter passes unchanged.
                version = &p;
            }
        }
        // Builds the message from the parameter's caption and name, and passes on the control that
        // the dialog will focus.
        auto refuse = [&](const char* name, int id) {
            CString text;
            text.Format(kNotSet, ParamCaption(name).GetString(), name);
            return run.RefuseText(text, id);
        };
        if (IsZeroDate(report)) return refuse("Date", IDC_REPORT_DATE);
        if (CompareWithZero(total.ToDouble()) <= 0) return refuse("Price", IDC_TOTAL);
        if (words.IsEmpty()) return refuse("PriceSpell", IDC_TOTAL_WORDS);
        // One empty value inside the table is refused just like a missing table.
        if (table1.IsEmpty() || HasEmptyValue(table1)) return refuse("_Table1", IDC_BANK_GRID);
        // The second table matters only when other creditors are declared.
        if (others == 1 && (table2.IsEmpty() || HasEmptyValue(table2)))
            return refuse("_Table2", IDC_OTHER_GRID);
        if (version) version->Value = "2";
        return kPassed;
    });
}

// AddEditQuery: the bank's answer of query 113 for the report date first, then the statement.
int AddEditStatement(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                     CWnd* parent) {
    // Stays in force until the function returns, because the dialog templates are looked up while
    // the dialog is open.
    CModuleResourceManage resources(Resources());
    Date report(Date().ToLong());
    report.SetDay(1);
    // Only editing asks the bank for the saved month; a new statement and a copy use the current
    // one, the same rule as in InitInputParam.
    if (mode == 1 && params)
        for (const CParam& p : *params)
            if (p.Name == "Date") {
                try {
                    report = Date(p.Value.GetString(), Date::Format);
                } catch (const DateError&) {
                    CString text;
                    text.Format("Отчетная дата сообщения \"%s\" задана неверно.", p.Value.GetString());
                    ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
                    // An unreadable date ends the call before the bank's answer is looked for; 0
                    // means that no dialog was shown.
                    return 0;
                }
                break;
            }
    std::vector<sCurrencyRate> rates;
    std::vector<sBankContract> contracts;
    // Without the bank's contracts and rates there is nothing to weigh against the total, so the
    // statement does not open.
    if (!LoadPledgeContracts(rates, contracts, report)) return 0;
    auto dialog =
        std::make_unique<CVneshContrDlg>(mode, params, account, id, status, parent, rates, contracts);
    return static_cast<int>(dialog->DoModal());
}

using namespace orn::appframe::layout;
using orn::res::DialogItem;

// Leaves the place for a grid. The control number must be the one its Init is called with.
DialogItem Custom(UINT id, short x, short y, short cx, short cy) {
    return {id, "GXWND", "", WS_TABSTOP | WS_BORDER, x, y, cx, cy};
}
// With BS_BITMAP the button shows the picture sent to it in OnInitDialog.
DialogItem HintButton(UINT id, short x, short y) {
    return {id, "Button", "?", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, x, y, 12, 12};
}

// A blue question mark on the button face.
orn::res::Image HintPicture() {
    orn::res::Canvas c(kHintBitmap, 12, 12);
    // The pattern is 8 wide and 10 high; starting at column 2 of 12, it leaves two free columns on
    // each side.
    c.Pattern(2, 0,
              {"  xxxx  ", " xx  xx ", " xx  xx ", "     xx ", "    xx  ", "   xx   ", "   xx   ", "        ",
               "   xx   ", "   xx   "},
              RGB(0, 0, 255));
    return c.Done();
}

const orn::res::Table g_resources = [] {
    constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    orn::res::Table t;
    orn::res::DialogTemplate statement;
    // The number the statement dialog passes to its base class; the two must change together.
    statement.id = 129;
    statement.caption = "111 - Сообщение по кредитам. Подтверждение: Кредиты - залог товаров (для договоров, "
                        "заключенных после 19/12/2010)";
    statement.style = kModal;
    statement.cx = 480;
    statement.cy = 372;
    // The two radio buttons must follow each other, the first one opening the group, because the
    // exchange counts their index in this order. Dates, client and words are read-only: the code
    // fills them.
    statement.items = {
        Group("Общие", 7, 4, 466, 44),
        Label("Дата", 14, 17, 40),
        {IDC_DATE_DOC, "Edit", "", WS_TABSTOP | WS_BORDER | ES_READONLY, 60, 15, 60, 12},
        Label("Отчетная дата", 140, 17, 60),
        {IDC_REPORT_DATE, "Edit", "", WS_TABSTOP | WS_BORDER | ES_READONLY, 205, 15, 60, 12},
        Label("Клиент", 14, 32, 40),
        {IDC_CLIENT, "Edit", "", WS_TABSTOP | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 60, 30, 405, 12},
        Group("Общая балансовая стоимость", 7, 52, 466, 58),
        Label("Цифрами", 14, 65, 40),
        Edit(IDC_TOTAL, 60, 63, 120),
        HintButton(IDC_HINT_TOTAL, 184, 63),
        Label("Прописью", 14, 81, 40),
        {IDC_TOTAL_WORDS, "Edit", "", WS_TABSTOP | WS_BORDER | ES_READONLY | ES_MULTILINE | WS_VSCROLL, 60,
         79, 405, 26},
        Group("ТМЦ, заложенные \"Марвобанк\" ОАО", 7, 114, 466, 112),
        Label("Балансовая  стоимость ТМЦ, указанных в Залоговой описи (и/или аналогичных им по родовым "
              "признакам) договора(-ов) залога, заключенного(-ых) с \"Марвобанк\" ОАО:",
              14, 124, 430, 16),
        HintButton(IDC_HINT_BANK, 452, 124),
        Custom(IDC_BANK_GRID, 14, 142, 452, 78),
        Radio(IDC_NO_OTHERS, "Не имеется ТМЦ, заложенных иным кредиторам", 14, 230, 220, true),
        Radio(IDC_OTHERS, "Имеются ТМЦ, заложенные иным кредиторам", 240, 230, 200, false),
        HintButton(IDC_HINT_OTHERS, 452, 228),
        Group("ТМЦ, заложенные иным кредиторам", 7, 244, 466, 104),
        Label("Балансовая стоимость ТМЦ, указанных  в договоре(-ах) залога:", 14, 255, 430),
        Custom(IDC_OTHER_GRID, 14, 266, 452, 76),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 366, 354, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 423, 354, 50, 14},
    };
    orn::res::DialogTemplate correct;
    correct.id = 139;
    correct.caption = "Корректировка сумм";
    correct.style = kModal;
    correct.cx = 466;
    correct.cy = 211;
    correct.items = {
        Label("Балансовая  стоимость ТМЦ, указанных в Залоговой описи (и/или аналогичных им по родовым "
              "признакам) договора(-ов) залога, заключенного(-ых) с \"Марвобанк\" ОАО:",
              7, 4, 452, 16),
        Custom(1058, 7, 22, 452, 159),
        {IDOK, "Button", "Завершить корректировку", WS_TABSTOP | BS_DEFPUSHBUTTON, 280, 190, 110, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 402, 190, 57, 14},
    };
    // The journal's parameter form, compiled in for query 113.
    orn::res::DialogTemplate paramForm;
    paramForm.id = IDD_PARAM_FORM;
    paramForm.style = kModal;
    paramForm.cx = 200;
    paramForm.cy = 100;
    t.dialogs = {statement, correct, paramForm};
    t.strings = {{17, "%d (%s) %s"}, {20, kNotSet}};
    t.menus = {{134, {{0, "", MF_POPUP, {{32771, "Добавить\tIns"}, {32772, "Удалить\tDel"}}}}}};
    // The picture is made under kHintBitmap, the number OnInitDialog loads it by.
    t.bitmaps = {HintPicture()};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    try {
        // Exceptions end here with a message and 0, so that none crosses the module's boundary
        // into the calling program.
        return AddEditStatement(mode, params, account, id, status, parent);
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в AddEditQuery", "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = 0, page = -1;
    try {
        return CVneshContrDlg::CheckQueryInternal(query, parent, &control, &page);
    } catch (...) {
        // A check that breaks off with an exception counts as a refusal, not as a pass.
        return kRefused;
    }
}
