// What the field tests share: a driver that records message boxes and beeps,
// and a modeless dialog whose edits the tests attach fields to, type into as
// a user does (focus, keys, Tab away) and exchange values with.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/afx.h"
#include "platform/win/clock.h"

namespace kit {

struct Box {
    CString text;
    CString caption;
    UINT type = 0;
};

class RecordingUi : public orn::ui::Driver {
public:
    RecordingUi() { m_previous = orn::ui::SetDriver(this); }
    ~RecordingUi() override { orn::ui::SetDriver(m_previous); }
    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override {
        boxes.push_back({text, caption, type});
        return answer;
    }
    void Beep(UINT type) override { ++beeps; }
    bool HasUser() const override { return true; }

    std::vector<Box> boxes;
    int beeps = 0;
    int answer = IDOK;

private:
    orn::ui::Driver* m_previous = nullptr;
};

// Ids of the dialog's controls: edits 101..104, a combo, a list, a check box,
// the next field 199, OK.
enum {
    kField = 101,
    kField2 = 102,
    kField3 = 103,
    kField4 = 104,
    kCombo = 150,
    kList = 160,
    kCheck = 170,
    kNext = 199
};

class FieldDialog : public CDialog {
public:
    explicit FieldDialog(DWORD fieldStyle = ES_AUTOHSCROLL);
    ~FieldDialog() override;

    // Attaches a field object to the edit of the id.
    template <class T> T& attach(int id = kField) {
        auto field = std::make_unique<T>();
        T& ref = *field;
        EXPECT_TRUE(ref.SubclassDlgItem(id, this));
        m_fields.push_back(std::move(field));
        return ref;
    }
    // The same for an object made by the test.
    template <class T> T& attach(std::unique_ptr<T> field, int id = kField) {
        T& ref = *field;
        EXPECT_TRUE(ref.SubclassDlgItem(id, this));
        m_fields.push_back(std::move(field));
        return ref;
    }

    void pump();
    void focus(int id);
    // A left click at the right end of the control, where a user clicking into
    // an empty field often hits.
    void clickAtEnd(int id);
    // Characters as typed on the keyboard.
    void keys(const char* text);
    void press(UINT vk, UINT ch = 0);
    void ctrl(char letter); // Ctrl and a letter key
    void shift(UINT vk);
    // Focus the field, type, then leave it for the next field.
    void type(int id, const char* text);
    void leave() { focus(kNext); }
    // Ctrl+V with the text on the clipboard.
    void paste(int id, const char* text);

    CString text(int id = kField) const;
    void setText(int id, const char* text);
    void select(int id, int start, int end);
    int caret(int id = kField) const;
    std::pair<int, int> selection(int id = kField) const;
    bool modified(int id = kField) const;
    HWND item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    // The picture of the field after it painted itself.
    orn::gdi::Recording picture(int id = kField);

    // Runs the exchange of a form: save (TRUE) or load; answers UpdateData's result.
    std::function<void(CDataExchange*)> exchange;
    BOOL exchangeData(BOOL save) { return UpdateData(save); }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        if (exchange) exchange(pDX);
    }

private:
    std::vector<std::unique_ptr<CWnd>> m_fields;
    orn::res::DialogTemplate m_template;
};

} // namespace kit

// Code page 1251 texts print readably in failure messages.
inline std::ostream& operator<<(std::ostream& os, const kit::Box& b) {
    return os << b.text.str() << " / " << b.caption.str();
}
