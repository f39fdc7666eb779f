// What the questionnaires' tab pages share: a table's parameter slot with
// its load and save, bold statics, and the addresses shown in read-only
// edits and changed through their dialog.
#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

#include "plugins/questionnaires/common/address.h"
#include "plugins/questionnaires/common/fieldview.h"
#include "plugins/questionnaires/common/tabletexts.h"
#include "pluginlib/colorstatic.h"
#include "pluginlib/paramio.h"

namespace quest {

// A table of a page: its parameter, and whether its stored text could be
// read (a text that could not is told and never saved over).
struct TableSlot {
    const char* param;
    bool unreadable = false;
};

// Reads the table's parameter into the table; throws the reader's message.
template <class Wnd> void LoadTable(Wnd& table, TableSlot& slot, std::vector<CParam>& params) {
    CString text, error;
    if (GetParamValue(params, slot.param, text, error)) throw error;
    const CParam* p = FindParamByShortName(params, slot.param);
    const TableParam param{slot.param, p ? p->Caption : CString()};
    slot.unreadable = !table.Load(text, param, error);
    if (table.GetSafeHwnd()) table.Redraw();
    // The rows read stay shown; the text itself is kept as it was stored.
    if (slot.unreadable) throw error;
}

// Writes the table into its parameter unless its stored text was unreadable.
template <class Wnd> void SaveTable(Wnd& table, const TableSlot& slot, std::vector<CParam>& params) {
    if (slot.unreadable) return;
    CString text, key, error;
    if (!table.Save(text, &key)) {
        error.Format("%s: %s", key.GetString(), SeparatorMessage());
        throw error;
    }
    if (SetParamValue(params, slot.param, text, error)) throw error;
}

// The base of a questionnaire's pages.
class CQuestPage : public CFieldFormView {
public:
    CQuestPage(UINT templateId, CQuestOwner* owner)
        : CFieldFormView(templateId, owner), m_templateId(templateId) {}
    ~CQuestPage() override;

protected:
    // Makes the statics bold (the page keeps the font).
    void Bold(std::initializer_list<int> ids);
    // Paints the statics' texts in the colour; a font given is set on them too.
    void Colour(std::initializer_list<int> ids, COLORREF color, CFont* font = nullptr);
    // Puts the library's help picture on the help buttons.
    void HelpPictures(std::initializer_list<int> ids);
    // An address of the page: its parameters, the read-only edit that shows
    // its line and the button of its dialog.
    struct AddressSlot {
        AddressParams names;
        int edit;
        int button;
        sAddress address;
    };
    // Reads the slots' addresses (edit and copy mode), shows their lines.
    void LoadAddresses(std::vector<AddressSlot*> slots);
    void SaveAddresses(std::vector<AddressSlot*> slots);
    // The address through its dialog: true when it was confirmed (a cancel
    // leaves it as it was); the focus goes on.
    bool EditAddress(AddressSlot& slot);
    // While the box is ticked the residence is the registration address.
    void SameAddressRule(int box, AddressSlot& registration, AddressSlot& residence);
    // The actual data are the legal ones while "FactualIsLegal" (1042) is
    // ticked: the address, telephones, fax and e-mail copied and their
    // controls locked.
    void FactualIsLegalRule(AddressSlot& legal, AddressSlot& factual);
    // A click on the registration's or the residence's button (its dialog)
    // or on the box that makes them one.
    void AddressPairClicked(int id, int box, AddressSlot& registration, AddressSlot& residence);
    // A person of the page who is not there: the addresses emptied, and the
    // fields of the parameters ending in the letter `suffix` but `keep` (a
    // yes-or-no of kind `no` answered "Нет" (1), a radio group none).
    void EmptyPerson(std::initializer_list<AddressSlot*> addresses, const char* suffix, const char* keep,
                     FieldKind no);
    // The legal form's text ("LegalClientName"): unless another form is typed
    // ("LegalClientNameOth"), the chosen entry's name (list 1486) after its " - ".
    void TakeLegalFormName();
    // "иная" (LegalClientNameOth) ticked takes the list's choice back, else
    // the typed form goes.
    void OtherLegalFormRule();
    // A text that explains an answer holds one only while the answer is
    // `yes`: any other empties it and locks its edit.
    void ExplainRule(const char* answer, int yes, const char* param, int text);
    // A click on a help button that the help table lists for this page's
    // template shows its topic's pop-up; true when it was one.
    bool HelpButtonClicked(WPARAM wParam);
    CFont m_bold;
    UINT m_templateId;

private:
    std::vector<std::unique_ptr<CColorStatic>> m_coloured;
};

} // namespace quest
