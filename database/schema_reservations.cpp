// Seed of the reservation, accumulation and credit-message applications and
// of the USSD-bank and short-notice applications: the parameter definitions
// of their query types and the names they show in the journal, for types
// seeded before as rows only.
#include <string>
#include <vector>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct ReservationParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

struct ReservationTypeSeed {
    long type;
    const char* name; // over "Запрос типа N" only
    std::vector<ReservationParamRow> params;
};

#define ORN_ADDRESSEE                                                                                        \
    {"BankAppFace1", "Должность руководителя банка", "C(50)"}, {                                              \
        "BankFace1", "Ф.И.О. руководителя банка", "C(50)"                                                     \
    }

const std::vector<ReservationTypeSeed>& ReservationSeeds() {
    static const std::vector<ReservationTypeSeed> seeds = {
        {64,
         "Распоряжение на дополнительное бронирование денежных средств",
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"UseFor", "Назначение бронирования", "C(100)"},
          {"Perc", "Размер бронирования, %", "N(7,3)"},
          {"DateFr", "Дата начала бронирования", "D"},
          {"CredSum", "Сумма банковских кредитов за предыдущий месяц", "N(15,2)"},
          {"NoCredSum", "Сумма кредитов отсутствует", "N(1)"},
          {"CredSumPr", "Сумма кредитов (печать)", "C(100)"},
          {"Version", "Версия формы", "N(5)"}}},
        {76,
         nullptr,
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"TypeAccum", "Тип средств", "N(1)"},
          {"DateFr", "Дата приостановления", "D"},
          {"TypeAccumPr", "Тип средств (печать)", "C(100)"},
          {"TypeAccumPr2", "Тип средств (печать 2)", "C(100)"}}},
        {176,
         "Заявление на приостановление накопления денежных средств (версия 2)",
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"TypeAccum", "Тип средств", "N(1)"},
          {"DateFr", "Дата приостановления", "D"},
          {"Amount", "Сумма", "N(15,2)"},
          {"strAmount", "Сумма (текст)", "C(100)"},
          {"TypeAccumPr", "Тип средств (печать)", "C(100)"},
          {"TypeAccumPr2", "Тип средств (печать 2)", "C(100)"},
          {"Version", "Версия формы", "N(5)"}}},
        {74,
         nullptr,
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"TypeAccum", "Тип средств", "N(1)"},
          {"DateFr", "Дата возобновления", "D"},
          {"TypeAccumPr", "Тип средств (печать)", "C(100)"},
          {"Version", "Версия формы", "N(5)"}}},
    };
    return seeds;
}

#undef ORN_ADDRESSEE

} // namespace

void CreateReservationSeed(Database& db) {
    // The addressee buttons read and write the bank person's position.
    SeedRow(db,
            "INSERT OR IGNORE INTO AddParamsSetup(TypeObject, ParamID, ParamName, ParamType, ParamTypeExt) "
            "VALUES (2, 'Post', ?, 1, 50)",
            {SeedText("Должность")});
    for (const ReservationTypeSeed& t : ReservationSeeds()) {
        long order = 0;
        for (const ReservationParamRow& p : t.params)
            SeedRow(db,
                    "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                    "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
                    {SeedNumber(t.type), SeedText(p.caption), SeedText(p.type), SeedText(p.id),
                     SeedNumber(++order)});
        // Only a name nobody has changed since the seed is renamed.
        if (t.name)
            SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name = ?",
                    {SeedText(t.name), SeedNumber(t.type), SeedText(("Запрос типа " + std::to_string(t.type)).c_str())});
    }
}

} // namespace orn::db
