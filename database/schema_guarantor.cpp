// The guarantor questionnaire (query type 506): its name and its parameters.
// The names are those its check knows (guarantorparams.h), then those its
// pages store besides. Where the financing questionnaire (505) has a
// parameter of the same name, the questionnaire takes its caption and format;
// the others get a caption of their own and the format of their kind.
#include <cstring>
#include <string>
#include <vector>

#include "database.h"
#include "guarantorparams.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {
namespace guarantor {

struct Own {
    const char* id;
    const char* caption;
};

// Captions of the names the financing questionnaire does not have.
const Own kCaptions[] = {
    {"CreditName", "Наименование кредитополучателя"},
    {"Country", "Страна"},
    {"ClVesterholmLeasing", "Клиент ООО \"Вестерхольм Лизинг\""},
    {"ClOtherVHGBCheck", "Клиент иной компании группы"},
    {"OtherClientVHGB", "Иная компания группы"},
    {"Boss1RegTimeSpan", "Срок регистрации руководителя (1)"},
    {"Boss2RegTimeSpan", "Срок регистрации руководителя (2)"},
    {"WeightGoods", "Удельный вес импортного сырья/товаров"},
    {"Difficulty", "Трудности со сбытом продукции"},
    {"DifficultyDesc", "Трудности со сбытом продукции (описание)"},
    {"Absorption1", "Амортизация за предыдущий год"},
    {"Absorption2", "Амортизация за текущий год"},
    {"AbsorptionMonth", "Число месяцев текущего года (амортизация)"},
    {"CurEarnings", "Доля валютной выручки"},
    {"CurEarnings2", "Доля валютной выручки (текущий год)"},
    {"EncrbncCount", "Количество обременений"},
    {"_TableAuto", "Автомобили"},
    {"_TableRealty", "Недвижимость в собственности"},
    {"_TableRealtyJuridic", "Недвижимость предприятия"},
    {"_TableGuarantFunds", "Поручительства за других лиц"},
    {"_TableAssets", "Имущество предприятия"},
    {"_TableSupplier", "Поставщики"},
    {"_TableCustomer", "Покупатели"},
    {"_TableTaking", "Поступления на счета в других банках"},
    {"_TableSponsorship", "Поручительства за другое лицо"},
    {"_TableBond", "Залог за другое лицо"},
    {"_TableBorrowedFunds", "Заемные средства"},
    {"_TableDebt", "Просроченная задолженность"},
    {"_TableBankDetails", "Банковские реквизиты"},
    {"_TableFund", "Учредители"},
    {"_TableOtherOrganiz", "Доли в других предприятиях"},
    {"_TableOrganizD", "Участие руководителя в других предприятиях"},
    {"_TableOrganizB", "Участие главного бухгалтера в других предприятиях"},
    {"_TableMKA", "Основные виды деятельности"},
    {"_TableTrade", "Структура товарооборота"},
    {"_TableInfoAssets", "Сведения об имуществе"},
    {"_TableInfoIncome", "Сведения о доходах"},
    {"_Table", "Заемные средства (печать)"},
    {"_Table2", "Поручительства (печать)"},
    {"_Table3", "Сведения об имуществе (печать)"},
    {"_Table4", "Сведения о доходах (печать)"},
};

// What the pages store that the check does not read: the persons not to be
// told, the entrepreneur's accounts and premises, the page's amortisation
// and sales shares.
struct Stored {
    const char* id;
    const char* format;
};
const Stored kStoredOnly[] = {
    {"NoTell", "C(250)"},          {"EncrbncCount", "C(255)"},     {"CurrentAcc", "C(255)"},
    {"CurrCurrentAcc", "C(255)"},  {"BankCodeCurrent", "C(255)"},  {"CurrencyAcc", "C(255)"},
    {"CurrCurrencyAcc", "C(255)"}, {"BankCodeCurrency", "C(255)"}, {"Absorption1", "N(15,2)"},
    {"AllSaleWeight1", "N(15,2)"}, {"AllSaleWeight2", "N(15,2)"},  {"InSaleWeight1", "N(15,2)"},
    {"InSaleWeight2", "N(15,2)"},  {"NearSaleWeight1", "N(15,2)"}, {"NearSaleWeight2", "N(15,2)"},
    {"FarSaleWeight1", "N(15,2)"}, {"FarSaleWeight2", "N(15,2)"}};
// The entrepreneur's office, commercial and storage premises, stored empty.
const char* const kPremises[] = {"Office", "Commerc", "Store"};
const char* const kPremisesParts[] = {"Own", "Rent", "Address", "NumContr", "DateContr", "Cost", "Area"};

// The format of a name the financing questionnaire does not define.
const char* FormatOf(const char* id, unsigned forms) {
    if (std::strncmp(id, "_Table", 6) == 0) return "C(30000)";
    if (forms & kD) return "D";
    if (forms & kA) return "N(15,2)";
    if (forms & (kN | kN1)) return "N(10)";
    return "C(255)";
}

const char* CaptionOf(const char* id) {
    for (const Own& o : kCaptions)
        if (std::strcmp(o.id, id) == 0) return o.caption;
    return id;
}

} // namespace guarantor
} // namespace

void DefineGuarantorQuestionnaire(Database& db) {
    NameSeededType(db, 506, "Анкета поручителя");
    std::vector<std::pair<std::string, const char*>> names;
    for (const GuarantorParam& p : kGuarantorParams)
        names.emplace_back(p.name, guarantor::FormatOf(p.name, p.forms));
    for (const auto& [id, format] : guarantor::kStoredOnly)
        names.emplace_back(id, format);
    for (const char* place : guarantor::kPremises)
        for (const char* part : guarantor::kPremisesParts)
            names.emplace_back(std::string(part) + place, "C(255)");
    long order = 0;
    for (const auto& [id, format] : names)
        SeedTypeParamLike(db, 506, ++order, id.c_str(), 505, guarantor::CaptionOf(id.c_str()), format);
}

} // namespace orn::db
