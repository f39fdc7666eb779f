#include "termsvalues.h"

#include <cstdio>

namespace guarantees {

namespace {

const char* const kKindMarks[] = {"B1", "B2", "B3", "B4", "B5", "B6", "B7"};

} // namespace

void TermsValues::Exchange(CDataExchange* pDX, int firstKind) {
    DDX_Radio(pDX, firstKind, typeByObl);
    DDX_Text(pDX, 1039, typeByOblOther);
    DDX_Radio(pDX, 1040, typeBySide);
    DDX_Text(pDX, 1042, kontr);
    DDX_Radio(pDX, 1043, isTransfer);
    DDX_Text(pDX, 1045, transferObj);
    DDX_Radio(pDX, 1046, lang);
    DDX_Radio(pDX, 1048, text);
    DDX_Radio(pDX, 1050, mode);
    DDX_Text(pDX, 1056, modeSwift);
    DDX_Text(pDX, 1057, handFio);
    DDX_Text(pDX, 1058, handDoc);
    DDX_Text(pDX, 1059, modeOther);
    for (int i = 0; i < 7; ++i) {
        DDX_Check(pDX, 1062 + i, commP[i]);
        DDX_Check(pDX, 1070 + i, commB[i]);
    }
    DDX_Text(pDX, 1069, commPOther);
    DDX_Text(pDX, 1077, commBOther);
    DDX_Text(pDX, 1078, instruction);
    DDX_Check(pDX, 1079, isSubmit);
    DDX_Radio(pDX, 1080, law);
    DDX_Text(pDX, 1083, lawOther);
    DDX_Text(pDX, 1084, comments);
}

void TermsValues::Save(ParamSave& s) const {
    s.Int("TypeByObl", typeByObl);
    s.Value("TypeByOblOther", typeByOblOther);
    s.GroupMarks({kKindMarks[0], kKindMarks[1], kKindMarks[2], kKindMarks[3], kKindMarks[4], kKindMarks[5],
                  kKindMarks[6]},
                 typeByObl);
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
    s.Int("ModeTransfer", mode);
    s.Value("ModeTransferSwift", modeSwift);
    s.Value("ModeTransferHandFio", handFio);
    s.Value("ModeTransferHandDoc", handDoc);
    s.Value("ModeTransferOther", modeOther);
    s.GroupMarks({"K1", "K2", "K3", "K4", "K5", "K6"}, mode);
    char name[32];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(name, sizeof name, "CommisPrncpl%d", i + 1);
        s.Mark(name, commP[i]);
    }
    s.Value("CommisPrncplOther", commPOther);
    for (int i = 0; i < 7; ++i) {
        std::snprintf(name, sizeof name, "CommisBenef%d", i + 1);
        s.Mark(name, commB[i]);
    }
    s.Value("CommisBenefOther", commBOther);
    s.Value("Instruction", instruction);
    s.Mark("IsSubmit", isSubmit);
    s.Int("Law", law);
    s.Value("LawOther", lawOther);
    s.GroupMarks({"L1", "L2", "L3"}, law);
    s.Value("Comments", comments);
}

void TermsValues::Load(ParamFill& f) {
    f.Int("TypeByObl", typeByObl);
    f.Text("TypeByOblOther", typeByOblOther);
    f.Int("TypeBySide", typeBySide);
    f.Text("TypeBySideKontr", kontr);
    f.Int("IsTransfer", isTransfer);
    f.Text("IsTransferObj", transferObj);
    f.Int("Lang", lang);
    f.Int("Text", text);
    f.Int("ModeTransfer", mode);
    f.Text("ModeTransferSwift", modeSwift);
    f.Text("ModeTransferHandFio", handFio);
    f.Text("ModeTransferHandDoc", handDoc);
    f.Text("ModeTransferOther", modeOther);
    char name[32];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(name, sizeof name, "CommisPrncpl%d", i + 1);
        f.Mark(name, commP[i]);
    }
    f.Text("CommisPrncplOther", commPOther);
    for (int i = 0; i < 7; ++i) {
        std::snprintf(name, sizeof name, "CommisBenef%d", i + 1);
        f.Mark(name, commB[i]);
    }
    f.Text("CommisBenefOther", commBOther);
    f.Text("Instruction", instruction);
    f.Mark("IsSubmit", isSubmit);
    f.Int("Law", law);
    f.Text("LawOther", lawOther);
    f.Text("Comments", comments);
}

void TermsValues::Frames(std::vector<FrameEntry>& table, int firstKind) {
    const std::vector<FrameEntry> terms = {
        {"TypeByObl", {firstKind, 1033, 1034, 1035, 1036, 1037, 1038}, true},
        {"TypeByOblOther", {1039}},
        {"TypeBySide", {1040, 1041}, true},
        {"TypeBySideKontr", {1042}},
        {"IsTransfer", {1043, 1044}, true},
        {"IsTransferObj", {1045}},
        {"Lang", {1046, 1047}, true},
        {"Text", {1048, 1049}, true},
        {"ModeTransfer", {1050, 1051, 1052, 1053, 1054, 1055}, true},
        {"ModeTransferSwift", {1056}},
        {"ModeTransferHandFio", {1057}},
        {"ModeTransferHandDoc", {1058}},
        {"ModeTransferOther", {1059}},
        {"CommisPrncplOther", {1069}},
        {"CommisBenefOther", {1077}},
        {"Instruction", {1078}},
        {"IsSubmit", {1079}},
        {"Law", {1080, 1081, 1082}, true},
        {"LawOther", {1083}},
        {"Comments", {1084}},
    };
    table.insert(table.end(), terms.begin(), terms.end());
    for (int i = 0; i < 7; ++i) {
        static const char* const principal[] = {"CommisPrncpl1", "CommisPrncpl2", "CommisPrncpl3", "CommisPrncpl4",
                                                "CommisPrncpl5", "CommisPrncpl6", "CommisPrncpl7"};
        static const char* const benef[] = {"CommisBenef1", "CommisBenef2", "CommisBenef3", "CommisBenef4",
                                            "CommisBenef5", "CommisBenef6", "CommisBenef7"};
        table.push_back({principal[i], {1062 + i}});
        table.push_back({benef[i], {1070 + i}});
    }
}

} // namespace guarantees
