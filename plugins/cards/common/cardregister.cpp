/*
 * Reaches the card records through classes loaded by name from Pardoval.dll, and keeps contract
 * parts in the cache. FirmPicker loads its forms once and lets the user choose a record, while
 * LoadCardRegister loads the data class on each call and fetches the whole list. FirmValue then
 * reads single values from a record obtained either way.
 */
#include "cardregister.h"

#include <cstring>

#include "cachedata.h"
#include "core/tevrand/textexchange.h"
#include "dictionaries/pardoval/forms.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"

namespace orn::cards {

FirmPicker::FirmPicker() {
    m_forms.LoadClass("CStdFirmFormsEx", "Pardoval.dll");
}

bool FirmPicker::Loaded() const {
    return m_forms.Get<CIStdFirmFormsEx>() != nullptr;
}

bool FirmPicker::Pick(CWnd* owner, const char* dictionary, const char* title, const char* columns,
                      sFirm& record, const char* filter) {
    auto* forms = m_forms.Get<CIStdFirmFormsEx>();
    if (!forms) return false;
    CTextExchange options, buttons;
    if (!dictionary) {
        // Every record of the kind with the dictionary's own buttons.
        sFirm chosen;
        // The choice goes into a local record first, so the caller's record is unchanged when the
        // window is cancelled or fails.
        if (forms->SelectFirm(&chosen, title, kCardRecordKind, nullptr, owner, "", nullptr) != 1)
            return false;
        record = chosen;
        return true;
    }
    // A null name was handled above, so this tells an empty name from a real one; both get the
    // disabled buttons.
    if (*dictionary) options.AddField("NameUserDict", dictionary);
    for (const char* b : {"BUTTON_ADD", "BUTTON_EDIT", "BUTTON_DEL", "BUTTON_EXPORT", "BUTTON_IMPORT"})
        buttons.AddField(b, "Disable");
    options.AddOptField("BUTTONS", buttons);
    if (columns) {
        CTextExchange shown;
        shown.AddField("ShowCollumn", columns);
        options.AddOptField("COLLUMNS", shown);
    }
    sFirm chosen;
    if (forms->SelectFirm(&chosen, title, kCardRecordKind, nullptr, owner, options, filter) != 1)
        return false;
    record = chosen;
    return true;
}

CString FirmValue(const sFirm& record, const char* name) {
    CString value;
    for (const sExtParam& p : record.ExtParams)
        if (p.ParamID == name) value = p.Value;
    return value;
}

bool LoadCardRegister(std::vector<sFirm>& records, CString* loaderError) {
    // Cleared before anything can fail, so records from an earlier call do not survive a failed
    // load.
    records.clear();
    if (loaderError) loaderError->Empty();
    CClassLoader loader;
    auto* firms = loader.LoadClass("CDtConstFirm", "Pardoval.dll") ? loader.Get<CIDtFirm>() : nullptr;
    if (!firms) {
        if (loaderError) {
            *loaderError = loader.GetErrorText();
            if (loaderError->IsEmpty()) *loaderError = "Класс CDtConstFirm модуля Pardoval.dll недоступен.";
        }
        return false;
    }
    // The connection has to be set before GetList, which reads the records through it.
    firms->SetConnect(MainConnection);
    return firms->GetList(records, kCardRecordKind, 1) == 1;
}

bool LoadCardRegisterShown(CWnd* owner, std::vector<sFirm>& records) {
    CString error;
    if (LoadCardRegister(records, &error)) return true;
    // A failed list leaves error empty, so the caller gets false without a box.
    if (!error.IsEmpty()) owner->MessageBox(error, "Ошибка", MB_OK | MB_ICONSTOP);
    return false;
}

void SplitContract(const CString& contract, CString parts[3]) {
    // "1234567890" splits into "123", "456" and "7890"; "12345" gives "123", "45" and an empty
    // third part.
    parts[0] = contract.Left(3);
    parts[1] = contract.GetLength() > 3 ? contract.Mid(3, 3) : CString();
    parts[2] = contract.GetLength() > 6 ? contract.Mid(6) : CString();
}

void LoadCachedContract(const char* section, CString parts[3]) {
    static const char* const keys[3] = {"ContractNum1", "ContractNum2", "ContractNum3"};
    for (int i = 0; i < 3; ++i) {
        const std::vector<CString> texts = orn::cachedata::Load(section, keys[i], "");
        // Only the first cached text counts; with none the part is emptied, so an old value in
        // parts does not remain.
        parts[i] = texts.empty() ? CString() : texts.front();
    }
}

void SaveCachedContract(const char* section, const CString parts[3]) {
    static const char* const keys[3] = {"ContractNum1", "ContractNum2", "ContractNum3"};
    for (int i = 0; i < 3; ++i)
        orn::cachedata::Save(section, keys[i], {parts[i]});
}

} // namespace orn::cards
