// Seed of the acquiring applications: the parameter definitions of the
// application for points of sale (type 260) and of the one for mobile
// terminals (type 262), their names, and the plug-in of type 262.
#include <iterator>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct AcquiringParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

// The key persons: the main founder, the head and the chief accountant.
#define ORN_FACE_ROW(suffix, who)                                                                            \
    {"FIO" suffix, "ФИО (" who ")", "C(105)"}, {"Post" suffix, "Должность (" who ")", "C(50)"},              \
        {"Pasp" suffix, "Паспорт (" who ")", "C(105)"}, {                                                    \
        "Addr" suffix, "Адрес (" who ")", "C(105)"                                                           \
    }

#define ORN_ACQUIRING_COMMON                                                                                 \
    {"Version", "Версия формы", "N(5)"}, {"Date", "Дата", "D"},                                              \
        {"ClientName", "Полное наименование юр. лица", "C(105)"},                                            \
        {"ClientAddress", "Юридический адрес", "C(105)"}, {"ClientPhone", "Телефон", "C(30)"},               \
        {"Email", "Адрес электронной почты", "C(60)"}, {"ClientAcc", "Расчетный счет", "C(34)"},             \
        {"FirmName", "Фирменное (торговое) наименование", "C(105)"}, {"FirmPhone", "Телефон ОТС", "C(30)"},  \
        {"FirmAddress", "Местонахождение ОТС", "C(105)"}, {"BankName", "Наименование банка", "C(105)"},      \
        {"MFO", "Код банка", "C(11)"}, {"ConnFace", "Лицо в ОТС для связи", "C(105)"},                       \
        {"ConnPhone", "Телефон лица для связи", "C(30)"}, {"ActivityType", "Вид деятельности", "N(3)"},      \
        {"ActivityTypePrint", "Вид деятельности (печать)", "C(250)"},                                        \
        {"Product", "Предлагаемые товары и услуги", "C(250)"},                                               \
        {"ExpectedValue", "Предполагаемый оборот по одному терминалу в месяц", "N(15,2)"},                   \
        ORN_FACE_ROW("Osn", "основной учредитель"), ORN_FACE_ROW("Dir", "руководитель"),                     \
        ORN_FACE_ROW("Buh", "главный бухгалтер"),                                                            \
        {"FacesInfoPhys", "Учредители - физические лица", "C(500)"},                                         \
        {"FacesInfoUr", "Учредители - юридические лица", "C(500)"}, {                                        \
        "_TableWorkTime", "Часы работы", "C(250)"                                                            \
    }

const AcquiringParamRow kPointsOfSaleParams[] = {
    ORN_ACQUIRING_COMMON,
    {"ClientFax", "Факс", "C(30)"},
    {"RegCertificate", "Свидетельство о регистрации №", "C(50)"},
    {"ValAcc", "Валютный счет", "C(34)"},
    {"BankAddress", "Адрес банка", "C(105)"},
    {"FirmAge", "Сколько лет существует организация", "N(3)"},
    {"WorkingYears", "Сколько лет существует деятельность по указанному адресу", "N(3)"},
    {"TrPointsCount", "Кол-во торговых точек", "N(5)"},
    {"PrevBank", "Предыдущий банк-эквайер", "C(105)"},
    {"IsOwnEquipment", "Используемое оборудование", "N(1)"},
    {"EquipOwnPrint", "Оборудование собственное (печать)", "C(5)"},
    {"EquipTheirPrint", "Оборудование банка (печать)", "C(5)"},
    {"MarvoPercent", "Предполагаемая доля в оборотах карточек марвобанка, %", "N(6,2)"},
    {"BelBanksPercent", "Предполагаемая доля в оборотах карточек других банков РБ, %", "N(6,2)"},
    {"ForeignPercent", "Предполагаемая доля в оборотах карточек иностранных банков, %", "N(6,2)"},
    {"NumFounders", "Количество учредителей", "N(3)"},
    {"OrgOnCheck", "Организация (на чеке)", "C(40)"},
    {"AddrOnCheck", "Адрес (на чеке)", "C(40)"},
    {"PhoneOnCheck", "Телефон (на чеке)", "C(30)"},
    {"IsOwnPlace", "Помещение", "N(2)"},
    {"PlaceRentPrint", "Помещение арендуемое (печать)", "C(5)"},
    {"PlaceOwnPrint", "Помещение собственное (печать)", "C(5)"},
    {"WorkersCount", "Кол-во сотрудников", "N(5)"},
    {"Interviewed", "С кем проводилось собеседование", "C(105)"},
    {"SumSquare", "Общая площадь (м. кв.)", "N(7)"},
    {"IsGallery", "Галерея", "N(1)"},
    {"GalPrint", "Галерея (печать)", "C(5)"},
    {"IsStore", "Магазин", "N(1)"},
    {"StorePrint", "Магазин (печать)", "C(5)"},
    {"IsOffice", "Административное здание", "N(1)"},
    {"OfficePrint", "Административное здание (печать)", "C(5)"},
    {"OtherPlaces", "Прочие помещения", "C(105)"},
    {"OtherActivity", "Прочие виды деятельности по данному адресу", "C(105)"},
    {"IsOtherTrPoints", "Есть ли другие торговые точки", "N(2)"},
    {"OtherPointsPrint1", "Другие торговые точки: да (печать)", "C(5)"},
    {"OtherPointsPrint0", "Другие торговые точки: нет (печать)", "C(5)"},
    {"OtherTrPoints", "Другие торговые точки", "C(250)"},
    {"IsCart", "Наличие картотеки", "N(1)"},
    {"CartPrint", "Наличие картотеки (печать)", "C(5)"},
    {"IsDebt", "Наличие задолженности по кредитам", "N(1)"},
    {"DebtPrint", "Наличие задолженности по кредитам (печать)", "C(5)"},
    {"IsSecurity", "Наличие охраны, тревожной кнопки и т. п.", "N(1)"},
    {"SecurePrint", "Наличие охраны (печать)", "C(5)"},
    {"Balance", "Остаток на расчетном счете", "N(15,2)"},
    {"AvgBuyers", "Среднедневное количество покупателей", "C(10)"},
    {"YearValue", "Годовой оборот", "N(15,2)"},
};

const AcquiringParamRow kMobileParams[] = {
    ORN_ACQUIRING_COMMON,
    {"Fax", "Факс", "C(30)"},
    {"EmailKelvaro", "Адрес электронной почты для получения кода активации приложения MarvoKelvaro", "C(60)"},
};

#undef ORN_ACQUIRING_COMMON
#undef ORN_FACE_ROW

void SeedParams(Database& db, long type, const AcquiringParamRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (?, 0, ?, ?, ?, ?)",
                {SeedNumber(type), SeedText(rows[i].caption), SeedText(rows[i].type), SeedText(rows[i].id),
                 SeedNumber(static_cast<long>(i + 1))});
}

} // namespace

void CreateAcquiringSeed(Database& db) {
    SeedParams(db, 260, kPointsOfSaleParams, std::size(kPointsOfSaleParams));
    SeedParams(db, 262, kMobileParams, std::size(kMobileParams));
    SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = 260",
            {SeedText("Заявление на эквайринг (ОТС)")});
    SeedRow(db, "UPDATE OrnQueryTypes SET Name = ?, Module = 'Quellin.dll' WHERE QueryType = 262",
            {SeedText("Заявление на эквайринг (мобильный POS-терминал)")});
}

} // namespace orn::db
