// CParam: one form parameter as the journal builds it from a query type's
// parameter definition and hands it to a plug-in's form.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/object.h"

class CParam {
public:
    CParam() = default;
    CParam(const CString& caption, const CString& name, const CString& format,
           const CString& value = CString())
        : Caption(caption), Name(name), Format(format), Value(value) {}
    // A copy carries the four texts. The control slots are windows of one form
    // and stay with the record that made them: a copy starts without controls.
    CParam(const CParam& other)
        : Caption(other.Caption), Name(other.Name), Format(other.Format), Value(other.Value) {}
    CParam& operator=(const CParam& other) {
        Caption = other.Caption, Name = other.Name, Format = other.Format, Value = other.Value;
        return *this;
    }
    CParam(CParam&&) noexcept = default;
    CParam& operator=(CParam&&) noexcept = default;
    virtual ~CParam() = default;

    // The part of the name after its first point, or the whole name.
    CString ShortName() const {
        int dot = Name.Find('.');
        return dot < 0 ? Name : Name.Mid(dot + 1);
    }

    CString Caption; // the definition's NameParam, shown to the user
    CString Name;    // the definition's IdParam: group "." name
    CString Format;  // the definition's Type: "C(256)", "N(25,2)", "D", "N13"...
    CString Value;   // the value as text

    // Controls a form made for this parameter (edit, combo box, button); the
    // parameter owns and destroys them.
    std::unique_ptr<CObject> EditCtrl;
    std::unique_ptr<CObject> ComboCtrl;
    std::unique_ptr<CObject> ButtonCtrl;
};

// The parameter list of one form, owned by the journal.
using CParamVector = std::vector<CParam>;
