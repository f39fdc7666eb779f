// Parameter definitions of the currency payment order (18), the conversion
// payment order (62), the standing payment orders in roubles (130) and in
// foreign currency (131) and the payment details (192). A name that the
// rouble payment order (9) also has takes its format from there, so that the
// same value fits both documents.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

// Names of their own: the seed files are compiled together.
namespace {
namespace corders {

struct ParamRow {
    const char* id;
    const char* caption;
    const char* type; // null: the format of the same name in type 9
};

// The currency payment order: the form's parameters in the order it writes
// them, then those its check fills in for the payment instruction and the print.
const ParamRow kCurrencyOrder[] = {
    {"Number", "Номер документа", "C(10)"},
    {"Date", "Дата документа", "D"},
    {"005", "Сумма", "N(15,2)"},
    {"026", "Код валюты", "N(3)"},
    {"Sender", "Отправитель", "C(140)"},
    {"Acc", "Счет плательщика", nullptr},
    {"BankCode", "Код банка получателя", "C(11)"},
    {"BankName", "Банк получателя", "C(140)"},
    {"MFO1", "Код банка плательщика", nullptr},
    {"Bank1", "Банк плательщика", nullptr},
    {"AccRec", "Счет получателя", "C(34)"},
    {"Receiver", "Получатель", "C(140)"},
    {"OrderOfPayment", "Назначение платежа", "C(140)"},
    {"OPORO", "Готовность к доплате после окончания расчетного окна", "N(1)"},
    {"OUROUR", "Доплата за гарантированное получение полной суммы", "N(1)"},
    {"X", "Расходы за счет плательщика", "C(1)"},
    {"Y", "Расходы за счет получателя", "C(1)"},
    {"Z", "Расходы разделены", "C(1)"},
    {"E", "Расходы по переводу", nullptr},
    {"CorrBankCode", "Код банка-корреспондента", "C(11)"},
    {"CorrAcc", "Счет банка-корреспондента", "C(34)"},
    {"CorrBenBank", "Банк-корреспондент банка-получателя", "C(140)"},
    {"CBU2", "ЦБУ получателя", nullptr},
    {"IsQuick", "Срочно", nullptr},
    {"UNNSend", "УНП плательщика", "C(9)"},
    // A Russian beneficiary gives his INN here, of up to 12 digits.
    {"UNNRec", "УНП (ИНН) получателя", "C(12)"},
    {"Conv", "С конверсией", "N(1)"},
    {"AmConv", "Сумма конверсии", "N(15,2)"},
    {"CurrConv", "Валюта конверсии", "N(3)"},
    {"Course", "Курс конверсии", "C(20)"},
    {"ConvRev", "Обратный курс", "N(1)"},
    {"I32", "Буквенный код валюты", "C(3)"},
    {"M05", "Сумма (текст)", "C(20)"},
    {"OchPlat", "Очередность платежа", nullptr},
    {"NCode", "Код платежа в бюджет", "C(5)"},
    {"UNN2", "УНП третьего лица", nullptr},
    {"SrokPlt", "Дата исполнения", nullptr},
    {"AccComm", "Счет списания комиссии", nullptr},
    {"AccCommCurr", "Валюта счета списания комиссии", "N(3)"},
    {"CO", "Код операции", nullptr},
    {"PN1", "Номер паспорта сделки (1)", nullptr},
    {"PN2", "Номер паспорта сделки (2)", nullptr},
    {"PSPNum3", "Номер паспорта сделки (новый формат)", nullptr},
    {"PSPNoReg", "Регистрация сделки не требуется", nullptr},
    {"PSPDate", "Дата паспорта сделки", nullptr},
    {"PS_Sum", "Сумма паспорта сделки", nullptr},
    {"PSPCurr", "Валюта паспорта сделки", nullptr},
    {"PCurr", "Валюта оценки контракта", nullptr},
    {"PDC", "Страна регистрации плательщика", nullptr},
    {"PTC", "Страна регистрации поставщика", nullptr},
    {"PCC", "Страна регистрации бенефициара", nullptr},
    {"PSPField2", "Дата и номер паспорта сделки (второй и последующие)", "C(70)"},
    {"PltDetail1", "Иная информация", "C(70)"},
    {"PltDetail2", "Детали платежа (вторые и последующие)", "C(70)"},
    {"AmountSpis", "Сумма к перечислению / списанию", "N(15,2)"},
    {"ValSpis", "Валюта суммы к перечислению / списанию", "N(3)"},
    {"AmountSpisField", "Сумма к перечислению / списанию (текст)", "C(70)"},
    {"Version", "Версия формы", nullptr},
    {"TypeBankCorr", "Тип банка-корреспондента", "N(1)"},
    {"TypeBank", "Тип банка получателя", "N(1)"},
    {"IsFiz", "Признак ИП", nullptr},
    {"PassT", "Тип документа, удостоверяющего личность", nullptr},
    {"PassN", "Серия и номер документа", nullptr},
    {"PassDate", "Дата выдачи документа", nullptr},
    {"PassDep", "Орган, выдавший документ", nullptr},
    {"PassIdent", "Идентификационный номер", nullptr},
    {"NameAdr", "Адрес плательщика", nullptr},
    {"GarantPlt", "Гарантированный платеж", "N(1)"},
    {"RefSalaryID", "Список зачисления (ID)", nullptr},
    {"DopParam", "Параметр списка зачисления", nullptr},
    {"NPI", "Наименование документа", nullptr},
    {"CPI", "Код формы", nullptr},
    {"DOC", "Признак документа ИП", "C(3)"},
    {"Address", "Адрес отправителя", "C(140)"},
    {"CBU", "ЦБУ", nullptr},
    {"Info32", "Сумма и валюта (текст)", "C(255)"},
    {"005S", "Сумма прописью", "C(255)"},
    {"026I", "Буквенный код валюты суммы", "C(3)"},
    {"026N", "Наименование валюты суммы", "C(40)"},
    {"AmConvS", "Сумма конверсии прописью", "C(255)"},
    {"CurrConvI", "Буквенный код валюты конверсии", "C(3)"},
    {"CurrConvN", "Наименование валюты конверсии", "C(40)"},
    {"N_O", "Текст конверсии", "C(255)"},
    {"EX_RULE", "Курс конверсии (текст)", "C(255)"},
    {"PSPField", "Паспорт сделки", nullptr},
    {"PltDetail", "Детали платежа", nullptr},
    {"OrderOfPayment2", "Назначение платежа (продолжение)", "C(140)"},
    {"OPOROSz", "Отметка ОПОРО", "C(10)"},
    {"OUROURSz", "Отметка OUROUR", "C(10)"},
    {"AccCommCurrSz", "Валюта счета комиссии (текст)", "C(10)"},
};

// The conversion payment order: the form's values, what its save writes, and
// the texts and marks its check computes.
const ParamRow kConversionOrder[] = {
    {"N_plt", "Номер платежного поручения", nullptr},
    {"DatePlt", "Дата платежного поручения", nullptr},
    {"IsQuick", "Срочно", nullptr},
    {"Name", "Плательщик", nullptr},
    {"UNN", "УНП плательщика", nullptr},
    {"Acc", "Счет плательщика", nullptr},
    {"MFO1", "Код банка плательщика", nullptr},
    {"Bank1", "Банк плательщика", nullptr},
    {"004", "Сумма", nullptr},
    {"026", "Код валюты", "N(3)"},
    {"AmConv", "Сумма после конверсии", "N(15,2)"},
    {"CurrConv", "Валюта конверсии", "N(3)"},
    {"Course", "Курс конверсии", "C(20)"},
    {"ABW", "Текст конверсии", nullptr},
    {"IsNBRate", "По курсу Национального банка", "N(1)"},
    {"IsStockRate", "По курсу биржи", "N(1)"},
    {"KursDate", "Дата курса", "D"},
    {"Bank2", "Банк получателя", nullptr},
    {"MFO2", "Код банка получателя", nullptr},
    {"IsMFO2", "Банк получателя из справочника банков", "N(1)"},
    {"KorName", "Получатель", nullptr},
    {"KorAcc", "Счет получателя", nullptr},
    {"UNNRec", "УНП получателя", nullptr},
    {"INNRec", "ИНН получателя", "C(12)"},
    {"UNN2", "УНП третьего лица", nullptr},
    {"CorrBankCode", "Код банка-корреспондента", "C(11)"},
    {"CorrBenBank", "Банк-корреспондент банка-получателя", "C(140)"},
    {"CorrAcc", "Счет банка-корреспондента", "C(34)"},
    {"IsCorrBank", "Банк-корреспондент из справочника банков", "N(1)"},
    {"CBU2", "ЦБУ получателя", nullptr},
    {"OPlt", "Очередность платежа", "C(2)"},
    {"OchPlat", "Очередность платежа (текст)", nullptr},
    {"Plat1", "Код платежа в бюджет", nullptr},
    {"VO", "Код вида операции", "C(5)"},
    {"NaznCode", "Код назначения платежа", nullptr},
    {"SrokPlt", "Дата исполнения", nullptr},
    {"NaznText", "Назначение платежа", nullptr},
    {"NaznText1", "Назначение платежа (продолжение)", nullptr},
    {"NaznText2", "Дополнительная информация для получателя", nullptr},
    {"NaznTextLat", "Назначение платежа на английском языке", "C(140)"},
    {"IsOwnAcc", "Перевод на собственный счет", "N(1)"},
    {"E", "Расходы по переводу", nullptr},
    {"OPORO", "Готовность к доплате после окончания расчетного окна", "N(1)"},
    {"OUROUR", "Доплата за гарантированное получение полной суммы", "N(1)"},
    {"CodeR", "Код платежа в бюджет (второй)", nullptr},
    {"FSZN", "Код ФСЗН", nullptr},
    {"CO", "Код операции", nullptr},
    {"PSPDate", "Дата паспорта сделки", nullptr},
    {"PN1", "Номер паспорта сделки (1)", nullptr},
    {"PN2", "Номер паспорта сделки (2)", nullptr},
    {"PSPNum3", "Номер паспорта сделки (новый формат)", nullptr},
    {"PSPNoReg", "Регистрация сделки не требуется", nullptr},
    {"PS_Sum", "Сумма паспорта сделки", nullptr},
    {"PCurr", "Валюта оценки контракта", nullptr},
    {"PDC", "Страна регистрации плательщика", nullptr},
    {"PTC", "Страна регистрации поставщика", nullptr},
    {"PCC", "Страна регистрации бенефициара", nullptr},
    {"AccComm", "Счет списания комиссии", nullptr},
    {"AccCommCurr", "Валюта счета списания комиссии", "N(3)"},
    {"PSPField2", "Дата и номер паспорта сделки (второй и последующие)", "C(255)"},
    {"PltDetail2", "Детали платежа (вторые и последующие)", "C(70)"},
    {"_Table", "Дополнительные паспорта сделки", "C(100000)"},
    {"KodTNVED", "Коды ТН ВЭД", nullptr},
    {"IsFiz", "Признак ИП", nullptr},
    {"PassT", "Тип документа, удостоверяющего личность", nullptr},
    {"PassN", "Серия и номер документа", nullptr},
    {"PassDate", "Дата выдачи документа", nullptr},
    {"PassDep", "Орган, выдавший документ", nullptr},
    {"PassIdent", "Идентификационный номер", nullptr},
    {"NameAdr", "Адрес плательщика", nullptr},
    {"CreditPlatID", "Кредитное платежное поручение (ID)", "C(20)"},
    {"Version", "Версия формы", nullptr},
    {"ISO", "Код валюты", "C(3)"},
    {"AddAcc", "Дополнительный счет плательщика", nullptr},
    {"CBU", "ЦБУ", nullptr},
    {"K_O", "Вид конверсии", "C(255)"},
    {"NPI", "Наименование документа", nullptr},
    {"CPI", "Код формы", nullptr},
    {"040", "Сумма прописью", "C(255)"},
    {"ISON", "Наименование валюты", nullptr},
    {"026N", "Наименование валюты суммы", "C(40)"},
    {"AmConvS", "Сумма конверсии прописью", "C(255)"},
    {"CurrConvN", "Наименование валюты конверсии", "C(40)"},
    {"N_O", "Текст конверсии", "C(255)"},
    {"EX_RULE", "Курс конверсии (текст)", "C(255)"},
    {"X", "Расходы за счет плательщика", "C(1)"},
    {"Y", "Расходы за счет получателя", "C(1)"},
    {"Z", "Расходы разделены", "C(1)"},
    {"RAS_PER", "Код расходов по переводу", "N(1)"},
    {"C1", "Несрочный платеж", "C(1)"},
    {"C2", "Срочный платеж", "C(1)"},
    {"PSPField", "Паспорт сделки", nullptr},
    {"PltDetail", "Детали платежа", nullptr},
    {"OUROURSz", "Отметка OUROUR", "C(10)"},
    {"OPOROSz", "Отметка ОПОРО", "C(10)"},
    // The check marks an entrepreneur's identity document and prints the commission account's currency.
    {"DOC", "Признак документа ИП", "C(3)"},
    {"AccCommCurrSz", "Валюта счета комиссии (текст)", "C(10)"},
};

// The standing payment orders: what both editions write and their checks
// fill; the correspondent bank belongs to the currency edition only.
const ParamRow kStandingOrder[] = {
    {"Version", "Версия формы", nullptr},
    {"Name", "Плательщик", nullptr},
    {"UNN", "УНП плательщика", nullptr},
    {"N_plt", "Номер платежного поручения", nullptr},
    {"DatePlt", "Дата платежного поручения", nullptr},
    {"IsQuick", "Срочно", nullptr},
    {"Acc", "Счет плательщика", nullptr},
    {"KorName", "Получатель", nullptr},
    {"KorAcc", "Счет получателя", nullptr},
    {"004", "Сумма", nullptr},
    {"M04", "Сумма (текст)", "C(20)"},
    {"ABW", "Сумма прописью", nullptr},
    {"026", "Код валюты", "N(3)"},
    {"ISO", "Код валюты (буквенный)", "C(3)"},
    {"AmountMode", "Режим суммы", "N(1)"},
    {"MFO1", "Код банка плательщика", nullptr},
    {"MFO2", "Код банка получателя", nullptr},
    {"Bank1", "Банк плательщика", nullptr},
    {"Bank2", "Банк получателя", nullptr},
    {"NaznText", "Назначение платежа", nullptr},
    {"NaznText1", "Назначение платежа (продолжение)", nullptr},
    {"NaznText2", "Дополнительная информация для получателя", nullptr},
    {"TermPlat", "Срок действия", "D"},
    {"UNNRec", "УНП получателя", nullptr},
    {"Plat1", "Код платежа в бюджет", nullptr},
    {"UNN2", "УНП третьего лица", nullptr},
    {"E", "Расходы по переводу", nullptr},
    {"CBU2", "ЦБУ получателя", nullptr},
    {"OPlt", "Очередность платежа", "C(2)"},
    {"AccComm", "Счет списания комиссии", nullptr},
    {"CreditPlatID", "Кредитное платежное поручение (ID)", "C(20)"},
    {"ISON", "Наименование валюты", nullptr},
    {"X", "Расходы за счет плательщика", "C(1)"},
    {"Y", "Расходы за счет получателя", "C(1)"},
    {"Z", "Расходы разделены", "C(1)"},
    {"C1", "Несрочный платеж", "C(1)"},
    {"C2", "Срочный платеж", "C(1)"},
};
const ParamRow kStandingCurrencyOnly[] = {
    {"CorrBankCode", "Код банка-корреспондента", "C(11)"},
    {"CorrAcc", "Счет банка-корреспондента", "C(34)"},
    {"CorrBenBank", "Банк-корреспондент банка-получателя", "C(140)"},
};

// The payment details of a payment order or a payment list.
const ParamRow kPaymentDetails[] = {
    {"CurrAcc", "Номер счета", "C(34)"},
    {"PPCheck", "К платежному поручению", "N(1)"},
    {"PPNum", "Номер платежного поручения", "C(10)"},
    {"PPDate", "Дата платежного поручения", "D"},
    {"PPAmount", "Сумма платежного поручения", "N(15,2)"},
    {"PPCurrency", "Валюта платежного поручения", "N(3)"},
    {"PLCheck", "К списку", "N(1)"},
    {"PLNum", "Номер списка", "C(10)"},
    {"PLDate", "Дата списка", "D"},
    {"PLAmount", "Сумма списка", "N(15,2)"},
    {"PLCurrency", "Валюта списка", "N(3)"},
    {"Msg", "Текст сообщения", "C(2000)"},
    {"Info", "Сведения о документе", "C(255)"},
};

void AddParams(Database& db, long type, const ParamRow* rows, size_t count, long& order) {
    for (size_t i = 0; i < count; ++i) {
        const ParamRow& p = rows[i];
        if (p.type)
            SeedRow(db,
                    "INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                    "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
                    {SeedNumber(type), SeedText(p.caption), SeedText(p.type), SeedText(p.id),
                     SeedNumber(order++)});
        else
            SeedRow(db,
                    "INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                    "OrderID) SELECT ?, 0, ?, Type, IdParam, ? FROM OrnQueryTypesParam "
                    "WHERE QueryType = 9 AND Direction = 0 AND IdParam = ?",
                    {SeedNumber(type), SeedText(p.caption), SeedNumber(order++), SeedText(p.id)});
    }
}

template <size_t N> void AddParams(Database& db, long type, const ParamRow (&rows)[N], long& order) {
    AddParams(db, type, rows, N, order);
}

} // namespace corders
} // namespace

void CreateCurrencyOrderSeed(Database& db) {
    using namespace corders;
    long order = 1;
    AddParams(db, 18, kCurrencyOrder, order);
    order = 1;
    AddParams(db, 62, kConversionOrder, order);
    order = 1;
    AddParams(db, 130, kStandingOrder, order);
    order = 1;
    AddParams(db, 131, kStandingOrder, order);
    AddParams(db, 131, kStandingCurrencyOnly, order);
    order = 1;
    AddParams(db, 192, kPaymentDetails, order);
}

// The rate of the currency and conversion orders is a number of four decimals:
// its edit takes the digits from the format, which the first seed gave as a text.
void SetConversionRateFormats(Database& db) {
    db.Exec("UPDATE OrnQueryTypesParam SET Type = 'N(12,4)' WHERE QueryType IN (18, 62) AND Direction = 0 "
            "AND IdParam = 'Course' AND Type = 'C(20)'");
}

} // namespace orn::db
