/*
 * Describes how the rows of the questionnaire tables turn into stored text and back. Every spec
 * function here builds its TableSpec once, in a static, and returns a reference to it: class name,
 * message id, key list and a list of fields. A field's Write makes text from a row, and its Read
 * puts text into the row and answers Stored, Empty or TooLong. Some readers depend on values that
 * earlier fields have put into the same row, so the order of Fields matters; RowEnd completes what
 * the texts do not hold.
 */
#include "tables.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <ctime>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "platform/marvosql/marvosql.h"
#include "rowaddress.h"
#include "textchecks.h"

namespace quest {

// Values other than 1 and 2, such as 0, give an empty text.
const char* WhoseText(int whose) {
    return whose == 1 ? "собственное" : whose == 2 ? "арендованное" : "";
}

// Two specs that differ in one caption: the guarantor's is a copy of the common one, so a change
// to the common fields reaches both. The order of the two statics matters, as the copy needs the
// first one built.
const TableSpec<sAssetsCompanyRow>& AssetsSpec(TableFlavour flavour) {
    using R = sAssetsCompanyRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CAssetsCompanyWnd";
        s.FormatMessageId = 10;
        s.KeyList =
            "Asset=наименование имущества~AssetCode=код имущества~WhosePrint=печать \\\"собственное или "
            "арендованное\\\" имущество~Whose=0-собственное; 1-арендованное имущество~MarketValue=рыночная "
            "стоимость~BookValue=балансовая стоимость~...";
        TableField<R> character = TextField("Character", &R::Character);
        // Written in brackets for the printed form; the brackets are taken off again.
        character.Write = [](const R& r) {
            // An empty text gets no brackets, so it does not come out as "()".
            return r.Character[0] ? CString("(") + r.Character + ")" : CString();
        };
        character.Read = [](R& r, const std::string& value) {
            std::string v = value;
            // Both brackets must be there: "(abc)" becomes "abc", while "(abc" and a lone "(" are
            // kept whole. One pair is removed, so "((a))" gives "(a)".
            if (v.size() > 1 && v.front() == '(' && v.back() == ')') v = v.substr(1, v.size() - 2);
            // The length is tested before copying, with one byte left for the terminating zero; a
            // text that is too long leaves the row unchanged.
            if (v.size() >= sizeof r.Character) return ValueRead::TooLong;
            std::memcpy(r.Character, v.c_str(), v.size() + 1);
            return ValueRead::Stored;
        };
        s.Fields = {
            TextField("Asset", &R::Asset, "Наименование имущества", true),
            character,
            IntField("AssetCode", &R::AssetCode, "Код имущества", true),
            PrintField<R>("WhosePrint", [](const R& r) { return CString(WhoseText(r.Whose)); }),
            IntField("Whose", &R::Whose, "Кому принадлежит имущество (1 - собственное, 2 - арендуемое)", true,
                     1, 2),
            RealField("MarketValue", &R::MarketValue),
            RealField("BookValue", &R::BookValue),
        };
        return s;
    }();
    static const TableSpec<R> guarantor = [] {
        TableSpec<R> s = spec;
        for (TableField<R>& f : s.Fields)
            if (std::strcmp(f.Key, "Whose") == 0) f.Caption = "Кому принадлежит имущество";
        return s;
    }();
    return flavour == TableFlavour::Guarantor ? guarantor : spec;
}

// The current year counts as past, and 1900 does not. tm_year counts from 1900, so 120 stands for
// 2020 and the accepted range is then 1901 to 2020. The clock is read at each call, so a long
// session passes into the new year.
bool IsPastYear(long year) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return year > 1900 && year <= local.tm_year + 1900;
}

