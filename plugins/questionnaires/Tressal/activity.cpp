/*
 * Holds the production, capacity, trade, transport, construction, sales, partner and investment
 * figures of a questionnaire and moves them between memory and stored parameters. Table specs
 * describe the stored texts, and LoadTable and SaveTable choose the spec by parameter name;
 * LoadFixedRows and SaveFixedRows handle the totals and other fixed rows, which have parameters of
 * their own. The views for production, trade and construction hold plain pointers to rows that the
 * object owns, so they must be rebuilt whenever a row is added or removed. Rebuilding also
 * recomputes totals, so the stored totals have to be loaded after the tables they belong to.
 * Period labels are made from the form's date or read back without their year suffix.
 */
#include "activity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pluginlib/paramio.h"

namespace tressal {

namespace {

using quest::TableField;
using quest::TableSpec;
using quest::ValueRead;

// Copies the text, cut to the buffer.
void Put(char* target, size_t size, const char* text) {
    // One byte is kept for the terminator, so a 256-byte buffer takes at most 255 bytes of text.
    // The size must not be 0, because the subtraction would wrap around.
    const size_t n = std::min(size - 1, std::strlen(text));
    std::memcpy(target, text, n);
    target[n] = 0;
}

// Makes a row whose caption and unit are set by the program. Its volumes and amounts keep the
// defaults of sActivityRow.
sActivityRow Fixed(int kind, const char* name, const char* unit) {
    sActivityRow r;
    r.Kind = kind;
    Put(r.Name, sizeof r.Name, name);
    Put(r.Unit, sizeof r.Unit, unit);
    return r;
}

// Adds the three volumes and leaves the money amounts alone; the trade and construction totals are
// built from volumes.
void AddVolumes(sActivityRow& to, const sActivityRow& from) {
    to.Volume1 += from.Volume1;
    to.Volume2 += from.Volume2;
    to.Volume3 += from.Volume3;
}

void ZeroVolumes(sActivityRow& r) {
    r.Volume1 = r.Volume2 = r.Volume3 = 0;
}

// Lets the loops below address the three volumes by index. The index runs from 0 to 2, and
// whatever is neither 0 nor 1 falls to the third volume.
int& Volume(sActivityRow& r, int i) {
    return i == 0 ? r.Volume1 : i == 1 ? r.Volume2 : r.Volume3;
}

Money& Amount(sActivityRow& r, int i) {
    return i == 0 ? r.Sum1 : i == 1 ? r.Sum2 : r.Sum3;
}

// One stored row of the production text: its values as they stand.
struct sProductionCells {
    ORN_ROW_RECORD(sProductionCells);
    char Product[256] = {};
    char Unit[256] = {};
    // Kept as text so that ReadProduction can tell an empty value from a zero and convert just the
    // sums it needs.
    std::string Sum[3];
};

const char* const kProductionSums[3] = {"SumProductYear1", "SumProductYear2", "SumProductYear3"};

// Describes one stored row of the production text. A product takes two such rows, which
// ReadProduction joins and WriteProduction makes. The fields' functions capture the index by
// value, since they live on in the static spec after the loop is over.
const TableSpec<sProductionCells>& ProductionCellsSpec() {
    using R = sProductionCells;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CProductionWnd";
        s.FormatMessageId = 8;
        s.KeyList =
            "Product=объем производства~UnitProduct=единица измерения~SumProductYear1=сумма за первый "
            "год~SumProductYear2=сумма за второй год~SumProductYear3=сумма на отчетную дату~...";
        s.StrictOrder = true;
        s.Fields = {quest::TextField("Product", &R::Product), quest::TextField("UnitProduct", &R::Unit)};
        for (int i = 0; i < 3; ++i)
            s.Fields.push_back(TableField<R>{kProductionSums[i], "", 0,
                                             [i](const R& r) { return CString(r.Sum[i].c_str()); },
                                             [i](R& r, const std::string& v) {
                                                 // Accepts whatever text comes; whether a sum may be
                                                 // empty depends on which row of the pair it is in,
                                                 // so ReadProduction decides that later.
                                                 r.Sum[i] = v;
                                                 return ValueRead::Stored;
                                             }});
        return s;
    }();
    return spec;
}

// A whole number that must be given.
template <class Row> TableField<Row> Whole(const char* key, int Row::*member, const char* caption) {
    return quest::IntField(key, member, caption, true);
}

// Builds the spec for one of the three trade tables or for the construction objects. They share a
// layout of name, unit and three whole volumes, and differ in their keys, messages and whether the
// unit is required.
TableSpec<sActivityRow> MakeActivitySpec(int kind) {
    using R = sActivityRow;
    const struct {
        int kind;
        const char *stem, *unit, *sum;
        unsigned message;
        const char* keyList;
    } tables[] = {
        {kWholesaleRow, "TradeOpt", "UnitOpt", "SumOptYear", 10,
         "TradeOpt=объем товарооборота~UnitOpt=единица измерения~SumOptYear1=сумма за первый год~SumOptYear2="
         "сумма за второй год~SumOptYear3=сумма на отчетную дату~..."},
        {kRetailRow, "TradeRoz", "UnitRoz", "SumRozYear", 11,
         "TradeRoz=объем товарооборота~UnitRoz=единица измерения~SumRozYear1=сумма за первый год~SumRozYear2="
         "сумма за второй год~SumRozYear3=сумма на отчетную дату~..."},
        {kCommissionRow, "TradeKom", "UnitKom", "SumKomYear", 12,
         "TradeKom=объем товарооборота~UnitKom=единица измерения~SumKomYear1=сумма за первый год~SumKomYear2="
         "сумма за второй год~SumKomYear3=сумма на отчетную дату~..."},
        {kBuildingObject, "Build", "UnitBuild", "SumBuildYear", 13,
         "Build=объем строительно-монтажных работ~UnitBuild=единица измерения(может быть не "
         "заполнено)~SumBuildYear1=сумма за первый год~SumBuildYear2=сумма за второй год~SumBuildYear3=сумма "
         "на отчетную дату~..."},
    };
    for (const auto& t : tables) {
        if (t.kind != kind) continue;
        // Static, so that the pointers handed to the fields below stay valid after this function
        // returns. Each kind has its own slot, so building one spec does not disturb the keys of
        // another.
        static std::string keys[4][3];
        // The loop variable is a reference into the array, so the difference of the addresses is
        // the entry's index. The retail entry, for example, is slot 1 and gets the keys
        // SumRozYear1, SumRozYear2 and SumRozYear3.
        const size_t slot = static_cast<size_t>(&t - tables);
        for (int i = 0; i < 3; ++i)
            keys[slot][i] = std::string(t.sum) + static_cast<char>('1' + i);
        const bool building = kind == kBuildingObject;
        TableSpec<R> s;
        s.ClassName = building ? "CBuildingWnd" : "CTradeWnd";
        s.FormatMessageId = t.message;
        s.KeyList = t.keyList;
        s.StrictOrder = true;
        s.Fields = {
            quest::TextField(t.stem, &R::Name,
                             building ? "Объем строительно-монтажных работ" : "Объем товарооборота", true),
            quest::TextField(t.unit, &R::Unit, "Единица измерения", !building),
            Whole(keys[slot][0].c_str(), &R::Volume1, "Сумма за первый год"),
            Whole(keys[slot][1].c_str(), &R::Volume2, "Сумма за второй год"),
            Whole(keys[slot][2].c_str(), &R::Volume3, "Сумма на отчетную дату"),
        };
        // The stored text does not carry the row's kind, so it is set here from the table being
        // read.
        s.RowEnd = [kind](R& r) { r.Kind = kind; };
        return s;
    }
    // A kind that is not in the table gets an empty spec with no fields. ActivitySpec below asks
    // for the four known kinds.
    return {};
}

// The text is a format, so the doubled percent sign stands for a single one in the message.
const char* const kShareTooHigh =
    "Параметр \"%s\" (%s)\r\nсодержит ошибочное значение параметра \"%s\" (%s).\r\n\r\nДоля в общем объеме "
    "выручки не должна превышать 100%%.";

// Makes a required whole number with an upper limit of 100 by wrapping the reader of IntField. The
// wrapped reader stores the number first and the limit is tested on the stored member: 100 passes,
// while 101 is reported as Wrong although it is already in the row.
TableField<sSupplierBuyerRow> Share(const char* key, int sSupplierBuyerRow::*member, const char* caption) {
    TableField<sSupplierBuyerRow> f = quest::IntField(key, member, caption, true);
    // The original reader is copied before f.Read is replaced; the new function calls this copy
    // and not itself.
    auto read = f.Read;
    f.Read = [read, member](sSupplierBuyerRow& r, const std::string& v) {
        const ValueRead got = read(r, v);
        return got == ValueRead::Stored && r.*member > 100 ? ValueRead::Wrong : got;
    };
    return f;
}

// Builds the spec for suppliers (selector 0) or buyers (selector 1). The selector is used directly
// as an array index, so no other value may be passed; PartnerSpec sees to that.
TableSpec<sSupplierBuyerRow> MakePartnerSpec(int selector) {
    using R = sSupplierBuyerRow;
    const bool buyers = selector == 1;
    // Static for the same reason as the keys of the activity specs: the fields are given pointers
    // into these strings. Selector 1 makes NameBuyer, TypeBuyer, PrevYearBuyer and CurYearBuyer.
    static std::string keys[2][4];
    const char* const stems[] = {"Name", "Type", "PrevYear", "CurYear"};
    for (int i = 0; i < 4; ++i)
        keys[selector][i] = std::string(stems[i]) + (buyers ? "Buyer" : "Supplier");
    TableSpec<R> s;
    s.ClassName = "CSupplierBuyerWnd";
    s.FormatMessageId = 14;
    s.KeyList =
        "NameSupplier=наименование предприятия~TypeSupplier=вид продукции~PrevYearSupplier=доля затрат "
        "за предыдущий год~CurYearSupplier=доля затрат на отчетную дату текущего года~...";
    s.StrictOrder = true;
    s.WrongValueFormat = kShareTooHigh;
    s.Fields = {
        quest::TextField(keys[selector][0].c_str(), &R::Name, "Наименование предприятия", true),
        quest::TextField(keys[selector][1].c_str(), &R::Type, "Вид продукции", true),
        Share(keys[selector][2].c_str(), &R::PrevYear, "Доля затрат за предыдущий год"),
        Share(keys[selector][3].c_str(), &R::CurYear, "Доля затрат на отчетную дату текущего года"),
    };
    return s;
}

// An investment's amount, its currency and the currency's print text.
void InvestmentFields(std::vector<TableField<sInvestmentRow>>& fields, const char* sum, const char* cur,
                      const char* print, Money sInvestmentRow::*amount, int sInvestmentRow::*currency) {
    using R = sInvestmentRow;
    fields.push_back({sum, "", 0, [amount](const R& r) { return InvestmentAmountText(r.*amount); },
                      [amount](R& r, const std::string& v) {
                          // The Money constructor may throw on a text it cannot take. The
                          // exception is turned into a Bad result here so that it does not leave
                          // the table reader.
                          try {
                              r.*amount = Money(v.c_str());
                          } catch (...) {
                              return ValueRead::Bad;
                          }
                          return ValueRead::Stored;
                      }});
    fields.push_back({cur, "", 0,
                      [amount, currency](const R& r) {
                          CString t;
                          // A zero amount is written without a currency, so its currency code does
                          // not survive saving. An empty text read back becomes 0 through atoi
                          // below.
                          if (!((r.*amount) == 0.0)) t.Format("%d", r.*currency);
                          return t;
                      },
                      [currency](R& r, const std::string& v) {
                          r.*currency = std::atoi(v.c_str());
                          return ValueRead::Stored;
                      }});
    // The print text is derived from the amount and the currency when the row is written, and is
    // empty for a zero amount, in step with the currency field.
    fields.push_back(quest::PrintField<R>(print, [amount, currency](const R& r) {
        return (r.*amount) == 0.0 ? CString() : CString(InvestmentUnit(r.*currency));
    }));
}

// Caption and unit of the eight transport rows. The order must match kTransferStems, because both
// arrays are used with the index of the row.
const char* const kTransferNames[8][2] = {
    {"Выручка от эксплуатации автомобильных транспортных средств  - всего", "Млн.руб."},
    {"В том числе от международных автомобильных перевозок", "Млн.руб."},
    {"Перевозки грузов - всего", "Тыс.т."},
    {"В том числе международные автомобильные перевозки", "Тыс.т."},
    {"Общий пробег (по грузоперевозкам)", "Тыс.км."},
    {"Перевозки пассажиров - всего", "Тыс.чел."},
    {"В том числе международные автомобильные перевозки", "Тыс.чел."},
    {"Общий пробег (по пассажирским перевозкам)", "Тыс.км."},
};
const char* const kTransferStems[8] = {"GainSum",   "GainMSum", "CargoSum",  "CargoMSum",
                                       "CargoPSum", "RiderSum", "RiderMSum", "RiderPSum"};
// In the order of the building array: the total, own forces, subcontract and main objects.
const char* const kBuildingStems[4] = {"AllBuildSum", "OwnBuildSum", "SubBuildSum", "MainBuildSum"};
// Entry 0 belongs to the total over all trade, so the heading of trade table t is found at t + 1.
const char* const kTradeStems[4] = {"AllTrade", "AllOpt", "AllRoz", "AllKom"};
// Pairs by index with kSaleNames and the sales array; moving an entry in one place would store a
// market's figures under another market's parameters.
const char* const kSaleStems[6] = {"AllSale", "InSale", "NearSale", "NearRFSale", "FarSale", "FarEuropeSale"};
const char* const kSaleNames[6] = {"Объем продаж всего", "Внутренний рынок",  "Ближнее зарубежье",
                                   "В том числе РФ",     "Дальнее зарубежье", "В том числе страны Европы"};
// The tables, kTradeKinds, the trade lists and the headings share one index: 0 wholesale, 1
// retail, 2 commission.
const char* const kTradeTables[3] = {"_TableTradeOpt", "_TableTradeRoz", "_TableTradeKom"};
const int kTradeKinds[3] = {kWholesaleRow, kRetailRow, kCommissionRow};

// Joins a stem and a number, so "YearTrade" and 1 give "YearTrade1". Callers count from 0 and pass
// i + 1.
CString Numbered(const char* stem, int i) {
    CString name;
    name.Format("%s%d", stem, i);
    return name;
}

// GetParamLong reports failure with a non-zero result. The target is then left as it was, and the
// result is turned round so that true means success.
bool ReadLong(std::vector<CParam>& params, const CString& name, int& target, CString& error) {
    long value = 0;
    if (GetParamLong(params, name, value, error)) return false;
    target = static_cast<int>(value);
    return true;
}

bool WriteLong(std::vector<CParam>& params, const CString& name, long value, CString& error) {
    return SetParamLong(params, name, value, error) == 0;
}

// Volumes 1 to 3 of a row under stem1..stem3.
bool ReadVolumes(std::vector<CParam>& params, const char* stem, sActivityRow& r, CString& error) {
    // Stops at the first value that fails; the volumes read before it have already been replaced
    // in the row.
    for (int i = 0; i < 3; ++i)
        if (!ReadLong(params, Numbered(stem, i + 1), Volume(r, i), error)) return false;
    return true;
}

bool WriteVolumes(std::vector<CParam>& params, const char* stem, const sActivityRow& r, CString& error) {
    // The values are copied into an array because Volume returns a changeable reference and cannot
    // take a const row.
    const int v[3] = {r.Volume1, r.Volume2, r.Volume3};
    for (int i = 0; i < 3; ++i)
        if (!WriteLong(params, Numbered(stem, i + 1), v[i], error)) return false;
    return true;
}

} // namespace

