// The applicant's partners and accounts elsewhere: the main suppliers and
// customers ("_TableSupplier", "_TableCustomer") and the receipts on its
// accounts in other banks over six months ("_TableTaking"), with their row
// dialogs.
#pragma once
#include <vector>

#include "pluginlib/cparam.h"
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kSupplierCustomerDialog = 146;
constexpr UINT kTakingDialog = 149;

// kind 1 suppliers and 2 customers of a legal entity, 3 and 4 of an
// entrepreneur (the country then goes with the enterprise's name).
// The guarantor's grids title the partner "Наименование предприятия" and ask
// for the country on the full (legal entity's) layout only.
class CSupplierCustomerWnd : public CTableWnd<sSupplierCustomerRow> {
public:
    explicit CSupplierCustomerWnd(int kind);
    CSupplierCustomerWnd(int kind, TableFlavour flavour);
    int Kind() const { return m_kind; }
    // The text reader's variant of the kind (0 to 3).
    int Variant() const { return m_kind - 1; }

private:
    int m_kind;
};
// legal: the applicant is a legal entity, whose partners name their country.
bool EditSupplierCustomer(sSupplierCustomerRow& row, int mode, CWnd* parent, bool legal,
                          TableFlavour flavour = TableFlavour::Standard);
// 0 with "Сумма долей не должна превышать 100%" when the shares make more than 100.
int CheckSharesTotal(const Rows<sSupplierCustomerRow>& rows, CString& error);

// "Сведения о поступлениях на счета": six monthly sums a row, month 1 the
// latest, each month the first day of the one before.
// What a questionnaire names its receipts' parts by: the month parameters
// ("MonthTaking%d") and the row dialog's template.
struct TakingNames {
    const char* monthParam = "MonthTaking%d";
    UINT dialog = kTakingDialog;
    // The six sums' edits of the dialog; null: the kit's own ids.
    const int* sums = nullptr;
    // A typed first month that is no date: the words and icon of its box,
    // and whether a month of a later year is refused as well.
    const char* badMonth = "Введите корректную дату";
    UINT badMonthIcon = MB_ICONERROR;
    bool laterYearRefused = true;
    // The bank code column's title; null: by the IBAN mode ("БИК Банка" or "Код банка").
    const char* bankTitle = nullptr;
};

class CTakingWnd : public CTableWnd<sTakingRow> {
public:
    CTakingWnd();
    explicit CTakingWnd(const TakingNames& names);
    BOOL Create(CWnd* page, UINT id) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnAdd() override;
    // The guarantor's row dialog refuses in its own words (EditTaking asks
    // the table it is opened on).
    void SetFlavour(TableFlavour flavour) { m_flavour = flavour; }
    TableFlavour Flavour() const { return m_flavour; }
    // Month 1 is typed into its title, as "MM.YYYY".
    bool CanEditTitle(ROWCOL row, ROWCOL col) override { return row == 1 && col == 4; }
    void StoreTitle(ROWCOL row, ROWCOL col, const CString& text) override;
    // A typed first month; false when it was refused (no date, or a later year).
    bool TypeFirstMonth(const CString& text);

    // Month 1 and the five before it; the empty date empties them.
    void SetFirstMonth(const Date& month);
    const Date& Month(int i) const { return m_months[i]; }
    // One month alone (i from 0), the first day of the date's month; the empty date empties it.
    void SetMonth(int i, const Date& month);
    // "MonthTaking1" to "MonthTaking6" as "MM.YYYY"; 1 when all were written.
    int SaveMonthParams(std::vector<CParam>& params, CString& error) const;
    // In copy mode (2) the months start again from this month; else the
    // stored ones, an empty value keeping its month. 1 when all were read.
    int LoadMonthParams(std::vector<CParam>& params, int mode, CString& error);

private:
    TableFlavour m_flavour = TableFlavour::Standard;
    // The month before this one and the five before it.
    void ResetMonths();
    Date m_months[6];
    TakingNames m_names;
};
// The month's name as the dictionary of months (analytic type 920) gives it,
// in small letters; empty when it has none.
CString MonthName(long month);

// months: the table's, for the sums' labels (an empty month's sum is locked).
bool EditTaking(sTakingRow& row, int mode, CWnd* parent, const Date (&months)[6], UINT dialog = kTakingDialog,
                const int* sums = nullptr);

std::vector<orn::res::DialogTemplate> PartnerDialogTemplates();
// The receipts' row dialog under the template id a questionnaire gives it.
orn::res::DialogTemplate TakingDialogTemplate(UINT id, const int* sums = nullptr);

} // namespace quest
