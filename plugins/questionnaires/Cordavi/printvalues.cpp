/*
 * Turns the questionnaire's answers into the texts, marks and table cells of the print form,
 * reading from one CheckValues object and writing the results back into it. WritePrintValues runs
 * the rules shared by both forms, then those of an organisation or an entrepreneur. Several rules
 * write their target only in some cases, so ClearPrintTargets has to run before it; run
 * afterwards, it would blank finished texts. Some rules overwrite an answer itself, such as an
 * address line, so the order of steps within a form matters.
 */
#include "printvalues.h"

#include <cstdio>
#include <cstdlib>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/checkmsg.h"
#include "plugins/questionnaires/common/address.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/finactivities.h"
#include "plugins/questionnaires/common/infolines.h"
#include "plugins/questionnaires/common/printtexts.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "addressnames.h"
#include "resource.h"

namespace cordavi {

namespace {

using quest::kMarkClear;
using quest::kMarkSet;

// Targets that hold nothing unless a rule writes them.
const char* const kEmptied[] = {"TermFinPr",
                                "FactualFaxPrint",
                                "FactualEmailPrint",
                                "TotalExpD",
                                "CurrentExpD",
                                "HaveOrganizDPr",
                                "HaveBPr",
                                "TotalExpB",
                                "CurrentExpB",
                                "HaveOrganizBPr",
                                "HRJ0",
                                "HaveTakingPr",
                                "HaveSponsorshipPr",
                                "HaveBondPr",
                                "HaveBorrowedFundsPr",
                                "HaveDebtPr",
                                "FinActMonTypePr",
                                "InfAssMonTypePr",
                                "InfoAssetsNoDataPr",
                                "HaveChildPr",
                                "HaveDependentPr",
                                "HaveGuaranteePr",
                                "TotalExpIP",
                                "CurrentExpIP",
                                "ExpActivities"};

// Holds no state but a reference to the caller's values, so a rule sees what earlier rules wrote
// and the values must outlive the printer. The small methods each fill one kind of target; Common,
// Organisation and Entrepreneur list which target comes from which answer.
class Printer {
public:
    explicit Printer(CheckValues& v) : v(v) {}
    CheckValues& v;

    // The forecast's six periods as cells "PP%d=" numbered column by column:
    // cell c * R + r holds period c of row r (mode 0 a legal entity's rows, 1
    // an entrepreneur's).
    void ForecastTable(int mode) {
        // Emptied first, so that the return on no rows leaves an empty table and not an earlier
        // text.
        v.Set("_Table5", "");
        quest::Rows<quest::sFinActivitiesRow> rows;
        CString error;
        // Only the rows decide whether something prints; the error text is not looked at here.
        quest::ReadFinActivities(rows, v.Text("_TableFinAct"), {"_TableFinAct", ""}, error, mode);
        if (rows.empty()) return;
        const size_t count = rows.size();
        CString text;
        // Cells are written row by row though their numbers run down the columns: with 2 rows the
        // text starts PP0, PP2, PP4 and goes on to PP10, then PP1, PP3 up to PP11.
        for (size_t r = 0; r < count; ++r)
            for (int c = 0; c < 6; ++c) {
                CString cell;
                // With 3 rows, period 2 of row 1 gets the number 2 * 3 + 1 = 7. Each cell ends
                // with "~", the last one too.
                cell.Format("PP%d=%s~", static_cast<int>(c * count + r), rows[r]->Value[c]);
                text += cell;
            }
        v.Set("_Table5", text);
    }

    // The balance or income lines as two columns of cells: cell r the first
    // amount of line r, cell R + r its second (R the lines read). The
    // balance's totals are computed again; the entrepreneur's fourth income
    // line is a share and prints with "%".
    void LinesTable(const char* target, const char* key, quest::InfoTable table, int variant) {
        // As in ForecastTable, the target is emptied before the read so that no rows means no
        // table.
        v.Set(target, "");
        const char* source = table == quest::InfoTable::Assets ? "_TableInfoAssets" : "_TableInfoIncome";
        quest::Rows<quest::sInfoRow> rows;
        CString error;
        quest::MakeVectorFromInfoStr(table, variant, rows, v.Text(source), {source, ""}, error);
        if (rows.empty()) return;
        // Has to come before the cells are made, since they are built from these same rows; totals
        // stored in the text would print otherwise.
        if (table == quest::InfoTable::Assets) quest::CalcInfoTotals(rows, variant);
        v.Set(target, quest::InfoLineCells(rows, key, table == quest::InfoTable::Income && variant == 1));
    }