// ------------------------------------------------------------- table texts

bool ReadProduction(quest::Rows<sActivityRow>& rows, const char* text, const quest::TableParam& param,
                    CString& error) {
    // The text holds two rows for each product: the first has the name and unit with the sums in
    // millions, the second has the same sums in whole roubles. They are read as raw cells first
    // and then joined in pairs. Products joined before a fault stay in the caller's list even when
    // the result is false.
    quest::Rows<sProductionCells> cells;
    CString readError;
    const bool read = quest::ReadTable(ProductionCellsSpec(), cells, text, param, readError);
    // The stored rows read before a format error come first: their own faults are told first.
    for (size_t i = 0; i + 1 < cells.size(); i += 2) {
        // The name and unit are checked in the first row of the pair and the sums in the second.
        // The sums of the first row are not looked at, since they are merely rounded-down
        // millions.
        const sProductionCells &first = *cells[i], &second = *cells[i + 1];
        if (!first.Product[0])
            return error = quest::EmptyValueError(param, "Объем производства", "Product"), false;
        if (!first.Unit[0])
            return error = quest::EmptyValueError(param, "Единица измерения", "UnitProduct"), false;
        auto row = std::make_unique<sActivityRow>();
        row->Kind = kProductionRow;
        Put(row->Name, sizeof row->Name, first.Product);
        // The stored unit has to be present but its text is not kept: the amounts come from the
        // second row, so the unit in memory is roubles.
        Put(row->Unit, sizeof row->Unit, "Руб.");
        const char* const captions[3] = {"Сумма за первый год", "Сумма за второй год",
                                         "Сумма на отчетную дату"};
        for (int k = 0; k < 3; ++k) {
            if (second.Sum[k].empty())
                return error = quest::EmptyValueError(param, captions[k], kProductionSums[k]), false;
            Amount(*row, k) = Money(second.Sum[k].c_str());
        }
        rows.push_back(std::move(row));
    }
    // The reader's own error is returned after the pairs have been checked, so a missing value in
    // an earlier product takes precedence over it.
    if (!read) return error = readError, false;
    // An odd number of rows means that the last one has no partner. Three stored rows, for
    // instance, give one product and then the format error.
    if (cells.size() % 2 != 0) return error = quest::FormatError(param, ProductionCellsSpec().KeyList), false;
    return true;
}

