// Parameter definitions of the SWIFT customer transfers: in the currency of
// the payer's account (48, and 63 and 148 of the same module) and in roubles
// to Russia (49, and 149), and of the text
// message linked to a transfer (191), which has a form template in place of a
// plug-in, so that the journal edits it through its parameter form.
#include "database.h"
#include "schema.h"
#include "seeding.h"

#include <utility>

namespace orn::db {

namespace {
namespace swift {

// One parameter definition. AddParam writes id to IdParam, caption to NameParam and type to Type,
// and it binds them in a different order from the members here, so take care when changing either
// side.
struct ParamRow {
    // Kept as text: identifiers such as "005" and "026" would lose their leading zeros as numbers.
    const char* id;
    const char* caption;
    // The format as a letter with an optional size: "C(10)" has a length, "N(15,2)" a length and
    // decimals, and a bare "C" states no length.
    const char* type;
};

// What both transfers write, in the order the Cindravel form saves them;
// 'C' only Cindravel, 'D' only Dunstaval, 'B' both.
struct EditionRow {
    // Decides which query types get the row: the loops take it when it is 'B' or equals the
    // edition paired with the type. A row with another letter would be left out of all of them
    // without an error.
    char edition;
    ParamRow row;
};

// The position of a row matters, since OrderID counts the rows taken for an edition and not the
// rows of the table. "Number" and "Date" get 1 and 2 in both; then 'C' skips "CodeTypeOper26T" and
// gives "IsQuick" 3, while 'D' gives them 3 and 4. A row inserted in the middle shifts the numbers
// of the later rows in newly seeded databases, but not in those that already hold their
// definitions.
const EditionRow kTransfer[] = {
    {'B', {"Number", "Номер документа", "C(10)"}},
    {'B', {"Date", "Дата документа", "C(10)"}},
    {'D', {"CodeTypeOper26T", "26T: Код типа операции", "C(3)"}},
    {'B', {"IsQuick", "Срочный", "N(1)"}},
    {'B', {"005", "Сумма", "N(15,2)"}},
    {'B', {"026", "Валюта", "N(3)"}},
    {'B', {"DateVal", "Дата валютирования", "C(10)"}},
    {'B', {"Conv", "С конверсией", "N(1)"}},
    {'B', {"AmConv", "Сумма конверсии", "N(15,2)"}},
    {'B', {"CurrConv", "Валюта конверсии", "N(3)"}},
    {'B', {"Course", "Курс конверсии", "N(15,6)"}},
    {'B', {"I32", "Буквенный код валюты", "C(3)"}},
    {'B', {"M05", "Сумма поля 32A", "C(20)"}},
    {'B', {"OPORO", "Готовность к доплате после окончания расчетного окна", "N(1)"}},
    {'B', {"OUROUR", "Доплата за гарантированное получение полной суммы", "N(1)"}},
    {'B', {"BEN", "BEN - относятся на получателя", "C(3)"}},
    {'B', {"OUR", "OUR - относятся на отправителя", "C(3)"}},
    {'B', {"SHA", "SHA - разделены", "C(3)"}},
    {'B', {"X", "Расходы за счет отправителя", "C(1)"}},
    {'B', {"Y", "Расходы за счет получателя", "C(1)"}},
    {'B', {"Z", "Расходы разделены", "C(1)"}},
    {'B', {"E", "71A: Детали расходов", "C(3)"}},
    {'B', {"Acc", "Счет по дебету", "C(34)"}},
    {'D', {"INN", "ИНН плательщика", "C(12)"}},
    {'D', {"KPP", "КПП плательщика", "N(9)"}},
    {'B', {"Sender", "Плательщик", "C(140)"}},
    {'B', {"UNNSend", "УНП плательщика", "C(9)"}},
    {'B', {"AccKorr", "Корреспондентский счет банка плательщика", "C(34)"}},
    {'B', {"MFO1", "Код банка отправителя", "C(11)"}},
    {'C', {"CorrAcc56", "56: Счет банка-посредника", "C(34)"}},
    {'C', {"CorrBIC56", "56: BIC банка-посредника", "C(11)"}},
    {'C', {"Name56", "56: Наименование и адрес банка-посредника", "C(140)"}},
    {'C', {"Option56", "56: Опция", "C(1)"}},
    {'D', {"IsBankBenNR", "Банк бенефициара - нерезидент РФ", "N(1)"}},
    {'D', {"ReceiverNR", "Наименование бенефициара (банк-нерезидент)", "C(140)"}},
    {'D', {"AccRecNR", "Счет бенефициара (банк-нерезидент)", "C(34)"}},
    {'D', {"BicRus57", "БИК банка бенефициара", "C(9)"}},
    {'B', {"Acc57", "57: Счет банка бенефициара", "C(34)"}},
    {'C', {"BankBY57", "Код банка для получателей в РБ", "N(9)"}},
    {'C', {"BIC57", "57: BIC банка бенефициара", "C(11)"}},
    {'B', {"Name57", "57: Наименование и адрес банка бенефициара", "C(140)"}},
    {'C', {"CBU2", "ЦБУ", "C(8)"}},
    {'B', {"BankName", "Банк бенефициара", "C(255)"}},
    {'C', {"Option57", "57: Опция", "C(1)"}},
    {'B', {"AccRec", "59: Счет бенефициара", "C(34)"}},
    {'C', {"BICRec", "59: BIC бенефициара", "C(11)"}},
    {'D', {"INNRec", "ИНН бенефициара", "C(12)"}},
    {'D', {"KPPRec", "КПП бенефициара", "C(9)"}},
    {'B', {"Receiver", "59: Бенефициар", "C(140)"}},
    {'D', {"ReceiverAddr", "Адрес и страна регистрации бенефициара", "C(140)"}},
    {'C', {"KredCountryReg", "Страна регистрации бенефициара", "N(3)"}},
    {'C', {"KredCountryRegT", "Страна регистрации бенефициара (текст)", "C(70)"}},
    {'C', {"Option59", "59: Опция", "C(1)"}},
    {'D', {"VO", "Код VO", "N(5)"}},
    {'B', {"UNNRec", "УНП получателя", "C(12)"}},
    {'B', {"OrderOfPayment", "70: Назначение платежа", "C(140)"}},
    {'C', {"LangOrderOfPayment", "Язык назначения платежа", "N(1)"}},
    {'B', {"SenderInfo72", "72: Назначение платежа (продолжение)", "C(210)"}},
    {'B', {"AddInfo201", "201: Дополнительная информация", "C(140)"}},
    {'D', {"Field77B", "77B: Обязательная отчетность", "C(105)"}},
    {'B', {"FilialName", "Отправитель (подразделение)", "C(140)"}},
    {'C', {"NCode", "Код платежа", "C(5)"}},
    {'B', {"SrokPlt", "Дата исполнения", "C(10)"}},
    {'C', {"NaznTextLat", "Назначение платежа (на английском)", "C(140)"}},
    {'B', {"CO", "Код операции", "C(4)"}},
    {'B', {"PN1", "Номер паспорта сделки (1)", "C(4)"}},
    {'B', {"PN2", "Номер паспорта сделки (2)", "C(6)"}},
    {'B', {"PSPNum3", "Номер паспорта сделки (новый формат)", "C(19)"}},
    {'B', {"PSPNoReg", "Регистрация сделки не требуется", "N(1)"}},
    {'B', {"PS_Sum", "Сумма по паспорту сделки", "N(15,2)"}},
    {'B', {"PSPDate", "Дата паспорта сделки", "C(6)"}},
    {'B', {"PCurr", "Валюта оценки договора", "N(3)"}},
    {'B', {"PDC", "Страна регистрации плательщика", "N(3)"}},
    {'B', {"PTC", "Страна регистрации поставщика", "N(3)"}},
    {'B', {"PCC", "Страна регистрации бенефициара (паспорт сделки)", "N(3)"}},
    {'B', {"AccComm", "Счет списания комиссии", "C(34)"}},
    {'B', {"AccCommCurr", "Валюта счета списания комиссии", "N(3)"}},
    {'B', {"PSPField2", "Дата и номер паспорта сделки (второй и последующие)", "C"}},
    {'B', {"PltDetail2", "Детали платежа (вторые и последующие)", "C"}},
    {'B', {"_Table", "Список паспортов сделки", "C"}},
    {'B', {"PSPField", "Паспорт сделки", "C(70)"}},
    {'B', {"PltDetail", "Детали платежа", "C(70)"}},
    {'C', {"CreditPlatID", "Кредитный документ", "C(20)"}},
    {'B', {"KodTNVED", "Код(ы) ТНВЭД", "C(140)"}},
    {'B', {"RefJolvaneID", "Дополнительная информация (сообщение)", "N(10)"}},
    {'B', {"AddInfo", "Дополнительная информация", "C"}},
    {'B', {"IsFiz", "Плательщик ИП", "N(1)"}},
    {'B', {"PassT", "Тип документа, удостоверяющего личность", "C(2)"}},
    {'B', {"PassN", "Серия и номер документа", "C(10)"}},
    {'B', {"PassDate", "Дата выдачи документа", "C(10)"}},
    {'B', {"PassDep", "Орган, выдавший документ", "C(28)"}},
    {'B', {"PassIdent", "Идентификационный (личный) номер", "C(15)"}},
    {'B', {"NameAdr", "Адрес плательщика", "C(35)"}},
    {'B', {"Vid_tovara", "Вид товара", "C(140)"}},
    {'B', {"Desc_tovar", "Описание товара", "C(140)"}},
    {'B', {"TypeOper", "Группа кода операции", "N(2)"}},
    {'B', {"StatusOper", "Статус проведения валютной операции", "N(3)"}},
    {'B', {"ZaimBeg", "Дата получения займа, кредита", "C(10)"}},
    {'B', {"ZaimEnd", "Дата окончания договора займа, кредита", "C(10)"}},
    {'B', {"PercCh", "Размер процентной ставки указан", "N(1)"}},
    {'B', {"Perc", "Размер процентной ставки, %", "C(20)"}},
    {'B', {"OperTimeCode", "Срок привлечения займа, кредита", "N(5)"}},
    {'B', {"PriznakPlt", "Признак платежа", "N(1)"}},
    {'B', {"Version", "Версия", "N(2)"}},
};

// The text message linked to a transfer: its own text and what the transfer
// writes into it after each save.
const ParamRow kTextMessage[] = {
    {"Text", "Текст сообщения", "C"},
    {"PPID", "ID платежа", "N(10)"},
    {"PPDate", "Дата платежа", "C(10)"},
    {"PPNum", "Номер платежа", "C(10)"},
    {"PP_Info", "Информация о платеже", "C(255)"},
};

// keep: a definition the type has already stays (a step run again).
void AddParam(Database& db, long type, const ParamRow& p, long& order, bool keep = false) {
    // The two statements differ only in OR IGNORE and take the same five values, so a single list
    // serves both; a change to the columns must be made in each. The caller's counter moves on
    // even when the row is ignored, which keeps the numbers tied to the table: if definitions 1
    // and 2 exist and the third is missing, the third is still stored with OrderID 3. Direction is
    // 0 for each definition written here.
    SeedRow(db,
            keep ? "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                   "OrderID) VALUES (?, 0, ?, ?, ?, ?)"
                 : "INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
                   "VALUES (?, 0, ?, ?, ?, ?)",
            {SeedNumber(type), SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order++)});
}

} // namespace swift
} // namespace

