/*
 * Shows and edits two kinds of grid, shares of suppliers or customers and six months of receipts
 * per bank account, and builds the templates of their row dialogs. A grid asks its cell function
 * for the text of a row and opens the edit function for that row. The edit function binds controls
 * to fields, checks them and copies them into the row after OK; on cancel it returns false and
 * leaves the row as it was. The receipts grid also owns six months, which it hands to its dialog
 * by reference for labels and locking, and which are stored as parameters apart from the rows. Row
 * sums, months, edit ids and label ids share one index from 0 to 5, so their order must stay the
 * same.
 */
#include "partners.h"

#include <cctype>
#include <cstdlib>

#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/stdlog.h"
#include "pagelayout.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/formview.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "reestrlink.h"
#include "rowcells.h"
#include "rowdlg.h"

namespace quest {

namespace {

// ---------------------------------------------------------------- suppliers, customers

enum {
    kPtProduct = 1160,
    kPtCompany = 1185,
    kPtCountry = 1035,
    kPtShare = 1024,
    // The three settlement radios form one group whose value is kept under the first id: 0
    // prepayment, 1 deferral, 2 mixed. Row.Order stores the same number, so reordering the radios
    // would change the meaning of stored rows.
    kPtPrepayment = 1414,
    kPtDeferral = 1065,
    kPtMixed = 1074,
    kPtDelay = 1184
};

CString CompanyWithCountry(const sSupplierCustomerRow& r) {
    // An empty country gives the bare name, so no comma is left hanging after it.
    if (!r.Country[0]) return r.Company;
    CString text;
    text.Format("%s, %s", r.Company, r.Country);
    return text;
}

// The grid's settlement text (the printed one is capitalised).
CString SettlementCell(const sSupplierCustomerRow& r) {
    if (r.Order == 0) return "предоплата";
    if (r.Order == 2) return "смешанная";
    // Order 1 ends here, since its text needs the number of days as well.
    return SettlementText(r.Order, r.Delay);
}

std::vector<CTableWndBase::Column> PartnerColumns(int kind, TableFlavour flavour) {
    // Even kinds are customers and odd ones suppliers, for legal entities and entrepreneurs alike.
    const bool customers = kind == 2 || kind == 4;
    const char* product = customers ? "Вид реализуемой продукции" : "Вид приобретаемой продукции";
    const char* name = flavour == TableFlavour::Guarantor ? "Наименование предприятия"
                       : customers                        ? "Наименование покупателя"
                                                          : "Наименование поставщика";
    // Kinds 1 and 2 get five columns with the country apart, kinds 3 and 4 four columns without
    // it. The cell function in the constructor splits on the same test, so a column added here
    // needs its case there.
    if (kind <= 2)
        return {{product, 20, true},
                {name, 20, true},
                {customers ? "Страна покупателя" : "Страна поставщика", 15, true},
                {"Доля, %", 7, true},
                {"Порядок расчетов (количество дней отсрочки, при ее наличии)", 20, true}};
    return {{product, 27, true},
            {name, 25, true},
            {"Доля в общем объеме, %", 10, true},
            {"Условия расчетов (предоплата, отсрочка платежа, смешанная)", 20, true}};
}

// Without a deferral there are no days to give.
void DeferralRule(CRowDlg& d) {
    // The values are read from the controls first, or the write back at the end would overwrite
    // what the user has typed in the other fields with older values.
    d.UpdateData(TRUE);
    const bool deferral = d.Value(kPtPrepayment).number == 1;
    // Mixed settlement (2) counts as no deferral here too, so its days are emptied and the edit is
    // locked.
    if (!deferral) d.Value(kPtDelay).text.Empty();
    if (CWnd* w = d.GetDlgItem(kPtDelay)) w->EnableWindow(deferral);
    d.UpdateData(FALSE);
}

// ---------------------------------------------------------------- receipts

enum { kPtTakingBank = 1061, kPtTakingCurrency = 1053 };
// The two arrays run in parallel: edit i and label i belong to month i of the table and to Sum[i]
// of the row. A caller's own edit ids replace the first array, while the labels keep these ids.
const int kPtSumIds[6] = {1145, 1148, 1056, 1057, 1058, 1059};
const int kPtSumLabels[6] = {1217, 1218, 1219, 1220, 1221, 1222};

// Works on its own copy of the date. Day 1 exists in each month, so stepping back by months from
// the result cannot meet a missing day, as it would from the 31st.
Date FirstOfMonth(Date d) {
    d.ResetZeroTime();
    d.SetDay(1);
    return d;
}

CString MonthText(const Date& month) {
    const CString text = DateText(month);
    // Cuts the day and its point: "01.03.2024" becomes "03.2024". A text of three characters or
    // fewer, with no month in it, gives an empty string.
    return text.GetLength() > 3 ? text.Mid(3) : CString();
}

} // namespace

CString MonthName(long month) {
    sChoiceAnalytic name;
    name.AnalyticType = 920;
    name.AnalyticCode = month;
    bool found = false;
    name.Select(0, MainConnection, &found);
    // A month missing from the dictionary gives an empty name, so a caller's label has to read
    // acceptably without it.
    CString text = found ? name.AnalyticName : "";
    text.MakeLower();
    return text;
}

CSupplierCustomerWnd::CSupplierCustomerWnd(int kind)
    // The financing and overdraft questionnaires' texts.
    : CSupplierCustomerWnd(kind, TableFlavour::Standard) {}

// The kind counts from 1 while the table's spec counts from 0, hence kind - 1. The kind is
// captured by value in both functions, so they do not depend on m_kind, which is set after the
// base class is built.
CSupplierCustomerWnd::CSupplierCustomerWnd(int kind, TableFlavour flavour)
    : CTableWnd<sSupplierCustomerRow>(
          SupplierCustomerSpec(kind - 1), "Поставщики и покупатели", PartnerColumns(kind, flavour),
          [kind](const sSupplierCustomerRow& r, ROWCOL col) -> CString {
              // Column numbers shift with the layout: the share is column 4 for a legal entity but
              // column 3 for an entrepreneur, whose country is joined to the name in column 2.
              const bool legal = kind <= 2;
              switch (col) {
              case 1:
                  return r.KindProduct;
              case 2:
                  return legal ? CString(r.Company) : CompanyWithCountry(r);
              case 3:
                  return legal ? CString(r.Country) : PercentText(r.Percent);
              case 4:
                  return legal ? PercentText(r.Percent) : SettlementCell(r);
              case 5:
                  return legal ? SettlementCell(r) : CString();
              default:
                  return CString();
              }
          },
          [kind, flavour](sSupplierCustomerRow& row, int mode, CWnd* parent) {
              // The guarantor's legal entity fills the full layout, its entrepreneur the compact one.
              const CStdFormView* page = flavour == TableFlavour::Guarantor ? nullptr : PageOf(parent);
              // On a form page the page's own flag decides whether a country is required, whatever
              // the kind of the grid. The kind decides when there is no page, which includes each
              // guarantor's table.
              const bool legal = page ? page->GetFormFlag() == kFormOrganisation : kind <= 2;
              return EditSupplierCustomer(row, mode, parent, legal, flavour);
          }),
      m_kind(kind) {
    m_headerHeight = 43;
}

// Mode 1 loads the row into the dialog; otherwise the fields start blank with prepayment chosen.
// The caller's row is not touched before OK, so a false result needs no undoing.
bool EditSupplierCustomer(sSupplierCustomerRow& row, int mode, CWnd* parent, bool legal,
                          TableFlavour flavour) {
    const bool guarantor = flavour == TableFlavour::Guarantor;
    CRowDlg dlg(kSupplierCustomerDialog, mode, parent);
    dlg.icon = MB_ICONEXCLAMATION;
    dlg.AddField(kPtProduct, FieldKind::Text);
    dlg.AddField(kPtCompany, FieldKind::Text);
    dlg.AddField(kPtCountry, FieldKind::Code, std::make_unique<AnalyticComboBox>(18));
    auto share = std::make_unique<FloatEditM>();
    // Three digits before the point and one after leave room for 100.0, the largest share the
    // check accepts.
    share->SetDigits(3, 1);
    dlg.AddField(kPtShare, FieldKind::Number, std::move(share));
    dlg.AddField(kPtPrepayment, FieldKind::Radio);
    dlg.AddField(kPtDelay, FieldKind::Text);
    dlg.Value(kPtPrepayment).number = 0;
    if (mode == 1) {
        dlg.Value(kPtProduct).text = row.KindProduct;
        dlg.Value(kPtCompany).text = row.Company;
        // The row marks a missing country with 0, the combo box with -1. The write back after OK
        // turns -1 into 0 again.
        dlg.Value(kPtCountry).code = row.CodeCountry > 0 ? row.CodeCountry : -1;
        dlg.Value(kPtShare).real = row.Percent;
        dlg.Value(kPtPrepayment).number = row.Order;
        dlg.Value(kPtDelay).text.Format("%d", row.Delay);
    }
    dlg.onInit = [](CRowDlg& d) {
        // The limits cap typing at 70 and 100 characters for the texts and at three for the days,
        // so at most 999 days.
        d.SendDlgItemMessage(kPtProduct, EM_LIMITTEXT, 70, 0);
        d.SendDlgItemMessage(kPtCompany, EM_LIMITTEXT, 100, 0);
        d.SendDlgItemMessage(kPtDelay, EM_LIMITTEXT, 3, 0);
    };
    // The rule runs once on opening as well as on clicks, so a row loaded with prepayment starts
    // with its days emptied and locked instead of showing 0.
    dlg.onShown = DeferralRule;
    dlg.onClick = [](CRowDlg& d, int id) {
        if (id == kPtPrepayment || id == kPtDeferral || id == kPtMixed) DeferralRule(d);
    };
    // Stops at the first value refused and returns its message with the control it concerns; an
    // empty refusal means that the values passed. The guarantor's wording differs from the
    // standard one in the final point alone.
    dlg.check = [legal, guarantor](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kPtProduct).text.IsEmpty()) return {"Введите вид продукции", kPtProduct};
        if (d.Value(kPtCompany).text.IsEmpty()) return {"Введите наименование предприятия", kPtCompany};
        if (legal && d.Value(kPtCountry).code < 0)
            return {guarantor ? "Выберите страну" : "Выберите страну.", kPtCountry};
        // Accepts shares above 0 and up to 100 inclusive. This looks at one row; the sum over the
        // rows is the business of CheckSharesTotal.
        const double share = d.Value(kPtShare).real;
        if (share <= 0) return {"Укажите долю в %", kPtShare};
        if (share > 100) return {"Значение доли не должна превышать 100%", kPtShare};
        const int order = d.Value(kPtPrepayment).number;
        if (order < 0 || order > 2)
            return {guarantor ? "Выберите порядок расчетов" : "Выберите порядок расчетов.", kPtPrepayment};
        return {};
    };
    // The country's name is taken while the dialog still has its combo box, because after DoModal
    // the window is gone. With no country chosen the string stays empty and clears the row's old
    // name.
    CString country;
    dlg.onAccept = [&country](CRowDlg& d) {
        if (d.Value(kPtCountry).code >= 0) country = ComboNameAfterDash(&d, kPtCountry);
    };
    if (dlg.DoModal() != IDOK) return false;
    PutText(row.KindProduct, dlg.Value(kPtProduct).text);
    PutText(row.Company, dlg.Value(kPtCompany).text);
    row.CodeCountry = dlg.Value(kPtCountry).code >= 0 ? static_cast<int>(dlg.Value(kPtCountry).code) : 0;
    PutText(row.Country, country);
    row.Percent = dlg.Value(kPtShare).real;
    row.Order = dlg.Value(kPtPrepayment).number;
    // An emptied days field gives 0, since atoi returns 0 for text without a number.
    row.Delay = std::atoi(dlg.Value(kPtDelay).text.GetString());
    return true;
}