// Variant 0 gives the children's spec, any other value the dependants'. They share the row type
// and the captions and differ in keys and message id; both are built at the first call.
const TableSpec<sCareRow>& CareSpec(int variant) {
    using R = sCareRow;
    auto make = [](bool children) {
        TableSpec<R> s;
        s.ClassName = "CCareWnd";
        s.FormatMessageId = children ? 20 : 21;
        s.KeyList = children ? "NameChildCare=ФИО ребенка~YearChildCare=год рождения ребенка~..."
                             : "NameDependentCare=ФИО иждивенца~YearDependentCare=год рождения иждивенца~...";
        s.StrictOrder = true;
        TableField<R> year = IntField(children ? "YearChildCare" : "YearDependentCare", &R::YearBirth,
                                      "Год рождения иждивенца", true);
        // This reader replaces the one from IntField; the field's Write stays. Text without a
        // leading number becomes 0, which IsPastYear refuses, and the row keeps its old year.
        year.Read = [](R& r, const std::string& v) {
            const long n = std::atol(v.c_str());
            if (v.empty() || !IsPastYear(n)) return ValueRead::Empty;
            r.YearBirth = n;
            return ValueRead::Stored;
        };
        s.Fields = {
            TextField(children ? "NameChildCare" : "NameDependentCare", &R::Name, "ФИО иждивенца", true),
            year};
        return s;
    };
    static const TableSpec<R> children = make(true);
    static const TableSpec<R> dependants = make(false);
    return variant == 0 ? children : dependants;
}

namespace {

// The currency letters: the first three characters of the value.
template <class R> TableField<R> CurrencyField(const char* key, char (R::*member)[4], const char* caption) {
    TableField<R> f = TextField(key, member, caption, true);
    f.Read = [member](R& r, const std::string& v) {
        if (v.empty()) return ValueRead::Empty;
        // Three characters and the terminator fill the four-byte member exactly: "ABCD" is cut to
        // "ABC", not refused.
        std::snprintf(r.*member, sizeof(r.*member), "%s", v.substr(0, 3).c_str());
        return ValueRead::Stored;
    };
    return f;
}

// The bank written as the dictionary gives it, read back to its code.
template <class R>
TableField<R> BankField(const char* key, int R::*member, const char* caption, const char* none = "") {
    // The lambda keeps the pointer none, not a copy, so the text must live as long as the static
    // spec; a literal does.
    TableField<R> f{key, caption, 0, {}, {}};
    f.Write = [member, none](const R& r) {
        const std::string bank = CBankDict::GetBICByDate(r.*member);
        return CString(bank.empty() ? none : bank.c_str());
    };
    f.Read = [member](R& r, const std::string& v) {
        if (v.empty()) return ValueRead::Empty;
        // No bank ("-1", or a code the dictionary does not hold) reads as
        // none, so that the row writes the same text again.
        const long code = BankCodeOfText(v.c_str());
        r.*member = code < 1 ? -1 : static_cast<int>(code);
        return ValueRead::Stored;
    };
    return f;
}

} // namespace

// Tries the text as a BIC first. Failing that, it takes the last three digits of the number as an
// analytic code: "123456789" leads to 789. When neither finds a bank, the first lookup's value
// below 1 comes back, so callers test for less than 1 rather than for one fixed value.
long BankCodeOfText(const char* value) {
    long code = CBankDict::GetCodebyBIC(value);
    if (code < 1)
        if (const sBankAnalytic* bank = CBankDict::GetAnalytic(std::atol(value) % 1000))
            code = bank->AnalyticCode;
    return code;
}

// Fields lists the keys in the same sequence as KeyList, and StrictOrder is set, so a new key
// belongs at the same place in both.
const TableSpec<sBondRow>& BondSpec() {
    using R = sBondRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CBondWnd";
        s.FormatMessageId = 15;
        s.KeyList = "WhomGrantedBond=за кого предоставлен залог~NameBond=наименование залогодержателя~"
                    "KindAssetsBond=вид имущества~BalanceCostBond=балансовая стоимость~ExpirationBond=срок "
                    "договора залога~...";
        s.StrictOrder = true;
        s.Fields = {
            TextField("WhomGrantedBond", &R::WhomGranted, "За кого предоставлен залог", true),
            TextField("NameBond", &R::Name, "Наименование залогодержателя", true),
            TextField("KindAssetsBond", &R::KindAssets, "Вид имущества, переданного в залог", true),
            RealField("BalanceCostBond", &R::BalanceCost, "%0.2f", false),
            DateField("ExpirationBond", &R::Expiration, "Срок договора залога", true),
        };
        return s;
    }();
    return spec;
}

