// The questionnaire's four tab pages, form views of their own: each holds the
// values of its fields, shows them in its controls, reads them from the
// journal's parameters and writes them back in the order of its list.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "fields.h"
#include "platform/win/afx.h"
#include "pluginlib/cparam.h"
#include "activitygrids.h"
#include "tables.h"

namespace tressal {

// What the pages read of the dialog.
class CPageOwner {
public:
    virtual ~CPageOwner() = default;
    virtual int GetMode() const = 0;
    virtual std::vector<CParam>& GetParams() = 0;
};

struct Value {
    CString text;
    int number = -1;
    Date date{0L};
    Money money{0.0};
    sAddress address;
};

class CTressalPage : public CFormView {
public:
    CTressalPage(UINT templateId, int index, CPageOwner* owner);
    ~CTressalPage() override;

    int Index() const { return m_index; }
    Value& ValueOf(const char* param);
    // The control object of a parameter's field (its edit or list), or null.
    CWnd* ControlOf(const char* param);
    // The grid of a table parameter, or null.
    quest::CTableWndBase* TableOf(const char* param);
    // Reads the page's parameters in list order; throws the reader's text at
    // the first failure, so a stopped load tells which value stopped it.
    void Load();
    // Takes the controls into the values and writes the page's parameters;
    // throws the writer's text at the first refusal.
    void Save();
    // Shows the values; then the option rules enable what the answers allow.
    void Show();
    // Whether the id is the button of one of the page's addresses.
    bool IsAddressButton(int id) const;
    BOOL PreTranslateMessage(MSG* msg) override;

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The rules that enable controls after an answer; what they clear goes
    // through ClearText and ClearNumber, and is shown afterwards.
    virtual void ApplyRules() {}
    // A control's notification other than a click (a field left, a list changed).
    virtual void Notified(int /*id*/, UINT /*code*/) {}
    void Rules();
    void ClearText(const char* param);
    void ClearNumber(const char* param);
    // The text `text` (control `id`) explains the answer `option` of the
    // question `answer`: typed only then, emptied and locked otherwise.
    void Explained(const char* answer, int option, const char* text, int id);
    // A rule changed a value itself: the controls are shown again after the rules.
    void Cleared() { m_cleared = true; }
    // After the page's window and its grids were made.
    virtual void AfterCreate() {}
    void TableRules();
    // Parameters the page writes after the field's own (print texts, copies).
    virtual void WriteAfter(const Field& field, Value& value, CString& error);
    // The parameters of an activity table, read and written by the page that
    // keeps it; each throws the reader's or writer's text at a failure.
    virtual void LoadActivity(const Field& field) {}
    // After a table was read: what the page reads of it besides its text.
    virtual void LoadAfter(const Field& field) {}
    virtual void SaveActivity(const Field& field) {}
    void Enable(std::initializer_list<int> ids, bool enable);
    // The address dialog of the address whose button that is; false when the
    // id is no address button.
    bool EditAddress(int buttonId);
    bool Chosen(const char* param, int option) { return ValueOf(param).number == option; }

    CPageOwner* m_owner;

private:
    struct Slot {
        const Field* field;
        Value value;
        std::unique_ptr<CWnd> control;
        TableBinding table;
        // A stored text that could not be read is told and never saved over.
        bool unreadable = false;
    };
    std::vector<Slot> m_slots;
    int m_index;
    UINT m_templateId;
    bool m_bound = false;
    bool m_cleared = false;
};

class COrganizationFormView : public CTressalPage {
public:
    explicit COrganizationFormView(CPageOwner* owner);
    // The receipts' months of a new questionnaire or a copy, from the form date.
    void PresetTakingMonths(const Date& formDate);

protected:
    void AfterCreate() override;
    void LoadAfter(const Field& field) override;
    void ApplyRules() override;
    void Notified(int id, UINT code) override;
    void WriteAfter(const Field& field, Value& value, CString& error) override;

private:
    // Fund 1 the declared, 2 the formed: its amount in words under it.
    void UpdateWords(int fund);
};

class CMainFaceFormView : public CTressalPage {
public:
    explicit CMainFaceFormView(CPageOwner* owner);

protected:
    void AfterCreate() override;
    void LoadAfter(const Field& field) override;
    void ApplyRules() override;
    void WriteAfter(const Field& field, Value& value, CString& error) override;
};

class CActivityEnterpriseView : public CTressalPage {
public:
    explicit CActivityEnterpriseView(CPageOwner* owner);
    ~CActivityEnterpriseView() override;

    ActivityTables& Tables() { return m_tables; }
    // The grid of an activity field ("_TableProduction", "#Trade"...), or null.
    CActivityGridWnd* Grid(const char* param);
    // The period labels of a new questionnaire or a copy.
    void SetDefaultLabels(const Date& formDate);

protected:
    void AfterCreate() override;
    void ApplyRules() override;
    void LoadActivity(const Field& field) override;
    void SaveActivity(const Field& field) override;

private:
    ActivityTables m_tables;
    std::vector<std::pair<CString, std::unique_ptr<CActivityGridWnd>>> m_grids;
};

class CAdditionalInformationFormView : public CTressalPage {
public:
    explicit CAdditionalInformationFormView(CPageOwner* owner);

protected:
    void AfterCreate() override;
    void ApplyRules() override;

private:
    CFont m_bold;
};

// The option of a "Да"/"Нет" question from its stored text: 0 "Да" for a
// number above 0, 1 "Нет" for an empty text or 0, else `current`.
int YesNoAnswer(const CString& stored, int current);

// The text a list shows after its first " - " (a dictionary entry's name).
CString NameAfterDash(const CString& text);

} // namespace tressal
