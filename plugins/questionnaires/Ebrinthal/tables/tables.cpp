/*
 * Supplies the guarantor questionnaire's table windows and table specs, built on the common ones
 * in quest. The New functions hand the caller a new window to own, and the Spec functions return a
 * reference to a common description. Both translate this plug-in's flags into the variant numbers
 * quest uses, and those numberings differ from table to table. Where a flavour or variant is not
 * enough, a small subclass lets its base do the work first and then replaces single titles, dates
 * or captions.
 */
#include "tables.h"

#include <cstdio>
#include <cstring>

#include "core/ostrevan/globaldata.h"

namespace ebrinthal {

namespace {

constexpr quest::TableFlavour kGuarantor = quest::TableFlavour::Guarantor;

// The bank's column names the BIC with a small letter.
class CGuarantorBankDetailsWnd : public quest::CBankDetailsWnd {
public:
    explicit CGuarantorBankDetailsWnd(int page) : quest::CBankDetailsWnd(page) {}
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        // The base fills the buffer first, so titles not replaced below keep the common wording.
        // Called afterwards, it would overwrite the replacement.
        quest::CBankDetailsWnd::GetTitle(row, col, buffer, style);
        if (row == 0 && col == 1 && GetGlobalData()->IbanMode == 1) std::strcpy(buffer, "БИК банка");
        return buffer;
    }
};

// The balance and income lines with the guarantor's report dates: from April
// the year's start and this month (the company's income: July of this year),
// before April July of last year and the year's start.
class CGuarantorInfoLinesWnd : public quest::CInfoLinesWnd {
public:
    // The base constructor has finished before this body runs, so the dates and the caption set
    // here are the ones that stay.
    CGuarantorInfoLinesWnd(quest::InfoTable table, int mode, quest::CInfoHost* host)
        : quest::CInfoLinesWnd(table, mode, host) {
        const Date today;
        const long year = today.GetYear();
        const int month = today.GetMonth();
        // In February late is false, giving 1 July of last year and 1 January of this year. In
        // September it is true, giving 1 January and 1 September of this year, or 1 January and 1
        // July for the income table in mode 0.
        const bool late = month >= 4;
        m_date1 = late ? Date(1, 1, year) : Date(1, 7, year - 1);
        if (!late)
            m_date2 = Date(1, 1, year);
        else if (table == quest::InfoTable::Income && mode == 0)
            m_date2 = Date(1, 7, year);
        else
            m_date2 = Date(1, static_cast<unsigned char>(month), year);
        // The total line is found by its number, not its position, and only in the assets table in
        // mode 1. The copy is bounded by the size of the caption array.
        if (table == quest::InfoTable::Assets && mode == 1)
            for (auto& line : m_lines)
                if (std::strcmp(line->NumRow, "03") == 0)
                    std::snprintf(line->Caption, sizeof line->Caption, "%s", "ИТОГО (стр.01+стр.02)");
    }
    // The flag is switched by the property table's box alone: the income
    // table's shows it.
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override {
        // Naming CTableWndBase passes over the handler of CInfoLinesWnd for this one cell, while a
        // click on another cell still reaches it.
        if (m_table == quest::InfoTable::Income && row == 1 && col == CheckColumn())
            return quest::CTableWndBase::OnLButtonClickedRowCol(row, col, flags, point);
        return quest::CInfoLinesWnd::OnLButtonClickedRowCol(row, col, flags, point);
    }
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        quest::CInfoLinesWnd::GetTitle(row, col, buffer, style);
        if (row == 0 && col == 1 && m_table == quest::InfoTable::Assets && m_variant == 0)
            std::strcpy(buffer, "Строка балансовой отчетности согласно Постановлению Минфина РБ №111 от "
                                "31.10.2011 Приложение №1.");
        return buffer;
    }
};

