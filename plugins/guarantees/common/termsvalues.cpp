/*
 * Carries the terms of a guarantee application between the form's controls and its parameter list,
 * and lists which control belongs to which parameter for framing. TermsValues handles the kind of
 * obligation and the middle options itself and hands the rest to DeliveryValues and ClosingValues,
 * which count their control ids from a given first one. Exchange and Frames repeat the same
 * offsets, so moving a control means changing both. Save and Load go through the caller's
 * ParamSave or ParamFill, and the caller has to call Finish on it to get the result or the
 * warning.
 */
#include "termsvalues.h"

#include <cstdio>
#include <tuple>

namespace guarantees {

// The choice is stored twice, as a number and as the marks K1 to K6. Load reads back only the
// number, so the marks must be written from the same value here.
void DeliveryValues::Save(ParamSave& s) const {
    s.Int("ModeTransfer", mode);
    s.Value("ModeTransferSwift", swift);
    s.Value("ModeTransferHandFio", handFio);
    s.Value("ModeTransferHandDoc", handDoc);
    s.Value("ModeTransferOther", other);
    s.GroupMarks({"K1", "K2", "K3", "K4", "K5", "K6"}, mode);
}

void DeliveryValues::Load(ParamFill& f) {
    f.Int("ModeTransfer", mode);
    f.Text("ModeTransferSwift", swift);
    f.Text("ModeTransferHandFio", handFio);
    f.Text("ModeTransferHandDoc", handDoc);
    f.Text("ModeTransferOther", other);
}

namespace {

// The commissions of both sides by their parameters: each side's seven boxes
// "<side>1".."<side>7", then its text "<side>Other".
template <class Closing, class Box, class Other> void EachCommission(Closing& closing, Box box, Other other) {
    // One buffer serves every name, so a callback may use the pointer only during its call. The
    // longest name, "CommisPrncplOther", takes 18 bytes with its terminator.
    char name[32];
    // Closing is deduced as const when saving and non-const when loading, so one walk gives the
    // callbacks read-only or writable values. The arrays decay to pointers, which gives both
    // tuples the same type, as the braced list requires.
    for (const auto& [side, boxes, text] : {std::tuple{"CommisPrncpl", closing.commP, &closing.commPOther},
                                            std::tuple{"CommisBenef", closing.commB, &closing.commBOther}}) {
        for (int i = 0; i < 7; ++i) {
            // Boxes count from 0 and parameters from 1: commP[5] is "CommisPrncpl6".
            std::snprintf(name, sizeof name, "%s%d", side, i + 1);
            box(name, boxes[i]);
        }
        std::snprintf(name, sizeof name, "%sOther", side);
        other(name, *text);
    }
}

} // namespace

void ClosingValues::Save(ParamSave& s) const {
    EachCommission(
        *this, [&](const char* name, int box) { s.Mark(name, box); },
        [&](const char* name, const CString& text) { s.Value(name, text); });
    s.Value("Instruction", instruction);
    s.Mark("IsSubmit", isSubmit);
    s.Int("Law", law);
    s.Value("LawOther", lawOther);
    s.GroupMarks({"L1", "L2", "L3"}, law);
    s.Value("Comments", comments);
}

// A tick box whose mark is missing keeps its earlier value, so a default set in the constructor
// survives here.
void ClosingValues::Load(ParamFill& f) {
    EachCommission(
        *this, [&](const char* name, int& box) { f.Mark(name, box); },
        [&](const char* name, CString& text) { f.Text(name, text); });
    f.Text("Instruction", instruction);
    f.Mark("IsSubmit", isSubmit);
    f.Int("Law", law);
    f.Text("LawOther", lawOther);
    f.Text("Comments", comments);
}

void DeliveryValues::Exchange(CDataExchange* pDX, int first) {
    // The radio value is the zero-based position in the group, or -1 when no button is chosen. The
    // six buttons take first to first + 5, hence the texts start at first + 6.
    DDX_Radio(pDX, first, mode);
    DDX_Text(pDX, first + 6, swift);
    DDX_Text(pDX, first + 7, handFio);
    DDX_Text(pDX, first + 8, handDoc);
    DDX_Text(pDX, first + 9, other);
}

void ClosingValues::Exchange(CDataExchange* pDX, int first) {
    for (int i = 0; i < 7; ++i) {
        DDX_Check(pDX, first + i, commP[i]);
        // The second side starts 8 ids on, after seven boxes and one text: with first 1062,
        // commB[0] is 1070.
        DDX_Check(pDX, first + 8 + i, commB[i]);
    }
    DDX_Text(pDX, first + 7, commPOther);
    DDX_Text(pDX, first + 15, commBOther);
    DDX_Text(pDX, first + 16, instruction);
    DDX_Check(pDX, first + 17, isSubmit);
    // Three buttons share this value, so the next field is at first + 21.
    DDX_Radio(pDX, first + 18, law);
    DDX_Text(pDX, first + 21, lawOther);
    DDX_Text(pDX, first + 22, comments);
}

void DeliveryValues::Frames(std::vector<FrameEntry>& table, int first) {
    table.push_back({"ModeTransfer", {first, first + 1, first + 2, first + 3, first + 4, first + 5}, true});
    table.push_back({"ModeTransferSwift", {first + 6}});
    table.push_back({"ModeTransferHandFio", {first + 7}});
    table.push_back({"ModeTransferHandDoc", {first + 8}});
    table.push_back({"ModeTransferOther", {first + 9}});
}

void ClosingValues::Frames(std::vector<FrameEntry>& table, int first) {
    // FrameEntry keeps only the pointer to a name, so these names must outlive the table; names
    // formatted into a local buffer would dangle.
    static const char* const principal[] = {"CommisPrncpl1", "CommisPrncpl2", "CommisPrncpl3", "CommisPrncpl4",
                                            "CommisPrncpl5", "CommisPrncpl6", "CommisPrncpl7"};
    static const char* const benef[] = {"CommisBenef1", "CommisBenef2", "CommisBenef3", "CommisBenef4",
                                        "CommisBenef5", "CommisBenef6", "CommisBenef7"};
    for (int i = 0; i < 7; ++i)
        table.push_back({principal[i], {first + i}});
    table.push_back({"CommisPrncplOther", {first + 7}});
    for (int i = 0; i < 7; ++i)
        table.push_back({benef[i], {first + 8 + i}});
    table.push_back({"CommisBenefOther", {first + 15}});
    table.push_back({"Instruction", {first + 16}});
    table.push_back({"IsSubmit", {first + 17}});
    table.push_back({"Law", {first + 18, first + 19, first + 20}, true});
    table.push_back({"LawOther", {first + 21}});
    table.push_back({"Comments", {first + 22}});
}

// Date and days are both written whichever option exp selects.
void SaveValidity(ParamSave& s, int exp, const Date& expDate, const CString& expDays) {
    s.Int("Exp", exp);
    s.GroupMarks({"A1", "A2"}, exp);
    s.DateOf("ExpDate", expDate);
    s.Value("ExpDays", expDays);
}

void LoadValidity(ParamFill& f, int& exp, Date& expDate, CString& expDays) {
    f.Int("Exp", exp);
    f.DateOf("ExpDate", expDate);
    f.Text("ExpDays", expDays);
}

// ParamSave stops at the first refused value, so this order decides which refusal the user sees.
void SaveSideToClosing(ParamSave& s, int typeBySide, const CString& kontr, int isTransfer,
                       const CString& transferObj, int lang, int text, const DeliveryValues& delivery,
                       const ClosingValues& closing) {
    s.Int("TypeBySide", typeBySide);
    s.Value("TypeBySideKontr", kontr);
    s.GroupMarks({"C1", "C2"}, typeBySide);
    s.Int("IsTransfer", isTransfer);
    s.Value("IsTransferObj", transferObj);
    s.GroupMarks({"D1", "D2"}, isTransfer);
    s.Int("Lang", lang);
    s.GroupMarks({"E1", "E2"}, lang);
    s.Int("Text", text);
    s.GroupMarks({"F1", "F2"}, text);
    delivery.Save(s);
    closing.Save(s);
}

void LoadSideToClosing(ParamFill& f, int& typeBySide, CString& kontr, int& isTransfer, CString& transferObj,
                       int& lang, int& text, DeliveryValues& delivery, ClosingValues& closing) {
    f.Int("TypeBySide", typeBySide);
    f.Text("TypeBySideKontr", kontr);
    f.Int("IsTransfer", isTransfer);
    f.Text("IsTransferObj", transferObj);
    f.Int("Lang", lang);
    f.Int("Text", text);
    delivery.Load(f);
    closing.Load(f);
}

TermsValues::TermsValues() {
    // With the ids used in Exchange, 3 selects button 1053, commP[5] ticks box 1067 and law 0
    // selects button 1080.
    delivery.mode = 3;
    closing.commP[5] = 1;
    closing.law = 0;
}

void TermsValues::Exchange(CDataExchange* pDX, int firstKind) {
    // Only the group's first id varies between forms. DDX_Radio finds the other buttons by window
    // order up to the next group, so firstKind need not adjoin 1033.
    DDX_Radio(pDX, firstKind, typeByObl);
    DDX_Text(pDX, 1039, typeByOblOther);
    DDX_Radio(pDX, 1040, typeBySide);
    DDX_Text(pDX, 1042, kontr);
    DDX_Radio(pDX, 1043, isTransfer);
    DDX_Text(pDX, 1045, transferObj);
    DDX_Radio(pDX, 1046, lang);
    DDX_Radio(pDX, 1048, text);
    delivery.Exchange(pDX, 1050);
    closing.Exchange(pDX, 1062);
}

void TermsValues::Save(ParamSave& s) const {
    s.Int("TypeByObl", typeByObl);
    s.Value("TypeByOblOther", typeByOblOther);
    s.GroupMarks({"B1", "B2", "B3", "B4", "B5", "B6", "B7"}, typeByObl);
    SaveSideToClosing(s, typeBySide, kontr, isTransfer, transferObj, lang, text, delivery, closing);
}

void TermsValues::Load(ParamFill& f) {
    f.Int("TypeByObl", typeByObl);
    f.Text("TypeByOblOther", typeByOblOther);
    LoadSideToClosing(f, typeBySide, kontr, isTransfer, transferObj, lang, text, delivery, closing);
}

void TermsValues::Frames(std::vector<FrameEntry>& table, int firstKind) {
    // Controls of a group stand in option order, since the stored number picks the button:
    // TypeByObl 0 is firstKind, 2 is 1034.
    const std::vector<FrameEntry> terms = {
        {"TypeByObl", {firstKind, 1033, 1034, 1035, 1036, 1037, 1038}, true},
        {"TypeByOblOther", {1039}},
        {"TypeBySide", {1040, 1041}, true},
        {"TypeBySideKontr", {1042}},
        {"IsTransfer", {1043, 1044}, true},
        {"IsTransferObj", {1045}},
        {"Lang", {1046, 1047}, true},
        {"Text", {1048, 1049}, true},
    };
    table.insert(table.end(), terms.begin(), terms.end());
    DeliveryValues::Frames(table, 1050);
    ClosingValues::Frames(table, 1062);
}

} // namespace guarantees