// Makes the pair of rows that ReadProduction expects, the millions first and the whole roubles
// second. Swapping the two would make the reader take millions for roubles.
bool WriteProduction(const quest::Rows<sActivityRow>& rows, CString& text, CString* badKey) {
    quest::Rows<sProductionCells> cells;
    for (const auto& r : rows) {
        auto millions = std::make_unique<sProductionCells>(), whole = std::make_unique<sProductionCells>();
        Put(millions->Product, sizeof millions->Product, r->Name);
        Put(millions->Unit, sizeof millions->Unit, "Млн. руб.");
        const Money* sums[3] = {&r->Sum1, &r->Sum2, &r->Sum3};
        for (int k = 0; k < 3; ++k) {
            char buffer[64];
            // The cast cuts the fraction off, so 2999999 roubles are written as 2 million. The
            // amount is not lost by this, because the second row below carries it as 2999999.
            std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(sums[k]->ToDouble() * 0.000001));
            millions->Sum[k] = buffer;
            // Rounded to whole roubles, so 1234.56 is stored as 1235.
            std::snprintf(buffer, sizeof buffer, "%.0f", sums[k]->ToDouble());
            whole->Sum[k] = buffer;
        }
        cells.push_back(std::move(millions));
        cells.push_back(std::move(whole));
    }
    return quest::WriteTable(ProductionCellsSpec(), cells, text, badKey);
}

