/*
 * Turns the stored answers into the words, check marks and table cells of the printed form.
 * WritePrintValues runs the part common to both kinds, then the entrepreneur's or the company's;
 * another kind gets the common part alone. Sources and targets live in the same Values, so order
 * matters: a line is composed first and blanked afterwards when another answer makes it needless.
 * Set passes over a target the query lacks, so a query may carry only some of the print
 * parameters.
 */
#include "printvalues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "checkids.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/checkmsg.h"
#include "plugins/questionnaires/Ebrinthal/tables/tables.h"
#include "plugins/questionnaires/common/address.h"
#include "plugins/questionnaires/common/addressnames.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/infolines.h"
#include "plugins/questionnaires/common/printtexts.h"
#include "plugins/questionnaires/common/reestrlink.h"

namespace ebrinthal {

namespace {

using quest::kMarkClear;
using quest::kMarkSet;

class PrintTexts {
public:
    explicit PrintTexts(Values& values) : v(values) {}

    void Common(int kind);
    void Entrepreneur();
    void Company();

private:
    Values& v;

    long N(const char* name) const { return v.Number(name); }
    // Check boxes: "[X]" where the source is not 0.
    void Flags(const char* prefix, std::initializer_list<const char*> sources) {
        // Marks are numbered from 0 in the order of the list: prefix "D" with four sources writes
        // D0 to D3. Reordering a list moves the marks on the form.
        int k = 0;
        for (const char* source : sources) {
            CString target;
            target.Format("%s%d", prefix, k++);
            v.Set(target, N(source) != 0 ? kMarkSet : kMarkClear);
        }
    }
    // The options of one answer: mark k is set when the answer is k.
    void Options(const char* prefix, const char* source, int count) {
        quest::OptionMarks(v, prefix, N(source), count);
    }
    // "Нет" unless the answer is 1.
    void No(const char* target, const char* source) {
        // With the answer 1 the target is left untouched, not emptied.
        if (N(source) != 1) v.Set(target, "Нет");
    }
    void DateWords(const char* target, const char* source) {
        char text[64] = {};
        v.Set(target, "");
        v.Set(target, v.DateOf(source).ToStr(text, static_cast<sDateFormat>(25)));
    }
    // The type picks the dictionary: 18 for the Country and PlaceBirth texts, 451 for RegOrgan. A
    // failed select or an unknown code writes an empty text, so no earlier name stays behind.
    void Dictionary(const char* target, long type, const char* source) {
        sChoiceAnalytic a;
        a.AnalyticType = type;
        a.AnalyticCode = N(source);
        bool found = false;
        v.Set(target,
              a.Select(0, MainConnection, &found) == 1 && found ? CString(a.AnalyticName) : CString());
    }
    // Years and months of service as the form shows them.
    void Service(const char* target, const char* years, const char* months) {
        // When there is no service text to show, the target keeps what it held.
        if (const CString text = quest::ServiceText(N(years), N(months)); !text.IsEmpty())
            v.Set(target, text);
    }
    // The numbers given after the text there is, ", " between them.
    CString Phones(const CString& list, std::initializer_list<CString> sources) const {
        return quest::JoinNumbers(v, list, sources);
    }
    // A home address's line made from its parts; any other keeps its own.
    void AddressLine(const AddressParams& a) {
        // Without the target the parts are not read and the connection is not used.
        if (!v.Has(a.address)) return;
        sAddress s = AddressOf(v, a);
        s.MakeText(MainConnection);
        v.Set(a.address, s.Address);
    }
    void DenominationLabel(const char* target, long code) {
        if (const CString label = quest::DenominationLabel(code, IDS_BYR, IDS_BYN); !label.IsEmpty())
            v.Set(target, label);
    }
    // Only 1 and 2 have a label; another value leaves the text as it was.
    void Units() {
        const long units = N("InfAssMonType");
        if (units == 1) v.Set("InfAssMonTypePr", "(в млн. рублей)");
        if (units == 2) v.Set("InfAssMonTypePr", "(в тыс. рублей)");
    }
    void NoData() {
        if (N("InfoAssetsNoData") == 1) v.Set("InfoAssetsNoDataPr", "\r\nНет данных");
    }
    // A key person's texts (who: "D" the head, "B" the chief accountant), the
    // marks of the same-address box, of the education and of the experience,
    // and the person's two addresses, registration then residence.
    void KeyPerson(const char* who, const char* sameMark, const char* educationMarks,
                   const char* experienceMarks, const AddressParams* addresses) {
        // The person's letter goes between stem and tail: with who "D", key("Country", "Pr") gives
        // CountryDPr and key("Address", "2") gives AddressD2.
        const auto key = [who](const char* stem, const char* tail = "") {
            return CString(stem) + who + tail;
        };
        Dictionary(key("Country", "Pr"), 18, key("Country"));
        Dictionary(key("PlaceBirth", "Pr"), 18, key("PlaceBirthday"));
        DateWords(key("BirthdayPrint"), key("Birthday"));
        AddressLine(addresses[0]);
        const CString same = key("SameAddrReg");
        Flags(sameMark, {same});
        AddressLine(addresses[1]);
        // Comes after AddressLine, which would otherwise fill the residence line again from its
        // parts. With the same-address box set, the form shows the mark and no second address.
        if (N(same) != 0) v.Set(key("Address", "2"), "");
        Options(educationMarks, key("Education"), 3);
        Options(experienceMarks, key("ExpOrganiz"), 3);
        Service(key("TotalExp"), key("TotalExpY"), key("TotalExpM"));
        Service(key("CurrentExp"), key("CurrentExpY"), key("CurrentExpM"));
        No(key("HaveOrganiz", "Pr"), key("HaveOrganiz"));
    }
    void BorrowedCells(const char* target, int variant);
    void LineCells(const char* target, quest::InfoTable table, const char* source, int kind);
};

void PrintTexts::Common(int kind) {
    if (kind == quest::kFormEntrepreneur) v.Set("Version", "12");
    // A company's version follows TypeFormQnLP: 0 gives 16 and 1 gives 17. Another value leaves
    // Version unchanged.
    if (kind == quest::kFormOrganisation && N("TypeFormQnLP") == 0) v.Set("Version", "16");
    if (kind == quest::kFormOrganisation && N("TypeFormQnLP") == 1) v.Set("Version", "17");
    // These marks count from 1, so Flags, which starts at 0, does not fit: BondGoods goes to B1
    // and GarantDeposit to B5.
    int mark = 1;
    for (const char* source : {"BondGoods", "BondAsset", "BondRealty", "BondAuto", "GarantDeposit"}) {
        CString target;
        target.Format("B%d", mark++);
        v.Set(target, N(source) != 0 ? kMarkSet : kMarkClear);
    }
    // Unlike B1 to B5, this mark is left blank, not shown as a cleared box, when the answer is 0.
    v.Set("B9", N("OtherPropProv") != 0 ? kMarkSet : "");
}

void PrintTexts::Entrepreneur() {
    // LegalClientName is written only together with ClientNamePr; a query without the print name
    // keeps the legal form it came with.
    if (v.Has("ClientNamePr")) {
        const CString form = "Индивидуальный предприниматель";
        v.Set("LegalClientName", form);
        v.Set("ClientNamePr",
              form + " " + v.Text("FIOMarker") + " " + v.Text("SecondNameIP") + " " + v.Text("PatronymicIP"));
    }
    Options("W", "Sex", 2);
    Dictionary("CountryIPPr", 18, "CountryIP");
    DateWords("BirthdayPr", "Birthday");
    v.Set("ResidentIPPr", N("ResidentIP") == 0 ? "резидент" : "нерезидент");
    AddressLine(quest::kEntrepreneurAddresses[0]);
    Flags("Y", {"SameAddrRegIP"});
    AddressLine(quest::kEntrepreneurAddresses[1]);
    // Must follow the AddressLine call for the second address, as in KeyPerson.
    if (N("SameAddrRegIP") != 0) v.Set("AddressIP2", "");
    v.Set("RegOrganPr", "");
    Dictionary("RegOrganPr", 451, "RegOrgan");
    Options("AA", "MarriedIP", 5);
    Options("BB", "EducationIP", 3);
    Options("CC", "MilitaryService", 7);
    Options("FF", "HaveAutoIP", 2);
    Options("GG", "HaveRealtyIP", 2);
    Flags("HH", {"HaveNotCard", "VisaElectronMarvo", "VisaElectronOther", "VisaClassicGold",
                 "VisaClassicOther", "CardOtherBank"});
    // The variant picks the source as well as the layout: 1 reads _TableGuarantFunds into _Table2,
    // 0 reads _TableBorrowedFunds into _Table.
    BorrowedCells("_Table2", 1);
    BorrowedCells("_Table", 0);
    Service("TotalExpIP", "TotalExpYIP", "TotalExpMIP");
    Service("CurrentExpIP", "CurrentExpYIP", "CurrentExpMIP");
    Service("ExpActivities", "ExpActivitiesYIP", "ExpActivitiesMIP");
    LineCells("_Table3", quest::InfoTable::Assets, "_TableInfoAssets", quest::kFormEntrepreneur);
    LineCells("_Table4", quest::InfoTable::Income, "_TableInfoIncome", quest::kFormEntrepreneur);
    Options("KK", "Quest1", 2);
    Options("LL", "Quest2", 2);
    Options("MM", "Quest3", 2);
    Options("NN", "Quest4", 2);
    Options("OO", "Quest5", 2);
    No("HaveGuaranteePr", "HaveGuarantee");
    NoData();
    Units();
    No("HRJ0", "HaveRealtyJuridic");
    No("HaveBorrowedFundsPr", "HaveBorrowedFunds");
    No("HaveDebtPr", "HaveDebt");
}

void PrintTexts::Company() {
    v.Set("ClientNamePr", quest::CompanyPrintName(v.Text("LegalClientName"), v.Text("ClientName")));
    v.Set("Resident", N("ResidentCode") != 0 ? "нерезидент" : "резидент");
    v.Set("LegalTelPrint", Phones("", {"LegalTel1", "LegalTel2", "LegalTel3"}));
    AddressLine(quest::kLegalAddress);
    AddressLine(quest::kFactualAddress);
    v.Set("FactualTelPrint", Phones("Тел.: ", {"FactualTel1", "FactualTel2", "FactualTel3"}));
    // Appends to what the target already holds, so a second run over the same Values would repeat
    // the fax number; the e-mail line below works the same way.
    v.Set("FactualFaxPrint", v.Text("FactualFaxPrint") + " Факс: " + v.Text("FactualFax"));
    v.Set("FactualEmailPrint", v.Text("FactualEmailPrint") + " E-mail: " + v.Text("FactualEmail"));
    Flags("QQ", {"FactualIsLegal"});
    // The four texts are made above and blanked only here, when the factual address is the legal
    // one. Moved higher, the blanking would be undone by the lines that compose them.
    if (N("FactualIsLegal") != 0)
        for (const char* t : {"AddressFactual", "FactualTelPrint", "FactualFaxPrint", "FactualEmailPrint"})
            v.Set(t, "");
    v.Set("RegOrganPr", "");
    Dictionary("RegOrganPr", 451, "RegOrgan");
    DateWords("DateRegPrint", "DateReg");
    DateWords("DateBeginPrint", "DateBeginActivity");
    DenominationLabel("FundCurPr1", N("FundCur1"));
    DenominationLabel("FundCurPr2", N("FundCur2"));
    // Empties the table parameter itself, not a separate print text, so the rows are gone from the
    // query after this.
    if (N("IsOtherOrganiz") != 1) v.Set("_TableOtherOrganiz", "");
    // Tests for 0 and not for "other than 1": an unanswered question that reads as -1 prints
    // nothing here, though its table is emptied above.
    v.Set("SS0", N("IsOtherOrganiz") == 0 ? "Не участвует" : "");
    // For HasBranch, InsiderCode and RelatedCompany it is the answer 1 that drops the explanation;
    // for ClOtherVHGBCheck it is 0.
    if (N("HasBranch") == 1) v.Set("BranchAddress", "");
    Options("C", "HasBranch", 2);
    if (N("InsiderCode") == 1) v.Set("InsiderDesc", "");
    Options("RR", "InsiderCode", 2);
    Flags("D", {"ClMarvobank", "ClMarvoLeasing", "ClVesterholmLeasing", "ClOtherVHGBCheck"});
    if (N("ClOtherVHGBCheck") == 0) v.Set("OtherClientVHGB", "");
    if (N("RelatedCompany") == 1) v.Set("RelatedDesc", "");
    Options("E", "RelatedCompany", 2);
    const CString personal = v.Text("PersonalNumberD");
    // A number that begins with 4 gives the feminine word; any other, or an empty one, gives the
    // masculine. The emptiness test comes first so that no character is read from an empty text.
    v.Set("CitizenD", !personal.IsEmpty() && personal[0] == '4' ? "гражданка" : "гражданин");
    KeyPerson("D", "F", "G", "H", &quest::kPersonAddresses[0]);
    No("HaveBPr", "HaveB");
    // KeyPerson reads two addresses from the pointer it gets, so the head uses entries 0 and 1 of
    // the table and the chief accountant 2 and 3.
    KeyPerson("B", "I", "J", "K", &quest::kPersonAddresses[2]);
    DateWords("DateAppPrintD", "DateAppointmentD");
    quest::ContactFaceTexts(v, 1, N("Type1"));
    quest::ContactFaceTexts(v, 2, N("Type2"));
    for (int n = 1; n <= 2; ++n)
        for (int k = 1; k <= 3; ++k) {
            // Contact 1 has the marks L0 to L2 and contact 2 M0 to M2; for n = 2 and k = 3 the
            // mark M2 is taken from Quest3Face2.
            CString mark, source;
            mark.Format("%s%d", n == 1 ? "L" : "M", k - 1);
            source.Format("Quest%dFace%d", k, n);
            // Has throws for a name outside the catalogue, so all these names must stay in it. The
            // answer is read with atol and not through N, so an empty one counts as 0 whatever its
            // number form would give.
            if (v.Has(mark) && v.Has(source))
                v.Set(mark, std::atol(v.Text(source)) != 0 ? kMarkSet : kMarkClear);
        }
    quest::ContactPrintText(v, 1);
    quest::ContactPrintText(v, 2);
    // Q0 stands for the answer 1 and Q1 for 0, the reverse of the numbering Options uses, hence
    // the two separate lines. Any other answer clears both marks.
    v.Set("Q0", N("HaveAssets") == 1 ? kMarkSet : kMarkClear);
    v.Set("Q1", N("HaveAssets") == 0 ? kMarkSet : kMarkClear);
    Options("R", "Difficulty", 2);
    // Only the answer 0 keeps the description; an unanswered question that reads as -1 loses it
    // too.
    if (N("Difficulty") != 0) v.Set("DifficultyDesc", "");
    Options("S", "Court", 2);
    Options("T", "Lawsuit", 2);
    Options("U", "Loans", 2);
    BorrowedCells("_Table", 0);
    LineCells("_Table3", quest::InfoTable::Assets, "_TableInfoAssets", quest::kFormOrganisation);
    LineCells("_Table4", quest::InfoTable::Income, "_TableInfoIncome", quest::kFormOrganisation);
    NoData();
    for (const char* period : {"1", "2"})
        for (const char* area : {"All", "In", "Near", "Far"}) {
            // Eight sales are covered, four areas in two periods. For "In" and "1" the names are
            // InSaleSum1, InSaleCur1 and InSaleCurPr1.
            const CString base = CString(area) + "Sale";
            quest::SaleCurrency(v, base + "Sum" + period, base + "Cur" + period, base + "CurPr" + period,
                                IDS_BYR, IDS_BYN);
        }
    Units();
    No("HRJ0", "HaveRealtyJuridic");
    No("HaveTakingPr", "HaveTaking");
    No("HaveSponsorshipPr", "HaveSponsorship");
    No("HaveBondPr", "HaveBond");
    No("HaveBorrowedFundsPr", "HaveBorrowedFunds");
    No("HaveDebtPr", "HaveDebt");
}

// The borrowed funds ("V", 16 cells a row) or the guarantees ("II", 13) as
// numbered cells, straight through the rows read before a fault of the text.
void PrintTexts::BorrowedCells(const char* target, int variant) {
    if (!v.Has(target)) return;
    // Emptied before reading, so that cells of an earlier run do not survive if the table cannot
    // be read.
    v.Set(target, "");
    const char* source = variant == 0 ? "_TableBorrowedFunds" : "_TableGuarantFunds";
    quest::Rows<quest::sBorrowedFundsRow> rows;
    CString error;
    quest::ReadTable(BorrowedFundsSpec(variant), rows, v.Text(source), {source, ""}, error);
    v.Set(target, quest::BorrowedFundsCells(rows, variant));
}

// The balance ("WW" an entrepreneur's, "II" a company's) or income ("JJ")
// lines as cells: line i of n gives cell i its first amount and n + i its
// second. An entrepreneur's fourth income line is a percentage.
void PrintTexts::LineCells(const char* target, quest::InfoTable table, const char* source, int kind) {
    if (!v.Has(target)) return;
    v.Set(target, "");
    const int variant = kind == quest::kFormEntrepreneur ? 1 : 0;
    quest::Rows<quest::sInfoRow> lines;
    // The lines of this table and variant are laid out first; the stored text is then read into
    // them.
    quest::MakeInfoLines(table, variant, lines);
    CString error;
    quest::MakeVectorFromInfoStr(table, variant, lines, v.Text(source), {source, ""}, error);
    // A table never filled in leaves the target empty instead of going on to cells made from the
    // prepared lines.
    if (v.Text(source).IsEmpty()) return;
    // Totals belong to the balance only and must be worked out before the cells are made, or the
    // form would show the lines without them.
    if (table == quest::InfoTable::Assets) quest::CalcInfoTotals(lines, variant);
    const bool assets = table == quest::InfoTable::Assets;
    const char* prefix = assets ? (variant == 1 ? "WW" : "II") : "JJ";
    v.Set(target, quest::InfoLineCells(lines, prefix, !assets && variant == 1));
}

} // namespace

// The query is changed in place through v, and nothing is returned. The caller must pass the kind
// read for the final register link, since it selects both the version and the set of texts.
void WritePrintValues(Values& v, int kind) {
    PrintTexts p(v);
    p.Common(kind);
    if (kind == quest::kFormEntrepreneur) p.Entrepreneur();
    if (kind == quest::kFormOrganisation) p.Company();
}

} // namespace ebrinthal
