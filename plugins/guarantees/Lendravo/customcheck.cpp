/*
 * Decides whether a customs guarantee application may go on and, if so, writes its print values
 * into the same query. CheckQueryInternal turns away a null query and starts Run under a guard.
 * Run reads the choices, amount and dates first, then goes through the rules in groups and returns
 * at the first refusal. A draft skips the rules but still gets its print values. The amount phrase
 * is shared with the form, so saving and checking build the same text.
 */
#include "customcheck.h"

#include "plugins/guarantees/common/guarantycheck.h"
#include "pluginlib/checkmsg.h"
#include "resource.h"

namespace lendravo {

// The text must keep exactly one %s, since Format gets one argument. 978 is the euro's currency
// code: 1250 becomes "EUR1.250,00". GetString hands Format a plain pointer, as a variable argument
// list needs.
CString AmountPhrase(const Money& amount) {
    CString phrase;
    phrase.Format(
        orn::checkmsg::LoadText(1, "Эквивалент EUR%s по официальному курсу белорусского рубля по отношению к "
                                   "евро, установленному Национальным банком Республики Беларусь на день "
                                   "выдачи банковской гарантии "),
        guarantees::AmountFigures(amount, 978).GetString());
    return phrase;
}

namespace {

long Run(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control) {
    guarantees::CheckRun c(query, parent, control, kQueryType);
    c.Begin("2");
    c.ReadTermsChoices();
    // The second argument is the highest index allowed, and -1 comes back when nothing is chosen.
    // Period has two buttons, so it is 0, 1 or -1.
    const int exp = c.Choice("Exp", 1), period = c.Choice("Period", 1);
    for (const auto& [name, max] : {std::pair{"TypeByObl", 6},
                                    {"TypeBySide", 1},
                                    {"IsTransfer", 1},
                                    {"Lang", 1},
                                    {"Text", 1},
                                    {"ModeTransfer", 5},
                                    {"Law", 2}})
        c.Choice(name, max);
    // The default -1 lets the single test country <= 0 refuse a missing country as well as a zero
    // one.
    const long country = c.Number("BenefCountry", -1);
    const Money amount = c.Amount("AmountCifr");
    const Date expDate = c.DateOf("ExpDate"), po1 = c.DateOf("PeriodPO1"), s2 = c.DateOf("PeriodS2"),
               po2 = c.DateOf("PeriodPO2");
    const bool draft = c.Text("IsDraft") == "1";
    auto empty = [&](const char* name) { return c.Text(name).IsEmpty(); };
    // Used for option marks, where a value of spaces alone means the option is off; empty() would
    // take it as given.
    auto blank = [&](const char* name) { return c.Text(name).TrimLeft().IsEmpty(); };
    const Date none(0L);
    if (!draft) {
        // Amounts below zero are refused with the amounts not given.
        long rc = c.Rules({
            {"PrincipalName", empty("PrincipalName"), 1001},
            {"PrincipalUNP", empty("PrincipalUNP") || c.Text("PrincipalUNP") == "0", 1006},
            {"PrincipalAddress", empty("PrincipalAddress"), 1004},
            {"PrincipalTel", empty("PrincipalTel"), 1005},
            {"BenefName", empty("BenefName"), 1008},
            {"BenefAddress", empty("BenefAddress"), 1009},
            {"BenefCountry", country <= 0, 1085},
            {"BenefUNP", country == 112 && empty("BenefUNP"), 1086},
            {"BankBenefName", empty("BankBenefName"), 1011},
            {"AmountCifr", amount <= 0.0, 1031},
            {"DocOther", c.Text("M3") == "X" && empty("DocOther"), 1021},
        });
        if (rc != 1) return rc;
        if (blank("N1") && blank("N2") && blank("N3"))
            return c.RefuseText(
                "Не выбрано ни одного значения обязательств Инструктирующей стороны (Принципала), "
                "обеспечиваемых банковской гарантией.",
                1022);
        // Each variant asks only for its own dates. Period 1 with PeriodPO2 but no PeriodS2 is
        // refused at PeriodS2, while period 0 needs PeriodPO1 alone. The period comes before the
        // validity because the form works out ExpDate from it.
        rc = c.Rules({
            {"Period", period == -1, 1025},
            {"PeriodPO1", period == 0 && po1 == none, 1027},
            {"PeriodS2", period == 1 && s2 == none, 1028},
            {"PeriodPO2", period == 1 && po2 == none, 1029},
            {"Exp", exp == -1, 1014},
            {"ExpDate", exp == 0 && expDate == none, 1016},
            {"ExpDays", exp == 1 && empty("ExpDays"), 1017},
        });
        if (rc != 1) return rc;
        rc = c.TermsRules(1030);
        if (rc != 1) return rc;
    }
    // Reached only by drafts and by queries that passed each rule, so a refusal leaves the earlier
    // AmountStr in place.
    c.Set("AmountStr", AmountPhrase(amount));
    c.Finish(draft);
    // Filled only where the query already carries this parameter; it isn't added to one that lacks
    // it.
    if (c.Find("BenefAddressWCountry"))
        c.Set("BenefAddressWCountry",
              guarantees::AddressWithCountry(c.Text("BenefAddress"), country, c.Text("Lang") == "1"));
    return 1;
}

} // namespace

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* /*spare*/) {
    if (!query) return -11;
    return guarantees::GuardedCheck(ResourceModule(), "CQnGuarantyCustomDlg::CheckQueryInternal",
                                    [&] { return Run(query, parent, control); });
}

} // namespace lendravo