// Returns the shared spec of a kind; the specs are built once, on the first call. The numbers in
// the switch follow the order of the array, and a kind without a case of its own gets the
// wholesale spec.
const TableSpec<sActivityRow>& ActivitySpec(int kind) {
    static const TableSpec<sActivityRow> specs[4] = {
        MakeActivitySpec(kWholesaleRow), MakeActivitySpec(kRetailRow), MakeActivitySpec(kCommissionRow),
        MakeActivitySpec(kBuildingObject)};
    switch (kind) {
    case kRetailRow:
        return specs[1];
    case kCommissionRow:
        return specs[2];
    case kBuildingObject:
        return specs[3];
    default:
        return specs[0];
    }
}

const TableSpec<sCapacityRow>& CapacitySpec() {
    using R = sCapacityRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CCapacityWnd";
        s.FormatMessageId = 9;
        s.KeyList = "Capacity=проектная мощность~CapaYear1=за предыдущий год~CapaYear2=на отчетную дату~...";
        s.StrictOrder = true;
        // The capacities are required but are kept as text, so a figure may be stored together
        // with its unit and no number is checked here.
        s.Fields = {quest::TextField("Capacity", &R::Capacity, "Проектная мощность", true),
                    quest::TextField("CapaYear1", &R::CapaYear1, "За предыдуший год", true),
                    quest::TextField("CapaYear2", &R::CapaYear2, "На отчетную дату", true)};
        return s;
    }();
    return spec;
}

const TableSpec<sSupplierBuyerRow>& PartnerSpec(int selector) {
    static const TableSpec<sSupplierBuyerRow> specs[2] = {MakePartnerSpec(0), MakePartnerSpec(1)};
    // Selector 1 means buyers and any other value suppliers, which keeps the index within the
    // array.
    return specs[selector == 1 ? 1 : 0];
}

