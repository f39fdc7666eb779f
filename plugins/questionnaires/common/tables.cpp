#include "tables.h"

#include <ctime>

namespace quest {

const char* WhoseText(int whose) {
    return whose == 1 ? "собственное" : whose == 2 ? "арендованное" : "";
}

const TableSpec<sAssetsCompanyRow>& AssetsSpec() {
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
            return r.Character[0] ? CString("(") + r.Character + ")" : CString();
        };
        character.Read = [](R& r, const std::string& value) {
            std::string v = value;
            if (v.size() > 1 && v.front() == '(' && v.back() == ')') v = v.substr(1, v.size() - 2);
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
    return spec;
}

bool IsBirthYear(long year) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return year > 1900 && year <= local.tm_year + 1900;
}

const TableSpec<sCareRow>& CareSpec(int variant) {
    using R = sCareRow;
    auto make = [](bool children) {
        TableSpec<R> s;
        s.ClassName = "CCareWnd";
        s.FormatMessageId = children ? 20 : 21;
        s.KeyList = children ? "NameChildCare=ФИО ребенка~YearChildCare=год рождения ребенка~..."
                             : "NameDependentCare=ФИО иждивенца~YearDependentCare=год рождения иждивенца~...";
        s.CloseNeedsOpen = true;
        TableField<R> year = IntField(children ? "YearChildCare" : "YearDependentCare", &R::YearBirth,
                                      "Год рождения иждивенца", true);
        year.Read = [](R& r, const std::string& v) {
            const long n = std::atol(v.c_str());
            if (v.empty() || !IsBirthYear(n)) return ValueRead::Empty;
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

} // namespace quest
