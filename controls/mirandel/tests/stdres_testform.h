// A small form for the field tests: one field under test (1001), a plain edit
// to move the focus to (1002), OK and Cancel. The form subclasses the field to
// the object under test and runs the exchange the test gives.
#pragma once
#include <functional>

#include "scripted_ui.h"
#include "platform/win/afx.h"

namespace i2test {

constexpr UINT kEditForm = 9100;       // the field is an edit
constexpr UINT kUpperEditForm = 9101;  // an edit with ES_UPPERCASE
constexpr UINT kMultiEditForm = 9102;  // a multi-line edit
constexpr UINT kListComboForm = 9103;  // a drop-down list
constexpr UINT kEditComboForm = 9104;  // a drop-down with an edit part
constexpr UINT kListBoxForm = 9105;    // an owner-drawn list box with strings
constexpr UINT kCheckComboForm = 9106; // an owner-drawn drop-down list of variable height
constexpr UINT kTreeComboForm = 9107;  // an owner-drawn drop-down list of fixed height
constexpr int kField = 1001;
constexpr int kOther = 1002;

inline const orn::res::Table& FormTable() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        auto form = [&](UINT id, const char* cls, DWORD style, short cy) {
            orn::res::DialogTemplate d;
            d.id = id;
            d.caption = "Форма";
            d.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
            d.cx = 220;
            d.cy = 120;
            d.items = {
                {kField, cls, "", style | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 120, cy},
                {kOther, "Edit", "", ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 80, 120, 12},
                {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 150, 10, 50, 14},
                {IDCANCEL, "Button", "Отмена", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 150, 30, 50, 14},
            };
            t.dialogs.push_back(d);
        };
        form(kEditForm, "Edit", ES_AUTOHSCROLL, 12);
        form(kUpperEditForm, "Edit", ES_AUTOHSCROLL | ES_UPPERCASE, 12);
        form(kMultiEditForm, "Edit", ES_MULTILINE | ES_AUTOVSCROLL, 40);
        form(kListComboForm, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, 80);
        form(kEditComboForm, "ComboBox", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 80);
        form(kCheckComboForm, "ComboBox",
             CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL, 80);
        form(kTreeComboForm, "ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 14);
        form(kListBoxForm, "ListBox", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL, 60);
        return t;
    }();
    return table;
}

inline void RegisterForms() {
    static const orn::res::Registrar registrar(FormTable(), orn::res::Kind::Program);
}

// The form: DDX_Control for the field, then the test's exchange; init runs
// after the dialog's own initialisation.
class Form : public CDialog {
public:
    Form(UINT id, CWnd& field, std::function<void(CDataExchange*)> exchange = {},
         std::function<void(Form&)> init = {})
        : CDialog(id), m_field(field), m_exchange(std::move(exchange)), m_init(std::move(init)) {
        RegisterForms();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kField, m_field);
        if (m_exchange) m_exchange(pDX);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (m_init) m_init(*this);
        return TRUE;
    }
    // How many times OK tried to close the form, and the selection changes
    // the field told the form of.
    int okTries = 0;
    int selChanges = 0;
    // A message the test watches for: how often it came, with its last first parameter.
    UINT watched = 0;
    int watchedCount = 0;
    WPARAM watchedParam = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (watched && message == watched) ++watchedCount, watchedParam = wParam;
        return CDialog::WindowProc(message, wParam, lParam);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kField && HIWORD(wParam) == CBN_SELCHANGE) ++selChanges;
        return CDialog::OnCommand(wParam, lParam);
    }

protected:
    void OnOK() override {
        ++okTries;
        CDialog::OnOK();
    }

private:
    CWnd& m_field;
    std::function<void(CDataExchange*)> m_exchange;
    std::function<void(Form&)> m_init;
};

// The selection of an edit window.
inline std::pair<int, int> Sel(HWND edit) {
    DWORD s = 0, e = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {static_cast<int>(s), static_cast<int>(e)};
}

inline void SetSel(HWND edit, int start, int end) {
    SendMessage(edit, EM_SETSEL, start, end);
}

} // namespace i2test