// The bank's column names the BIC with a small letter; an empty month
// after the first is titled by its point alone.
class CGuarantorTakingWnd : public quest::CTakingWnd {
public:
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        quest::CTakingWnd::GetTitle(row, col, buffer, style);
        if (row == 0 && col == 2 && GetGlobalData()->IbanMode == 1) std::strcpy(buffer, "БИК банка");
        // Columns 5 to 9 stand for months 1 to 5, as column 5 gives Month(1) and column 9 gives
        // Month(5). The test starts at column 5, so the first month, index 0, keeps the base's
        // title even when it is empty. A month counts as empty when its date converts to 0.
        if (row == 1 && col >= 5 && col <= 9 && Month(static_cast<int>(col) - 4).ToLong() == 0)
            std::strcpy(buffer, ".");
        return buffer;
    }
};

} // namespace

std::unique_ptr<quest::CAssetsCompanyWnd> NewAssetsWnd() {
    return std::make_unique<quest::CAssetsCompanyWnd>(kGuarantor);
}

std::unique_ptr<quest::CAutoWnd> NewAutoWnd() {
    return std::make_unique<quest::CAutoWnd>();
}

std::unique_ptr<quest::CBankDetailsWnd> NewBankDetailsWnd(int entrepreneurPage) {
    return std::make_unique<CGuarantorBankDetailsWnd>(entrepreneurPage);
}

std::unique_ptr<quest::CBondWnd> NewBondWnd() {
    return std::make_unique<quest::CBondWnd>(kGuarantor);
}

std::unique_ptr<quest::CDebtWnd> NewDebtWnd() {
    return std::make_unique<quest::CDebtWnd>(kGuarantor);
}

std::unique_ptr<quest::CInfoLinesWnd> NewInfoAssetsWnd(int mode, quest::CInfoHost* host) {
    return std::make_unique<CGuarantorInfoLinesWnd>(quest::InfoTable::Assets, mode, host);
}

std::unique_ptr<quest::CInfoLinesWnd> NewInfoIncomeWnd(int mode, quest::CInfoHost* host) {
    return std::make_unique<CGuarantorInfoLinesWnd>(quest::InfoTable::Income, mode, host);
}

std::unique_ptr<quest::CMainKindActivitiesWnd> NewMainKindActivitiesWnd() {
    return std::make_unique<quest::CMainKindActivitiesWnd>(); // the licence under its heading
}

// Here the flag set means variant 0 and cleared means 1, and OrganizationSpec maps it the same
// way. The two have to change together, or a window would be paired with the other table's spec.
std::unique_ptr<quest::COrganizationWnd> NewOrganizationWnd(bool head) {
    return std::make_unique<quest::COrganizationWnd>(head ? 0 : 1);
}

std::unique_ptr<quest::COtherOrganizWnd> NewOtherOrganizWnd() {
    return std::make_unique<quest::COtherOrganizWnd>(kGuarantor);
}

// The mapping runs opposite to the one for organizations: a legal entity is variant 1 and an
// entrepreneur 0. RealtySpec follows it.
std::unique_ptr<quest::CRealtyWnd> NewRealtyWnd(bool legalEntity) {
    return std::make_unique<quest::CRealtyWnd>(legalEntity ? 1 : 0);
}

std::unique_ptr<quest::CSponsorShipWnd> NewSponsorShipWnd() {
    return std::make_unique<quest::CSponsorShipWnd>(kGuarantor);
}

std::unique_ptr<quest::CStructureSaleWnd> NewStructureSaleWnd() {
    return std::make_unique<quest::CStructureSaleWnd>();
}

namespace {
// The kit's kinds of partner tables, 0 to 3: a legal entity's suppliers and
// customers, then an entrepreneur's.
int PartnerVariant(bool legalEntity, bool suppliers) {
    // The kind of client picks the pair and the side picks the place in it: a legal entity's
    // customers are 0 + 1 = 1, an entrepreneur's suppliers 2 + 0 = 2.
    return (legalEntity ? 0 : 2) + (suppliers ? 0 : 1);
}
} // namespace