    // The borrowed funds (variant 0, cells "V%d=") or the guarantees ("II%d=")
    // as numbered cells of the print form: the rows read before a fault of
    // the text, none when it has no rows.
    void BorrowedTable(const char* target, int variant) {
        v.Set(target, "");
        // The variant picks both the stored table and the row layout given to ReadTable, and must
        // be the same for BorrowedFundsCells, which picks the cell names by it.
        const char* source = variant == 0 ? "_TableBorrowedFunds" : "_TableGuarantFunds";
        quest::Rows<quest::sBorrowedFundsRow> rows;
        CString error;
        quest::ReadTable(quest::BorrowedFundsSpec(variant), rows, v.Text(source), {source, ""}, error);
        if (rows.empty()) return;
        v.Set(target, quest::BorrowedFundsCells(rows, variant));
    }

    // A check box: "[X]" when the number is not 0.
    void Marks(const char* prefix, std::initializer_list<const char*> sources) {
        // The number of a box is its place in the list, so the order of sources is part of the
        // print form's layout: a name inserted in the middle shifts every later box by one.
        int n = 0;
        for (const char* s : sources) {
            CString target;
            target.Format("%s%d", prefix, n++);
            v.Set(target, v.Counter(s) != 0 ? kMarkSet : kMarkClear);
        }
    }
    // The options of one choice: NAMEk "[X]" when the choice is k.
    void Options(const char* prefix, const char* source, int count) {
        quest::OptionMarks(v, prefix, v.Choice(source), count);
    }
    // "Нет" unless the answer is 1 (yes).
    void No(const char* target, const char* source) {
        // An answer of 1 leaves the target untouched, so the blank for "yes" comes from
        // ClearPrintTargets. Every other number, 0 included, prints "Нет".
        if (v.Counter(source) != 1) v.Set(target, "Нет");
    }
    void DateWords(const char* target, const char* source) {
        char text[Date::StrSize] = {};
        v.Set(target, v.DateOf(source).ToStr(text, static_cast<sDateFormat>(25)));
    }
    // Writes the target in every case: a code that is not found replaces the old text with an
    // empty one.
    void Dictionary(const char* target, long type, const char* source) {
        v.Set(target, AnalyticName(type, v.Choice(source)));
    }
    // Looks up one dictionary entry by type and code in the database. The result is empty for a
    // negative code, which is refused before any query, for a failed select and for an entry not
    // found; measure is then left as the caller set it.
    static CString AnalyticName(long type, long code, CString* measure = nullptr) {
        sChoiceAnalytic a;
        a.AnalyticType = type;
        a.AnalyticCode = code;
        bool found = false;
        if (code < 0 || a.Select(0, MainConnection, &found) != 1 || !found) return CString();
        if (measure) *measure = a.Measure;
        return a.AnalyticName;
    }
    // Years and months of experience as the print form shows them.
    void Period(const char* target, const char* years, const char* months) {
        // With no text to show, the target keeps its value; the experience targets are among those
        // ClearPrintTargets empties.
        if (const CString text = quest::ServiceText(v.Choice(years), v.Choice(months)); !text.IsEmpty())
            v.Set(target, text);
    }
    // The numbers given, joined by ", ".
    CString Phones(std::initializer_list<CString> sources) { return quest::JoinNumbers(v, "", sources); }
    // A resident's address line built from its parts; abroad the typed line stays.
    void AddressLine(const AddressParams& n) {
        // Both conditions must hold: the form has this address, and its country is the resident
        // one. Otherwise the line stays as it was typed.
        if (!v.Has(n.address) || v.Counter(n.country) != sAddress::kResident) return;
        sAddress a = AddressFromValues(v, n);
        a.MakeText(MainConnection);
        // The result replaces the address answer itself, not a separate print target, so later
        // rules read the built line.
        v.Set(n.address, a.Address);
    }
    // Only a choice of 0 counts as resident; every other value prints "нерезидент".
    void Resident(const char* target, const char* source) {
        v.Set(target, v.Choice(source) != 0 ? "нерезидент" : "резидент");
    }
    // Blanks a text whose governing answer makes it irrelevant; when kept, the text is not touched
    // at all.
    void EmptiedUnless(const char* target, bool keep) {
        if (!keep) v.Set(target, "");
    }
    void Units(const char* target, const char* source) {
        // A form without the unit answer counts as 2, thousands. An answer other than 1 or 2
        // writes nothing and the target keeps its value.
        const long units = v.Has(source) ? v.Counter(source) : 2;
        if (units == 1) v.Set(target, "(в млн. рублей)");
        if (units == 2) v.Set(target, "(в тыс. рублей)");
    }
    void DenominationLabel(const char* target, const char* source) {
        // An empty label means no write, so the target then keeps what it held.
        if (const CString label = quest::DenominationLabel(v.Counter(source), IDS_BYR, IDS_BYN);
            !label.IsEmpty())
            v.Set(target, label);
    }
    void Common(int kind) {
        // Matters for an organisation only, where it chooses between versions 16 and 17; another
        // value leaves Version as it was.
        const long type = v.Choice("TypeFormQnLP");
        if (kind == quest::kFormEntrepreneur) v.Set("Version", "12");
        if (kind == quest::kFormOrganisation && type == 0) v.Set("Version", "16");
        if (kind == quest::kFormOrganisation && type == 1) v.Set("Version", "17");
        v.Set("TermFinPr", v.Counter("TermFin") != 0 ? "месяцев" : "лет");
        // The currency is resolved only on forms that carry this field.
        if (v.Has("ISORequested")) {
            CString iso;
            // One lookup gives both texts: the name is returned and the currency's measure goes to
            // iso. If it fails, both stay empty and both targets are blanked.
            const CString name = AnalyticName(4, v.Choice("CurrencyRequested"), &iso);
            v.Set("ISORequested", iso);
            v.Set("CurrRequestedPr", name);
        }
        Marks("A",
              {"FinancingTurnover", "OtherFinancing", "BuyOutFit", "BuyAuto", "BuyRealty", "OtherFinFixed"});
        // Ten boxes, B0 to B9: BondAsset, third in the list, goes to B2 and OtherPropProv to B9.
        Marks("B", {"GarantThird", "BondGoods", "BondAsset", "BondRealty", "BondAuto", "GarantDeposit",
                    "InsurRiskCredit", "InsurFinancingRisk", "BondRightsAsset", "OtherPropProv"});
    }

