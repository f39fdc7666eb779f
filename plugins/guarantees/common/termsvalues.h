// The terms the guarantee application forms share as their values: the way
// the guarantee is handed over, and the closing part from the commissions to
// the comments (all three forms, each with its own controls); and the bank's
// terms of the carriers' and the customs applications (the kind of guarantee
// to the text), whose controls are the same in both forms.
#pragma once
#include <vector>

#include "guarantydlg.h"

namespace guarantees {

// "ModeTransfer", its four texts and its marks "K1".."K6".
struct DeliveryValues {
    int mode = -1;
    CString swift, handFio, handDoc, other;
    void Save(ParamSave& s) const;
    void Load(ParamFill& f);
    // The mode's radio group from first, the texts from first + 6 on.
    void Exchange(CDataExchange* pDX, int first);
    // Their controls by parameter, laid out as Exchange takes them.
    static void Frames(std::vector<FrameEntry>& table, int first);
};

// The commissions of both sides, the instructions, the rules, the law and the comments.
struct ClosingValues {
    int commP[7] = {}, commB[7] = {};
    CString commPOther, commBOther, instruction;
    int isSubmit = 0, law = -1;
    CString lawOther, comments;
    void Save(ParamSave& s) const;
    void Load(ParamFill& f);
    // The principal's boxes from first, the beneficiary's from first + 8,
    // the rest after them as the forms lay them out.
    void Exchange(CDataExchange* pDX, int first);
    // Their controls by parameter, laid out as Exchange takes them.
    static void Frames(std::vector<FrameEntry>& table, int first);
};

// The validity, a date or a number of days, with its marks "A1", "A2": the
// same parameters in all three forms.
void SaveValidity(ParamSave& s, int exp, const Date& expDate, const CString& expDays);
void LoadValidity(ParamFill& f, int& exp, Date& expDate, CString& expDays);

// The kind by side, the transfer, the language and the text with their
// marks, then the delivery and the closing part: written and read alike by
// the general form and by the bank's terms of the other two.
void SaveSideToClosing(ParamSave& s, int typeBySide, const CString& kontr, int isTransfer,
                       const CString& transferObj, int lang, int text, const DeliveryValues& delivery,
                       const ClosingValues& closing);
void LoadSideToClosing(ParamFill& f, int& typeBySide, CString& kontr, int& isTransfer, CString& transferObj,
                       int& lang, int& text, DeliveryValues& delivery, ClosingValues& closing);

struct TermsValues {
    int typeByObl = 0, typeBySide = 0, isTransfer = 0, lang = 0, text = 1;
    CString typeByOblOther, kontr, transferObj;
    DeliveryValues delivery;
    ClosingValues closing;

    // The bank's defaults: handed to the principal, the principal pays all, Belarusian law.
    TermsValues();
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