int CheckSharesTotal(const Rows<sSupplierCustomerRow>& rows, CString& error) {
    double total = 0;
    for (const auto& r : rows)
        total += r->Percent;
    // The small margin absorbs binary rounding: tenths such as 33.3 are not exact in a double, so
    // shares that make 100 on paper may add up to slightly more. A total below 100, or an empty
    // table, passes.
    if (total > 100.000001) {
        error = "Сумма долей не должна превышать 100%";
        return 0;
    }
    return 1;
}

CTakingWnd::CTakingWnd() : CTakingWnd(TakingNames{}) {}

// Columns 4 to 9 have no titles here because they change with the months and GetTitle supplies
// them. The edit function captures this and reads the months and names when a row is opened; they
// are not yet constructed while the base class is being built, so it must not run that early.
CTakingWnd::CTakingWnd(const TakingNames& names)
    : CTableWnd<sTakingRow>(
          TakingSpec(), "Сведения о поступлениях на счета",
          {{"Банк", 26, true},
           {"Код банка", 7, true},
           {"Валюта", 7},
           {"Месяцы", 7, true},
           {"", 7, true},
           {"", 7, true},
           {"", 7, true},
           {"", 7, true},
           {"", 7, true}},
          [](const sTakingRow& r, ROWCOL col) -> CString {
              if (col == 1) return r.BankName;
              // The row holds the bank's code and name; the BIC is looked up from the code
              // whenever the cell is asked for.
              if (col == 2) return CBankDict::GetBICByDate(r.BankCode).c_str();
              if (col == 3) return r.Currency;
              if (col >= 4 && col <= 9) return MoneyText(r.Sum[col - 4]);
              return CString();
          },
          [this](sTakingRow& row, int mode, CWnd* parent) {
              return EditTaking(row, mode, parent, m_months, m_names.dialog, m_names.sums);
          }),
      m_names(names) {
    ResetMonths();
}

