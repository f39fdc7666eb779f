// The column tables of the registers: per register kind a set of query types,
// per query type its columns and the group captions above them.
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "pluginlib/passport.h"
#include "reestr.h"

namespace {

constexpr int L = 0, C = 1, R = 2;

// A text column: class 0, no group, span 0. The values follow the field order of sReestrColDesc,
// so reordering its fields would silently shift them.
sReestrColDesc S(int pos, const char* param, const char* caption, int align) {
    return {0, pos, param, caption, align, 0, 0};
}
// The same as S but with class 1, which marks a date column, compared as a date and not as text.
sReestrColDesc D(int pos, const char* param, const char* caption, int align) {
    return {1, pos, param, caption, align, 0, 0};
}
// A caption above several columns. It has no parameter, so a search by parameter must skip groups.
// In k9, position 4 with span 4 stands above columns 4 to 7.
sReestrColDesc G(int pos, const char* caption, int span) {
    return {0, pos, "", caption, L, 1, span};
}

using Table = std::vector<sReestrColDesc>;

// These are plain pointers to literals, ready before the tables below are built at start-up.
const char* const kDateIn = "Дата создания запроса";
const char* const kStep = "Отметка об исполнении";
const char* const kAcc = "Счет запроса";

// The captions "Cумма поручения", "Cумма документа" and "Cчет плательщика"
// begin with a Latin C, as the bank's forms write them.
const Table k9 = {D(1, "@@DateIn", kDateIn, C),
                  S(2, "DatePlt", "Дата", C),
                  S(3, "N_plt", "Номер", C),
                  G(4, "Бенефициар", 4),
                  S(4, "MFO2", "банк", C),
                  S(5, "Bank2", "наименование банка", L),
                  S(6, "KorName", "наименование клиента", L),
                  S(7, "KorAcc", "счет", C),
                  S(8, "004", "Cумма поручения", R),
                  S(9, "NaznText", "Назначение", L),
                  S(10, "@@Step", kStep, L)};
// Names starting with "@@" are pseudo-parameters: the column works out their text instead of
// showing one stored parameter as it is.
const Table k17 = {D(1, "@@DateIn", kDateIn, C),
                   S(2, "@@Acc", kAcc, C),
                   S(3, "003", "Дата заявки", C),
                   S(4, "Num", "Номер заявки", C),
                   S(5, "Val", "Валюта", C),
                   S(6, "AmountP", "Сумма", R),
                   S(7, "Amount2", "Сумма обязательной продажи", R),
                   S(8, "@@Step", kStep, L)};
// Query type 63 uses this table too, so a change here shows in both registers. The groups cover
// columns 5 to 7 and 8 to 9, and each shares its position with its first column.
const Table k18 = {D(1, "@@DateIn", kDateIn, C),
                   S(2, "@@Acc", kAcc, C),
                   S(3, "Date", "Дата", C),
                   S(4, "Number", "Номер", C),
                   G(5, "Бенефициар", 3),
                   S(5, "KredBankBIC", "Банк получателя", L),
                   S(6, "Receiver", "Наименование получателя", L),
                   S(7, "AccRec", "Счет получателя", L),
                   G(8, "Сумма и валюта поручения", 2),
                   S(8, "005", "Сумма", R),
                   S(9, "026", "Валюта", C),
                   S(10, "@@Step", kStep, L)};
// "Amount2" has another caption in k17, so a caption cannot be derived from the parameter name
// alone.
const Table k20 = {D(1, "@@DateIn", kDateIn, C),
                   S(2, "003", "Дата заявки", C),
                   S(3, "Num", "Номер заявки", C),
                   S(4, "Val", "Валюта", C),
                   S(5, "Amount2", "Сумма, не подлежащая продаже", R),
                   S(6, "@@Acc", kAcc, C),
                   S(7, "@@Step", kStep, L)};
// "KorAcc" and "KorName" describe the other party: the payer here, the beneficiary in k9.
const Table k29 = {D(1, "@@DateIn", kDateIn, C),
                   S(2, "DatePlt", "Дата", C),
                   S(3, "N_plt", "Номер", C),
                   S(4, "Acc", "Счет получателя", C),
                   G(5, "Плательщик", 2),
                   S(5, "KorAcc", "счет плательщика", C),
                   S(6, "KorName", "наименование плательщика", L),
                   S(7, "004", "Cумма документа", R)};
// Types 48 and 49 share this table, in the main set and in the bank set alike.
const Table k48 = {D(1, "@@DateIn", kDateIn, C), S(2, "Date", "Дата", C),
                   S(3, "Number", "Номер", C),   G(4, "Бенефициар", 3),
                   S(4, "BankCode", "банк", C),  S(5, "Receiver", "наименование", L),
                   S(6, "AccRec", "счет", C),    G(7, "Сумма и валюта поручения", 2),
                   S(7, "M05", "сумма", R),      S(8, "I32", "валюта", C),
                   S(9, "@@Step", kStep, L)};
// Columns 5 to 10 repeat those of k18; only the date and number parameters differ. The bank
// edition replaces this table with k62Bank.
const Table k62 = {D(1, "@@DateIn", kDateIn, C),
                   S(2, "@@Acc", kAcc, C),
                   S(3, "DatePlt", "Дата", C),
                   S(4, "N_plt", "Номер", R),
                   G(5, "Бенефициар", 3),
                   S(5, "KredBankBIC", "Банк получателя", L),
                   S(6, "Receiver", "Наименование получателя", L),
                   S(7, "AccRec", "Счет получателя", L),
                   G(8, "Сумма и валюта поручения", 2),
                   S(8, "005", "Сумма", R),
                   S(9, "026", "Валюта", C),
                   S(10, "@@Step", kStep, L)};
// No column has position 8, because the group takes that number for itself and its columns go on
// from 9. That is why 13 columns end at position 14.
const Table k53 = {D(1, "@@DateRegPS", "Дата регистрации ПС", C),
                   S(2, "PSPNum", "Номер ПС", C),
                   S(3, "PSPNumLast", "Номер предыдущего ПС", C),
                   S(4, "@@PSPCode", "Код статуса внешторг. договора", L),
                   S(5, "PSPMFO", "Код банка ПС", C),
                   S(6, "ContrName", "Наименование ин. контр. по внешторг. договору", L),
                   S(7, "@@ContrCtry", "Код страны регистрации ин. контр. по внешторг. договору", L),
                   G(8, "Внешнеторговый договор", 4),
                   S(9, "VneshNum", "Номер", L),
                   D(10, "VneshDate", "Дата заключения", C),
                   S(11, "VneshAmount", "Общая стоимость товаров", R),
                   S(12, "@@VneshVal", "Код валюты", L),
                   S(13, "PermissNum", "Номер разрешения Нац. банка", L),
                   D(14, "PermissDate", "Дата разрешения Нац. банка", C)};
// The first column reads "Time" and not "@@DateIn" as most payment tables do. There are no groups,
// so the 12 positions match the 12 columns.
const Table k54 = {
    D(1, "Time", "Дата обработки запроса", C),
    S(2, "PSPNumAdd", "Номер приложения к ПС/ВО", C),
    S(3, "PSPNumPr", "Номера ПС/внешнеторгового договора", C),
    D(4, "VneshDate", "Дата заключения внешнеторг. договора", C),
    D(5, "PSPDateAdd", "Дата представления приложения к ПС/ВО", C),
    S(6, "CPA", "Код приложения к ПС/ВО", L),
    D(7, "PltTrDate", "Дата поступления платежа/проведения платежа/проведения зачета/оформления акта", C),
    S(8, "PltTrAmount",
      "Сумма поступившего платежа/проведенного платежа/проведенного зачета/исполненных обязательств", R),
    S(9, "@@VneshVal", "Код валюты", L),
    S(10, "OblStop", "Код наличия прекращения обязательств", L),
    S(11, "PermissNum", "Номер разрешения Нац. банка", L),
    D(12, "PermissDate", "Дата разрешения Нац. банка", C)};
// Without the account column each position from the date on is one lower than in k62. The
// beneficiary and the amount are read from "Bank2", "KorName", "KorAcc" and "004".
const Table k62Bank = {D(1, "@@DateIn", kDateIn, C),
                       S(2, "DatePlt", "Дата", C),
                       S(3, "N_plt", "Номер", R),
                       G(4, "Бенефициар", 3),
                       S(4, "Bank2", "Банк получателя", L),
                       S(5, "KorName", "Наименование получателя", L),
                       S(6, "KorAcc", "Счет получателя", L),
                       G(7, "Сумма и валюта поручения", 2),
                       S(7, "004", "Сумма", R),
                       S(8, "026", "Валюта", C),
                       S(9, "@@Step", kStep, L)};
const Table k25 = {D(1, "@@DateIn", kDateIn, C), S(2, "003", "Дата", C), S(3, "002", "Номер", C),
                   S(4, "014", "Cчет плательщика", C), S(5, "004", "Cумма документа", R)};
const Table k42 = {D(1, "@@DateIn", kDateIn, C), S(2, "003", "Дата", C), S(3, "Num", "Номер", C),
                   S(4, "@@Acc", kAcc, C), S(5, "@@Step", kStep, L)};
const Table k52 = {D(1, "@@DateIn", kDateIn, C),
                   D(2, "DateZach", "Дата поступления средств", C),
                   S(3, "FactName", "Контрагент (плательщик)", L),
                   S(4, "NameCountry", "Страна регистрации плательщика", L),
                   S(5, "SumZach", "Сумма поступления", R),
                   S(6, "ValZach", "Валюта платежа", C),
                   S(7, "PredmContr", "Назначение платежа", L)};

// The two vectors run in parallel: tables[i] belongs to types[i], so both must have the same
// length and change together. A table may appear more than once; the pointers refer to the
// constants above, which live as long as the program.
struct Set {
    std::vector<long> types;
    std::vector<const Table*> tables;
};

// The order matters: ReestrKindTypes cuts off the first nine entries for the register of
// documents. A type inserted before 53 would push 63 out of that list.
const Set kMain = {{9, 17, 18, 20, 29, 48, 49, 62, 63, 53, 54},
                   {&k9, &k17, &k18, &k20, &k29, &k48, &k48, &k62, &k18, &k53, &k54}};
// Type 62 gets its own table here; the others reuse those of the main set.
const Set kBank = {{9, 29, 48, 49, 62}, {&k9, &k29, &k48, &k48, &k62Bank}};
const Set kRequests = {{25, 42}, {&k25, &k42}};
const Set kReceipts = {{52}, {&k52}};

// The edition counts only for kinds not named in the switch. Passports, requests and receipts get
// the same set in both editions, and an unknown kind is treated like the register of documents.
const Set& SetOf(int kind, bool bankEdition) {
    switch (kind) {
    case kReestrPS:
    case kReestrPSVO:
        return kMain;
    case kReestrRequests:
        return kRequests;
    case kReestrQ52:
        return kReceipts;
    }
    return bankEdition ? kBank : kMain;
}

} // namespace

