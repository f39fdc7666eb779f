// Seed of the statements: the statement and card-index queries, which the
// journal enters through its parameter form, the parameter definitions of the
// statement request plug-ins, their exchange classes and the MT940 folder's
// extended parameter.
#include <string>
#include <vector>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct ParamDef {
    const char* id;
    const char* caption;
    const char* format;
};

void Params(Database& db, long type, std::vector<ParamDef> defs) {
    long order = 1;
    for (const auto& d : defs)
        SeedRow(
            db,
            "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
            "OrderID) "
            "VALUES (?, 0, ?, ?, ?, ?)",
            {SeedNumber(type), SeedText(d.caption), SeedText(d.format), SeedText(d.id), SeedNumber(order++)});
}

} // namespace

// The statements of an account the bank sends for a day or a period, without
// a plug-in: the journal enters them through its parameter form, a template of
// the "res" folder. A day statement asks for its "Date", a period statement
// for "Date1" and "Date2". Types 80 to 83 are the branch statements: 80 and 82
// the running statement of a period, 81 and 83 the final statement of a day,
// 80 and 81 of a rouble account, 82 and 83 of an account in several
// currencies.
void CreateStatementRequestTypes(Database& db) {
    struct Type {
        long type;
        const char* name;
        bool period;
        long accountKind; // 1 a rouble account, 2 a currency account
    };
    const Type types[] = {
        {3, "Выписка по рублевому счету за день", false, 1},
        {4, "Выписка по рублевому счету за период", true, 1},
        {5, "Выписка по валютному счету за день", false, 2},
        {6, "Выписка по валютному счету за период", true, 2},
        {80, "Текущая выписка по рублевому счету за период", true, 1},
        {81, "Итоговая выписка по рублевому счету за день", false, 1},
        {82, "Текущая выписка по мультивалютному счету за период", true, 2},
        {83, "Итоговая выписка по мультивалютному счету за день", false, 2},
    };
    for (const Type& t : types) {
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypes(QueryType, Name, Module, PrintForm, AccountKind) "
                "VALUES (?, ?, ?, ?, ?)",
                {SeedNumber(t.type), SeedText(t.name), SeedText(t.period ? "VpskPeriod.rc" : "VpskDay.rc"),
                 SeedText(std::to_string(t.type).c_str()), SeedNumber(t.accountKind)});
        if (t.period)
            Params(db, t.type, {{"Date1", "Начальная дата", "D"}, {"Date2", "Конечная дата", "D"}});
        else
            Params(db, t.type, {{"Date", "Дата выписки", "D"}});
    }
}

void CreateStatementTypes(Database& db) {
    // The card-index query, entered through the journal's parameter form:
    // no plug-in, a form template of the "res" folder.
    SeedRow(db,
            "INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, Module, PrintForm, AccountKind) "
            "VALUES (800, ?, 'VpskPeriod.rc', '800', 1)",
            {SeedText("Документы полученные из картотеки")});
    Params(db, 800, {{"Date1", "Начальная дата", "D"}, {"Date2", "Конечная дата", "D"}});

    // The request plug-ins read their captions from these definitions; the
    // currency request is told apart by its "Flag".
    const ParamDef attach[] = {
        {"Date1", "Начальная дата", "D"},
        {"Date2", "Конечная дата", "D"},
        {"IsUNPKorr", "С УНП и наименованием корр.", "N(1)"},
        {"IsNazn", "С назначением платежа", "N(1)"},
        {"IsRTF", "Графические формы приложений", "N(1)"},
        {"SortBy", "Сортировка", "N(5)"},
        {"IsORT", "Документы ОРТ", "N(1)"},
        {"IsOrder", "С типом Мемориальный ордер", "N(1)"},
        {"IsBISS", "Входящие платежи BISS", "N(1)"},
        {"IsSWIFT", "Входящие платежи SWIFT", "N(1)"},
        {"Flag", "Флаг включения переоценки", "N(1)"},
        {"CurrCode", "Валюта", "C(3)"},
    };
    Params(db, 400, {attach, attach + 10});
    Params(db, 600, {attach, attach + 12});
    Params(db, 601,
           {{"Acc", "Счет", "C(34)"},
            {"Curr", "Валюта", "N(3)"},
            {"Date", "Дата", "D"},
            {"AllAccs", "Все счета", "N(1)"}});
    Params(db, 900, {{"NBAcc", "Счет картотеки", "C(34)"}, {"IsRTF", "Графические формы", "N(1)"}});
    db.Exec("UPDATE OrnQueryTypes SET ExchangeClass = 'CApplExchange' WHERE QueryType IN (400, 600, 601)");

    // The folder of the MT940 statement files, chosen once by the user.
    SeedRow(db,
            "INSERT OR IGNORE INTO AddParamsSetup(TypeObject, ParamID, ParamName, ParamType) "
            "VALUES (5601, 'Path', ?, 1)",
            {SeedText("Каталог файлов выписки MT940")});

    // The statement journal and the DBF export of a day's statements in the
    // host's menu.
    SeedTasks(db, {{"DOVRANE.DLL", "Выписки из банка", "Dovrane", 0, 21.01},
                   {"DOVRANE.DLL", "Выписки из банка (просмотр и печать)", "DovranePelvor", 0, 21.02},
                   {"FENNICK.DLL", "Экспорт выписок в DBF-файл", "OrnExportVpsk", 0, 21.03}});
}

} // namespace orn::db