void CTakingWnd::SetMonth(int i, const Date& month) {
    // An index outside 0 to 5 is ignored. The other five months stay as they are, so months set
    // this way need not follow one another.
    if (i < 0 || i >= 6) return;
    m_months[i] = month.ToLong() == 0 ? Date(0L) : FirstOfMonth(month);
}

void CTakingWnd::ResetMonths() {
    // The current month is left out: in March 2024 the slots run from February 2024 back to
    // September 2023.
    Date previous = FirstOfMonth(Date());
    previous.AddMonth(-1);
    SetFirstMonth(previous);
}

BOOL CTakingWnd::Create(CWnd* page, UINT id) {
    // The base class must create the grid before its title cells can be joined; if that fails, the
    // titles are left alone.
    if (!CTableWndBase::Create(page, id)) return FALSE;
    JoinTitles(4, 9, TRUE);
    return TRUE;
}

char* CTakingWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // The base class fills in the title first and the code below replaces it where needed, so the
    // call has to stay at the top.
    CTableWndBase::GetTitle(row, col, buffer, style);
    // A title given by the questionnaire wins over the one chosen by the IBAN mode.
    if (row == 0 && col == 2)
        std::strcpy(buffer, m_names.bankTitle                ? m_names.bankTitle
                            : GetGlobalData()->IbanMode == 1 ? "БИК Банка"
                                                             : "Код банка");
    if (row == 1 && col >= 4 && col <= 9) {
        // Month 1 is typed as its digits; the others read "MM.YYYY".
        CString text = MonthText(m_months[col - 4]);
        // The input mask supplies the point itself, so "03.2024" is handed over as "032024".
        // TypeFirstMonth puts the point back when the text returns.
        if (col == 4) {
            text.Remove('.');
            style.SetControl(GX_IDS_CTRL_MASKEDIT)
                .SetUserAttribute(GX_IDS_UA_INPUTMASK, "##.####")
                .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "ММ.ГГГГ")
                .SetInterior(RGB(255, 255, 255))
                .SetFont(CGXFont().SetBold(TRUE));
        }
        std::snprintf(buffer, 1024, "%s", text.GetString());
    }
    return buffer;
}

