/*
 * Keeps the table of borrowed funds or, for a variant other than 0, of guarantees, together with
 * its six repayment years and its row dialog. The variant picks the field spec that turns rows
 * into parameter text and back, the columns and the cell mapping. The years live in the window:
 * they are typed into the title, saved under parameters of their own and passed to the dialog,
 * which labels its six repayment sums with them. The dialog works on its own values, and the row
 * changes only after OK.
 */
#include "borrowedfunds.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "plugins/questionnaires/common/leavedate.h"
#include "controls/mirandel/checklist.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/bankdict.h"
#include "pagelayout.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "rowcells.h"
#include "rowdlg.h"

namespace quest {

// The position is the kind's code: KindCodeOf returns it, the dialog uses the list selection as an
// index here, and CreditorIsTyped names 6, 13 and 14 by number. Moving an entry would change the
// meaning of saved codes; adding one also touches the limits of 15 and 14 written out in those
// places.
const char* const kBorrowedKinds[15] = {
    "Краткосрочный кредит",
    "Долгосрочный кредит",
    "Овердрафт",
    "Аккредитив (со 100%-м покрытием за счет средств клиента к открытию аккредитива)",
    "Иной аккредитив",
    "Банковский лизинг",
    "Иной лизинг",
    "Факторинг",
    "Банковское поручительство",
    "Гарантия (отсрочка таможенных платежей)",
    "Гарантия (приобретение акцизный марок)",
    "Гарантия БАМАП",
    "Тендерная гарантия",
    "Займ",
    "Иное"};

// The code of a security kind is its position plus one, so codes run from 1 to 10. They are set as
// item data in the dialog's list and saved in KindSuretyTab.
const char* const kSecurityKinds[10] = {"Поручительство третьих лиц",
                                        "Залог товаров в обороте",
                                        "Залог имущества (основных средств)",
                                        "Залог недвижимости (ипотека)",
                                        "Залог автотранспорта",
                                        "Гарантийный депозит денег",
                                        "Страхование риска невозврата кредита",
                                        "Страхование финансовых рисков",
                                        "Залог прав получения имущества",
                                        "Без обеспечения"};

// True where the creditor need not be a bank: other leasing (6), a loan (13) and other (14). A
// kind outside the list, code -1, also takes a typed name. An overdraft, code 2, takes the bank
// list instead.
bool CreditorIsTyped(long kindCode) {
    return kindCode == 6 || kindCode == 13 || kindCode == 14 || kindCode < 0 || kindCode > 14;
}

namespace {

constexpr char kBorrowedTableName[] =
    "Сведения о привлеченных заемных средствах: кредитах , гарантиях, факторинге в других банках; займах, "
    "лизинге";

// Gives a composed name storage that lasts for the whole program, since the specs keep plain char
// pointers. A deque is used because push_back leaves its existing elements in place; a vector
// could move its strings and leave earlier pointers dangling. Each call adds an entry, even for a
// repeated name, so this suits only specs built once.
const char* BfKey(const std::string& key) {
    static std::deque<std::string> keys;
    keys.push_back(key);
    return keys.back().c_str();
}

using BfRow = sBorrowedFundsRow;

CString Fixed2(double v) {
    CString t;
    t.Format("%.02f", v);
    return t;
}

CString LongText(long v) {
    CString t;
    t.Format("%ld", v);
    return t;
}

// For members held as CString. An empty text is reported as Empty and leaves the member as it was.
TableField<BfRow> BfString(const char* key, CString BfRow::*member, const char* caption) {
    TableField<BfRow> f{key, caption, 0, {}, {}};
    f.Write = [member](const BfRow& r) { return r.*member; };
    f.Read = [member](BfRow& r, const std::string& v) {
        if (v.empty()) return ValueRead::Empty;
        r.*member = v.c_str();
        return ValueRead::Stored;
    };
    return f;
}

// A required number refuses an empty text, and with refuseNegative also one below zero. For the
// currency code "-1" is therefore refused, while for the kind code it is stored, as it marks a
// kind typed by hand. An optional number turns an empty text into 0.
TableField<BfRow> BfLong(const char* key, long BfRow::*member, const char* caption, bool required,
                         bool refuseNegative) {
    TableField<BfRow> f{key, caption, 0, {}, {}};
    f.Write = [member](const BfRow& r) { return LongText(r.*member); };
    f.Read = [member, required, refuseNegative](BfRow& r, const std::string& v) {
        const long n = std::atol(v.c_str());
        if (required && (v.empty() || (refuseNegative && n < 0))) return ValueRead::Empty;
        r.*member = n;
        return ValueRead::Stored;
    };
    return f;
}

// Accepts whatever it is given: an empty or non-numeric text becomes 0. A field that must refuse
// such input replaces Read, as the contract sum does.
TableField<BfRow> BfAmount(const char* key, double BfRow::*member) {
    TableField<BfRow> f{key, "", 0, {}, {}};
    f.Write = [member](const BfRow& r) { return Fixed2(r.*member); };
    f.Read = [member](BfRow& r, const std::string& v) {
        r.*member = std::atof(v.c_str());
        return ValueRead::Stored;
    };
    return f;
}

// A date that must name a day: an empty text, or one of separators only, is refused.
TableField<BfRow> BfDay(const char* key, Date BfRow::*member, const char* caption) {
    TableField<BfRow> f = DateField(key, member, caption, true);
    // The first reader is copied so that the new one can call it after taking its place.
    auto read = f.Read;
    f.Read = [read, member](BfRow& r, const std::string& v) {
        const ValueRead result = read(r, v);
        // The inner reader has already stored the date by now, so on this refusal the row holds
        // the empty date.
        if (result == ValueRead::Stored && (r.*member).ToLong() == 0) return ValueRead::Empty;
        return result;
    };
    return f;
}

// Builds both specs from one description. Parameter names differ only by suffix: the stem
// "SumContract" becomes "SumContractBorr" or "SumContractGuarant". KeyList and Fields name the
// same columns in the same order, so a column added to one belongs at the same place in the other.
TableSpec<BfRow> MakeBorrowedSpec(bool guarantees) {
    const std::string sfx = guarantees ? "Guarant" : "Borr";
    auto key = [&sfx](const char* stem) { return BfKey(stem + sfx); };
    TableSpec<BfRow> s;
    s.ClassName = guarantees ? "CBorrowedFundsWnd2" : "CBorrowedFundsWnd";
    s.FormatMessageId = 16;
    // Each entry is a parameter name, "=" and its meaning, with "~" between entries.
    s.KeyList = BfKey("Kind" + sfx + "=вид привлеченных средств~CodeKind" + sfx + "=код вида~CodeBank" + sfx +
                      "=код банка~NameCreditor" + sfx + "=банк/лизинговая компания/займодавец~DateContract" +
                      sfx + "=дата договора~Target" + sfx + "=целевое назначение~SumContract" + sfx +
                      "=сумма по договору~CodeCurrContr" + sfx + "=код валюты договора~CurrencyContr" + sfx +
                      "=валюта договора~EndDate" + sfx + "=дата окончания выдачи~SumDebt" + sfx +
                      "=фактическая задолженность~CodeCurrDebt" + sfx +
                      "=код валюты задолженности~CurrencyDebt" + sfx + "=валюта задолженности~Sum1" + sfx +
                      "=погашение в году 1~Sum2" + sfx + "=погашение в году 2~Sum3" + sfx +
                      "=погашение в году 3~Sum4" + sfx + "=погашение в году 4~Sum5" + sfx +
                      "=погашение в году 5~Sum6" + sfx + "=погашение в году 6~KindSurety" + sfx +
                      "=вид обеспечения~KindSuretyTab" + sfx + "=коды видов обеспечения~SumSurety" + sfx +
                      "=объем обеспечения~CodeCurrSurety" + sfx + "=код валюты обеспечения~CurrencySurety" +
                      sfx + "=валюта обеспечения~QuitTance" + sfx + "=дата окончательного погашения~...");
    // OnAdd checks the same limit with a number of its own, and the message below spells it out,
    // so the three change together.
    s.MaxRows = 10;
    s.TooManyRows =
        BfKey(std::string("Нельзя ввести более 10-ти строк в таблице \"") + kBorrowedTableName + "\".");
    // The parameter holds the bank's BIC, not the dictionary code the row uses: writing looks the
    // BIC up, reading finds the code again.
    TableField<BfRow> bank{
        key("CodeBank"), "", 0,
        [](const BfRow& r) { return CString(CBankDict::GetBICByDate(r.BankCode).c_str()); },
        [](BfRow& r, const std::string& v) {
            // A creditor that is no bank of the dictionary stays none.
            const long code = v.empty() ? -1 : BankCodeOfText(v.c_str());
            // Codes of 0 and below all become -1, the same value the dialog stores when the
            // creditor is typed.
            r.BankCode = code < 1 ? -1 : code;
            return ValueRead::Stored;
        }};
    bank.Position = 2;
    // The purpose is mandatory for borrowed funds only, since the guarantees have none to enter.
    TableField<BfRow> target = TextField(key("Target"), &BfRow::Target, "Целевое назначение", !guarantees);
    if (!guarantees) {
        auto read = target.Read;
        target.Read = [read](BfRow& r, const std::string& v) {
            // A purpose that starts with a negative number, such as "-1", counts as not filled in.
            // Ordinary words convert to 0 and go on to the usual text reader.
            if (std::atol(v.c_str()) < 0) return ValueRead::Empty;
            return read(r, v);
        };
    }
    TableField<BfRow> contract = BfAmount(key("SumContract"), &BfRow::SumContract);
    contract.Caption = "Сумма по договору";
    // Replaces the lenient amount reader: the contract sum must be above zero, so "0.00" and an
    // empty text are refused and "1500.50" is stored.
    contract.Read = [](BfRow& r, const std::string& v) {
        const double sum = std::atof(v.c_str());
        if (v.empty() || sum <= 0) return ValueRead::Empty;
        r.SumContract = sum;
        return ValueRead::Stored;
    };
    s.Fields = {
        TextField(key("Kind"), &BfRow::Kind, "Вид привлеченных заемных средств", true),
        BfLong(key("CodeKind"), &BfRow::KindCode, "Код вида привлеченных заемных средств", true, false),
        bank,
        TextField(key("NameCreditor"), &BfRow::Creditor, "Банк/лизинговая компания/займодавец", true),
        BfDay(key("DateContract"), &BfRow::ContractDate, "Дата  договора"),
        target,
        contract,
        BfLong(key("CodeCurrContr"), &BfRow::CurrContrCode, "Код валюты по договору", true, true),
        TextField(key("CurrencyContr"), &BfRow::CurrContr, "Валюта по договору", true),
        DateField(key("EndDate"), &BfRow::EndDate),
        BfAmount(key("SumDebt"), &BfRow::SumDebt),
        BfLong(key("CodeCurrDebt"), &BfRow::CurrDebtCode, "", false, false),
        TextField(key("CurrencyDebt"), &BfRow::CurrDebt),
    };
    // Sum[0] is kept as "Sum1" plus the suffix, and so on up to "Sum6". The lambdas take i by
    // value, because they run long after the loop has ended.
    for (int i = 0; i < 6; ++i) {
        TableField<BfRow> sum{BfKey("Sum" + std::to_string(i + 1) + sfx), "", 0,
                              [i](const BfRow& r) { return Fixed2(r.Sum[i]); },
                              [i](BfRow& r, const std::string& v) {
                                  r.Sum[i] = std::atof(v.c_str());
                                  return ValueRead::Stored;
                              }};
        s.Fields.push_back(sum);
    }
    s.Fields.push_back(BfString(key("KindSurety"), &BfRow::KindSurety, "Вид обеспечения"));
    s.Fields.push_back(
        BfString(key("KindSuretyTab"), &BfRow::KindSuretyTab, "Вид обеспечения (перечисление)"));
    s.Fields.push_back(BfAmount(key("SumSurety"), &BfRow::SumSurety));
    s.Fields.push_back(BfLong(key("CodeCurrSurety"), &BfRow::CurrSuretyCode, "", false, false));
    s.Fields.push_back(TextField(key("CurrencySurety"), &BfRow::CurrSurety));
    s.Fields.push_back(BfDay(key("QuitTance"), &BfRow::QuitTance, "Дата  окончательного погашения"));
    return s;
}

// ---------------------------------------------------------------- the dialog

enum {
    kBfKind = 1217,
    kBfBank = 1061,
    kBfCreditor = 1219,
    kBfContractDate = 1220,
    kBfTarget = 1221,
    kBfContractSum = 1222,
    kBfContractCurrency = 1223,
    kBfEndDate = 1224,
    kBfHelpEnd = 1511,
    kBfDebt = 1225,
    kBfDebtCurrency = 1226,
    kBfHelpSchedule = 1512,
    kBfSecurity = 1049,
    kBfSecuritySum = 1240,
    kBfSecurityCurrency = 1241,
    kBfFinal = 1242
};
// Edit fields and labels of the six repayments, matched by position: entry i of both arrays
// belongs to year i and to Sum[i]. The control numbers do not run in sequence, so they cannot be
// computed from the index.
const int kBfRepayments[6] = {1145, 1148, 1056, 1057, 1058, 1059};
const int kBfRepaymentLabels[6] = {1227, 1229, 1231, 1233, 1235, 1237};

// Needs an exact match. The kind's combo box can be edited, and a text changed by one letter gives
// -1, which leads to a typed creditor.
long KindCodeOf(const CString& text) {
    for (long i = 0; i < 15; ++i)
        if (text == kBorrowedKinds[i]) return i;
    return -1;
}

// The bank list for a bank's creditor, the typed name for another.
void KindRule(CRowDlg& d, long code) {
    const bool typed = CreditorIsTyped(code);
    if (typed)
        d.Value(kBfBank).code = -1;
    else
        d.Value(kBfCreditor).text.Empty();
    if (CWnd* w = d.GetDlgItem(kBfCreditor)) w->ShowWindow(typed ? SW_SHOW : SW_HIDE);
    if (CWnd* w = d.GetDlgItem(kBfBank)) w->ShowWindow(typed ? SW_HIDE : SW_SHOW);
}

CCheckListBox* SecurityList(CRowDlg& d) {
    return dynamic_cast<CCheckListBox*>(d.Control(kBfSecurity));
}

// The ticked kinds in list order: their names joined by "; ", codes by "|".
void CheckedSecurity(CRowDlg& d, CString& names, CString& codes) {
    names.Empty();
    codes.Empty();
    CCheckListBox* list = SecurityList(d);
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) {
        if (!list->GetCheck(i)) continue;
        CString name;
        list->GetText(i, name);
        if (!names.IsEmpty()) names += "; ";
        names += name;
        if (!codes.IsEmpty()) codes += "|";
        // The code comes from the item data, so it does not depend on the position in the list.
        codes += LongText(static_cast<long>(list->GetItemData(i)));
    }
}

} // namespace

