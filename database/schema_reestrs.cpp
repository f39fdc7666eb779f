// The payment requests and their registers: the parameter definitions of
// the rouble and currency requests (29, 229) and of their registers (30, 230),
// and which requests each register lists.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct RequestParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

// What the rouble and the currency request share, in the order the forms
// write them.
#define ORN_REQUEST_HEAD                                                                                     \
    {"DatePlt", "Дата платежного требования", "D"}, {"N_plt", "Номер платежного требования", "C(10)"},       \
        {"CPI", "Код формы", "C(10)"}, {"NPI", "Наименование документа", "C(40)"},                           \
        {"AddStr", "Форма расчетов", "N(2)"}, {"FORM_R", "Форма расчетов (текст)", "C(50)"}, {               \
        "Version", "Версия формы", "N(5)"                                                                    \
    }

#define ORN_REQUEST_PARTIES                                                                                  \
    {"KorAcc", "Счет плательщика", "C(34)"}, {"KorUNN", "УНП плательщика", "C(9)"},                          \
        {"KorName", "Плательщик", "C(140)"}, {"MFO2", "Банк плательщика", "C(11)"},                          \
        {"Bank2", "Наименование банка плательщика", "C(140)"}, {"CBU2", "ЦБУ плательщика", "C(10)"},         \
        {"MFO1", "Банк получателя", "C(11)"}, {"CBU", "ЦБУ получателя", "C(10)"},                            \
        {"Bank1", "Наименование банка получателя", "C(140)"},                                                \
        {"BankNR", "Банк-корреспондент банка-получателя", "C(11)"},                                          \
        {"AccBankNR", "Счет банка-получателя в банке-корреспонденте", "C(34)"},                              \
        {"BankKorNR", "Наименование банка-корреспондента", "C(140)"}, {"Acc", "Счет получателя", "C(34)"},   \
        {"UNN", "УНП получателя", "C(20)"}, {"Name", "Получатель", "C(140)"},                                \
        {"NaznText", "Назначение платежа", "C(140)"},                                                        \
        {"NaznText1", "Назначение платежа (продолжение)", "C(96)"},                                          \
        {"NaznText2", "Дополнительная информация для получателя", "C(140)"},                                 \
        {"NaznNumDoc", "Номер документа", "C(20)"}, {"NaznDateDoc", "Дата документа", "D"}, {                \
        "OchPlat", "Очередность платежа", "C(2)"                                                             \
    }

#define ORN_REQUEST_TAIL                                                                                     \
    {"Plat1", "Код платежа", "C(5)"}, {"UNN2", "УНП третьего лица", "C(9)"},                                 \
        {"AddMemo", "Сопроводительный документ", "C(1000)"},                                                 \
        {"IDReestr", "Реестр платежных требований (ID)", "N(10)"}, {"NReestr", "Номер реестра", "N(10)"},    \
        {"DateReestr", "Дата реестра", "D"}, {"X", "Форма расчетов 1", "C(1)"},                              \
        {"Y", "Форма расчетов 2", "C(1)"}, {"Z", "Форма расчетов 3", "C(1)"}, {                              \
        "NaznPlat", "Назначение платежа по умолчанию", "C(236)"                                              \
    }

const RequestParamRow kRequestParams[] = {
    ORN_REQUEST_HEAD,
    {"ISO", "Код валюты", "N(3)"},
    {"004", "Сумма", "N(15,2)"},
    {"ABW", "Сумма прописью", "C(255)"},
    {"ISON", "Наименование валюты", "C(40)"},
    ORN_REQUEST_PARTIES,
    {"CodeR", "Дополнительный код платежа", "C(5)"},
    ORN_REQUEST_TAIL,
};

const RequestParamRow kCurrencyRequestParams[] = {
    ORN_REQUEST_HEAD,
    {"A04", "Сумма", "N(15,2)"},
    {"ISO", "Код валюты", "N(3)"},
    {"ISON", "Наименование валюты", "C(40)"},
    {"Conv", "Вид конверсии", "N(1)"},
    {"ConvN", "Вид конверсии (текст)", "C(20)"},
    {"026", "Код валюты списания", "N(3)"},
    {"026N", "Наименование валюты списания", "C(40)"},
    {"AmConv", "Сумма с конверсией", "N(15,2)"},
    {"AmConvS", "Сумма с конверсией (текст)", "C(255)"},
    {"CurrConv", "Валюта конверсии", "N(3)"},
    {"CurrConvN", "Наименование валюты конверсии", "C(40)"},
    {"Course", "Курс", "N(12,4)"},
    {"ABW", "Сумма прописью", "C(255)"},
    ORN_REQUEST_PARTIES,
    ORN_REQUEST_TAIL,
};

#undef ORN_REQUEST_HEAD
#undef ORN_REQUEST_PARTIES
#undef ORN_REQUEST_TAIL

// A register: its number and date, the company and the list of requests.
const RequestParamRow kReestrParams[] = {
    {"N_plt", "Номер реестра", "N(10)"},
    {"DatePlt", "Дата реестра", "D"},
    {"MFO1", "Банк получателя", "C(11)"},
    {"Name", "Получатель", "C(140)"},
    {"Acc", "Счет получателя", "C(34)"},
    {"UNN", "УНП получателя", "C(9)"},
    {"ListReq", "Список платежных требований", "C(100000)"},
    {"CountReq", "Количество платежных требований", "N(5)"},
};

template <size_t N> void SeedParams(Database& db, long type, const RequestParamRow (&rows)[N]) {
    long order = 1;
    for (const RequestParamRow& p : rows)
        SeedTypeParam(db, type, order++, p.id, p.caption, p.type);
}

} // namespace

void CreatePaymentRequestTables(Database& db) {
    SeedParams(db, 29, kRequestParams);
    SeedParams(db, 229, kCurrencyRequestParams);
    SeedParams(db, 30, kReestrParams);
    SeedParams(db, 230, kReestrParams);
    // A request belongs to one register at most; the register's type says
    // which kind (30 the rouble requests, 230 the currency ones).
    db.Exec("CREATE TABLE OrnReestrLinks (\n"
            "  QueryID INTEGER PRIMARY KEY,\n"
            "  ReestrID INTEGER NOT NULL,\n"
            "  QueryType INTEGER NOT NULL);\n"
            "CREATE INDEX OrnReestrLinksReestr ON OrnReestrLinks (ReestrID);");
}

} // namespace orn::db
