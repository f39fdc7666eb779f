/*
 * Runs the title page's rules, passes on to the rules of the questionnaire's kind, and holds the
 * helpers that those rules call. A rule returns true when it refuses, and by then it has written
 * the text, the control and the current tab into the refusal, so callers chain rules with || and
 * stop at the first failure. The tab is taken from m_page, which a group of rules must set before
 * it can refuse. The rule of the current period also changes the query's stored table.
 */
#include "rules.h"

#include <cmath>
#include <cstdlib>

#include "checkids.h"
#include "pluginlib/checkmsg.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "plugins/questionnaires/Ebrinthal/tables/tables.h"
#include "plugins/questionnaires/common/tables.h"
#include "plugins/questionnaires/common/textchecks.h"

namespace ebrinthal {

// The caption fills the format's one %s; the raw name is passed after it, and this text leaves it
// unused.
CString NotSetText(const char* name) {
    CString text;
    text.Format(orn::checkmsg::LoadText(IDS_PARAM_NOT_SET,
                                        "Параметр \"%s\" не задан либо выбрано некорректное значение."),
                Caption(name).GetString(), name);
    return text;
}

// Returns true whatever it is given, so that a rule can record the refusal and report it in one
// expression, as in Empty(x) && Param(x, ctrl).
bool Rules::Param(const char* name, int ctrl) {
    refusal = {NotSetText(name), ctrl, m_page};
    return true;
}

bool Rules::Say(const CString& text, int ctrl) {
    refusal = {text, ctrl, m_page};
    return true;
}

// The mail is optional: an empty one passes, a filled one is refused with the text CheckEMail
// leaves in message.
bool Rules::Mail(const char* name, int ctrl) {
    CString message;
    const CString mail = v.Text(name);
    return !mail.IsEmpty() && !CheckEMail(mail, &message) && Say(message, ctrl);
}

// Country 112 is judged by its locality, another country by its one-line address. With 112, type 1
// and no locality the block counts as complete, and the missing name is refused further down.
bool Rules::Address(const AddressRule& a, const char* incomplete) {
    const long country = N(a.country);
    // The two tests part at 0: with countryFromOne it is no country, without it 0 goes on as a
    // country other than 112 and needs the address text.
    const bool noCountry = a.countryFromOne ? country < 1 : country == -1;
    if (noCountry || (country == 112 && N(a.typeLocality) < 1 && Empty(a.locality)) ||
        (country != 112 && Empty(a.address)))
        return Say(incomplete, a.block);
    const bool same = a.same && N(a.same) != 0;
    // A name without its type is refused whether or not the box is set; the box excuses only a
    // type without its name.
    if (!Empty(a.locality) && N(a.typeLocality) < 1) return Param(a.typeLocality, a.typeLocalityCtrl);
    if (!same && Empty(a.locality) && N(a.typeLocality) >= 1) return Param(a.locality, a.localityCtrl);
    if (!Empty(a.street) && N(a.typeStreet) < 1) return Param(a.typeStreet, a.typeStreetCtrl);
    if (!same && Empty(a.street) && N(a.typeStreet) >= 1) return Param(a.street, a.streetCtrl);
    return false;
}

// Both or neither pass. Type 1 without a number is refused at the number, a number with type 0 or
// -1 at the type.
bool Rules::Premises(const char* typeFlat, const char* flat, int flatCtrl, int typeFlatCtrl) {
    if (N(typeFlat) >= 1 && Empty(flat)) return Param(flat, flatCtrl);
    if (N(typeFlat) < 1 && !Empty(flat)) return Param(typeFlat, typeFlatCtrl);
    return false;
}

// 2 years and -1 months give 24, so an unset part takes nothing off the total.
long Rules::Months(const char* years, const char* months) const {
    const long y = N(years), m = N(months);
    return (y >= 1 ? 12 * y : 0) + (m >= 1 ? m : 0);
}

// Sum[0] belongs to the stem with 1, Sum[5] to the stem with 6. A column's year matters only when
// some row has a sum in it, and it is checked by length alone.
bool Rules::RepaymentYears(const quest::Rows<quest::sBorrowedFundsRow>& rows, const char* yearStem,
                           int ctrl) {
    for (const auto& r : rows)
        for (int k = 0; k < 6; ++k) {
            CString year;
            year.Format("%s%d", yearStem, k + 1);
            if (r->Sum[k] != 0 && v.Text(year).GetLength() != 4)
                return Say("График погашения задан некорректно.", ctrl);
        }
    return false;
}

// A negative answer is no answer, and 1 or more passes without a detail. The order of the list
// decides which question is refused first.
bool Rules::Questions(std::initializer_list<Question> questions) {
    for (const Question& q : questions) {
        if (N(q.answer) < 0) return Param(q.answer, q.ctrl);
        if (N(q.answer) == 0 && Empty(q.detail)) return Param(q.detail, q.detailCtrl);
    }
    return false;
}

bool Rules::Partners(int variant, int ctrl) {
    // Variants 1 and 3 are the customers, 0 and 2 the suppliers; this picks the table and the
    // messages.
    const bool customers = variant == 1 || variant == 3;
    quest::Rows<quest::sSupplierCustomerRow> rows;
    if (Read(SupplierCustomerSpec(variant == 0 || variant == 1, !customers),
             customers ? "_TableCustomer" : "_TableSupplier", rows, ctrl))
        return true;
    // An empty table gets its own message before the shares are added up.
    if (rows.empty())
        return Say(customers ? "Необходимо заполнить информацию о покупателях"
                             : "Необходимо заполнить информацию о поставщиках",
                   ctrl);
    CString error;
    return !quest::CheckSharesTotal(rows, error) && Say(error, ctrl);
}

bool Rules::MainActivities() {
    quest::Rows<sMainKindActivitiesRow> rows;
    if (Read(MainKindActivitiesSpec(), "_TableMKA", rows, 1137)) return true;
    if (rows.empty()) return Say("Должны быть заданы основные виды деятельности", 1137);
    CString error;
    return !quest::CheckMKAWeights(rows, error) && Say(error, 1137);
}

// The table is read before the answer is looked at, so an unreadable one is refused whatever the
// answer. Answer 1 needs rows, with the caller's text when there are none; rows that are there
// must pass the year rule under any answer.
bool Rules::Borrowed(int variant, int ctrl, int answerCtrl, const char* none) {
    const char* table = variant == 0 ? "_TableBorrowedFunds" : "_TableGuarantFunds";
    const char* answer = variant == 0 ? "HaveBorrowedFunds" : "HaveGuarantee";
    quest::Rows<quest::sBorrowedFundsRow> rows;
    if (Read(BorrowedFundsSpec(variant), table, rows, ctrl)) return true;
    if (N(answer) < 0) return Param(answer, answerCtrl);
    if (N(answer) == 1 && rows.empty()) return Say(none, ctrl);
    return RepaymentYears(rows, variant == 0 ? "YearBorr" : "YearGuarant", ctrl);
}

bool Rules::Debts() {
    quest::Rows<quest::sDebtRow> rows;
    if (Read(DebtSpec(), "_TableDebt", rows, 1248)) return true;
    if (N("HaveDebt") < 0) return Param("HaveDebt", 1183);
    // Here 1 is the answer that needs more data, while in Questions it is 0.
    if (N("HaveDebt") == 1 && rows.empty())
        return Say("Требуется указать информацию о просроченной задолженности за последние 180 дней", 1248);
    return false;
}

namespace {

// A line's amount is there when its text is not empty and not 0.
bool PresentAmount(const char* amount) {
    // atof turns text that is no number into 0, so such an amount counts as absent.
    return amount[0] && std::fabs(std::atof(amount)) > 0.000001;
}

} // namespace

bool Rules::ReadLines(quest::InfoTable table, const char* name, quest::Rows<quest::sInfoRow>& lines,
                      int ctrl) {
    const int variant = m_kind == quest::kFormEntrepreneur ? 1 : 0;
    // The kind's lines are laid out first, then the stored text is read into those same rows with
    // the same variant.
    quest::MakeInfoLines(table, variant, lines);
    CString error;
    if (quest::MakeVectorFromInfoStr(table, variant, lines, v.Text(name), {name, Caption(name)}, error))
        return false;
    return Say(error, ctrl);
}

bool Rules::CurrentPeriod(quest::Rows<quest::sInfoRow>& lines, const char* name, const char* title, int ctrl,
                          bool previousToo) {
    bool previous = false, current = false;
    // One line with an amount is enough for its period to count as filled.
    for (const auto& l : lines) {
        previous = previous || PresentAmount(l->Sum1);
        current = current || PresentAmount(l->Sum2);
    }
    const long noData = N("InfoAssetsNoData");
    CString text;
    if (!current && noData == 0) {
        text.Format(
            "В таблице \"%s\" должны быть заполнены сведения о текущем периоде либо выбрано \"Нет данных\"",
            title);
        return Say(text, ctrl);
    }
    if (previousToo && !previous && noData == 1) {
        text.Format(
            "В таблице \"%s\" должны быть заполнены сведения о предыдущем периоде при выбранном признаке "
            "\"Нет данных\"",
            title);
        return Say(text, ctrl);
    }
    // The sums go out of the caller's rows as well as the stored text, so the caller's later rules
    // no longer meet them.
    if (current && noData == 1) {
        quest::ClearSecondSums(lines);
        quest::MakeStrFromInfoVector(lines, 1, text);
        v.Set(name, text);
    }
    return false;
}

bool Rules::ReportDates(int ctrl) {
    const char* const names[] = {"Date1Assets", "Date2Assets"};
    // An empty fault text means the date passes; a fault of Date1Assets is reported before one of
    // Date2Assets.
    for (int k = 0; k < 2; ++k)
        if (const CString text = ReportDateFault(v.DateOf(names[k]), k); !text.IsEmpty())
            return Say(text, ctrl);
    return false;
}

bool Rules::Title() {
    // Tested while m_page is still -1, so that the refusal points at the dialog itself and not at
    // a tab.
    if (m_kind == quest::kFormOrganisation && N("TypeFormQnLP") != 0 && N("TypeFormQnLP") != 1)
        return Param("TypeFormQnLP", 1003);
    m_page = 0;
    if (Empty("CreditName")) return Param("CreditName", 1426);
    // The offered security and the web address are asked of a legal entity only.
    if (m_kind != quest::kFormOrganisation) return false;
    bool offered = false;
    for (const char* name :
         {"BondGoods", "BondAsset", "BondRealty", "BondAuto", "GarantDeposit", "OtherPropProv"})
        offered = offered || N(name) != 0;
    if (!offered)
        return Say("Должен быть указан хотя бы один пункт в блоке \"Предлагаемое обеспечение\"", 1012);
    if (N("OtherPropProv") != 0 && Empty("OtherPropProvStr")) return Param("OtherPropProvStr", 1027);
    // The web address is on another tab, so the page must change before its refusal is recorded.
    m_page = 1;
    CString message;
    const CString site = v.Text("HttpAddress");
    return !site.IsEmpty() && !CheckWebAddress(site, &message) && Say(message, 1029);
}

// A kind that is neither of the two is held to the title rules alone.
bool Rules::Refused() {
    if (Title()) return true;
    if (m_kind == quest::kFormOrganisation) return Company();
    if (m_kind == quest::kFormEntrepreneur) return Entrepreneur();
    return false;
}

} // namespace ebrinthal