void CTakingWnd::OnAdd() {
    bool any = false;
    for (const Date& m : m_months)
        any = any || m.ToLong() != 0;
    // One month that is set is enough to add a row. With none set, the row dialog would lock the
    // six sums and its check, which wants a sum other than zero, could not be met.
    if (!any) {
        MessageBox("Сначала укажите отчетный период", "Сообщение", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CTableWndBase::OnAdd();
}

void CTakingWnd::StoreTitle(ROWCOL row, ROWCOL col, const CString& text) {
    // Text for a title other than that of month 1 is dropped.
    if (CanEditTitle(row, col)) TypeFirstMonth(text);
}

// Returns true for a month taken over or cleared and false for a refused text, in which case the
// months keep their values. A good month goes through SetFirstMonth and so moves the other five
// too.
bool CTakingWnd::TypeFirstMonth(const CString& typed) {
    CString text = typed;
    bool digit = false, datePart = true;
    for (const char* p = text.GetString(); *p; ++p) {
        digit = digit || std::isdigit(static_cast<unsigned char>(*p));
        datePart = datePart && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.');
    }
    // Text without a single digit counts as clearing the title, not as a mistake.
    if (!digit) {
        m_months[0] = Date(0L);
        return true;
    }
    // Characters other than digits and points, or more than ten of them, are turned away without a
    // message box. What passes may still be no date and is tried below: "032024" becomes "03.2024"
    // and then "01.03.2024", while month 13 ends in the box.
    if (!datePart || text.GetLength() > 10) return false;
    // The title holds the digits alone: the month's point goes back in.
    if (text.Find('.') < 0 && text.GetLength() == 6) text = text.Left(2) + "." + text.Mid(2);
    bool valid = true;
    Date month(0L);
    try {
        month = Date(CString("01." + text).GetString(), DATE_DDMMYYYY);
    } catch (const DateError&) {
        // The exception is turned into a flag so that an unreadable date, an empty one and a later
        // year share the one refusal below.
        valid = false;
    }
    // The year is read last, after the date is known to be good. Years alone are compared, so a
    // later month of the current year is accepted.
    if (!valid || month.ToLong() == 0 || (m_names.laterYearRefused && month.GetYear() > CurrentYear())) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CTakingWnd::OnEndEditing",
                            "Ошибка при преобразовании параметра в тип Date");
        MessageBox(m_names.badMonth, "Сообщение", MB_OK | m_names.badMonthIcon);
        return false;
    }
    SetFirstMonth(month);
    return true;
}

