// Seed of the statements: the card-index query, which the journal enters
// through its parameter form, the parameter definitions of the statement
// request plug-ins, their exchange classes and the MT940 folder's extended
// parameter.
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
    struct Task {
        const char* module;
        const char* caption;
        const char* entry;
        double code;
    };
    const Task tasks[] = {
        {"DOVRANE.DLL", "Выписки из банка", "Dovrane", 21.01},
        {"DOVRANE.DLL", "Выписки из банка (просмотр и печать)", "DovranePelvor", 21.02},
        {"FENNICK.DLL", "Экспорт выписок в DBF-файл", "OrnExportVpsk", 21.03},
    };
    for (const Task& t : tasks)
        SeedRow(
            db,
            "INSERT INTO DLLFunc(ModuleName, Caption, ModulePath, Value1, FuncCode) VALUES (?, ?, ?, 0, ?)",
            {SeedText(t.module), SeedText(t.caption), SeedText(t.entry), Value(t.code)});
}

} // namespace orn::db