const TableSpec<sAutoRow>& AutoSpec() {
    using R = sAutoRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CAutoWnd";
        s.FormatMessageId = 22;
        s.KeyList = "BrandAuto=Марка автомобиля~YearAuto=год выпуска~...";
        s.StrictOrder = true;
        TableField<R> year = IntField("YearAuto", &R::Year, "Год выпуска", true);
        year.Read = [](R& r, const std::string& v) {
            const long n = std::atol(v.c_str());
            // The year is checked before the cast, so a number too large for int is turned away
            // and not narrowed.
            if (v.empty() || !IsPastYear(n)) return ValueRead::Empty;
            r.Year = static_cast<int>(n);
            return ValueRead::Stored;
        };
        s.Fields = {TextField("BrandAuto", &R::Brand, "Марка автомобиля", true), year};
        return s;
    }();
    return spec;
}

const TableSpec<sSponsorShipRow>& SponsorShipSpec() {
    using R = sSponsorShipRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CSponsorShipWnd";
        s.FormatMessageId = 14;
        s.KeyList =
            "NameCrSponsorship=наименование кредитора~TypeSponsorship=тип кредитора~BankSponsorship=код "
            "банка~AmountSponsorship=сумма поручительства~NameSponsorship=за кого предоставлено "
            "поручительство~CurrCodeSponsorship=код валюты поручительства~CurrencySponsorship=валюта "
            "поручительства~PeriodSponsorship=срок договора~...";
        s.StrictOrder = true;
        TableField<R> amount = PositiveRealField("AmountSponsorship", &R::Amount, "Сумма поручительства");
        // A guarantee may stand without a dictionary bank: BankField then writes "-1" and reads it
        // back as code -1. An empty text is still answered with Empty.
        s.Fields = {
            TextField("NameCrSponsorship", &R::NameCreditor, "Наименование кредитора", true),
            IntField("TypeSponsorship", &R::Type, "Тип кредитора", true),
            BankField("BankSponsorship", &R::BankCode, "Код банка", "-1"),
            amount,
            TextField("NameSponsorship", &R::Name, "За кого предоставлено поручительство", true),
            IntField("CurrCodeSponsorship", &R::CurrCode, "Код валюты поручительства", true),
            CurrencyField("CurrencySponsorship", &R::Currency, "Валюта поручительства"),
            DateField("PeriodSponsorship", &R::Period, "Срок договора", true),
        };
        return s;
    }();
    return spec;
}

const TableSpec<sDebtRow>& DebtSpec() {
    using R = sDebtRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CDebtWnd";
        s.FormatMessageId = 17;
        s.KeyList =
            "CodeBankDebt=код банка~BankDebt=банка~SumDebt=сумма~CurrCodeDebt=код валюты~CurrencyDebt=валюта~"
            "Date1Debt=дата 1~Date2Debt=дата 2~...";
        s.StrictOrder = true;
        TableField<R> bank = BankField("CodeBankDebt", &R::BankCode, "Код банка");
        // Stricter than BankField's own reader, which stores -1 for an unknown bank: here the debt
        // needs one that the dictionary knows. The Write from BankField stays in use.
        bank.Read = [](R& r, const std::string& v) {
            const long code = BankCodeOfText(v.c_str());
            if (code < 1) return ValueRead::Empty;
            r.BankCode = static_cast<int>(code);
            return ValueRead::Stored;
        };
        TableField<R> sum = RealField("SumDebt", &R::Amount, "%.02f", false);
        sum.Caption = "Сумма";
        sum.Read = [](R& r, const std::string& v) {
            const double amount = std::atof(v.c_str());
            // atof gives 0 for text that is no number, so this one test refuses blank, unreadable,
            // zero and negative sums.
            if (amount <= 0) return ValueRead::Empty;
            r.Amount = amount;
            return ValueRead::Stored;
        };
        // bank and sum are copied into the list, so their changes have to come before this point.
        s.Fields = {
            bank,
            TextField("BankDebt", &R::BankName, "Банк", true),
            sum,
            IntField("CurrCodeDebt", &R::CurrCode, "Код валюты", true, 0),
            CurrencyField("CurrencyDebt", &R::Currency, "Валюта"),
            DateField("Date1Debt", &R::Date1, "Дата 1", true),
            DateField("Date2Debt", &R::Date2),
        };
        return s;
    }();
    return spec;
}

