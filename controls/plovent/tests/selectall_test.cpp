// Ctrl+A in every typed field: the whole field selected, whatever the field's
// own character handling takes, and what is typed next replaces it; BackSpace
// over it empties it.
#include <functional>
#include <string>

#include "accedit.h"
#include "dateedit.h"
#include "formatedit.h"
#include "maskedit.h"
#include "numedit.h"
#include "stredit.h"
#include "xcontrols_testkit.h"

using kit::FieldDialog;

namespace {

// One kind of field under test. attach is a function because the field's class is a template
// argument, which a table of plain values could not carry.
struct SelectAllCase {
    const char* name;
    std::function<void(FieldDialog&)> attach;
    const char* text; // what the field holds, its own characters all '7'
    const char* typed;
};

// Each comparison adds 1 or 0. Since the typed character is never a 7, any 7 found afterwards must
// come from the old value.
int Count(const CString& text, char c) {
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        n += text[i] == c;
    return n;
}

TEST(SelectAll, CtrlASelectsTheWholeFieldAndTypingReplacesIt) {
    kit::RecordingUi ui;
    const SelectAllCase cases[] = {
        {"text", [](FieldDialog& d) { d.attach<StrEdit>(); }, "777 777", "1"},
        {"restricted text", [](FieldDialog& d) { d.attach<CRestrStrEdit>(); }, "777777", "1"},
        {"date", [](FieldDialog& d) { d.attach<DateEdit>(); }, "17.07.2077", "1"},
        {"account", [](FieldDialog& d) { d.attach<AccEdit>(); }, "7777 77777777 7", "1"},
        {"national account", [](FieldDialog& d) { d.attach<NBAccEdit>(); }, "77777 7777 77777777 7", "1"},
        {"contract", [](FieldDialog& d) { d.attach<NumDogMaskEdit>(); }, "777777-77777-777777", "1"},
        {"number", [](FieldDialog& d) { d.attach<NumEdit>(); }, "777", "1"},
        {"decimal", [](FieldDialog& d) { d.attach<FloatEdit>(); }, "777.77", "1"},
        {"money", [](FieldDialog& d) { d.attach<MoneyEdit>(); }, "7777.77", "1"},
        {"UNP", [](FieldDialog& d) { d.attach<UNNEdit>(); }, "777777777", "1"},
    };
    for (const SelectAllCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so no field inherits text or focus from the one before.
        FieldDialog dlg;
        c.attach(dlg);
        dlg.setText(kit::kField, c.text);
        dlg.focus(kit::kField);
        // Entering a field may already select all of it; a bare caret at 1 makes sure the
        // selection checked below is the work of Ctrl+A.
        dlg.select(kit::kField, 1, 1);
        dlg.ctrl('A');
        // Taken from the window and not from the table, as the field may show its text differently
        // while edited.
        const CString before = dlg.text();
        EXPECT_EQ(std::make_pair(0, before.GetLength()), dlg.selection());
        dlg.keys(c.typed);
        const CString typed = dlg.text();
        // The text is not compared as a whole, because a masked field can still hold separators
        // and blanks around the typed character.
        EXPECT_EQ(0, Count(typed, '7')) << "kept: " << typed.GetString();
        EXPECT_EQ(0, typed.Find(c.typed)) << typed.GetString() << " before " << before.GetString();
        // Again, and BackSpace: nothing of the old value stays.
        dlg.setText(kit::kField, c.text);
        dlg.focus(kit::kField);
        dlg.ctrl('A');
        dlg.press(VK_BACK);
        EXPECT_EQ(0, Count(dlg.text(), '7')) << "kept: " << dlg.text().GetString();
    }
}

} // namespace
