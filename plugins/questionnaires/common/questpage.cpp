#include "questpage.h"

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/addressparams.h"

namespace quest {

CQuestPage::~CQuestPage() = default;

void CQuestPage::Bold(std::initializer_list<int> ids) {
    if (!m_bold.GetSafeHandle()) {
        LOGFONT lf{};
        if (CFont* font = GetFont()) font->GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        m_bold.CreateFontIndirect(&lf);
    }
    for (int id : ids)
        if (CWnd* w = GetDlgItem(id)) w->SetFont(&m_bold);
}

void CQuestPage::LoadAddresses(std::vector<AddressSlot*> slots) {
    for (AddressSlot* slot : slots) {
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

} // namespace quest