// Variant 0 describes the director's table, with keys ending in D; the rest get the accountant's,
// ending in B. Captions and row members are the same for both, so the key suffix alone tells the
// stored texts apart.
const TableSpec<sOrganizationRow>& OrganizationSpec(int variant) {
    using R = sOrganizationRow;
    auto make = [](bool director) {
        TableSpec<R> s;
        s.ClassName = "COrganizationWnd";
        s.FormatMessageId = director ? 7 : 6;
        s.KeyList = director ? "NameOrganizationD=наименование организации~BusinessTypeOrganizationD=вид "
                               "деятельности~PositionOrganizationD=должность~..."
                             : "NameOrganizationB=наименование организации~BusinessTypeOrganizationB=вид "
                               "деятельности~PositionOrganizationB=должность~...";
        s.StrictOrder = true;
        s.UnknownKeyIsError = true;
        s.Fields = {
            TextField(director ? "NameOrganizationD" : "NameOrganizationB", &R::Name,
                      "Наименование предприятия", true),
            TextField(director ? "BusinessTypeOrganizationD" : "BusinessTypeOrganizationB", &R::BusinessType,
                      "Вид деятельности", true),
            TextField(director ? "PositionOrganizationD" : "PositionOrganizationB", &R::Position, "Должность",
                      true),
        };
        return s;
    };
    static const TableSpec<R> director = make(true);
    static const TableSpec<R> accountant = make(false);
    return variant == 0 ? director : accountant;
}

CString PercentText(double percent) {
    CString text;
    // 100 prints as "100", anything else with one decimal: 33.33 becomes "33.3" and 5 becomes
    // "5.0". Finer digits are therefore lost in the stored text.
    text.Format(percent == 100 ? "%.0f" : "%.1f", percent);
    return text;
}

// Called from RowEnd, once the row's fields are read. A country of 0 becomes the resident one. The
// name of the premises is looked up from its type; without a positive type it is cleared, so that
// no older name remains, and a long name is cut to the given size.
void CompleteRowAddress(int& country, int typeFlat, char* typeFlatName, size_t size) {
    if (country == 0) country = sAddress::kResident;
    const CString name = typeFlat > 0 ? PremisesTypeName(typeFlat, MainConnection) : CString();
    std::snprintf(typeFlatName, size, "%s", name.GetString());
}

const RowAddressMembers<sOtherOrganizRow>& OtherOrganizAddress() {
    using R = sOtherOrganizRow;
    // The entries go by position, in the same sequence as in RealtyAddress. Two exchanged members
    // of one type would still compile but would put their values under each other's keys.
    static const RowAddressMembers<R> members{
        &R::CountryOrg,  &R::IndexOrg,      &R::AreaOrg,    &R::RegionOrg,   &R::TypeLocalityOrg,
        &R::LocalityOrg, &R::TypeStreetOrg, &R::StreetOrg,  &R::HouseOrg,    &R::HousingOrg,
        &R::TypeFlatOrg, &R::FlatOrg,       &R::AddressOrg, &R::TypeFlatName};
    return members;
}

const TableSpec<sOtherOrganizRow>& OtherOrganizSpec() {
    using R = sOtherOrganizRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "COtherOrganizWnd";
        s.FormatMessageId = 4;
        s.KeyList = "OtherOrg=наименование предприятия~ActivityOrg=вид деятельности~PercentOrg=процент~...";
        s.UnknownKeyTakesNoPlace = true;
        TableField<R> percent = RequiredRealField("PercentOrg", &R::PercentOrg, "Доля в уставном фонде");
        percent.Write = [](const R& r) { return PercentText(r.PercentOrg); };
        s.Fields = {
            TextField("OtherOrg", &R::OtherOrg, "Предприятие", true),
            TextField("ActivityOrg", &R::ActivityOrg, "Деятельность", true),
            percent,
        };
        // Has to follow the assignment of Fields, since it works on that list. The key of the
        // percentage is handed over as the place for the address fields, and "Org" as the ending
        // of their keys.
        PlaceRowAddressFields(s.Fields, percent.Key, OtherOrganizAddress(), "Org");
        s.RowEnd = [](R& r) { CompleteRowAddress(r.CountryOrg, r.TypeFlatOrg, r.TypeFlatName); };
        return s;
    }();
    return spec;
}