    // Fills the targets of a legal entity's form. Address lines are built before the "same
    // address" answers blank them, and the tables are read with variant or mode 0.
    void Organisation() {
        v.Set("ClientNamePr", quest::CompanyPrintName(v.Text("LegalClientName"), v.Text("ClientName")));
        Resident("Resident", "ResidentCode");
        v.Set("LegalTelPrint", Phones({"LegalTel1", "LegalTel2", "LegalTel3"}));
        AddressLine(kLegalAddress);
        AddressLine(kFactualAddress);
        // The labels here and in the next two lines are written even when there is no number or
        // address to follow them.
        v.Set("FactualTelPrint", "Тел.: " + Phones({"FactualTel1", "FactualTel2", "FactualTel3"}));
        v.Set("FactualFaxPrint", " Факс: " + v.Text("FactualFax"));
        v.Set("FactualEmailPrint", " E-mail: " + v.Text("FactualEmail"));
        Marks("QQ", {"FactualIsLegal"});
        // Must follow the lines that build these four texts; done earlier, the blanks would be
        // overwritten with the labels and numbers.
        if (v.Counter("FactualIsLegal") != 0)
            for (const char* t :
                 {"AddressFactual", "FactualTelPrint", "FactualFaxPrint", "FactualEmailPrint"})
                v.Set(t, "");
        v.Set("RegOrganPr", "");
        Dictionary("RegOrganPr", 451, "RegOrgan");
        DateWords("DateRegPrint", "DateReg");
        DateWords("DateBeginPrint", "DateBeginActivity");
        DenominationLabel("FundCurPr1", "FundCur1");
        DenominationLabel("FundCurPr2", "FundCur2");
        EmptiedUnless("_TableOtherOrganiz", v.Choice("IsOtherOrganiz") == 1);
        // The sentence is for the answer 0 and the table for 1, so a choice that is neither leaves
        // both empty.
        v.Set("SS0", v.Choice("IsOtherOrganiz") == 0 ? "Не участвует" : "");
        // Here 1 is the answer that blanks the description, the reverse of IsOtherOrganiz, where 1
        // keeps the table. InsiderCode and RelatedCompany below work like HasBranch, so any choice
        // but 1 keeps their text.
        EmptiedUnless("BranchAddress", v.Choice("HasBranch") != 1);
        Options("C", "HasBranch", 2);
        EmptiedUnless("InsiderDesc", v.Choice("InsiderCode") != 1);
        Options("RR", "InsiderCode", 2);
        Marks("D", {"ClMarvobank", "ClMarvoLeasing", "ClTolvenhausLeasing", "ClOtherTLMCheck"});
        EmptiedUnless("OtherClientTLM", v.Counter("ClOtherTLMCheck") != 0);
        EmptiedUnless("RelatedDesc", v.Choice("RelatedCompany") != 1);
        Options("E", "RelatedCompany", 2);
        const CString personal = v.Text("PersonalNumberD");
        // The emptiness test comes first so that the first character is read only when there is
        // one; an empty number gives the masculine form.
        v.Set("CitizenD", !personal.IsEmpty() && personal[0] == '4' ? "гражданка" : "гражданин");
        Dictionary("CountryDPr", 18, "CountryD");
        Dictionary("PlaceBirthDPr", 18, "PlaceBirthdayD");
        DateWords("BirthdayPrintD", "BirthdayD");
        for (const AddressParams& a : kPersonAddresses)
            AddressLine(a);
        Marks("F", {"SameAddrRegD"});
        // Stays after the address loop: AddressLine writes into address fields and could fill a
        // blanked line again.
        if (v.Counter("SameAddrRegD") != 0) v.Set("AddressD2", "");
        Options("G", "EducationD", 3);
        Options("H", "ExpOrganizD", 3);
        Period("TotalExpD", "TotalExpYD", "TotalExpMD");
        Period("CurrentExpD", "CurrentExpYD", "CurrentExpMD");
        No("HaveOrganizDPr", "HaveOrganizD");
        No("HaveBPr", "HaveB");
        Dictionary("CountryBPr", 18, "CountryB");
        Dictionary("PlaceBirthBPr", 18, "PlaceBirthdayB");
        DateWords("BirthdayPrintB", "BirthdayB");
        Marks("I", {"SameAddrRegB"});
        // The accountant's second address follows the same rule and also relies on the loop above
        // having run.
        if (v.Counter("SameAddrRegB") != 0) v.Set("AddressB2", "");
        Options("J", "EducationB", 3);
        Options("K", "ExpOrganizB", 3);
        Period("TotalExpB", "TotalExpYB", "TotalExpMB");
        Period("CurrentExpB", "CurrentExpYB", "CurrentExpMB");
        No("HaveOrganizBPr", "HaveOrganizB");
        DateWords("DateAppPrintD", "DateAppointmentD");
        quest::ContactFaceTexts(v, 1, v.Choice("Type1"));
        quest::ContactFaceTexts(v, 2, v.Choice("Type2"));
        Marks("L", {"Quest1Face1", "Quest2Face1", "Quest3Face1"});
        Marks("M", {"Quest1Face2", "Quest2Face2", "Quest3Face2"});
        quest::ContactPrintText(v, 1);
        quest::ContactPrintText(v, 2);
        const long assets = v.Choice("HaveAssets");
        // The boxes run opposite to the choice: 1 marks Q0 and 0 marks Q1, which is why Options,
        // marking box k for choice k, is not used. Any other choice leaves both clear.
        v.Set("Q0", assets == 1 ? kMarkSet : kMarkClear);
        v.Set("Q1", assets == 0 ? kMarkSet : kMarkClear);
        Options("R", "Difficulty", 2);
        // For this question 0 is the answer that keeps the description; a choice of 1 or an unset
        // one blanks it.
        EmptiedUnless("DifficultyDesc", v.Choice("Difficulty") == 0);
        Options("S", "Court", 2);
        Options("T", "Lawsuit", 2);
        Options("U", "Loans", 2);
        BorrowedTable("_Table", 0);
        LinesTable("_Table3", "II", quest::InfoTable::Assets, 0);
        LinesTable("_Table4", "JJ", quest::InfoTable::Income, 0);
        ForecastTable(0);
        // The text starts with a line break of its own. The target is written only for the answer
        // 1 and otherwise relies on having been emptied.
        if (v.Counter("InfoAssetsNoData") == 1) v.Set("InfoAssetsNoDataPr", "\r\nНет данных");
        for (const char* period : {"1", "2"})
            for (const char* area : {"All", "In", "Near", "Far"}) {
                // Names are put together from area and period: "Near" and "2" read NearSaleSum2
                // and NearSaleCur2 and use NearSaleCurPr2 as the print name. The four areas and
                // two periods make eight calls.
                const CString base = CString(area) + "Sale";
                quest::SaleCurrency(v, base + "Sum" + period, base + "Cur" + period, base + "CurPr" + period,
                                    IDS_BYR, IDS_BYN);
            }
        Units("InfAssMonTypePr", "InfAssMonType");
        Units("FinActMonTypePr", "FinActMonType");
        No("HRJ0", "HaveRealtyJuridic");
        No("HaveTakingPr", "HaveTaking");
        No("HaveSponsorshipPr", "HaveSponsorship");
        No("HaveBondPr", "HaveBond");
        No("HaveBorrowedFundsPr", "HaveBorrowedFunds");
        No("HaveDebtPr", "HaveDebt");
    }