// Each spec is built on the first call to this function and then lives until the program ends, so
// the reference may be kept.
const TableSpec<sBorrowedFundsRow>& BorrowedFundsSpec(int variant) {
    static const TableSpec<BfRow> borrowed = MakeBorrowedSpec(false);
    static const TableSpec<BfRow> guarantees = MakeBorrowedSpec(true);
    return variant == 0 ? borrowed : guarantees;
}

// The borrowed funds have 16 columns, the guarantees 13. The columns with empty titles belong to
// the group on their left, whose heading Create joins across them. Inserting or removing a column
// shifts the numbers used in the cell mapping, Create, YearColumn and GetTitle.
CBorrowedFundsWnd::CBorrowedFundsWnd(int variant, TableFlavour flavour)
    : CTableWnd<sBorrowedFundsRow>(
          BorrowedFundsSpec(variant), "Сведения о привлеченных заемных средствах",
          variant == 0 ? std::vector<Column>{{"Вид привлеченных заемных средств", 15, true},
                                             {"Банк/лизинговая компания/займодавец", 17, true},
                                             {"Дата договора", 10},
                                             {"Целевое назначение", 15, true},
                                             {"Сумма и валюта по договору", 14, true},
                                             {"Дата окончания выдачи (возобновляемости) по договору", 16},
                                             {"Фактическая задолженность в валюте сделки", 22, true},
                                             {"График погашения   в", 8, true},
                                             {"", 8, true},
                                             {"", 8, true},
                                             {"", 8, true},
                                             {"", 8, true},
                                             {"", 8, true},
                                             {"Обеспечение", 15, true},
                                             {"", 15, true},
                                             {"Дата  окончательного погашения", 17}}
                       : std::vector<Column>{{"Вид привлеченных заемных средств", 25, true},
                                             {"Банк/лизинговая компания/займодавец", 25, true},
                                             {"Дата договора", 10},
                                             {"Сумма и валюта по договору", 14, true},
                                             {"Фактическая задолженность в валюте сделки", 22, true},
                                             {"График погашения в", 8, true},
                                             {"", 8, true},
                                             {"", 8, true},
                                             {"", 8, true},
                                             {"", 8, true},
                                             {"", 8, true},
                                             {"Обеспечение", 25, true},
                                             {"Дата окончательного погашения", 17}},
          [variant](const sBorrowedFundsRow& r, ROWCOL col) -> CString {
              // The guarantees have no purpose, end of issue and security amount.
              static const int borrowed[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
              // Maps a guarantee column to the borrowed-funds number the switch works with. Column
              // 4 becomes 5, the contract sum; columns 6 to 11 become 8 to 13, the repayments;
              // column 13 becomes 16, the final date.
              static const int guarantees[14] = {0, 1, 2, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16};
              // A column past the end of its table maps to 0, which yields an empty cell.
              const int c =
                  variant == 0 ? (col <= 16 ? borrowed[col] : 0) : (col <= 13 ? guarantees[col] : 0);
              switch (c) {
              case 1:
                  return r.Kind;
              case 2:
                  return r.Creditor;
              case 3:
                  return DateText(r.ContractDate);
              case 4:
                  return r.Target;
              case 5:
                  return MoneyWithCurrency(r.SumContract, r.CurrContr);
              case 6:
                  return DateText(r.EndDate);
              case 7:
                  return MoneyWithCurrency(r.SumDebt, r.CurrDebt);
              case 14:
                  return r.KindSurety;
              case 15:
                  // An amount of practically zero leaves the cell blank instead of showing a zero
                  // with a currency.
                  return r.SumSurety > 0.000001 || r.SumSurety < -0.000001
                             ? MoneyWithCurrency(r.SumSurety, r.CurrSurety)
                             : CString();
              case 16:
                  return DateText(r.QuitTance);
              default:
                  // Columns 8 to 13 are the six repayments: column 10 shows Sum[2], the third
                  // year.
                  return c >= 8 && c <= 13 ? MoneyText(r.Sum[c - 8]) : CString();
              }
          },
          [this](sBorrowedFundsRow& row, int mode, CWnd* parent) {
              // The members are read when a row is edited, so the dialog gets the years as they
              // stand then. They are initialised after the base class, so this callback must not
              // run while the base is being constructed.
              return EditBorrowedFunds(row, mode, parent, m_variant, m_years, m_flavour);
          }),
      m_variant(variant), m_flavour(flavour) {
    m_headerHeight = 40;
    // The guarantor's titles keep single blanks.
    if (flavour == TableFlavour::Guarantor && variant == 0) {
        // The vector counts from 0 and the grid columns from 1: these are columns 8 and 16.
        m_columns[7].title = "График погашения в";
        m_columns[15].title = "Дата окончательного погашения";
    }
    ResetYears();
}

// Sets six consecutive years, each twelve months after the last. If the starting date falls in
// 2024, the titles read 2024 to 2029.
void CBorrowedFundsWnd::ResetYears() {
    Date year;
    year.ResetZeroTime();
    for (Date& y : m_years) {
        y = year;
        year.AddMonth(12);
    }
}

// Titles are joined only once the base has created the grid. The repayment years are columns 8 to
// 13 for borrowed funds and 6 to 11 for guarantees, the same ranges YearColumn uses; borrowed
// funds also join the two security columns.
BOOL CBorrowedFundsWnd::Create(CWnd* page, UINT id) {
    if (!CTableWndBase::Create(page, id)) return FALSE;
    if (m_variant == 0) {
        JoinTitles(8, 13, FALSE);
        JoinTitles(14, 15, TRUE);
    } else {
        JoinTitles(6, 11, TRUE);
    }
    return TRUE;
}

// Turns a grid column into an index of m_years, or -1 for any other column. Column 10 is year 2 in
// the borrowed funds and year 4 in the guarantees. Callers test for -1 before they index the
// array.
int CBorrowedFundsWnd::YearColumn(ROWCOL col) const {
    const ROWCOL first = m_variant == 0 ? 8 : 6;
    return col >= first && col < first + 6 ? static_cast<int>(col - first) : -1;
}

// The base fills in text and style first; only title row 1 is then changed. A year that is not set
// leaves an empty text.
char* CBorrowedFundsWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CTableWndBase::GetTitle(row, col, buffer, style);
    if (row != 1) return buffer;
    const int y = YearColumn(col);
    if (y >= 0) {
        if (m_years[y].ToLong() != 0)
            std::snprintf(buffer, 1024, "%ld", m_years[y].GetYear());
        else
            buffer[0] = 0;
        // Four digits may be typed, and "ГГГГ" stands in for those missing. TypeYear relies on
        // this: a text without any digit means the year was cleared.
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(GX_IDS_UA_INPUTMASK, "####")
            .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "ГГГГ");
    }
    // The second title row names the two halves of the joined security heading.
    if (m_variant == 0 && col == 14) std::strcpy(buffer, "вид обеспечения");
    if (m_variant == 0 && col == 15) std::strcpy(buffer, "объем обеспечения");
    return buffer;
}

