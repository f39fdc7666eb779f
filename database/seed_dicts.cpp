// Seed data of the firm dictionaries: the analytic types they keep their
// entries in, the user dictionaries the document plug-ins read with the
// extended parameters of their records, and the names of the parameter kinds.
#include <string>

#include "database.h"
#include "errors.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// A number with its caption, shared by three tables whose codes mean different things: an analytic
// type, a dictionary and a kind of parameter.
struct Named {
    long code;
    const char* name;
};

// Types 562 and 563 are filled by SeedFirmDictionaries, from kDictionaries and kKinds; the others
// get only their names there. Both numbers are repeated as literals in its SQL.
const Named kTypes[] = {
    {562, "Пользовательские справочники"},
    {563, "Типы дополнительных параметров"},
    {564, "Записи пользовательских справочников"},
    {582, "Сотрудники (второй список)"},
    {584, "Сотрудники"},
    {800, "Постоянные клиенты (рубли)"},
    {801, "Постоянные клиенты (валюта)"},
    {803, "Назначения платежа постоянных клиентов (рубли)"},
    {804, "Назначения платежа постоянных клиентов (валюта)"},
};

// The numbers are what Definition.dictionary refers to, and they have gaps, so they must not be
// renumbered.
const Named kDictionaries[] = {
    {1, "Счета"}, {2, "Контактные лица"}, {3, "Получатели"},
    {4, "Банки"}, {7, "Карты"},           {8, "Периоды действия"},
};

// The codes are used in the kind column of kDefinitions.
const Named kKinds[] = {
    {1, "Строка"},
    {2, "Целое число"},
    {3, "Дата"},
    {4, "Сумма"},
    {5, "Счет"},
    {6, "Аналитика"},
    {7, "Да/Нет"},
    {8, "Заголовок"},
    {9, "Номер паспорта сделки"},
    {10, "Телефон"},
    {11, "Идентификационный номер"},
};

// The meaning of kindExt depends on the kind. For kind 6, an analytic, it is the analytic type to
// choose from: "Val" with 6 and 4 is a currency, type 4. Dates, phones and accounts of kind 5 have
// 0. An id is unique only within its dictionary: "Acc" occurs in 1, 3 and 4, as kind 5 in the
// first two but as a plain string in 4.
struct Definition {
    long dictionary;
    const char* id;
    const char* name;
    long kind;
    long kindExt;
};

// The parameters the document plug-ins look records up by.
const Definition kDefinitions[] = {
    {1, "Acc", "Счет", 5, 0},
    {1, "MFO", "Код банка", 2, 9},
    {1, "TypeAcc", "Тип счета", 1, 50},
    {1, "Filial", "Филиал", 1, 100},
    {1, "Val", "Валюта", 6, 4},
    {2, "FIO", "Фамилия, имя, отчество", 1, 100},
    {2, "Tel", "Телефон", 10, 0},
    {3, "Name", "Наименование", 1, 140},
    {3, "Address", "Адрес", 1, 140},
    {3, "City", "Город", 1, 50},
    {3, "Acc", "Счет", 5, 0},
    {3, "MFO", "Код банка", 2, 9},
    {3, "UNP", "УНП", 2, 9},
    {4, "BankName", "Наименование банка", 1, 140},
    {4, "BIC", "BIC", 1, 11},
    {4, "Acc", "Счет", 1, 34},
    {4, "City", "Город", 1, 50},
    {4, "SWIFT", "SWIFT", 1, 11},
    {7, "FIO", "Держатель карты", 1, 100},
    {7, "RBSNum", "Номер RBS", 1, 30},
    {7, "ContractNum", "Номер контракта", 1, 30},
    {7, "Cur", "Валюта", 6, 4},
    {7, "NumCard", "Номер карты", 1, 19},
    {8, "Active", "Действует", 1, 1},
    {8, "DateS", "Дата начала", 3, 0},
    {8, "DateE", "Дата окончания", 3, 0},
};

} // namespace

// Error texts and types already present are kept, but the dictionaries, kinds and definitions are
// plain INSERTs, so this is meant to run once per database. SeedVersion1 calls it as its last
// step.
void SeedFirmDictionaries(Database& db) {
    SeedRow(db, "INSERT OR IGNORE INTO Errors(ErrNo, Text) VALUES (?, ?)",
            {SeedNumber(kNoSuchAnalytic), SeedText("Запись справочника не найдена")});
    SeedRow(
        db, "INSERT OR IGNORE INTO Errors(ErrNo, Text) VALUES (?, ?)",
        {SeedNumber(kUnknownBankCode), SeedText("Банк с указанным кодом отсутствует в справочнике банков")});
    for (const auto& t : kTypes)
        SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (?, ?, 1)",
                {SeedNumber(t.code), SeedText(t.name)});
    // Each dictionary becomes an entry of type 562, so "Счета" is stored as AnalyticCode 1 there.
    for (const auto& d : kDictionaries)
        SeedRow(
            db,
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, "
            "562, ?, "
            "1, ?)",
            {SeedNumber(d.code), SeedText(d.name)});
    for (const auto& k : kKinds)
        SeedRow(
            db,
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, "
            "563, ?, "
            "1, ?)",
            {SeedNumber(k.code), SeedText(k.name)});
    // TypeObject takes the dictionary's number, which ties the parameter to its entry of type 562.
    for (const auto& d : kDefinitions)
        SeedRow(
            db,
            "INSERT INTO AddParamsSetup(TypeObject, ParamID, ParamName, ParamType, ParamTypeExt) VALUES (?, "
            "?, ?, "
            "?, ?)",
            {SeedNumber(d.dictionary), SeedText(d.id), SeedText(d.name), SeedNumber(d.kind),
             SeedNumber(d.kindExt)});
}

// Adds only the type's name, no countries. If type 18 exists already, its row and name stay as
// they are.
void SeedCountriesType(Database& db) {
    // The bank's countries (a beneficiary's, an address's, a registration's):
    // their type, so that the analytic dictionaries show the codes the bank
    // supplies under its name.
    SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (18, ?, 1)",
            {SeedText("Страны")});
}

} // namespace orn::db