const TableSpec<sInvestmentRow>& InvestmentSpec() {
    using R = sInvestmentRow;
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CInvestmentWnd";
        s.FormatMessageId = 22;
        s.KeyList =
            "Object=объект инвестиций~SumFact=фактическая сумма инвестиций~CurFact=валюта фактических "
            "инвестиций~CurFactPr=валюта фактических инвестиций(печать)~SumPlan1=планируемая сумма "
            "инвестиций(1 "
            "год)~CurPlan1=валюта планируемых инвестиций(1 год)~CurPlan1Pr=валюта планируемых инвестиций(1 "
            "год)(печать)~SumPlan2=планируемая сумма инвестиций(2 год)~CurPlan2=валюта планируемых "
            "инвестиций(2 "
            "год)~CurPlan2Pr=валюта планируемых инвестиций(2 год)(печать)~Source=источники "
            "финансирования~...";
        s.StrictOrder = true;
        // The fields are added in the order shown by KeyList: the object, then amount, currency
        // and print text for the actual sum and the two planned years, and the source at the end.
        // A new field has to be placed in both.
        s.Fields = {quest::TextField("Object", &R::Object, "Объект инвестиций", true)};
        InvestmentFields(s.Fields, "SumFact", "CurFact", "CurFactPr", &R::SumFact, &R::CurFact);
        InvestmentFields(s.Fields, "SumPlan1", "CurPlan1", "CurPlan1Pr", &R::SumPlan1, &R::CurPlan1);
        InvestmentFields(s.Fields, "SumPlan2", "CurPlan2", "CurPlan2Pr", &R::SumPlan2, &R::CurPlan2);
        s.Fields.push_back(quest::TextField("Source", &R::Source));
        return s;
    }();
    return spec;
}

// Writes at most two decimals and drops those that are not needed: 1500.50 becomes "1500.5" and
// 1500.00 becomes "1500".
CString InvestmentAmountText(const Money& amount) {
    if (amount == 0.0) return "0";
    CString text;
    text.Format("%.2f", amount.ToDouble());
    // The zeros go first and the point after them. The point stops the first trim, so the zeros of
    // 1500 itself are kept.
    text.TrimRight('0');
    text.TrimRight('.');
    return text;
}

// The unit changes with the currency as well as its name: code 974 is shown in millions, and every
// other code, 0 included, in thousands of BYN.
const char* InvestmentUnit(int currency) {
    return currency == 974 ? "млн. BYR" : "тыс. BYN";
}

// ----------------------------------------------------------- period labels

int LabelCount(int grid) {
    // The capacity table has one dated column, the other grids have three. Loops over labels take
    // their limit from here.
    return grid == kCapacityGrid ? 1 : 3;
}

// Makes the column dates from the form's date. For a form of November 2025 the investment grid
// gets 01.01.2025, 01.01.2026 and 01.01.2027, the capacity grid gets 01.11.2025, and the other
// grids get 01.01.2023, 01.01.2024 and 01.11.2025. The last column of those grids thus shows the
// form's month, and the earlier ones the start of their years.
std::vector<CString> DefaultLabels(int grid, const Date& formDate) {
    const int n = LabelCount(grid);
    const long year = formDate.GetYear();
    const int month = formDate.GetMonth();
    std::vector<CString> labels;
    for (int i = 0; i < n; ++i) {
        CString label;
        if (grid == kInvestmentGrid)
            label.Format("01.01.%04ld", year + i);
        else
            label.Format("01.%02d.%04ld", i == n - 1 ? month : 1, year - n + 1 + i);
        labels.push_back(label);
    }
    return labels;
}

// Names the parameter that stores a column's label. The names count from 1 while i counts from 0;
// the single capacity label has no number, so i is not used for it.
CString LabelParam(int grid, int i) {
    switch (grid) {
    case kProductionGrid:
        return Numbered("YearProduction", i + 1);
    case kCapacityGrid:
        return "CapaDate";
    case kTradeGrid:
        return Numbered("YearTrade", i + 1);
    case kTransferGrid:
        return Numbered("YearTransfer", i + 1);
    case kBuildingGrid:
        return Numbered("YearBuilding", i + 1);
    default:
        return Numbered("YearInvestment", i + 1);
    }
}

// Brings a label to its stored form with the suffix "г.". The day becomes 01, and the month is
// kept just for the third column outside the investment grid and for capacity: 15.11.2025 is
// stored there as "01.11.2025г.", elsewhere as "01.01.2025г.".
CString StoredLabel(int grid, int i, const CString& label) {
    CString value = label + "г.";
    if ((i == 2 && grid != kInvestmentGrid) || grid == kCapacityGrid)
        value = "01." + value.Mid(3);
    else
        value = "01.01." + value.Mid(6);
    // Ten characters of date and two of suffix make 12. An empty or incomplete label gives another
    // length and is stored as an empty text.
    return value.GetLength() == 12 ? value : CString();
}

// A label that is not a date gives 0, so callers need not catch the exception of Date.
int LabelYear(const CString& label) {
    try {
        return static_cast<int>(Date(label.GetString(), DATE_DDMMYYYY).GetYear());
    } catch (...) {
        return 0;
    }
}

// -------------------------------------------------------------- the lists