const std::vector<long>& ReestrKindTypes(int kind, bool bankEdition) {
    // The register of documents offers the first nine types of the main set.
    static const std::vector<long> docs(kMain.types.begin(), kMain.types.begin() + 9);
    // The passport kinds are not shortened and return all eleven types of the main set.
    if (kind == kReestrDocs && !bankEdition) return docs;
    return SetOf(kind, bankEdition).types;
}

// The search covers the whole set, not the shortened list of ReestrKindTypes: for the register of
// documents type 53 is not offered, yet its table is found. A type outside the set gives nullptr,
// which the caller must check.
const std::vector<sReestrColDesc>* ReestrColumnTable(int kind, bool bankEdition, long queryType) {
    const Set& set = SetOf(kind, bankEdition);
    for (size_t i = 0; i < set.types.size(); ++i)
        if (set.types[i] == queryType) return set.tables[i];
    return nullptr;
}

const std::vector<sReestrStateItem>& ReestrStateTable() {
    // Built at the first call and shared by all callers through a const reference, so a caller
    // that wants to change ticks needs its own copy.
    static const std::vector<sReestrStateItem> states = {
        {4, "", 0, 1},  {6, "", 1, 1},  {7, "", 0, 1},  {16, "", 0, 1}, {17, "", 0, 1},
        {18, "", 0, 1}, {21, "", 0, 1}, {37, "", 1, 1}, {41, "", 1, 1},
    };
    return states;
}

bool ReestrBankEdition() {
    const Passport* p = GetPassport();
    // Without a passport the answer is the ordinary edition. Nothing is cached, so each call
    // follows the current passport.
    return p && GetBankNoByName(p->BankName) == 9;
}