const TableSpec<sMainKindActivitiesRow>& MainKindActivitiesSpec() {
    using R = sMainKindActivitiesRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CMainKindActivitiesWnd";
        s.FormatMessageId = 8;
        s.KeyList =
            "MKAActivity=наименование деятельности~MKAWeight=уд. вес~MKANumLicence=номер лицензии~"
            "MKAKindActAndIssLic=вид деятельности~MKAExpiration=дата окончания срока действия лицензии~...";
        s.StrictOrder = true;
        TableField<R> weight = RequiredRealField("MKAWeight", &R::MKAWeight, "Уд. Вес");
        weight.Write = [](const R& r) { return PercentText(r.MKAWeight); };
        s.Fields = {
            TextField("MKAActivity", &R::MKAActivity, "Основные виды деятельности", true),
            weight,
            TextField("MKANumLicence", &R::MKANumLicence),
            TextField("MKAKindActAndIssLic", &R::MKAKindActAndIssLic),
            DateField("MKAExpiration", &R::MKAExpiration),
        };
        return s;
    }();
    return spec;
}

// Answers 1 when the weights are valid, else 0 with the reason in error; error is untouched on
// success. An empty list sums to 0 and so fails the check of the total.
int CheckMKAWeights(const Rows<sMainKindActivitiesRow>& rows, CString& error) {
    double sum = 0;
    for (const auto& row : rows) {
        // Each weight is tested before the sum, or 150 and -50 would pass as 100.
        if (row->MKAWeight <= 0 || row->MKAWeight > 100) {
            error = "Удельный вес основного вида деятельности не должна быть больше 0% и не более 100%";
            return 0;
        }
        sum += row->MKAWeight;
    }
    // The tolerance covers binary fractions: 33.3, 33.3 and 33.4 need not add up to exactly 100. A
    // real gap, such as 60 and 39.9, is refused.
    if (std::fabs(sum - 100) > 0.000001) {
        error = "Суммарный удельный вес основных видов деятельности должен быть равен 100%";
        return 0;
    }
    return 1;
}

// The delay counts for order 1 alone: 30 gives "Отсрочка до 30 дней", 0 the bare word. An order
// outside 0 to 2 yields an empty text.
CString SettlementText(int order, int delay) {
    CString text;
    if (order == 0) text = "Предоплата";
    if (order == 1) {
        if (delay)
            text.Format("Отсрочка до %d дней", delay);
        else
            text = "Отсрочка";
    }
    if (order == 2) text = "Смешанная";
    return text;
}

const TableSpec<sSupplierCustomerRow>& SupplierCustomerSpec(int variant) {
    using R = sSupplierCustomerRow;
    auto make = [](int v) {
        // The variant holds two choices: odd numbers are customers, even ones suppliers, and 0 and
        // 1 are the legal ones. Variant 3 thus gives customers with legal false.
        const bool customers = v == 1 || v == 3, legal = v < 2;
        auto key = [customers](const char* stem) {
            // The joined string is a temporary that ends with this statement; StoredKey supplies
            // the key that the long-lived spec holds.
            return StoredKey(std::string(stem) + (customers ? "C" : "S"));
        };
        TableSpec<R> s;
        s.ClassName = "CSupplierCustomerWnd";
        s.FormatMessageId = customers ? 12 : 11;
        s.KeyList = customers
                        ? "KindProductC=вид приобретаемой продукции~CompanyC=наименование "
                          "предприятия~CountryC=страна "
                          "покупателя~ComCountryC=наименование организации и страна~CodeCountryC=код страны "
                          "покупателя~PercentC=доля в %~DelayC=порядок расчетов~..."
                        : "KindProductS=вид приобретаемой продукции~CompanyS=наименование "
                          "предприятия~CountryS=страна "
                          "поставщика~ComCountryS=наименование организации и страна~CodeCountryS=код страны "
                          "поставщика~PercentS=доля в %~DelayS=порядок расчетов~...";
        s.StrictOrder = true;
        TableField<R> percent = RequiredRealField(key("Percent"), &R::Percent, "Доля в %");
        percent.Write = [](const R& r) { return PercentText(r.Percent); };
        TableField<R> delay = IntField(key("Delay"), &R::Delay, "Порядок расчетов", true);
        s.Fields = {
            TextField(key("KindProduct"), &R::KindProduct, "Вид продукции", true),
            TextField(key("Company"), &R::Company, "Наименование предприятия", true),
            TextField(key("Country"), &R::Country, "Страна", legal),
            PrintField<R>(key("ComCountry"),
                          [](const R& r) {
                              // Company and country are joined with a comma; an empty country
                              // leaves the company alone, without a trailing comma.
                              CString text = r.Company;
                              if (r.Country[0]) text = text + ", " + r.Country;
                              return text.Left(255);
                          }),
            IntField(key("CodeCountry"), &R::CodeCountry, "Код страны", legal),
            percent,
            IntField(key("Order"), &R::Order, "Порядок расчетов", true, 0, 2),
            PrintField<R>(key("OrderPrint"), [](const R& r) { return SettlementText(r.Order, r.Delay); }),
            delay,
        };
        return s;
    };
    static const TableSpec<R> specs[] = {make(0), make(1), make(2), make(3)};
    // The four specs stand in variant order, and a number outside 0 to 3 falls back to the first
    // instead of reading past the array.
    return specs[variant >= 0 && variant < 4 ? variant : 0];
}

