// A questionnaire page whose values are a list of fields, each bound to one
// control and one parameter: the page exchanges them with its controls and
// reads and writes them in the list's order. A field's value lives in the
// page until it is written; a control that refuses its value stops the save.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "pluginlib/cparam.h"
#include "pluginlib/formview.h"

namespace quest {

// What a page reads of its main dialog besides the form kind and type.
class CQuestOwner : public CStdFormOwner {
public:
    // 0 new, 1 edit, 2 copy, 3 new with the register line given.
    virtual int GetMode() const = 0;
    virtual std::vector<CParam>& GetParams() = 0;
    // Values are read from the parameters in edit and copy mode only.
    bool ReadsParams() const { return GetMode() == 1 || GetMode() == 2; }
};

enum class FieldKind {
    Text,   // the text as typed
    Tel,    // a telephone edit's number
    Check,  // a check box: "1" or "0"
    Radio,  // a radio group from its first button: the option's number, -1 for none
    YesNo,  // a "Да"/"Нет" pair: "1" for the first, "0" for the second; read empty as the second
    Code,   // a list of codes: the chosen item's data, -1 for none
    Bank,   // a list of banks: the chosen bank's code
    Date,   // dd.mm.yyyy
    Money,  // an amount with two decimals
    Number, // a number edit: the number without needless zeros
    Int,    // a whole number typed: the number
    Long,   // a digits edit: the number
    Item,   // a list's chosen item: its text
    // A "Да"/"Нет" pair stored "1" for the first and "0" for the second (Set:
    // also for none; Open: none is the empty text); read back, a number above
    // 0 is "Да", 0 or the empty text "Нет", and one below 0 leaves the pair.
    YesNoSet,
    YesNoOpen,
};

struct FieldValue {
    CString text;
    int number = 0; // Check, Radio, YesNo
    long code = -1; // Code
    Date date{0L};
    Money money{0.0};
    double real = 0;
};

// Moves one field's value between its control and the value, as its kind
// asks (the control object, when given, is the bound control).
void ExchangeField(CDataExchange* pDX, int id, FieldKind kind, FieldValue& value, CWnd* control);

class CFieldFormView : public CStdFormView {
public:
    CFieldFormView(UINT templateId, CQuestOwner* owner);
    ~CFieldFormView() override;

    CQuestOwner* Owner() const { return m_owner; }
    // The field's value in the page (the field must be listed).
    FieldValue& Value(const char* param);
    int& Number(const char* param) { return Value(param).number; }
    CString& Text(const char* param) { return Value(param).text; }

    void LoadFromParams() override;
    void SaveToParams() override;

protected:
    friend class HostedTables; // lists the answers of the tables it holds
    // Lists a field; the control object, when given, is bound to the id at
    // the first exchange (the page keeps it).
    void AddField(const char* param, int id, FieldKind kind, std::unique_ptr<CWnd> control = nullptr,
                  int initial = 0);
    // Reads the listed fields, throwing the reader's text at the first failure.
    void ReadFields();
    // Takes the controls into the values (throws an empty text when a control
    // refused its value: the control told the user) and writes the fields.
    void WriteFields();
    // Takes the controls into the values; false when a control refused.
    bool TakeControls() { return UpdateData(TRUE) != FALSE; }
    void ShowValues() { UpdateData(FALSE); }
    void DoDataExchange(CDataExchange* pDX) override;
    // After the values were shown: the page's enabling rules.
    virtual void AfterShow() {}
    // Enables or disables the controls of the ids.
    void EnableIds(std::initializer_list<int> ids, bool enable);

    struct Field {
        const char* param;
        int id;
        FieldKind kind;
        std::unique_ptr<CWnd> control;
        FieldValue value;
    };
    std::vector<Field> m_fields;

private:
    CQuestOwner* m_owner;
    bool m_bound = false;
};

} // namespace quest