void CTakingWnd::SetFirstMonth(const Date& month) {
    if (month.ToLong() == 0) {
        m_months[0] = Date(0L);
        return;
    }
    // Starting from February 2024 the slots become February and January 2024, then December,
    // November, October and September 2023. The step comes after the assignment, so slot 0 keeps
    // the given month.
    Date m = FirstOfMonth(month);
    for (Date& slot : m_months) {
        slot = m;
        m.AddMonth(-1);
    }
}

int CTakingWnd::SaveMonthParams(std::vector<CParam>& params, CString& error) const {
    for (int i = 0; i < 6; ++i) {
        CString name;
        name.Format(m_names.monthParam, i + 1);
        // A result other than zero means failure and ends the loop, with the earlier parameters
        // already written. The error text is not cleared on entry, so pass it in empty: the final
        // test takes any text in it for a failure.
        if (SetParamValue(params, name, MonthText(m_months[i]), error)) return 0;
    }
    return error.IsEmpty() ? 1 : 0;
}

int CTakingWnd::LoadMonthParams(std::vector<CParam>& params, int mode, CString& error) {
    error.Empty();
    // A copied questionnaire does not take over the stored months, so the parameters are not read
    // at all.
    if (mode == 2) {
        ResetMonths();
        return 1;
    }
    for (int i = 0; i < 6; ++i) {
        CString name, value;
        name.Format(m_names.monthParam, i + 1);
        if (GetParamValue(params, name, value, error)) return 0;
        // An empty parameter leaves the month that the slot already has, by default the one set by
        // the constructor.
        if (value.IsEmpty()) continue;
        try {
            // The stored "MM.YYYY" lacks a day, so the first is put in front, which also keeps the
            // months on day 1. A value that is no date ends the loading with an error naming the
            // parameter, and the months read before it stay loaded.
            m_months[i] = Date(CString("01." + value).GetString(), DATE_DDMMYYYY);
        } catch (const DateError&) {
            error.Format("Параметр \"%s\" содержит неверную дату: %s", name.GetString(), value.GetString());
            return 0;
        }
    }
    return error.IsEmpty() ? 1 : 0;
}