ActivityTables::ActivityTables() {
    // The fixed rows get their captions and units here. They are not read from the parameters
    // later, so these texts are the ones that SaveFixedRows writes as trade units.
    productionTotal = Fixed(kProductionTotal, "Всего:", "Руб.");
    tradeTotal = Fixed(kTradeTotal, "Всего:", "Млн.руб.");
    tradeHeadings[0] = Fixed(kWholesaleHeading, "От оптовой торговли", "Млн.руб.");
    tradeHeadings[1] = Fixed(kRetailHeading, "От розничной торговли", "Млн.руб.");
    tradeHeadings[2] = Fixed(kCommissionHeading, "От комиссионной торговли", "Млн.руб.");
    for (int i = 0; i < 8; ++i)
        transfer[i] = Fixed(kTransferRow, kTransferNames[i][0], kTransferNames[i][1]);
    building[0] = Fixed(kBuildingTotal, "Всего:", "Млн.руб.");
    building[1] = Fixed(kBuildingPart, "1) Собственные силы", "Млн.руб.");
    building[2] = Fixed(kBuildingPart, "Субподряд", "Млн.руб.");
    building[3] = Fixed(kBuildingObjects, "2) по основным объектам/заказчикам", "Млн.руб.");
    for (int i = 0; i < 6; ++i)
        Put(sales[i].Name, sizeof sales[i].Name, kSaleNames[i]);
    // Gives each label list its full length in advance, because LoadYearLabels assigns by index
    // without resizing. The loop relies on the grid numbers being consecutive from kProductionGrid
    // to kInvestmentGrid.
    for (int g = kProductionGrid; g <= kInvestmentGrid; ++g)
        Labels(g).assign(static_cast<size_t>(LabelCount(g)), CString());
    // The views are filled last, once the fixed rows they point to are set, so that even an empty
    // form shows its totals and headings.
    RebuildProductionList();
    RebuildTradeList();
    RebuildBuildingList();
    RecalcSalesShares();
}

void ActivityTables::RecalcProductionTotal() {
    productionTotal.Sum1 = productionTotal.Sum2 = productionTotal.Sum3 = Money(0.0);
    for (const auto& r : production) {
        productionTotal.Sum1 += r->Sum1;
        productionTotal.Sum2 += r->Sum2;
        productionTotal.Sum3 += r->Sum3;
    }
}

// Puts the total first and the products after it. The old pointers are dropped without being
// followed, so this may be called after rows have been deleted.
void ActivityTables::RebuildProductionList() {
    productionView.clear();
    RecalcProductionTotal();
    productionView.push_back(&productionTotal);
    for (auto& r : production)
        productionView.push_back(r.get());
}

// Sums the rows of each table into its heading and the headings into the total. Wholesale rows of
// 10 and 20 with one retail row of 5 give headings of 30, 5 and 0 and a total of 35. The old
// values are cleared first, so repeated calls do not add up.
void ActivityTables::RecalcTradeTotals() {
    ZeroVolumes(tradeTotal);
    for (int t = 0; t < 3; ++t) {
        ZeroVolumes(tradeHeadings[t]);
        for (const auto& r : trade[t])
            AddVolumes(tradeHeadings[t], *r);
        AddVolumes(tradeTotal, tradeHeadings[t]);
    }
}

// The view runs total, heading, rows of that heading, next heading and so on. A heading is shown
// even when its table is empty, so the view has at least four rows.
void ActivityTables::RebuildTradeList() {
    tradeView.clear();
    RecalcTradeTotals();
    tradeView.push_back(&tradeTotal);
    for (int t = 0; t < 3; ++t) {
        tradeView.push_back(&tradeHeadings[t]);
        for (auto& r : trade[t])
            tradeView.push_back(r.get());
    }
}

// Clears the volumes of the entered rows too, not just the totals. The rows themselves stay in
// their lists, so the view remains valid and need not be rebuilt.
void ActivityTables::ZeroTradeTotals() {
    for (int t = 0; t < 3; ++t) {
        for (auto& r : trade[t])
            ZeroVolumes(*r);
        ZeroVolumes(tradeHeadings[t]);
    }
    ZeroVolumes(tradeTotal);
}

void ActivityTables::ZeroTransferRows() {
    for (sActivityRow& r : transfer) {
        ZeroVolumes(r);
        r.Sum1 = r.Sum2 = r.Sum3 = Money(0.0);
    }
}

// Row 3 is the sum of the objects and has to be ready before row 0, which adds rows 1 to 3. With
// 10 by own forces, 5 by subcontract and objects of 3 and 4, row 3 becomes 7 and row 0 becomes 22.
// Rows 1 and 2 are entered figures and are not changed.
void ActivityTables::RecalcBuildingTotals() {
    ZeroVolumes(building[3]);
    for (const auto& r : buildingObjects)
        AddVolumes(building[3], *r);
    ZeroVolumes(building[0]);
    for (int i = 1; i < 4; ++i)
        AddVolumes(building[0], building[i]);
}

// The objects come after the four fixed rows, the last of which is their heading.
void ActivityTables::RebuildBuildingList() {
    buildingView.clear();
    RecalcBuildingTotals();
    for (sActivityRow& r : building)
        buildingView.push_back(&r);
    for (auto& r : buildingObjects)
        buildingView.push_back(r.get());
}

void ActivityTables::ZeroBuildingTotals() {
    for (auto& r : buildingObjects)
        ZeroVolumes(*r);
    for (int i = 1; i < 4; ++i)
        ZeroVolumes(building[i]);
    // Rows 1 to 3 and the objects are zero by now, so this sets the overall total to zero as well.
    RecalcBuildingTotals();
}

// Fills the total from rows 1, 2 and 4. With 100 at home, 50 nearby, 20 of which in row 3, and 30
// far away, the total is 180 and not 200.
void ActivityTables::RecalcSalesSums() {
    // The two "В том числе" rows are parts of the markets above them.
    sales[0].Sum1 = sales[1].Sum1 + sales[2].Sum1 + sales[4].Sum1;
    sales[0].Sum2 = sales[1].Sum2 + sales[2].Sum2 + sales[4].Sum2;
}