// What the transfers read of the firm dictionaries beyond the common
// parameters: a beneficiary's country of registration and KPP, a Russian
// bank's correspondent account with the Bank of Russia.
static const struct {
    // Stored as TypeObject, the kind of dictionary entry the parameter belongs to. Kind 3 has two
    // parameters here and kind 4 has one.
    long kind;
    const char* id;
    const char* name;
    // Stored as ParamTypeExt beside the fixed ParamType 1; "KPP" gets 9, for example.
    long length;
} kSwiftFirmParams[] = {
    {3, "CountryReg", "Страна регистрации", 3},
    {3, "KPP", "КПП", 9},
    {4, "KorAccCBRF", "Корсчет в ЦБ РФ", 34},
};

// Seeds the firm parameters, then the definitions of 48 and 49, then type 191 with its own. The
// firm parameters and the row of type 191 tolerate rows that are already there, but the
// definitions are added with a plain INSERT, so this step expects none of them yet. Only 191 gets
// a row in OrnQueryTypes here; those of 48 and 49 have to come from elsewhere.
void CreateSwiftTransferSeed(Database& db) {
    // OR IGNORE leaves a parameter that is already set up as it is, including a changed name or
    // length.
    for (const auto& p : kSwiftFirmParams)
        SeedRow(
            db,
            "INSERT OR IGNORE INTO AddParamsSetup(TypeObject, ParamID, ParamName, ParamType, ParamTypeExt) "
            "VALUES (?, ?, ?, 1, ?)",
            {SeedNumber(p.kind), SeedText(p.id), SeedText(p.name), SeedNumber(p.length)});
    // The first pair spells out its type because the list takes its element type from it; the bare
    // braces of the second are then converted to the same pair. 48 gets the rows marked 'B' and
    // 'C', 49 those marked 'B' and 'D', each numbered from 1 without gaps.
    for (const auto& [type, edition] : {std::pair<long, char>{48, 'C'}, {49, 'D'}}) {
        long order = 1;
        for (const swift::EditionRow& r : swift::kTransfer)
            if (r.edition == 'B' || r.edition == edition) swift::AddParam(db, type, r.row, order);
    }
    // A text message is the organisation's, of no account.
    SeedRow(db,
            "INSERT OR IGNORE INTO OrnQueryTypes(QueryType, Name, Module, PrintForm, AccountKind) "
            "VALUES (?, ?, ?, ?, 0)",
            {SeedNumber(191), SeedText("Текстовое сообщение к переводу"), SeedText("TextMessage.rc"),
             SeedText("")});
    // A separate counter from the one inside the loop above, so the five fields of the message are
    // numbered 1 to 5.
    long order = 1;
    for (const swift::ParamRow& p : swift::kTextMessage)
        swift::AddParam(db, 191, p, order);
}