// The sums' ids must be the ones the dialog's template was built with; TakingDialogTemplate falls
// back to the same default array when given null. The array reference fixes the number of months
// at six.
bool EditTaking(sTakingRow& row, int mode, CWnd* parent, const Date (&months)[6], UINT dialog,
                const int* sums) {
    const int* const sumIds = sums ? sums : kPtSumIds;
    CRowDlg dlg(dialog, mode, parent);
    dlg.captions[0] = "Добавление поступлений";
    dlg.captions[1] = "Редактирование поступлений";
    dlg.AddField(kPtTakingBank, FieldKind::Bank, std::make_unique<BankComboBox>());
    dlg.AddField(kPtTakingCurrency, FieldKind::Code, std::make_unique<CurrComboBox>());
    for (int i = 0; i < 6; ++i) {
        const int id = sumIds[i];
        auto sum = std::make_unique<FloatEditM>();
        sum->SetDigits(12, 2);
        dlg.AddField(id, FieldKind::Number, std::move(sum));
    }
    if (mode == 1) {
        dlg.Value(kPtTakingBank).code = row.BankCode;
        dlg.Value(kPtTakingCurrency).code = row.CurrCode;
        for (int i = 0; i < 6; ++i)
            dlg.Value(sumIds[i]).real = row.Sum[i];
    }
    // Runs when the controls exist. For a set month the label names it, as in "Сумма за февраль:";
    // for an empty month the label stays general and the edit is locked against typing. The months
    // are captured by reference, so they must outlive the dialog.
    dlg.onShown = [&months, sumIds](CRowDlg& d) {
        for (int i = 0; i < 6; ++i) {
            const bool set = months[i].ToLong() != 0;
            d.SetDlgItemText(kPtSumLabels[i],
                             set ? "Сумма за " + MonthName(months[i].GetMonth()) + ":" : "Сумма:");
            if (CWnd* w = d.GetDlgItem(sumIds[i])) w->EnableWindow(set);
        }
    };
    // The wording depends on the table that opened the dialog. A parent that is null or another
    // window fails the cast and gets the standard messages.
    const auto* table = dynamic_cast<const CTakingWnd*>(parent);
    const bool guarantor = table && table->Flavour() == TableFlavour::Guarantor;
    dlg.check = [guarantor, sumIds](CRowDlg& d) -> CRowDlg::Refusal {
        // Bank codes start above 0, whereas currency code 0 is a valid choice and a negative code
        // alone means that none was chosen.
        if (d.Value(kPtTakingBank).code <= 0)
            return {guarantor ? "Выберите банк" : "Выберите банк.", kPtTakingBank};
        if (d.Value(kPtTakingCurrency).code < 0) return {"Выберите валюту.", kPtTakingCurrency};
        bool any = false;
        // A single sum other than zero is enough; months without receipts may stay at 0.
        for (int i = 0; i < 6; ++i)
            any = any || d.Value(sumIds[i]).real != 0;
        if (!any)
            return {guarantor ? "Введите хотя бы одну сумму за последние шесть месяцев"
                              : "Введите хотя бы одну сумму за последние шесть месяцев.",
                    sumIds[0]};
        return {};
    };
    CString bankName, letters;
    // The bank's name and the currency's letters come from the combo boxes, so they are copied
    // before the dialog closes. The row then stores them beside the codes, and the grid can show
    // them without a lookup.
    dlg.onAccept = [&](CRowDlg& d) {
        if (auto* banks = dynamic_cast<BankComboBox*>(d.Control(kPtTakingBank)))
            bankName = banks->GetBankName();
        letters = ComboLetters(&d, kPtTakingCurrency);
    };
    if (dlg.DoModal() != IDOK) return false;
    row.BankCode = static_cast<int>(dlg.Value(kPtTakingBank).code);
    PutText(row.BankName, bankName);
    row.CurrCode = static_cast<int>(dlg.Value(kPtTakingCurrency).code);
    PutText(row.Currency, letters);
    for (int i = 0; i < 6; ++i)
        row.Sum[i] = dlg.Value(sumIds[i]).real;
    return true;
}