// Adds the shares over the same rows as the sums. LoadFixedRows depends on this for the total's
// shares, which it does not read.
void ActivityTables::RecalcSalesShares() {
    sales[0].Weight1 = sales[1].Weight1 + sales[2].Weight1 + sales[4].Weight1;
    sales[0].Weight2 = sales[1].Weight2 + sales[2].Weight2 + sales[4].Weight2;
}

// Gives the list of a trade kind, or null for a kind that is not one of the three. The list stays
// owned by this object, and RebuildTradeList must follow when rows are added to it or removed.
quest::Rows<sActivityRow>* ActivityTables::TradeList(int kind) {
    for (int t = 0; t < 3; ++t)
        if (kTradeKinds[t] == kind) return &trade[t];
    return nullptr;
}

void ActivityTables::LoadYearLabels(std::vector<CParam>& params, int grid, int mode, const Date& formDate,
                                    CString& error) {
    std::vector<CString>& list = Labels(grid);
    // In these modes the labels are made afresh from the form's date and the stored parameters are
    // not looked at.
    if (mode == 0 || mode == 2 || mode == 3) {
        list = DefaultLabels(grid, formDate);
        return;
    }
    for (int i = 0; i < LabelCount(grid); ++i) {
        CString value;
        if (GetParamValue(params, LabelParam(grid, i), value, error)) continue; // the note tells it
        // Takes off the two characters of the suffix that StoredLabel added, so "01.11.2025г."
        // becomes "01.11.2025". A text shorter than two characters gives an empty label.
        list[static_cast<size_t>(i)] = value.Left(value.GetLength() >= 2 ? value.GetLength() - 2 : 0);
    }
}

bool ActivityTables::SaveYearLabels(std::vector<CParam>& params, int grid, CString& error) const {
    const std::vector<CString>& list = labels[grid - kProductionGrid];
    for (int i = 0; i < LabelCount(grid); ++i)
        if (SetParamValue(params, LabelParam(grid, i), StoredLabel(grid, i, list[static_cast<size_t>(i)]),
                          error))
            break;
    // Success is judged by the error text, so the caller must pass it in empty; a message left
    // from an earlier step would count as a failure here.
    return error.IsEmpty();
}

// Replaces the rows of the named table with those in the text. The old rows are cleared first, so
// after a failure the list holds what was read up to the fault, not its former content.
bool ActivityTables::LoadTable(const char* name, const char* text, const quest::TableParam& param,
                               CString& error) {
    const CString n = name;
    if (n == "_TableProduction") {
        production.clear();
        const bool read = ReadProduction(production, text, param, error);
        // Done even when reading failed: the old rows are gone, and the view would otherwise keep
        // pointers to them. The total is recomputed from the new rows at the same time.
        RebuildProductionList();
        return read;
    }
    if (n == "_TableCapacity")
        return capacity.clear(), quest::ReadTable(CapacitySpec(), capacity, text, param, error);
    for (int t = 0; t < 3; ++t)
        if (n == kTradeTables[t]) {
            trade[t].clear();
            const bool read = quest::ReadTable(ActivitySpec(kTradeKinds[t]), trade[t], text, param, error);
            // Recomputes the headings and the total of all three trade tables, so it also replaces
            // values that LoadFixedRows has set for another of them.
            RebuildTradeList();
            return read;
        }
    if (n == "_TableBuilding") {
        buildingObjects.clear();
        const bool read =
            quest::ReadTable(ActivitySpec(kBuildingObject), buildingObjects, text, param, error);
        RebuildBuildingList();
        return read;
    }
    if (n == "_TableSupplier" || n == "_TableBuyer") {
        const int s = n == "_TableBuyer" ? 1 : 0;
        partners[s].clear();
        return quest::ReadTable(PartnerSpec(s), partners[s], text, param, error);
    }
    if (n == "_TableInvestment")
        return investments.clear(), quest::ReadTable(InvestmentSpec(), investments, text, param, error);
    // A name that matches no table changes nothing and counts as success.
    return true;
}

// Writes the rows of the named table as text. The text is emptied first, so an unknown name gives
// an empty text and true.
bool ActivityTables::SaveTable(const char* name, CString& text, CString* badKey) const {
    const CString n = name;
    text.Empty();
    if (n == "_TableProduction") return WriteProduction(production, text, badKey);
    if (n == "_TableCapacity") return quest::WriteTable(CapacitySpec(), capacity, text, badKey);
    for (int t = 0; t < 3; ++t)
        if (n == kTradeTables[t])
            return quest::WriteTable(ActivitySpec(kTradeKinds[t]), trade[t], text, badKey);
    if (n == "_TableBuilding")
        return quest::WriteTable(ActivitySpec(kBuildingObject), buildingObjects, text, badKey);
    if (n == "_TableSupplier") return quest::WriteTable(PartnerSpec(0), partners[0], text, badKey);
    if (n == "_TableBuyer") return quest::WriteTable(PartnerSpec(1), partners[1], text, badKey);
    if (n == "_TableInvestment") return quest::WriteTable(InvestmentSpec(), investments, text, badKey);
    return true;
}