const TableSpec<sTakingRow>& TakingSpec() {
    using R = sTakingRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CTakingWnd";
        s.FormatMessageId = 13;
        s.KeyList =
            "BankCodeTaking=банк~CurrCodeTaking=код валюты~CurrTaking=наименование валюты~SumTaking1=Сумма1~"
            "SumTaking2=Сумма2~SumTaking3=Сумма3~SumTaking4=Сумма4~SumTaking5=Сумма5~SumTaking6=Сумма6~...";
        s.StrictOrder = true;
        TableField<R> bank = BankField("BankCodeTaking", &R::BankCode, "Код банка");
        // An unknown bank is refused here, where BankField's reader would store -1; the row's code
        // is left as it was.
        bank.Read = [](R& r, const std::string& v) {
            const long code = BankCodeOfText(v.c_str());
            if (v.empty() || code < 1) return ValueRead::Empty;
            r.BankCode = static_cast<int>(code);
            return ValueRead::Stored;
        };
        s.Fields = {
            bank,
            TextField("BankTaking", &R::BankName, "Банк", true),
            IntField("CurrCodeTaking", &R::CurrCode, "Код валюты", true, 1),
            CurrencyField("CurrTaking", &R::Currency, "Значение валюты"),
        };
        static const char* const keys[] = {"SumTaking1", "SumTaking2", "SumTaking3",
                                           "SumTaking4", "SumTaking5", "SumTaking6"};
        static const char* const captions[] = {"Сумма 1", "Сумма 2", "Сумма 3",
                                               "Сумма 4", "Сумма 5", "Сумма 6"};
        // Key, caption and array element share one index: SumTaking1 goes with Sum[0], SumTaking6
        // with Sum[5]. The lambdas capture i by value, because they are called after the loop has
        // ended.
        for (int i = 0; i < 6; ++i) {
            s.Fields.push_back(TableField<R>{keys[i], captions[i], 0,
                                             [i](const R& r) {
                                                 CString text;
                                                 text.Format("%.02f", r.Sum[i]);
                                                 return text;
                                             },
                                             [i](R& r, const std::string& v) {
                                                 // A blank is refused, but "0" is a valid sum; text
                                                 // that is no number is stored as 0.
                                                 if (v.empty()) return ValueRead::Empty;
                                                 r.Sum[i] = std::atof(v.c_str());
                                                 return ValueRead::Stored;
                                             }});
        }
        return s;
    }();
    return spec;
}

const RowAddressMembers<sRealtyRow>& RealtyAddress() {
    using R = sRealtyRow;
    static const RowAddressMembers<R> members{
        &R::Country, &R::Index, &R::Area,    &R::Region,   &R::TypeLocality, &R::Locality, &R::TypeStreet,
        &R::Street,  &R::House, &R::Housing, &R::TypeFlat, &R::Flat,         &R::Address,  &R::TypeFlatName};
    return members;
}