std::vector<orn::res::DialogTemplate> PartnerDialogTemplates() {
    orn::res::DialogTemplate partner{
        kSupplierCustomerDialog, "", kRowDlgStyle, "MS Sans Serif", 8, 0, 0, 300, 130};
    // WS_GROUP on the first radio opens the settlement group and WS_GROUP on the days' edit closes
    // it, so the three buttons between them exclude one another. The radios must stay together in
    // this order, which gives them the values 0 to 2.
    partner.items = {
        {PageLayout::kNoId, "Static", "Вид продукции:", 0, 7, 9, 100, 8},
        {kPtProduct, "Edit", "", kRowDlgEdit, 110, 7, 183, 12},
        {PageLayout::kNoId, "Static", "Наименование предприятия:", 0, 7, 25, 100, 8},
        {kPtCompany, "Edit", "", kRowDlgEdit, 110, 23, 183, 12},
        {PageLayout::kNoId, "Static", "Страна:", 0, 7, 41, 100, 8},
        {kPtCountry, "ComboBox", "", kRowDlgList, 110, 39, 183, 120},
        {PageLayout::kNoId, "Static", "Доля в %:", 0, 7, 57, 100, 8},
        {kPtShare, "Edit", "", kRowDlgEdit, 110, 55, 40, 12},
        {PageLayout::kNoId, "Static", "Порядок расчетов:", 0, 7, 73, 100, 8},
        {kPtPrepayment, "Button", "предоплата", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 110, 72, 60, 10},
        {kPtDeferral, "Button", "отсрочка платежа", BS_AUTORADIOBUTTON, 172, 72, 75, 10},
        {kPtMixed, "Button", "смешанная", BS_AUTORADIOBUTTON, 110, 84, 60, 10},
        {PageLayout::kNoId, "Static", "Отсрочка до (дней):", 0, 172, 86, 70, 8},
        {kPtDelay, "Edit", "", kRowDlgEdit | WS_GROUP, 245, 84, 30, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 108, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 150, 108, 55, 14},
    };
    // The receipts' template is added here with the default ids; a questionnaire with its own ids
    // builds its template separately.
    return {partner, TakingDialogTemplate(kTakingDialog)};
}

orn::res::DialogTemplate TakingDialogTemplate(UINT id, const int* sums) {
    const int* const sumIds = sums ? sums : kPtSumIds;
    orn::res::DialogTemplate taking{id, "", kRowDlgStyle, "MS Sans Serif", 8, 0, 0, 300, 190};
    taking.items = {
        {PageLayout::kNoId, "Static", "Банк:", 0, 7, 9, 80, 8},
        {kPtTakingBank, "ComboBox", "", kRowDlgList, 90, 7, 203, 120},
        {PageLayout::kNoId, "Static", "Валюта:", 0, 7, 25, 80, 8},
        {kPtTakingCurrency, "ComboBox", "", kRowDlgList, 90, 23, 203, 120},
    };
    for (int i = 0; i < 6; ++i) {
        // Rows are 16 units apart: the first edit is at 41 and the sixth at 121, ending at 133,
        // just above the note at 139. The label sits 2 units lower than its edit to line up with
        // the text inside it.
        const short y = static_cast<short>(41 + 16 * i);
        taking.items.push_back({static_cast<WORD>(kPtSumLabels[i]), "Static", "Сумма:", 0, 7,
                                static_cast<short>(y + 2), 120, 8});
        taking.items.push_back({static_cast<WORD>(sumIds[i]), "Edit", "", kRowDlgEdit, 130, y, 80, 12});
    }
    taking.items.push_back(
        {PageLayout::kNoId, "Static",
         "Поступления на счета в белорусских рублях в период до 01.07.2016 г. приводятся в "
         "абсолютном значении разделенном на 10 000.",
         0, 7, 139, 286, 24});
    taking.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 168, 55, 14});
    taking.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP, 150, 168, 55, 14});
    return taking;
}

} // namespace quest
