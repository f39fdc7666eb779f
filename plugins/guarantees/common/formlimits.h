// The guarantee and amendment forms' shared behaviour of their fields: the
// text limits from the parameter formats, the line break typed into a
// multi-line field, and the option list that Delete empties.
#pragma once
#include <cstddef>
#include <vector>

#include "controls/plovent/xcontrols.h"
#include "guaranteeedits.h"
#include "pluginlib/cparam.h"

namespace guarantees {

// A limited field of a form: the parameter, its control, whether the control
// is a combo box.
struct LimitEntry {
    const char* name;
    int control;
    bool combo = false;
};

// The three application forms' tables.
extern const std::vector<LimitEntry> kGeneralLimits;
extern const std::vector<LimitEntry> kCarriersLimits;
extern const std::vector<LimitEntry> kCustomsLimits;

// Gives each field of the table the length its parameter's format allows
// ("C(n)", "N(n)"; "N13" and other kinds set nothing); names compare whole.
// The general form's attached-file field (1077) takes 300 in any case.
void SetInputLimits(CWnd* form, const std::vector<CParam>& params, const std::vector<LimitEntry>& table,
                    bool general);

// Inserts "\r\n" at the caret of a multi-line edit when its limit leaves room
// for it; the caret then stands after the break.
void InsertLineBreak(CWnd* edit);

// The amendment forms' names of the shared fields.
using CLeftCaretEdit = CCaretHomeEdit;
using CSwiftCodeEdit = CLatinDigitEdit;

// An option list that Delete empties, telling its form as for a choice.
class CClearableComboBox : public XComboBox {
protected:
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};

} // namespace guarantees
