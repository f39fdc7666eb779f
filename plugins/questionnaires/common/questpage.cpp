/*
 * Shared behaviour of the questionnaires' pages, moving data between three places: the stored
 * parameters, the values held by the page (fields and address slots) and the controls on screen.
 * Loading and saving report a failure by throwing the message as a CString. The rules that react
 * to clicks change the held values and lock or unlock controls. Some take the controls first and
 * show the values afterwards, while ExplainRule and EmptyPerson leave the field values for the
 * caller to show.
 */
#include "questpage.h"

#include <utility>

#include "controls/mirandel/stdres.h"
#include "pluginlib/smallcontrols.h"
#include "rowcells.h"

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/addressparams.h"

namespace quest {

CQuestPage::~CQuestPage() = default;

bool CQuestPage::HelpButtonClicked(WPARAM wParam) {
    const int id = LOWORD(wParam);
    // Only a plain click counts: another notification from the same button, or an id without a
    // topic, returns false so the caller can go on handling the message.
    if (HIWORD(wParam) != BN_CLICKED || GetHelpTopic(static_cast<int>(m_templateId), id) == 0) return false;
    ShowFieldHelp(this, m_templateId, id);
    return true;
}

void CQuestPage::HelpPictures(std::initializer_list<int> ids) {
    for (int id : ids)
        ShowHelpPicture(GetDlgItem(id));
}

void CQuestPage::Bold(std::initializer_list<int> ids) {
    // The font is made once, from the page's own font, and then reused. A control keeps only the
    // handle it is given, so m_bold has to live as long as the controls that use it.
    if (!m_bold.GetSafeHandle()) {
        LOGFONT lf{};
        if (CFont* font = GetFont()) font->GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        m_bold.CreateFontIndirect(&lf);
    }
    for (int id : ids)
        if (CWnd* w = GetDlgItem(id)) w->SetFont(&m_bold);
}

void CQuestPage::Colour(std::initializer_list<int> ids, COLORREF color, CFont* font) {
    for (int id : ids) {
        CWnd* w = GetDlgItem(id);
        if (!w) continue;
        // A label coloured earlier already has a permanent object, which is reused here because a
        // window cannot be subclassed a second time by a new one.
        auto* label = dynamic_cast<CColorStatic*>(CWnd::FromHandlePermanent(w->GetSafeHwnd()));
        if (!label) {
            m_coloured.push_back(std::make_unique<CColorStatic>());
            label = m_coloured.back().get();
            if (!label->SubclassDlgItem(static_cast<UINT>(id), this)) {
                // A wrapper that could not attach is dropped at once and its id skipped; the
                // remaining ids are still coloured.
                m_coloured.pop_back();
                continue;
            }
        }
        label->SetTextColor(color);
        if (font) label->SetFont(font);
        label->Invalidate();
    }
}

void CQuestPage::LoadAddresses(std::vector<AddressSlot*> slots) {
    for (AddressSlot* slot : slots) {
        // When the owner reads no parameters the slot keeps the address it has, and its line is
        // still built and shown. The first failing slot ends the loop by the throw, with the
        // earlier slots already loaded.
        CString error;
        if (Owner()->ReadsParams() && !ReadAddress(Owner()->GetParams(), slot->names, slot->address, error))
            throw error;
        slot->address.MakeText(MainConnection);
        SetDlgItemText(slot->edit, slot->address.Address);
    }
}

void CQuestPage::SaveAddresses(std::vector<AddressSlot*> slots) {
    for (AddressSlot* slot : slots) {
        CString error;
        if (!WriteAddress(Owner()->GetParams(), slot->names, slot->address, error)) throw error;
    }
}

bool CQuestPage::EditAddress(AddressSlot& slot) {
    TakeControls();
    // The dialog works on the slot's own address, so this copy is what a cancel goes back to.
    const sAddress kept = slot.address;
    CStructAddressDlg dlg(slot.address, this);
    const bool changed = dlg.DoModal() == IDOK;
    if (changed) {
        slot.address.MakeText(MainConnection);
        SetDlgItemText(slot.edit, slot.address.Address);
    } else {
        slot.address = kept;
    }
    MoveFocus();
    return changed;
}

void CQuestPage::SameAddressRule(int box, AddressSlot& registration, AddressSlot& residence) {
    // Ticking overwrites the residence with the whole registration address. Unticking only unlocks
    // the controls: the copied address stays as a starting point, and the earlier one does not
    // return.
    const bool same = IsDlgButtonChecked(box) != 0;
    if (same) {
        residence.address = registration.address;
        SetDlgItemText(residence.edit, residence.address.Address);
    }
    EnableIds({residence.edit, residence.button}, !same);
}

void CQuestPage::FactualIsLegalRule(AddressSlot& legal, AddressSlot& factual) {
    // The tick is read twice, here as a field value and in SameAddressRule from the box itself;
    // taking the controls first makes both agree and keeps typed text from being overwritten by
    // ShowValues.
    TakeControls();
    const bool same = Number("FactualIsLegal") != 0;
    SameAddressRule(1042, legal, factual);
    if (same) {
        const std::pair<const char*, const char*> copies[] = {{"FactualTel1", "LegalTel1"},
                                                              {"FactualTel2", "LegalTel2"},
                                                              {"FactualTel3", "LegalTel3"},
                                                              {"FactualFax", "LegalFax"},
                                                              {"FactualEmail", "LegalEmail"}};
        for (const auto& [to, from] : copies)
            Text(to) = Text(from);
        ShowValues();
    }
    EnableIds({1044, 1045, 1046, 1047, 1043}, !same);
}

void CQuestPage::AddressPairClicked(int id, int box, AddressSlot& registration, AddressSlot& residence) {
    // A confirmed change of the registration address has to reach a residence tied to it, so the
    // rule runs again; after a cancel there is nothing to pass on.
    if (id == registration.button && EditAddress(registration)) SameAddressRule(box, registration, residence);
    if (id == residence.button) EditAddress(residence);
    if (id == box) SameAddressRule(box, registration, residence);
}

void CQuestPage::EmptyPerson(std::initializer_list<AddressSlot*> addresses, const char* suffix,
                             const char* keep, FieldKind no) {
    for (AddressSlot* a : addresses) {
        a->address.Clear();
        SetDlgItemText(a->edit, "");
    }
    for (Field& f : m_fields) {
        const CString name = f.param;
        // One last character is compared with the suffix, so a suffix of two letters would match
        // no field.
        if (name == keep || name.Right(1) != suffix) continue;
        // The reset comes first because the next two lines set the number again for kinds whose
        // blank answer is not the default value.
        f.value = FieldValue();
        if (f.kind == no) f.value.number = 1;
        if (f.kind == FieldKind::Radio) f.value.number = -1;
    }
}

void CQuestPage::OtherLegalFormRule() {
    // Without this the tick tested below would be the one from before the click.
    TakeControls();
    if (Number("LegalClientNameOth") != 0)
        Value("LegalClientNameAn").code = -1;
    else
        Text("LegalClientName").Empty();
    ShowValues();
}

void CQuestPage::ExplainRule(const char* answer, int yes, const char* param, int text) {
    const bool on = Number(answer) == yes;
    if (!on) Text(param).Empty();
    EnableIds({text}, on);
}

void CQuestPage::TakeLegalFormName() {
    if (Number("LegalClientNameOth") != 0) return;
    CString entry;
    if (CWnd* list = GetDlgItem(1486)) {
        const int i = static_cast<int>(list->SendMessage(CB_GETCURSEL));
        if (i >= 0) static_cast<CComboBox*>(list)->GetLBText(i, entry);
    }
    // For "12 - Trust" the separator is found at 2 and the text from 5 on, "Trust", is taken. Only
    // the first separator counts; an entry without one, or no selection at all, empties the name.
    const int dash = entry.Find(" - ");
    Text("LegalClientName") = dash >= 0 ? entry.Mid(dash + 3) : CString();
    ShowValues();
}

} // namespace quest