// Puts the stored figures into the fixed rows, replacing what was computed from the tables. It has
// to run after LoadTable, whose rebuilding would overwrite them with fresh sums. A failure returns
// at once and leaves the rows read so far changed.
bool ActivityTables::LoadFixedRows(std::vector<CParam>& params, const char* name, CString& error) {
    const CString n = name;
    if (n == "_TableProduction") {
        for (int i = 0; i < 3; ++i) {
            double millions = 0;
            if (GetParamDouble(params, Numbered("AllProductionSum", i + 1), millions, error)) return false;
            // The parameter is in millions and the row in roubles, so 15 becomes 15000000. A total
            // of 15600000 is saved as 15, and so comes back as 15000000 until it is summed from
            // the products again.
            Amount(productionTotal, i) = Money(millions * 1000000.0);
        }
        return true;
    }
    for (int t = 0; t < 3; ++t)
        if (n == kTradeTables[t]) {
            // The total's values come with the wholesale heading's.
            if (t == 0 && !ReadVolumes(params, "AllTradeSum", tradeTotal, error)) return false;
            // The stem at t + 1 skips the overall total; the retail heading, for example, is read
            // from AllRozSum1 to AllRozSum3.
            return ReadVolumes(params, CString(kTradeStems[t + 1]) + "Sum", tradeHeadings[t], error);
        }
    if (n == "Transfer") {
        for (int i = 0; i < 8; ++i)
            if (!ReadVolumes(params, kTransferStems[i], transfer[i], error)) return false;
        return true;
    }
    if (n == "_TableBuilding") {
        for (int i = 0; i < 4; ++i)
            if (!ReadVolumes(params, kBuildingStems[i], building[i], error)) return false;
        return true;
    }
    if (n == "Sales") {
        for (int i = 0; i < 6; ++i) {
            sStructureSaleRow& r = sales[i];
            const CString stem = kSaleStems[i];
            if (!ReadLong(params, stem + "Sum1", r.Sum1, error)) return false;
            // Row 0 is the total: its sums are read like the others, but its shares are left to
            // RecalcSalesShares below.
            if (i > 0 && !ReadLong(params, stem + "Weight1", r.Weight1, error)) return false;
            if (!ReadLong(params, stem + "Sum2", r.Sum2, error)) return false;
            if (i > 0 && !ReadLong(params, stem + "Weight2", r.Weight2, error)) return false;
        }
        RecalcSalesShares();
        return true;
    }
    return true;
}

bool ActivityTables::SaveFixedRows(std::vector<CParam>& params, const char* name, CString& error) const {
    const CString n = name;
    if (n == "_TableProduction") {
        if (SetParamValue(params, "AllProductionUnit", "Млн. руб.", error)) return false;
        const Money* sums[3] = {&productionTotal.Sum1, &productionTotal.Sum2, &productionTotal.Sum3};
        for (int i = 0; i < 3; ++i)
            if (!WriteLong(params, Numbered("AllProductionSum", i + 1),
                           static_cast<long>(sums[i]->ToDouble() * 0.000001), error))
                return false;
        return true;
    }
    // In the order of kTradeStems, so that one index picks both the row and its parameter names.
    const sActivityRow* rows[4] = {&tradeTotal, &tradeHeadings[0], &tradeHeadings[1], &tradeHeadings[2]};
    for (int t = 0; t < 3; ++t)
        if (n == kTradeTables[t]) {
            // Table 0 saves rows 0 and 1, the total and the wholesale heading; table 1 saves row 2
            // and table 2 saves row 3. The total is thus written once, together with the wholesale
            // table, as LoadFixedRows expects.
            for (int k = t == 0 ? 0 : t + 1; k <= t + 1; ++k) {
                const CString stem = kTradeStems[k];
                if (SetParamValue(params, stem + "Unit", rows[k]->Unit, error) ||
                    !WriteVolumes(params, stem + "Sum", *rows[k], error))
                    return false;
            }
            return true;
        }
    if (n == "Transfer") {
        for (int i = 0; i < 8; ++i)
            if (!WriteVolumes(params, kTransferStems[i], transfer[i], error)) return false;
        return true;
    }
    if (n == "_TableBuilding") {
        for (int i = 0; i < 4; ++i)
            if (!WriteVolumes(params, kBuildingStems[i], building[i], error)) return false;
        return true;
    }
    if (n == "Sales") {
        for (int i = 0; i < 6; ++i) {
            const sStructureSaleRow& r = sales[i];
            const CString stem = kSaleStems[i];
            // The shares of row 0 are written too, although loading computes them again from the
            // markets.
            if (!WriteLong(params, stem + "Sum1", r.Sum1, error) ||
                !WriteLong(params, stem + "Weight1", r.Weight1, error) ||
                !WriteLong(params, stem + "Sum2", r.Sum2, error) ||
                !WriteLong(params, stem + "Weight2", r.Weight2, error))
                return false;
        }
        return true;
    }
    return true;
}

// Tells whether a parameter holds a table text that LoadTable and SaveTable handle. Those two
// return true for an unknown name, so a caller cannot learn it from them, and a new table has to
// be added here as well. "Transfer" and "Sales" are left out because they consist of fixed rows
// alone.
bool IsActivityTable(const char* name) {
    for (const char* n :
         {"_TableProduction", "_TableCapacity", "_TableTradeOpt", "_TableTradeRoz", "_TableTradeKom",
          "_TableBuilding", "_TableSupplier", "_TableBuyer", "_TableInvestment"})
        if (std::strcmp(n, name) == 0) return true;
    return false;
}

} // namespace tressal