// The flag compact is the reverse of legalEntity in SupplierCustomerSpec, hence the negation. The
// window counts its variants from 1 and the spec from 0: for an entrepreneur's customers
// PartnerVariant gives 3, so the window gets 4 and the spec 3.
std::unique_ptr<quest::CSupplierCustomerWnd> NewSupplierCustomerWnd(bool compact, bool suppliers) {
    return std::make_unique<quest::CSupplierCustomerWnd>(PartnerVariant(!compact, suppliers) + 1, kGuarantor);
}

// The flavour is set by a call because this table's class is built without arguments; it is done
// before the caller receives the window.
std::unique_ptr<quest::CTakingWnd> NewTakingWnd() {
    auto table = std::make_unique<CGuarantorTakingWnd>();
    table->SetFlavour(kGuarantor);
    return table;
}

std::unique_ptr<quest::CTradeWnd> NewTradeWnd(quest::CTradeHost* host) {
    return std::make_unique<quest::CTradeWnd>(host, kGuarantor);
}

std::unique_ptr<quest::CBorrowedFundsWnd> NewBorrowedFundsWnd(int variant) {
    return std::make_unique<quest::CBorrowedFundsWnd>(variant, kGuarantor);
}

const quest::TableSpec<quest::sAssetsCompanyRow>& AssetsSpec() {
    return quest::AssetsSpec(kGuarantor);
}

const quest::TableSpec<quest::sAutoRow>& AutoSpec() {
    return quest::AutoSpec();
}

const quest::TableSpec<quest::sBankDetailsRow>& BankDetailsSpec() {
    return quest::BankDetailsSpec();
}

const quest::TableSpec<quest::sBondRow>& BondSpec() {
    return quest::BondSpec();
}

const quest::TableSpec<quest::sDebtRow>& DebtSpec() {
    return quest::DebtSpec();
}

const quest::TableSpec<::sMainKindActivitiesRow>& MainKindActivitiesSpec() {
    return quest::MainKindActivitiesSpec();
}

const quest::TableSpec<::sOrganizationRow>& OrganizationSpec(bool head) {
    return quest::OrganizationSpec(head ? 0 : 1);
}

const quest::TableSpec<::sOtherOrganizRow>& OtherOrganizSpec() {
    return quest::OtherOrganizSpec();
}

const quest::TableSpec<quest::sRealtyRow>& RealtySpec(bool legalEntity) {
    return quest::RealtySpec(legalEntity ? 1 : 0);
}

const quest::TableSpec<quest::sSponsorShipRow>& SponsorShipSpec() {
    return quest::SponsorShipSpec();
}

const quest::TableSpec<quest::sSupplierCustomerRow>& SupplierCustomerSpec(bool legalEntity, bool suppliers) {
    return quest::SupplierCustomerSpec(PartnerVariant(legalEntity, suppliers));
}

const quest::TableSpec<quest::sTakingRow>& TakingSpec() {
    return quest::TakingSpec();
}

const quest::TableSpec<quest::sBorrowedFundsRow>& BorrowedFundsSpec(int variant) {
    return quest::BorrowedFundsSpec(variant);
}

// Returns 1 when the total is acceptable and 0 when it is not. The error text is set only on
// refusal, so the caller has to go by the result. An empty table adds up to 0 and passes, as does
// a total below 100.
int CheckOtherSharesTotal(const quest::Rows<::sOtherOrganizRow>& rows, CString& error) {
    double total = 0;
    for (const auto& row : rows)
        total += row->PercentOrg;
    // The small margin absorbs rounding in the floating-point sum, so shares meant to make exactly
    // 100 are not refused for a stray last digit. A real excess such as 100.01 still fails.
    if (total > 100.000001) {
        error = "Сумма долей не должна превышать 100%";
        return 0;
    }
    return 1;
}

} // namespace ebrinthal
