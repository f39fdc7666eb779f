/*
 * Decides whether a guarantee application can be accepted and fills in the values its printed form
 * needs. Run reads the parameters into locals through CheckRun, tests them against two rule tables
 * and the commission rules, and stops at the first one broken. Between the two tables it copies
 * the attached text, if that option is chosen. Only an accepted query reaches the last part, where
 * the print values are written back into it. A draft skips the rules but still gets its print
 * values and, except in the bank's edit, its file copied.
 */
#include "allcheck.h"

#include "plugins/guarantees/common/attachedtext.h"
#include "plugins/guarantees/common/guarantycheck.h"
#include "pluginlib/ftable.h"
#include "resource.h"

namespace helvaron {

namespace {

using guarantees::CheckRun;

long Run(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int stored, int editKind) {
    CheckRun c(query, parent, control, kQueryType);
    // Read pass: the values the rules and the fill work with.
    c.Begin("4");
    const int exp = c.Choice("Exp", 1), typeByObl = c.Choice("TypeByObl", 6), cls = c.Choice("Class", 6);
    const int typeBySide = c.Choice("TypeBySide", 1), isTransfer = c.Choice("IsTransfer", 1);
    const int lang = c.Choice("Lang", 1), text = c.Choice("Text", 1), mode = c.Choice("ModeTransfer", 5);
    const int law = c.Choice("Law", 2);
    const long country = c.Number("BenefCountry"), amountT = c.Number("AmountT");
    const long curr = c.Number("CurrCode"), curr2 = c.Number("CurrCode2"), currEqual = c.Number("CurrEqual");
    const long term = c.Number("Term");
    const Money amount = c.Amount("AmountCifr"), equal = c.Amount("AmountEqual");
    const CString expDateText = c.Text("ExpDate");
    // Date(0L) stands for no date, which the ExpDate rule below tests for.
    const Date expDate = expDateText.IsEmpty() ? Date(0L) : Date(expDateText.GetString(), Date::GetFormat());
    const bool draft = c.Text("IsDraft") == "1";
    auto empty = [&](const char* name) { return c.Text(name).IsEmpty(); };
    // Joins block and number into the parameter name: "CommisBenef" and 7 read "CommisBenef7",
    // which counts as ticked only when its text is "X".
    auto ticked = [&](const char* block, int item) {
        CString name;
        name.Format("%s%d", block, item);
        return c.Text(name) == "X";
    };
    CString table = c.Text("_FTable");

    // The attached guarantee text: copied into "TXT", the table rewritten.
    auto attach = [&]() -> long {
        if (control) *control = 1077;
        std::vector<sFTableRow> rows;
        // A stored query holds an encoded table that has to be parsed, while the form passes just
        // the path, which is made into a one-row table here so that both go through the same copy
        // step.
        if (stored) {
            CString error;
            if (!ParseFTable(table, "_FTable", c.Caption("_FTable"), rows, error))
                return c.RefuseText(error, 1077);
        } else {
            sFTableRow row;
            row.Path = table;
            rows.push_back(row);
        }
        // A table that parses to no rows is accepted and stays as it is, as there is no file to
        // copy.
        if (rows.empty()) return 1;
        CString rebuilt, error;
        if (!guarantees::CopyAttachedFileToTXT(rows.front(), "_FTable", c.Caption("_FTable"), rebuilt,
                                               error)) {
            CString message;
            message.Format(
                "Параметр \"%s\" (%s) задан некорректно: нет доступа к файлу или невозможно скопировать "
                "файл в каталог TXT.",
                c.Caption("_FTable").GetString(), "_FTable");
            return c.RefuseText(message, 1077);
        }
        // The lambda captures table by reference, so the rewritten table is what c.Set stores
        // under "_FTable" after the rules.
        table = rebuilt + "~";
        return 1;
    };

    if (!draft) {
        struct Rule {
            const char* name;
            bool fails;
            int control;
        };
        // AmountT counts from 1: 1 is a sum in one currency, 2 is a sum set by its equivalent in
        // another. The rules of the variant not chosen cannot fail.
        const bool v1 = amountT == 1, v2 = amountT == 2;
        // Amounts below zero are refused with the amounts not given.
        const Rule first[] = {
            {"PrincipalName", empty("PrincipalName"), 1001},
            {"PrincipalAddress", empty("PrincipalAddress"), 1002},
            {"BenefName", empty("BenefName"), 1005},
            {"BenefAddress", empty("BenefAddress"), 1006},
            {"BenefCountry", country <= 0, 1085},
            {"BenefUNP", country == 112 && empty("BenefUNP"), 1086},
            {"BankBenefName", empty("BankBenefName"), 1008},
            {"BankBenefSwift", empty("BankBenefSwift") && mode == 0, 1009},
            {"AmountT", amountT <= 0, 1078},
            {"CurrCode", v1 && curr < 1, 1030},
            {"AmountCifr", v1 && amount <= 0.0, 1031},
            {"CurrCode2", v2 && curr2 < 1, 1075},
            {"CurrEqual", v2 && currEqual < 1, 1080},
            {"AmountEqual", v2 && equal <= 0.0, 1081},
            {"Course", v2 && empty("Course"), 1082},
            {"Term", v2 && term <= 0, 1083},
            {"Exp", exp == -1, 1011},
            {"ExpDate", exp == 0 && expDate == Date(0L), 1013},
            {"ExpDays", exp == 1 && empty("ExpDays"), 1014},
            {"Doc", empty("Doc"), 1015},
            {"Obligat", empty("Obligat"), 1016},
            {"TypeByObl", typeByObl == -1, 1017},
            {"TypeByOblOther", typeByObl == 6 && empty("TypeByOblOther"), 1024},
            {"Class", (cls == -1 && typeByObl != 2) || (cls != -1 && typeByObl == 2), 1088},
            {"TypeBySide", typeBySide == -1, 1025},
            {"TypeBySideKontr", typeBySide == 1 && empty("TypeBySideKontr"), 1027},
            {"IsTransfer", isTransfer == -1, 1033},
            {"IsTransferObj", isTransfer == 1 && empty("IsTransferObj"), 1035},
            {"Lang", lang == -1, 1036},
            {"Text", text == -1, 1038},
            {"_FTable", text == 1 && table.IsEmpty(), 1077},
        };
        // The order of the table decides which refusal is shown when several rules fail. The Class
        // rule works both ways: TypeByObl 2 with Class 3 fails, and so does TypeByObl 0 with no
        // Class, given as -1.
        for (const Rule& r : first)
            if (r.fails) return c.Refuse(r.name, r.control);
        // Runs after the first table because the "_FTable" rule there has already ruled out an
        // empty table. When attach fails it has refused with its own message, so just the code is
        // returned.
        if (text == 1 && attach() != 1) return -11;
        const Rule second[] = {
            {"ModeTransfer", mode == -1, 1040},
            {"ModeTransferSwift", mode == 1 && empty("ModeTransferSwift"), 1046},
            {"ModeTransferHandFio", mode == 4 && empty("ModeTransferHandFio"), 1047},
            {"ModeTransferHandDoc", mode == 4 && empty("ModeTransferHandDoc"), 1048},
            {"ModeTransferOther", mode == 5 && empty("ModeTransferOther"), 1049},
            {"CommisPrncplOther", ticked("CommisPrncpl", 7) && empty("CommisPrncplOther"), 1059},
            {"CommisBenefOther", ticked("CommisBenef", 7) && empty("CommisBenefOther"), 1067},
        };
        for (const Rule& r : second)
            if (r.fails) return c.Refuse(r.name, r.control);
        auto any = [&](const char* block, std::initializer_list<int> items) {
            int n = 0;
            for (int i : items)
                n += ticked(block, i) ? 1 : 0;
            return n;
        };
        // A block may stay empty if item 6 ("все") is ticked in the other one: no CommisPrncpl at
        // all passes here when CommisBenef6 is "X".
        if (any("CommisPrncpl", {1, 2, 3, 4, 5, 6, 7}) == 0 && !ticked("CommisBenef", 6))
            return c.RefuseText(
                "Не выбрано ни одного значения комиссий по гарантии за счет Инструктирующей стороны "
                "(Принципала).",
                1052);
        if (any("CommisBenef", {1, 2, 3, 4, 5, 6, 7}) == 0 && !ticked("CommisPrncpl", 6))
            return c.RefuseText("Не выбрано ни одного значения комиссий по гарантии за счет Бенефициара.",
                                1060);
        // Items 1 to 4 and 6 exclude one another within a block, while 5 and 7 can be added to any
        // of them. Items 1, 5 and 7 count as 1 and pass; 1 and 6 count as 2 and are refused with
        // both listed.
        for (const char* block : {"CommisPrncpl", "CommisBenef"}) {
            if (any(block, {1, 2, 3, 4, 6}) <= 1) continue;
            CString message = "Может быть выбрано не более одного значения из:";
            for (int i : {1, 2, 3, 4, 6})
                if (ticked(block, i)) {
                    CString name;
                    name.Format("%s%d", block, i);
                    message += "\n - " + c.Caption(name) + " (" + name + ")";
                }
            // Character 6 is the first one after "Commis": 'P' in "CommisPrncpl", 'B' in
            // "CommisBenef".
            return c.RefuseText(message, block[6] == 'P' ? 1052 : 1060);
        }
        // Catches what the checks above let through: with only CommisPrncpl5 and CommisBenef7
        // ticked neither block is empty, yet no item of this list is chosen.
        if (any("CommisPrncpl", {1, 2, 3, 4, 6}) == 0 && any("CommisBenef", {1, 2, 3, 4, 6}) == 0)
            return c.RefuseText("В обоих блоках комиссий по гарантии не выбрано ни одного значения из:\n"
                                " - на территории Республики Беларусь (CommisPrncpl1, CommisBenef1)\n"
                                " - вне территории Республики Беларусь (CommisPrncpl2, CommisBenef2)\n"
                                " - на территории страны Бенефициара (CommisPrncpl3, CommisBenef3)\n"
                                " - вне территории страны Бенефициара (CommisPrncpl4, CommisBenef4)\n"
                                " - все (CommisPrncpl6, CommisBenef6)",
                                1052);
        if (law == -1) return c.Refuse("Law", 1070);
        if (law == 2 && empty("LawOther")) return c.Refuse("LawOther", 1073);
    } else if (text == 1 && !table.IsEmpty() && editKind != 1) {
        // A draft can still be refused here when its file cannot be copied.
        if (attach() != 1) return -11;
    }

    // The print values.
    c.Set("_FTable", text == 1 ? table : CString());
    c.Finish(draft);
    // Marks and texts are reset before the branches fill them, so a query checked again after a
    // change of variant keeps nothing from the earlier one. With AmountT 1, G1 becomes "X" while
    // G2, H1 and H2 stay blank and Curr2ISO stays "...".
    for (const char* mark : {"G1", "G2", "H1", "H2"})
        c.Set(mark, "   ");
    for (const char* name : {"CurrISO", "AmountStr", "Curr2ISO", "CurrEqualISO"})
        c.Set(name, "...");
    c.Set("AmountCifrStr", "");
    c.Set("AmountEqualStr", "");
    if (amountT != 2) c.Set("Course", "...");
    if (amountT == 1) {
        c.Set("CurrISO", guarantees::LetterCode(curr));
        c.Set("AmountCifrStr", guarantees::AmountFigures(amount, curr));
        c.Set("AmountStr", guarantees::AmountInWords(amount, curr));
        c.Set("G1", "X");
    } else if (amountT == 2) {
        c.Set("Curr2ISO", guarantees::LetterCode(curr2));
        c.Set("CurrEqualISO", guarantees::LetterCode(currEqual));
        c.Set("AmountEqualStr", guarantees::AmountFigures(equal, currEqual));
        c.Set("G2", "X");
        if (term == 1) c.Set("H1", "X");
        if (term == 2) c.Set("H2", "X");
    }
    if (c.Find("BenefAddressWCountry"))
        c.Set("BenefAddressWCountry",
              guarantees::AddressWithCountry(c.Text("BenefAddress"), country, lang == 1));
    c.Set("BenefUNPPr", country == 112 ? "УНП" : "");
    return 1;
}

} // namespace

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int stored, int editKind) {
    if (!query) return -11;
    return guarantees::GuardedCheck(ResourceModule(), "CQnGuarantyAllDlg::CheckQueryInternal",
                                    [&] { return Run(query, parent, control, stored, editKind); });
}

} // namespace helvaron