// Only the six year cells of the second title row can be typed into.
bool CBorrowedFundsWnd::CanEditTitle(ROWCOL row, ROWCOL col) {
    return row == 1 && YearColumn(col) >= 0;
}

void CBorrowedFundsWnd::StoreTitle(ROWCOL row, ROWCOL col, const CString& text) {
    // The check guarantees an index from 0 to 5 for TypeYear. A text it refuses leaves the former
    // year in place.
    if (CanEditTitle(row, col)) TypeYear(YearColumn(col), text);
}

// Stores a typed year as 1 January of that year: "2027" becomes 01.01.2027. A text without digits
// clears the year and counts as success. Digits mixed with other characters, or more than four
// characters, return false without a message, and the stored year stays.
bool CBorrowedFundsWnd::TypeYear(int i, const CString& text) {
    bool digit = false, onlyDigits = true;
    for (const char* p = text.GetString(); *p; ++p) {
        const bool d = std::isdigit(static_cast<unsigned char>(*p)) != 0;
        digit = digit || d;
        onlyDigits = onlyDigits && d;
    }
    if (!digit) {
        m_years[i] = Date(0L);
        return true;
    }
    if (!onlyDigits || text.GetLength() > 4) return false;
    try {
        m_years[i] = Date(CString("01.01." + text).GetString(), DATE_DDMMYYYY);
        return true;
    } catch (const DateError&) {
        // The Date constructor threw before the assignment, so the old year is still there. The
        // failure is logged and the user is told.
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CBorrowedFundsWnd::OnEndEditing",
                            "Ошибка при преобразовании параметра в тип Date");
        MessageBox("Введите корректную дату.", "Сообщение", MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

// A row's six repayments mean nothing without years, so at least one must be set before a row can
// be added. That is asked first, then the limit of ten rows; only when both hold does the base
// open the new row.
void CBorrowedFundsWnd::OnAdd() {
    bool any = false;
    for (const Date& y : m_years)
        any = any || y.ToLong() != 0;
    if (!any) {
        MessageBox("Сначала укажите отчетный период", "Сообщение", MB_OK | MB_ICONWARNING);
        return;
    }
    if (RowCount() >= 10) {
        MessageBox("Нельзя ввести более 10-ти строк", "Сообщение", MB_OK | MB_ICONWARNING);
        return;
    }
    CTableWndBase::OnAdd();
}

// Writes the years as "YearBorr1" to "YearBorr6", or "YearGuarant1" to "YearGuarant6". A year that
// is not set is written as an empty value, so an older one does not remain in the parameters.
bool CBorrowedFundsWnd::SaveYearParams(std::vector<CParam>& params, CString& error) const {
    for (int i = 0; i < 6; ++i) {
        CString name, value;
        name.Format(m_variant == 0 ? "YearBorr%d" : "YearGuarant%d", i + 1);
        // The last four characters of the date text are the year.
        if (m_years[i].ToLong() != 0) value = DateText(m_years[i]).Right(4);
        if (SetParamValue(params, name, value, error)) return false;
    }
    return error.IsEmpty();
}

// In mode 2 the parameters are not consulted and the default years are set. Otherwise each year is
// read back as 1 January. A year that is no date ends the reading with an error naming the
// parameter and its value; the years before it have already been replaced.
bool CBorrowedFundsWnd::LoadYearParams(std::vector<CParam>& params, int mode, CString& error) {
    if (mode == 2) {
        ResetYears();
        return true;
    }
    for (int i = 0; i < 6; ++i) {
        CString name, value;
        name.Format(m_variant == 0 ? "YearBorr%d" : "YearGuarant%d", i + 1);
        if (GetParamValue(params, name, value, error)) return false;
        if (value.IsEmpty()) continue;
        try {
            m_years[i] = Date(CString("01.01." + value).GetString(), DATE_DDMMYYYY);
        } catch (const DateError&) {
            error.Format("Параметр \"%s\" содержит неверный год: %s", name.GetString(), value.GetString());
            return false;
        }
    }
    return error.IsEmpty();
}

// Edits one row for either variant. The dialog's fields are registered and filled, callbacks are
// attached for start, changes, check and acceptance, and after OK the values are copied into the
// row. On cancel the row is untouched. The callbacks hold references to locals and to the caller's
// years, which works because DoModal returns before this function does.
bool EditBorrowedFunds(sBorrowedFundsRow& row, int mode, CWnd* parent, int variant, const Date (&years)[6],
                       TableFlavour flavour) {
    const bool borrowed = variant == 0;
    const bool guarantor = flavour == TableFlavour::Guarantor;
    CRowDlg dlg(kBorrowedFundsDialog, mode, parent);
    dlg.AddField(kBfKind, FieldKind::Text);
    // The bank list and the typed creditor are both registered, though only one is visible at a
    // time; KindRule decides which.
    dlg.AddField(kBfBank, FieldKind::Bank, std::make_unique<BankComboBox>());
    dlg.AddField(kBfCreditor, FieldKind::Text);
    dlg.AddField(kBfContractDate, FieldKind::Date, std::make_unique<quest::CLeaveDateEdit>());
    dlg.AddField(kBfTarget, FieldKind::Text);
    auto amount = [] {
        auto edit = std::make_unique<FloatEditM>();
        edit->SetDigits(12, 2);
        return edit;
    };
    dlg.AddField(kBfContractSum, FieldKind::Number, amount());
    dlg.AddField(kBfContractCurrency, FieldKind::Code, std::make_unique<CurrComboBox>());
    dlg.AddField(kBfEndDate, FieldKind::Date, std::make_unique<quest::CLeaveDateEdit>());
    dlg.AddField(kBfDebt, FieldKind::Number, amount());
    dlg.AddField(kBfDebtCurrency, FieldKind::Code, std::make_unique<CurrComboBox>());
    for (int id : kBfRepayments)
        dlg.AddField(id, FieldKind::Number, amount());
    // Added as a control without a value of its own: its ticks are set in onInit and read by
    // CheckedSecurity.
    dlg.AddControl(kBfSecurity, std::make_unique<CODCheckListBox>());
    dlg.AddField(kBfSecuritySum, FieldKind::Number, amount());
    dlg.AddField(kBfSecurityCurrency, FieldKind::Code, std::make_unique<CurrComboBox>());
    dlg.AddField(kBfFinal, FieldKind::Date, std::make_unique<quest::CLeaveDateEdit>());
    if (mode == 1) {
        dlg.Value(kBfKind).text = row.Kind;
        dlg.Value(kBfBank).code = row.BankCode;
        dlg.Value(kBfCreditor).text = row.Creditor;
        dlg.Value(kBfContractDate).date = row.ContractDate;
        dlg.Value(kBfTarget).text = row.Target;
        dlg.Value(kBfContractSum).real = row.SumContract;
        dlg.Value(kBfContractCurrency).code = row.CurrContrCode;
        dlg.Value(kBfEndDate).date = row.EndDate;
        dlg.Value(kBfDebt).real = row.SumDebt;
        dlg.Value(kBfDebtCurrency).code = row.CurrDebtCode;
        for (int i = 0; i < 6; ++i)
            dlg.Value(kBfRepayments[i]).real = row.Sum[i];
        dlg.Value(kBfSecuritySum).real = row.SumSurety;
        dlg.Value(kBfSecurityCurrency).code = row.CurrSuretyCode;
        dlg.Value(kBfFinal).date = row.QuitTance;
    }
    // Done after the row was loaded, so anything a stored guarantee still holds in these fields is
    // dropped on OK. onInit locks the same four controls.
    if (!borrowed) {
        // The guarantees have no purpose, end of issue nor security amount.
        dlg.Value(kBfTarget).text.Empty();
        dlg.Value(kBfEndDate).date = Date(0L);
        dlg.Value(kBfSecuritySum).real = 0;
        dlg.Value(kBfSecurityCurrency).code = -1;
    }
    const CString codes = mode == 1 ? row.KindSuretyTab : CString();
    dlg.onInit = [&years, borrowed, codes](CRowDlg& d) {
        d.SendDlgItemMessage(kBfCreditor, EM_LIMITTEXT, 50, 0);
        d.SendDlgItemMessage(kBfTarget, EM_LIMITTEXT, 40, 0);
        // The order of adding makes the list position equal to the kind's code, which the
        // selection handler relies on.
        for (const char* kind : kBorrowedKinds)
            d.SendDlgItemMessage(kBfKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
        if (CCheckListBox* list = SecurityList(d)) {
            list->ResetContent();
            list->SetCheckStyle(BS_AUTOCHECKBOX);
            for (int i = 0; i < 10; ++i) {
                const int item = list->AddString(kSecurityKinds[i]);
                // The stored codes start at 1, one above the array index.
                list->SetItemData(item, static_cast<DWORD_PTR>(i + 1));
                list->SetCheck(item, 0);
            }
            // The codes stored, "|" between them.
            int start = 0;
            // Walks through the codes: for "1|4" the first pass takes "1" and moves start to 2,
            // the second finds no further bar, takes "4" and moves start to 4, past the length of
            // 3. An empty text skips the loop. A code that no item carries ticks nothing.
            while (start <= codes.GetLength() && !codes.IsEmpty()) {
                int bar = codes.Find('|', start);
                if (bar < 0) bar = codes.GetLength();
                const long code = std::atol(codes.Mid(start, bar - start).GetString());
                for (int i = 0; i < list->GetCount(); ++i)
                    if (static_cast<long>(list->GetItemData(i)) == code) list->SetCheck(i, 1);
                start = bar + 1;
            }
        }
        for (int i = 0; i < 6; ++i) {
            CString label = "За  год";
            // A year that is set gives a label such as "За 2025 год"; an unset one leaves the gap.
            if (years[i].ToLong() != 0) label.Format("За %ld год", years[i].GetYear());
            d.SetDlgItemText(kBfRepaymentLabels[i], label);
        }
        // Both currencies follow the contract's currency and are never chosen by hand.
        for (int id : {kBfDebtCurrency, kBfSecurityCurrency})
            if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(FALSE);
        if (!borrowed)
            for (int id : {kBfTarget, kBfEndDate, kBfSecuritySum, kBfSecurityCurrency})
                if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(FALSE);
    };
    dlg.onShown = [](CRowDlg& d) {
        // The bank list or the creditor field is chosen from the loaded kind. For a bank's kind
        // this empties the creditor text taken from the row; OK fills it again with the name of
        // the selected bank.
        KindRule(d, KindCodeOf(d.Value(kBfKind).text));
        d.UpdateData(FALSE);
    };
    dlg.onCommand = [borrowed](CRowDlg& d, int id, int code) {
        // The kind can be picked from the list or typed, and either way the creditor control may
        // have to change.
        if (id == kBfKind && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
            d.UpdateData(TRUE);
            if (code == CBN_SELCHANGE) {
                // When CBN_SELCHANGE arrives the combo box's edit part still shows the former
                // text, so the new kind is taken from the list by its index.
                const int sel = static_cast<int>(d.SendDlgItemMessage(kBfKind, CB_GETCURSEL, 0, 0));
                if (sel >= 0 && sel < 15) d.Value(kBfKind).text = kBorrowedKinds[sel];
            }
            KindRule(d, KindCodeOf(d.Value(kBfKind).text));
            // While the user is typing, the values are not sent back, as that would rewrite the
            // field under the cursor.
            if (code == CBN_SELCHANGE) d.UpdateData(FALSE);
        }
        // The debt and the security are in the contract's currency.
        if (id == kBfContractCurrency && code == CBN_KILLFOCUS) {
            // The other fields are fetched first, so that sending the values back does not undo
            // what was typed in them.
            d.UpdateData(TRUE);
            d.Value(kBfDebtCurrency).code = d.Value(kBfContractCurrency).code;
            if (borrowed) d.Value(kBfSecurityCurrency).code = d.Value(kBfContractCurrency).code;
            d.UpdateData(FALSE);
        }
    };
    // Results gathered while the dialog's windows still exist, for use after DoModal has returned.
    CString names, codesOut, bankName, contractLetters, debtLetters, securityLetters;
    // Tests the fields from top to bottom and stops at the first refusal, which carries the
    // message and the control concerned. An empty refusal lets OK go through. The ticked security
    // kinds are collected on the way, so names and codesOut match the state that was accepted.
    dlg.check = [borrowed, guarantor, &names, &codesOut](CRowDlg& d) -> CRowDlg::Refusal {
        const CString kind = d.Value(kBfKind).text;
        if (kind.IsEmpty()) return {"Укажите вид привлеченных заемных средств", kBfKind};
        const long kindCode = KindCodeOf(kind);
        // Applied once more, so that the tests below see only the creditor value that goes with
        // the kind now entered.
        KindRule(d, kindCode);
        if (CreditorIsTyped(kindCode)) {
            if (d.Value(kBfCreditor).text.IsEmpty())
                return {"Введите наименование банка/лизинговой компании/займодавца", kBfCreditor};
        } else if (d.Value(kBfBank).code < 1) {
            return {"Выберите банк", kBfBank};
        }
        const Date contract = d.Value(kBfContractDate).date, end = d.Value(kBfEndDate).date,
                   final = d.Value(kBfFinal).date;
        if (contract.ToLong() == 0) return {"Введите дату договора", kBfContractDate};
        // Today's date is still allowed.
        if (Today() < contract) return {"Дата договора не должна быть больше текущей даты", kBfContractDate};
        if (borrowed && d.Value(kBfTarget).text.IsEmpty())
            return {guarantor ? "Введите целевое назначение" : "Введите целевое назначение.", kBfTarget};
        if (d.Value(kBfContractSum).real <= 0) return {"Введите сумму по договору", kBfContractSum};
        if (d.Value(kBfContractCurrency).code < 0)
            return {"Выберите валюту по договору", kBfContractCurrency};
        // The end of issue is optional; when given it may fall on the contract date but not before
        // it.
        if (borrowed && end.ToLong() != 0 && end < contract)
            return {"Дата окончания выдачи (возобновляемости) по договору должна быть больше либо равна дате "
                    "договора",
                    kBfEndDate};
        CheckedSecurity(d, names, codesOut);
        if (names.IsEmpty()) return {"Введите вид обеспечения", guarantor ? kBfSecurity : 0};
        if (final.ToLong() == 0)
            return {guarantor ? "Введите дату окончательного погашения"
                              : "Введите дату окончательного погашения.",
                    kBfFinal};
        // With an end of issue the final repayment is measured against it. As that end is not
        // before the contract, the contract date is covered too. For a contract of 10.03 and an
        // end of 01.06, a final date of 15.05 is refused.
        if (end.ToLong() != 0 && final < end)
            return {"Дата окончания погашения должна быть больше либо равна дате окончания выдачи "
                    "(возобновляемости) по договору",
                    kBfFinal};
        // Without an end of issue, which is the case for every guarantee, the contract date is the
        // limit; 15.05 would pass for a contract of 10.03.
        if (end.ToLong() == 0 && final < contract)
            return {"Дата окончания погашения должна быть больше либо равна дате договора", kBfFinal};
        return {};
    };
    // The bank's name and the currency letters belong to the controls, not to the dialog's values,
    // so they are taken here, before the windows close.
    dlg.onAccept = [&](CRowDlg& d) {
        if (auto* banks = dynamic_cast<BankComboBox*>(d.Control(kBfBank))) bankName = banks->GetBankName();
        contractLetters = ComboLetters(&d, kBfContractCurrency);
        debtLetters = ComboLetters(&d, kBfDebtCurrency);
        securityLetters = ComboLetters(&d, kBfSecurityCurrency);
    };
    if (dlg.DoModal() != IDOK) return false;
    PutText(row.Kind, dlg.Value(kBfKind).text);
    const long kindCode = KindCodeOf(dlg.Value(kBfKind).text);
    if (!guarantor) row.KindCode = kindCode;
    // Creditor receives a name either way, so the table shows that one field. BankCode is set only
    // when the creditor was chosen from the bank list, and is -1 otherwise.
    if (CreditorIsTyped(kindCode)) {
        row.BankCode = -1;
        PutText(row.Creditor, dlg.Value(kBfCreditor).text);
    } else {
        row.BankCode = dlg.Value(kBfBank).code;
        PutText(row.Creditor, bankName);
    }
    row.ContractDate = dlg.Value(kBfContractDate).date;
    PutText(row.Target, dlg.Value(kBfTarget).text);
    row.SumContract = dlg.Value(kBfContractSum).real;
    row.CurrContrCode = dlg.Value(kBfContractCurrency).code;
    PutText(row.CurrContr, contractLetters);
    row.EndDate = dlg.Value(kBfEndDate).date;
    row.SumDebt = dlg.Value(kBfDebt).real;
    row.CurrDebtCode = dlg.Value(kBfDebtCurrency).code;
    // Without a currency code the letters are emptied too, so code and text agree.
    PutText(row.CurrDebt, dlg.Value(kBfDebtCurrency).code >= 0 ? debtLetters : CString());
    for (int i = 0; i < 6; ++i)
        row.Sum[i] = dlg.Value(kBfRepayments[i]).real;
    // Text and codes come from the same pass over the list and describe the same ticks.
    row.KindSurety = names;
    row.KindSuretyTab = codesOut;
    row.SumSurety = dlg.Value(kBfSecuritySum).real;
    row.CurrSuretyCode = dlg.Value(kBfSecurityCurrency).code;
    PutText(row.CurrSurety, dlg.Value(kBfSecurityCurrency).code >= 0 ? securityLetters : CString());
    row.QuitTance = dlg.Value(kBfFinal).date;
    return true;
}

// The bank list and the creditor field occupy the same place, as only one of them is shown. The
// kind is an editable drop-down, which is what allows a kind outside the list.
orn::res::DialogTemplate BorrowedFundsDialogTemplate() {
    const WORD no = PageLayout::kNoId;
    orn::res::DialogTemplate t{kBorrowedFundsDialog, "", kRowDlgStyle, "MS Sans Serif", 8, 0, 0, 400, 300};
    t.items = {
        {no, "Static", "Вид привлеченных заемных средств:", 0, 7, 9, 150, 8},
        {kBfKind, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 160, 7, 233, 120},
        {no, "Static", "Банк/лизинговая компания/займодавец:", 0, 7, 25, 150, 8},
        {kBfBank, "ComboBox", "", kRowDlgList, 160, 23, 233, 120},
        {kBfCreditor, "Edit", "", kRowDlgEdit, 160, 23, 233, 12},
        {no, "Static", "Дата  договора:", 0, 7, 41, 150, 8},
        {kBfContractDate, "Edit", "", kRowDlgEdit, 160, 39, 60, 12},
        {no, "Static", "Целевое назначение:", 0, 7, 57, 150, 8},
        {kBfTarget, "Edit", "", kRowDlgEdit, 160, 55, 233, 12},
        {no, "Static", "Сумма по договору:", 0, 7, 73, 150, 8},
        {kBfContractSum, "Edit", "", kRowDlgEdit, 160, 71, 80, 12},
        {no, "Static", "Валюта по договору:", 0, 245, 73, 70, 8},
        {kBfContractCurrency, "ComboBox", "", kRowDlgList, 315, 71, 78, 120},
        {no, "Static", "Дата окончания выдачи (возобновляемости) по договору:", 0, 7, 89, 150, 16},
        {kBfEndDate, "Edit", "", kRowDlgEdit, 160, 87, 60, 12},
        {kBfHelpEnd, "Button", "?", WS_TABSTOP, 225, 87, 12, 12},
        {no, "Static", "Сумма фактической задолженности в валюте сделки:", 0, 7, 107, 150, 16},
        {kBfDebt, "Edit", "", kRowDlgEdit, 160, 105, 80, 12},
        {no, "Static", "Валюта фактической задолженности:", 0, 245, 105, 70, 16},
        {kBfDebtCurrency, "ComboBox", "", kRowDlgList, 315, 105, 78, 120},
        {no, "Button", "График погашения", BS_GROUPBOX, 7, 125, 386, 60},
        {kBfHelpSchedule, "Button", "?", WS_TABSTOP, 375, 125, 12, 12},
    };
    for (int i = 0; i < 6; ++i) {
        // Lays the repayments out in two rows of three. For i = 4 the column is 1 and the row is
        // 1, so x is 13 + 127 = 140 and y is 139 + 20 = 159; the edit field starts 48 units
        // further right, at 188.
        const short x = static_cast<short>(13 + (i % 3) * 127), y = static_cast<short>(139 + (i / 3) * 20);
        t.items.push_back(
            {static_cast<WORD>(kBfRepaymentLabels[i]), "Static", "", 0, x, static_cast<short>(y + 2), 45, 8});
        t.items.push_back({static_cast<WORD>(kBfRepayments[i]), "Edit", "", kRowDlgEdit,
                           static_cast<short>(x + 48), y, 70, 12});
    }
    // Appended after the repayments because the order of items is the tab order: security, final
    // date and buttons come last.
    for (const orn::res::DialogItem& item : std::initializer_list<orn::res::DialogItem>{
             {no, "Static", "Вид обеспечения:", 0, 7, 191, 150, 8},
             {kBfSecurity, "ListBox", "",
              WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 160, 189, 233, 50},
             {no, "Static", "Сумма обеспечения:", 0, 7, 245, 150, 8},
             {kBfSecuritySum, "Edit", "", kRowDlgEdit, 160, 243, 80, 12},
             {no, "Static", "Валюта обеспечения:", 0, 245, 245, 70, 8},
             {kBfSecurityCurrency, "ComboBox", "", kRowDlgList, 315, 243, 78, 120},
             {no, "Static", "Дата  окончательного погашения:", 0, 7, 261, 150, 8},
             {kBfFinal, "Edit", "", kRowDlgEdit, 160, 259, 60, 12},
             {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 135, 280, 55, 14},
             {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 200, 280, 55, 14}})
        t.items.push_back(item);
    return t;
}

} // namespace quest