// Passes keep as true, unlike the seed of 48 and 49, so it can run on a database where some or all
// of these definitions exist: it adds what is missing and leaves the rest. It writes definitions
// only and does not create the query types themselves.
void DefineSwiftTransferKin(Database& db) {
    // 63 and 148 are made by Cindravel's form, 149 by Dunstaval's: each
    // stores what its module's transfer stores.
    for (const auto& [type, edition] : {std::pair<long, char>{63, 'C'}, {148, 'C'}, {149, 'D'}}) {
        // Starts again for each type, so 63 and 148 come out with the same numbers as 48, and 149
        // with those of 49, as long as the table is unchanged between the steps.
        long order = 1;
        for (const swift::EditionRow& r : swift::kTransfer)
            if (r.edition == 'B' || r.edition == edition) swift::AddParam(db, type, r.row, order, true);
    }
}

// Brings older databases to the length that kTransfer gives the field now. The condition asks for
// exactly 'C': a bare 'C' becomes 'C(210)', whereas 'C(100)' stays. Rows seeded from the present
// table hold 'C(210)' already, so for them, and on a second run, nothing changes. If the length in
// kTransfer is altered, this text has to follow it, or old and new databases will differ.
void LengthenSwiftField72(Database& db) {
    // A definition a user has given a length of his own keeps it.
    db.Exec("UPDATE OrnQueryTypesParam SET Type = 'C(210)' WHERE IdParam = 'SenderInfo72' AND Type = 'C' AND "
            "QueryType IN (48, 49, 63, 148, 149)");
}

} // namespace orn::db