// Variant 0 is the individual's spec; others get the juridic one, whose keys add J. Within a row
// the order carries meaning: own comes before the rent fields and the cost, because their readers
// look at r.Own, and type comes after NameRealty, because it overwrites the name.
const TableSpec<sRealtyRow>& RealtySpec(int variant) {
    using R = sRealtyRow;
    auto make = [](bool juridic) {
        auto key = [juridic](const char* stem) {
            return StoredKey(std::string(stem) + (juridic ? "J" : ""));
        };
        TableSpec<R> s;
        s.ClassName = "CRealtyWnd";
        s.FormatMessageId = juridic ? 26 : 23;
        s.KeyList = juridic ? "NameRealtyJ=Наименование недвижимости~CostRealtyJ=рыночная стоимость~..."
                            : "NameRealty=Наименование недвижимости~CostRealty=рыночная стоимость~...";
        // The rent's values are required of a rented property only.
        auto rentText = [](TableField<R> f) {
            // The original reader is copied first, because the replacement below still needs it
            // once f.Read has been overwritten.
            auto read = f.Read;
            f.Read = [read](R& r, const std::string& v) {
                // Own 2 makes a blank value Empty; with any other Own the original reader decides.
                if (r.Own == 2 && v.empty()) return ValueRead::Empty;
                return read(r, v);
            };
            return f;
        };
        TableField<R> type = IntField(key("TypeRealty"), &R::TypeCode, "Тип недвижимости", true, 0);
        type.Read = [](R& r, const std::string& v) {
            const long code = std::atol(v.c_str());
            // An empty text would read as code 0, which is accepted here, so it is tested apart;
            // -1 is refused too.
            if (v.empty() || code == -1) return ValueRead::Empty;
            r.TypeCode = static_cast<int>(code);
            sChoiceAnalytic name;
            name.AnalyticType = 453;
            name.AnalyticCode = static_cast<LONG>(code);
            bool found = false;
            // The name comes from the dictionary and replaces whatever NameRealty put there. A
            // code that is not found is still stored, with an empty name.
            name.Select(0, MainConnection, &found);
            // The dictionary's name, as much of it as the row shows.
            const CString typeName = CString(found ? name.AnalyticName : "").Left(sizeof r.TypeName - 1);
            std::memcpy(r.TypeName, typeName.GetString(), typeName.GetLength() + 1);
            return ValueRead::Stored;
        };
        TableField<R> own = IntField(key("OwnRealty"), &R::Own, "собственное/арендованное", true);
        own.Read = [](R& r, const std::string& v) {
            const long n = std::atol(v.c_str());
            if (v.empty() || n == -1) return ValueRead::Empty;
            r.Own = static_cast<int>(n);
            return ValueRead::Stored;
        };
        TableField<R> square = RequiredRealField(key("SquareRealty"), &R::Square, "Площадь");
        square.Write = [](const R& r) {
            CString text;
            FormatNumber(r.Square, 0, 0, &text);
            return text;
        };
        TableField<R> cost = RealField(key("CostRealty"), &R::Cost, "%.2f", false);
        cost.Caption = "Рыночная стоимость";
        cost.Read = [](R& r, const std::string& v) {
            const double value = std::atof(v.c_str());
            // An owned property needs a positive cost. For a rented one a blank passes and is
            // stored as 0.
            if (r.Own == 1 && (v.empty() || value <= 0)) return ValueRead::Empty;
            r.Cost = value;
            return ValueRead::Stored;
        };
        // The OR pair prints as two tick boxes, with the mark in the first for Own 1 and in the
        // second otherwise.
        s.Fields = {
            TextField(key("NameRealty"), &R::TypeName, "Наименование недвижимости", true),
            PrintField<R>(key("NamePrRealty"), [](const R& r) { return RealtyText(r).Left(255); }),
            type,
            own,
            PrintField<R>(juridic ? "ORJ1" : "OR1",
                          [](const R& r) { return CString(r.Own == 1 ? "[X]" : "[   ]"); }),
            PrintField<R>(juridic ? "ORJ2" : "OR2",
                          [](const R& r) { return CString(r.Own == 1 ? "[   ]" : "[X]"); }),
            rentText(DateField(key("RentRealty"), &R::RentTerm, "Срок аренды до")),
            TextField(key("RemRentRealty"), &R::RentRemark),
            rentText(TextField(key("DogNumRealty"), &R::ContractNum, "№ договора аренды")),
            rentText(DateField(key("DogDateRealty"), &R::ContractDate, "дата договора аренды")),
            square,
            cost,
        };
        // The address fields are placed by the cost's key, after Fields is filled.
        PlaceRowAddressFields(s.Fields, cost.Key, RealtyAddress(), juridic ? "RealtyJ" : "Realty");
        s.RowEnd = [](R& r) { CompleteRowAddress(r.Country, r.TypeFlat, r.TypeFlatName); };
        return s;
    };
    static const TableSpec<R> individual = make(false);
    static const TableSpec<R> juridic = make(true);
    return variant == 0 ? individual : juridic;
}

