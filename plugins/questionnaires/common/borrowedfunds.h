// "Сведения о привлеченных заемных средствах": credits, loans, leasing,
// factoring, letters of credit and guarantees of the applicant
// ("_TableBorrowedFunds", variant 0), or the sureties an entrepreneur gave for
// others ("_TableGuarantFunds", variant 1), each with its repayments over the
// six years that head the table, and the row dialog.
#pragma once
#include <vector>

#include "pluginlib/cparam.h"
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kBorrowedFundsDialog = 152;

struct sBorrowedFundsRow {
    ORN_ROW_RECORD(sBorrowedFundsRow);
    long KindCode = -1; // 0 to 14 in the list of kinds; -1 for a kind typed by hand
    char Kind[256] = {};
    long BankCode = -1; // -1 when the creditor is not a bank of the list
    char Creditor[256] = {};
    Date ContractDate{0L};
    char Target[41] = {};
    double SumContract = 0;
    long CurrContrCode = -1;
    char CurrContr[256] = {};
    Date EndDate{0L}; // end of issue (renewal); may be empty
    double SumDebt = 0;
    long CurrDebtCode = -1;
    char CurrDebt[256] = {};
    double Sum[6] = {};    // repayments in the years 1 to 6
    CString KindSurety;    // the kinds of security, "; " between them
    CString KindSuretyTab; // their codes, "|" between them
    double SumSurety = 0;
    long CurrSuretyCode = -1;
    char CurrSurety[256] = {};
    Date QuitTance{0L}; // the final repayment
};
// variant 0 the borrowed funds (keys ending in Borr), any other the guarantees (Guarant).
const TableSpec<sBorrowedFundsRow>& BorrowedFundsSpec(int variant);
// The kinds of the list, by their codes 0 to 14; the kinds of security, codes 1 to 10.
extern const char* const kBorrowedKinds[15];
extern const char* const kSecurityKinds[10];
// Kinds 6, 13, 14 and every typed kind name their creditor by hand.
bool CreditorIsTyped(long kindCode);

class CBorrowedFundsWnd : public CTableWnd<sBorrowedFundsRow> {
public:
    explicit CBorrowedFundsWnd(int variant, TableFlavour flavour = TableFlavour::Standard);
    CString GetClassNameA() override { return m_variant == 0 ? "CBorrowedFundsWnd" : "CBorrowedFundsWnd2"; }
    BOOL Create(CWnd* page, UINT id) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnAdd() override;
    bool CanEditTitle(ROWCOL row, ROWCOL col) override;
    void StoreTitle(ROWCOL row, ROWCOL col, const CString& text) override;

    int Variant() const { return m_variant; }
    const Date& Year(int i) const { return m_years[i]; }
    void SetYear(int i, const Date& year) { m_years[i] = year; }
    // "YearBorr1".."6" or "YearGuarant1".."6": the years' four digits.
    bool SaveYearParams(std::vector<CParam>& params, CString& error) const;
    // In copy mode (2) the years start again from this year.
    bool LoadYearParams(std::vector<CParam>& params, int mode, CString& error);
    // A typed year of a year column (1 to 6); false when it is refused.
    bool TypeYear(int i, const CString& text);

private:
    int YearColumn(ROWCOL col) const; // 0 to 5, -1 for another column
    // This year and the five after it.
    void ResetYears();
    int m_variant;
    Date m_years[6];
    TableFlavour m_flavour;
};
// years: the table's, for the repayments' labels. The guarantor's dialog
// leaves the row's kind code as it was (it comes from the stored text only).
bool EditBorrowedFunds(sBorrowedFundsRow& row, int mode, CWnd* parent, int variant, const Date (&years)[6],
                       TableFlavour flavour = TableFlavour::Standard);
orn::res::DialogTemplate BorrowedFundsDialogTemplate();

} // namespace quest
