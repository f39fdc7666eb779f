// The row dialog of a questionnaire table: its fields are bound to controls
// like a page's, filled from the row in edit mode, checked on OK in the
// table's order (the first failure is told and its control focused) and
// written into the row only when every check passed: Cancel and a refused OK
// leave the row as it was.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "fieldview.h"
#include "platform/win/afx.h"

namespace quest {

class CRowDlg : public CDialog {
public:
    // What a check answers: empty when the values pass, else the message and
    // the control to focus.
    struct Refusal {
        CString text;
        int control = 0;
        bool stay = false; // refused without a message (the user answered a question)
    };

    CRowDlg(UINT templateId, int mode, CWnd* parent);
    ~CRowDlg() override;

    void AddField(int id, FieldKind kind, std::unique_ptr<CWnd> control = nullptr);
    // A control the dialog binds without a value of its own (a check list).
    void AddControl(int id, std::unique_ptr<CWnd> control);
    FieldValue& Value(int id);
    CWnd* Control(int id);

    // Set up after the controls are bound, before the values are shown.
    std::function<void(CRowDlg&)> onInit;
    // Once the values are in the controls as the dialog opens: its enabling rules.
    std::function<void(CRowDlg&)> onShown;
    std::function<Refusal(CRowDlg&)> check;
    // Every check passed, the controls still there: what the row takes of
    // them besides the values (a list's text).
    std::function<void(CRowDlg&)> onAccept;
    // Every command of a control (a list's CBN_ notifications among them),
    // before the dialog's own handling.
    std::function<void(CRowDlg&, int id, int code)> onCommand;
    // A button of the dialog's own (the address's "Задать...") was clicked;
    // a help button that the help table lists for the template shows its
    // topic by itself.
    std::function<void(CRowDlg&, int id)> onClick;
    // The icon of a refusal's box (the table's own, where it names one).
    UINT icon = MB_ICONINFORMATION;
    const char* refusalCaption = "Предупреждение";
    // The captions of the add and the edit mode.
    const char* captions[2] = {"Добавление", "Редактирование"};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    struct Field {
        int id;
        FieldKind kind;
        std::unique_ptr<CWnd> control;
        FieldValue value;
    };
    std::vector<Field> m_fields;
    std::vector<std::pair<int, std::unique_ptr<CWnd>>> m_controls;
    UINT m_templateId;
    int m_mode;
    bool m_bound = false;
};

} // namespace quest