// Joins type name, area and address in a fixed pattern, without testing for empty parts; the
// NamePrRealty field cuts the result to 255 characters.
CString RealtyText(const sRealtyRow& row) {
    CString square, text;
    FormatNumber(row.Square, 0, 0, &square);
    text.Format("%s, %s м.кв., %s", row.TypeName, square.GetString(), row.Address);
    return text;
}

// The bank has to be read before its name, since the name reader looks up r.BankCode; the order of
// Fields provides for that. The account is written in groups and read back without the blanks.
const TableSpec<sBankDetailsRow>& BankDetailsSpec() {
    using R = sBankDetailsRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CBankDetailsWnd";
        s.FormatMessageId = 5;
        s.KeyList =
            "MFOBank=код банка~NameBank=наименование банка~AccBank=счет банка~OverturnBank=обороты~...";
        s.StrictOrder = true;
        auto printable = [](const R& r) {
            // One byte more than the printed size, for the terminator.
            char account[IBAN::PrintSize + 1] = {};
            r.Account.Get(account, sizeof account, IBAN_PRINTABLE);
            return CString(account);
        };
        TableField<R> bank{"MFOBank", "Код банка", 0,
                           [](const R& r) { return CString(CBankDict::GetBICByDate(r.BankCode).c_str()); },
                           [](R& r, const std::string& v) {
                               const long code = BankCodeOfText(v.c_str());
                               if (v.empty() || code < 1) return ValueRead::Empty;
                               r.BankCode = code;
                               return ValueRead::Stored;
                           }};
        // The name is the dictionary's for the bank just read, not the text's.
        TableField<R> name{
            "NameBank", "Наименование банка", 0, [](const R& r) { return CString(r.BankName); },
            [](R& r, const std::string&) {
                const CString dictName =
                    CString(CBankDict::GetNameByCode(r.BankCode, 0).c_str()).Left(sizeof r.BankName - 1);
                // The stored text is ignored, so a bank renamed in the dictionary shows its
                // present name; a code without a name is refused.
                if (dictName.IsEmpty()) return ValueRead::Empty;
                std::memcpy(r.BankName, dictName.GetString(), dictName.GetLength() + 1);
                return ValueRead::Stored;
            }};
        TableField<R> account{"AccBank", "", 0, printable, [](R& r, const std::string& v) {
                                  // Written grouped for reading: the blanks are dropped again.
                                  std::string number;
                                  // Every character but letters and digits is dropped: "12 34-A"
                                  // gives "1234A". The cast is needed because isalnum is undefined
                                  // for negative char values.
                                  for (char c : v)
                                      if (std::isalnum(static_cast<unsigned char>(c))) number += c;
                                  r.Account.Set(number.c_str());
                                  return ValueRead::Stored;
                              }};
        TableField<R> currency{"CurrAccBank", "", 0,
                               [](const R& r) {
                                   CString text;
                                   text.Format("%ld", r.CurrCode);
                                   return text;
                               },
                               [](R& r, const std::string& v) {
                                   r.CurrCode = std::atol(v.c_str());
                                   return ValueRead::Stored;
                               }};
        TableField<R> overturn = RequiredRealField("OverturnBank", &R::Overturn, "обороты");
        overturn.Write = [](const R& r) { return PercentText(r.Overturn); };
        s.Fields = {bank,
                    name,
                    account,
                    currency,
                    PrintField<R>("CurrAccPrBank",
                                  [printable](const R& r) {
                                      // A currency without an ISO code leaves just the account and
                                      // a blank; a null pointer must not reach the concatenation.
                                      const char* iso = CCurrencyDictionary::GetISO(r.CurrCode);
                                      return printable(r) + " " + (iso ? iso : "");
                                  }),
                    overturn};
        return s;
    }();
    return spec;
}

} // namespace quest
