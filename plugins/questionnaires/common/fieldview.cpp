/*
 * Drives a form page from a list of fields, each tying a parameter name to a control id, a kind
 * and a value. LoadFromParams parses the owner's parameters into the values and then shows them;
 * SaveToParams takes the controls first and then writes the values back. DoDataExchange moves data
 * between values and controls, and the field's kind selects the conversion at each stage. A new
 * kind therefore needs a case in ExchangeField, ReadFields and WriteFields alike. Failures leave
 * the reading and writing methods as a thrown CString.
 */
#include "fieldview.h"

#include <cstdlib>
#include <cstring>

#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/xcontrols.h"
#include "platform/win/mfc/ddx.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "textchecks.h"

namespace quest {

CFieldFormView::CFieldFormView(UINT templateId, CQuestOwner* owner)
    : CStdFormView(templateId, owner), m_owner(owner) {}

CFieldFormView::~CFieldFormView() = default;

// Fields have to be added before the first data exchange, because controls are attached once,
// there. The initial value goes to the number of the choice and Int kinds or to the code of a Code
// field; for the other kinds, Bank and Long included, it is ignored.
void CFieldFormView::AddField(const char* param, int id, FieldKind kind, std::unique_ptr<CWnd> control,
                              int initial) {
    Field f{param, id, kind, std::move(control), {}};
    if (kind == FieldKind::Radio || kind == FieldKind::YesNo || kind == FieldKind::Check ||
        kind == FieldKind::YesNoSet || kind == FieldKind::YesNoOpen || kind == FieldKind::Int)
        f.value.number = initial;
    if (kind == FieldKind::Code) f.value.code = initial;
    m_fields.push_back(std::move(f));
}

FieldValue& CFieldFormView::Value(const char* param) {
    for (Field& f : m_fields)
        if (std::strcmp(f.param, param) == 0) return f.value;
    // An unknown name gets a shared dummy, cleared at each miss, so the caller always has a valid
    // reference; what is written to it is lost.
    static FieldValue none;
    none = FieldValue();
    return none;
}

void CFieldFormView::EnableIds(std::initializer_list<int> ids, bool enable) {
    for (int id : ids)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

// The direction comes from m_bSaveAndValidate. The control pointer matters to the Number kind
// alone; the others find their control by id.
void ExchangeField(CDataExchange* pDX, int id, FieldKind kind, FieldValue& v, CWnd* control) {
    switch (kind) {
    case FieldKind::Text:
        DDX_Text(pDX, id, v.text);
        break;
    case FieldKind::Tel:
        DDX_Tel(pDX, id, v.text);
        break;
    case FieldKind::Check:
        DDX_Check(pDX, id, v.number);
        break;
    case FieldKind::Radio:
    case FieldKind::YesNo:
    case FieldKind::YesNoSet:
    case FieldKind::YesNoOpen:
        DDX_Radio(pDX, id, v.number);
        break;
    case FieldKind::Int:
        DDX_Text(pDX, id, v.number);
        break;
    case FieldKind::Long:
        DDX_Number(pDX, id, v.code);
        break;
    case FieldKind::Item:
        DDX_CBStringExact(pDX, id, v.text);
        break;
    case FieldKind::Code:
        DDX_XCode(pDX, id, v.code);
        break;
    case FieldKind::Bank:
        DDX_BankCode(pDX, id, v.code);
        break;
    case FieldKind::Date:
        DDX_Date(pDX, id, v.date);
        break;
    case FieldKind::Money:
        DDX_Money(pDX, id, v.money);
        break;
    case FieldKind::Number:
        // With a null control or one of another class the cast gives null, and the value stays
        // untouched in both directions.
        if (auto* edit = dynamic_cast<FloatEditM*>(control)) {
            if (pDX->m_bSaveAndValidate)
                v.real = edit->GetValue();
            else
                edit->SetValue(v.real);
        }
        break;
    }
}

void CFieldFormView::DoDataExchange(CDataExchange* pDX) {
    CStdFormView::DoDataExchange(pDX);
    // Attaching comes before the exchange because a Number field talks to its control object
    // directly. It must happen once: DDX_Control cannot subclass a window that is already
    // attached.
    if (!m_bound) {
        for (Field& f : m_fields)
            if (f.control) DDX_Control(pDX, f.id, *f.control);
        m_bound = true;
    }
    for (Field& f : m_fields)
        ExchangeField(pDX, f.id, f.kind, f.value, f.control.get());
    // Runs after all the fields are shown, so the hook can rely on a complete page; it is skipped
    // when the controls are being read.
    if (!pDX->m_bSaveAndValidate) AfterShow();
}

// Stops at the first failure by throwing its message; the fields before it already hold their new
// values.
void CFieldFormView::ReadFields() {
    std::vector<CParam>& params = m_owner->GetParams();
    for (Field& f : m_fields) {
        CString error, text;
        if (GetParamValue(params, f.param, text, error)) throw error;
        FieldValue& v = f.value;
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Tel:
        case FieldKind::Item:
            v.text = text;
            break;
        case FieldKind::Int:
            v.number = std::atoi(text);
            break;
        case FieldKind::Long:
            v.code = std::atol(text);
            break;
        case FieldKind::YesNoSet:
        case FieldKind::YesNoOpen: {
            // The stored answer and the button index run opposite ways: "1" gives button 0 (yes),
            // "0" gives button 1 (no), and "-1" keeps the present choice.
            const int answer = std::atoi(text);
            if (answer >= 0) v.number = answer > 0 ? 0 : 1;
            break;
        }
        case FieldKind::Check:
            v.number = std::atoi(text) != 0 ? 1 : 0;
            break;
        case FieldKind::Radio:
            // Empty text has to be caught first: atoi would turn it into 0 and press the first
            // button instead of none.
            v.number = text.IsEmpty() ? -1 : std::atoi(text);
            break;
        case FieldKind::YesNo: {
            // No answer stored reads as "Нет"; a negative one leaves the pair as it is.
            const int stored = text.IsEmpty() ? 0 : std::atoi(text);
            if (stored >= 0) v.number = stored > 0 ? 0 : 1;
            break;
        }
        case FieldKind::Code:
        case FieldKind::Bank:
            v.code = text.IsEmpty() ? -1 : std::atol(text);
            break;
        case FieldKind::Date:
            // Dates are fetched again by name, since GetParamDate does its own parsing; the text
            // read above goes unused.
            if (GetParamDate(params, f.param, v.date, error)) throw error;
            break;
        case FieldKind::Money:
            // Whatever the Money constructor throws is turned into a CString naming the parameter,
            // so callers have one type to catch.
            try {
                v.money = Money(text.GetString());
            } catch (...) {
                error.Format("Параметр \"%s\" содержит неверную сумму: %s\n", f.param, text.GetString());
                throw error;
            }
            break;
        case FieldKind::Number:
            v.real = std::atof(text);
            break;
        }
    }
}

void CFieldFormView::WriteFields() {
    // The values must be refreshed from the controls before being stored. A refusal here throws an
    // empty string, so there is no message to show.
    if (!TakeControls()) throw CString();
    std::vector<CParam>& params = m_owner->GetParams();
    for (Field& f : m_fields) {
        CString error, text;
        const FieldValue& v = f.value;
        int failed = 0;
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Tel:
        case FieldKind::Item:
            failed = SetParamValue(params, f.param, v.text, error);
            break;
        case FieldKind::Check:
        // A group with no button pressed goes out as -1, which ReadFields takes back as no choice.
        case FieldKind::Radio:
        case FieldKind::Int:
            failed = SetParamInt(params, f.param, v.number, error);
            break;
        case FieldKind::Long:
            failed = SetParamLong(params, f.param, v.code, error);
            break;
        case FieldKind::YesNoSet:
            // Anything but button 0 is stored as "0", so a pair with no choice (-1) counts as no;
            // the two kinds below store an empty text for it.
            failed = SetParamValue(params, f.param, v.number == 0 ? "1" : "0", error);
            break;
        case FieldKind::YesNoOpen:
            failed = SetParamValue(params, f.param, v.number == 0 ? "1" : v.number == 1 ? "0" : "", error);
            break;
        case FieldKind::YesNo:
            failed = SetParamValue(params, f.param, v.number == 0 ? "1" : v.number == 1 ? "0" : "", error);
            break;
        case FieldKind::Code:
        case FieldKind::Bank:
            failed = SetParamLong(params, f.param, v.code, error);
            break;
        case FieldKind::Date:
            failed = SetParamDate(params, f.param, v.date, error);
            break;
        case FieldKind::Money:
            failed = SetParamMoney(params, f.param, v.money, error);
            break;
        case FieldKind::Number:
            FormatNumber(v.real, 0, 1, &text);
            failed = SetParamValue(params, f.param, text, error);
            break;
        }
        // Parameters set before the failing one keep their new values; nothing is rolled back.
        if (failed) throw error;
    }
}

void CFieldFormView::LoadFromParams() {
    // When the owner does not read parameters, the page shows the values the fields already hold,
    // such as the initial ones from AddField.
    if (m_owner->ReadsParams()) ReadFields();
    ShowValues();
}

void CFieldFormView::SaveToParams() {
    WriteFields();
}

} // namespace quest