    // Fills the targets of an entrepreneur's form. It shares the helpers and several target names
    // with Organisation, but the tables use variant or mode 1, apart from the borrowed funds,
    // which stay variant 0.
    void Entrepreneur() {
        // The fixed wording replaces LegalClientName too, and only on a form that has the print
        // name; the full name is joined from its three parts with single spaces.
        if (v.Has("ClientNamePr")) {
            v.Set("LegalClientName", "Индивидуальный предприниматель");
            v.Set("ClientNamePr", "Индивидуальный предприниматель " + v.Text("FIOMarker") + " " +
                                      v.Text("SecondNameIP") + " " + v.Text("PatronymicIP"));
        }
        Options("W", "Sex", 2);
        Dictionary("CountryIPPr", 18, "CountryIP");
        DateWords("BirthdayPr", "Birthday");
        Resident("ResidentIPPr", "ResidentIP");
        for (const AddressParams& a : kEntrepreneurAddresses)
            AddressLine(a);
        Marks("Y", {"SameAddrRegIP"});
        // Blanked after the loop over the addresses, for the same reason as AddressD2 in
        // Organisation.
        if (v.Counter("SameAddrRegIP") != 0) v.Set("AddressIP2", "");
        v.Set("RegOrganPr", "");
        Dictionary("RegOrganPr", 451, "RegOrgan");
        Options("Z", "HomeIP", 7);
        Options("AA", "MarriedIP", 5);
        Options("BB", "EducationIP", 3);
        Options("CC", "MilitaryService", 7);
        Options("DD", "ExperienceIP", 3);
        Options("EE", "ExperienceOrgIP", 3);
        Options("FF", "HaveAutoIP", 2);
        Options("GG", "HaveRealtyIP", 2);
        Marks("HH", {"HaveNotCard", "VisaElectronMarvo", "VisaElectronOther", "VisaClassicGold",
                     "VisaClassicOther", "CardOtherBank"});
        Period("TotalExpIP", "TotalExpYIP", "TotalExpMIP");
        Period("CurrentExpIP", "CurrentExpYIP", "CurrentExpMIP");
        Period("ExpActivities", "ExpActivitiesYIP", "ExpActivitiesMIP");
        // Guarantees go to _Table2 and borrowed funds to _Table; an organisation's form fills only
        // the latter.
        BorrowedTable("_Table2", 1);
        BorrowedTable("_Table", 0);
        if (v.Counter("InfoAssetsNoData") == 1) v.Set("InfoAssetsNoDataPr", "\r\nНет данных");
        // The asset cells are named WW here, not II as for an organisation, because the guarantees
        // in _Table2 already use the II names.
        LinesTable("_Table3", "WW", quest::InfoTable::Assets, 1);
        // Variant 1 together with the income table is the case in which LinesTable asks for the
        // percent sign.
        LinesTable("_Table4", "JJ", quest::InfoTable::Income, 1);
        ForecastTable(1);
        Options("KK", "Quest1", 2);
        Options("LL", "Quest2", 2);
        Options("MM", "Quest3", 2);
        Options("NN", "Quest4", 2);
        Options("OO", "Quest5", 2);
        Units("InfAssMonTypePr", "InfAssMonType");
        Units("FinActMonTypePr", "FinActMonType");
        No("HRJ0", "HaveRealtyJuridic");
        No("HaveChildPr", "HaveChild");
        No("HaveDependentPr", "HaveDependent");
        No("HaveGuaranteePr", "HaveGuarantee");
        No("HaveBorrowedFundsPr", "HaveBorrowedFunds");
        No("HaveDebtPr", "HaveDebt");
        No("HaveTakingPr", "HaveTaking");
    }
};

} // namespace

// Blanks the targets that conditional rules such as No and Period may leave unwritten. A new
// target filled by such a rule belongs in kEmptied, or a former text can remain when the rule does
// not apply.
void ClearPrintTargets(CheckValues& v) {
    for (const char* t : kEmptied)
        v.Set(t, "");
}

// Changes the caller's values in place. A kind that is neither of the two forms gets only the
// common targets.
void WritePrintValues(CheckValues& v, int kind) {
    Printer p(v);
    p.Common(kind);
    if (kind == quest::kFormOrganisation) p.Organisation();
    if (kind == quest::kFormEntrepreneur) p.Entrepreneur();
}

} // namespace cordavi
