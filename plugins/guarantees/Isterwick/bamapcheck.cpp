/*
 * Checks an application's stored parameters against the rules for a final application and builds
 * the dated declaration sentence. CheckQueryInternal hands the work to Run inside GuardedCheck,
 * and Run does all its reading and refusing through one CheckRun. Choices, figures and dates are
 * read first; then come the table of required fields, the vehicle rule and the terms' rules, and
 * the first of these to fail ends the run. A draft skips these three steps. DeclarationText is
 * shared with the form, so a query saved there and one completed here carry the same wording.
 */
#include "bamapcheck.h"

#include "plugins/guarantees/common/guarantycheck.h"
#include "pluginlib/checkmsg.h"
#include "resource.h"

namespace isterwick {

// A zero date leaves the buffer empty, so the sentence comes out with nothing in place of %s. The
// loaded text serves as the format string, so a replacement must keep exactly one %s.
CString DeclarationText(const Date& date) {
    char text[Date::StrSize] = {};
    if (!(date == Date(0L))) date.ToStr(text, Date::GetFormat());
    CString sentence;
    sentence.Format(
        orn::checkmsg::LoadText(2, "Декларация-обязательсто транспортной компании по допуску к таможенной "
                                   "системе МДП и разрешению использовать обычные книжки МДП от %s "
                                   "(Декларация-обязательство)"),
        text);
    return sentence;
}

namespace {

long Run(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control) {
    guarantees::CheckRun c(query, parent, control, kQueryType);
    c.Begin("2");
    c.ReadTermsChoices();
    const int exp = c.Choice("Exp", 1), type = c.Choice("TypeByBenef", 3), books = c.Choice("Books", 1);
    // The results are dropped because the rules written out below do not use these choices.
    for (const auto& [name, max] : {std::pair{"TypeByObl", 6},
                                    {"TypeBySide", 1},
                                    {"IsTransfer", 1},
                                    {"Lang", 1},
                                    {"Text", 1},
                                    {"ModeTransfer", 5},
                                    {"Law", 2}})
        c.Choice(name, max);
    const long curr = c.Number("CurrCode", -1);
    const Money amount = c.Amount("AmountCifr");
    const Date expDate = c.DateOf("ExpDate"), docDate = c.DateOf("DocDate"), booksS = c.DateOf("BooksS"),
               booksPO = c.DateOf("BooksPO"), booksOT = c.DateOf("BooksOT");
    const bool draft = c.Text("IsDraft") == "1";
    auto empty = [&](const char* name) { return c.Text(name).IsEmpty(); };
    const Date none(0L);
    // The last number in a row is the form's control for that field. Some rows depend on a choice:
    // Books 0 requires BooksS and BooksPO, Books 1 requires BooksN and BooksOT instead.
    if (!draft) {
        // Amounts below zero are refused with the amounts not given.
        long rc = c.Rules({
            {"PrincipalName", empty("PrincipalName"), 1001},
            {"PrincipalIDNum", empty("PrincipalIDNum"), 1005},
            {"PrincipalUNP", empty("PrincipalUNP") || c.Text("PrincipalUNP") == "0", 1006},
            {"PrincipalAddress", empty("PrincipalAddress"), 1002},
            {"BenefName", empty("BenefName"), 1007},
            {"BenefAddress", empty("BenefAddress"), 1008},
            {"BenefUNP", empty("BenefUNP"), 1085},
            {"BankBenefName", empty("BankBenefName"), 1010},
            {"BankBenefSwift", empty("BankBenefSwift"), 1011},
            {"CurrCode", curr < 1, 1030},
            {"AmountCifr", amount <= 0.0, 1031},
            {"DocDate", docDate == none, 1017},
            {"Obligat", empty("Obligat"), 1016},
            {"TypeByBenef", type == -1, 1018},
            {"Books", books == -1, 1022},
            {"BooksS", books == 0 && booksS == none, 1024},
            {"BooksPO", books == 0 && booksPO == none, 1025},
            {"BooksN", books == 1 && empty("BooksN"), 1026},
            {"BooksOT", books == 1 && booksOT == none, 1027},
            {"Exp", exp == -1, 1012},
            {"ExpDate", exp == 0 && expDate == none, 1014},
            {"ExpDays", exp == 1 && empty("ExpDays"), 1015},
        });
        if (rc != 1) return rc;
        // Looking at P1 is enough, since the form numbers its vehicles from 1 without gaps: one
        // vehicle or more means P1 is "X".
        if (type == 1 && c.Text("P1") != "X")
            return c.RefuseText("Не введено ни одного арендованного транспортного средства.", 1028);
        rc = c.TermsRules(1029);
        if (rc != 1) return rc;
    }
    // Runs for drafts too. Text already in Doc is kept, and without a document date Doc stays
    // empty.
    if (c.Find("Doc") && c.Text("Doc").IsEmpty() && !(docDate == none))
        c.Set("Doc", DeclarationText(docDate));
    c.Finish(draft);
    return 1;
}

} // namespace

// A null query is refused before GuardedCheck is entered, with no message.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* /*spare*/) {
    if (!query) return -11;
    return guarantees::GuardedCheck(ResourceModule(), "CQnGuarantyBAMAPDlg::CheckQueryInternal",
                                    [&] { return Run(query, parent, control); });
}

} // namespace isterwick
