// The bank's terms of the carriers' and the customs applications as their
// forms hold them: the kind of guarantee, the parties, transfer, language,
// text, delivery, commissions, instructions, rules, law and comments, with
// their controls (the kind's first button aside, the same in both forms).
#pragma once
#include <vector>

#include "guarantydlg.h"

namespace guarantees {

struct TermsValues {
    int typeByObl = 0, typeBySide = 0, isTransfer = 0, lang = 0, text = 1, mode = 3;
    CString typeByOblOther, kontr, transferObj, modeSwift, handFio, handDoc, modeOther;
    int commP[7] = {0, 0, 0, 0, 0, 1, 0}, commB[7] = {};
    CString commPOther, commBOther, instruction;
    int isSubmit = 0, law = 0;
    CString lawOther, comments;

    // Exchanged with the controls; firstKind: the kind's first button.
    void Exchange(CDataExchange* pDX, int firstKind);
    // Written in the forms' order with the marks of each group.
    void Save(ParamSave& s) const;
    // Read back (the marks are not).
    void Load(ParamFill& f);
    // The frames of the terms' parameters.
    static void Frames(std::vector<FrameEntry>& table, int firstKind);
};

} // namespace guarantees
