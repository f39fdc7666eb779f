// The public key card: the form the organisation signs, stamps and takes to
// the bank for a new public key, shown in the document viewer from its key's
// data and dates as the crypto module reads them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "admintree.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "docview/feldrin.h"
#include "keyservice.h"
#include "keys.h"
#include "crypto/vespiran.h"
#include "keysres.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "pluginlib/classloader.h"
#include "pluginlib/openaccounts.h"
#include "pluginlib/passport.h"
#include "vantreelres.h"

namespace {

using PFN_LoadKey = int (*)(sKeyRecord*);

// The name is copied to m_name in OnOK because the edit control no longer exists once DoModal has
// returned to RunKeyCard.
class CKeyNameDialog : public CDialog {
public:
    CKeyNameDialog() : CDialog(IDD_KEY_CARD, nullptr) {}
    CString m_name;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The limit applies to typing only; a longer name set by the next line would not be cut.
        SendDlgItemMessage(IDC_KC_NAME, EM_LIMITTEXT, 10, 0);
        SetDlgItemText(IDC_KC_NAME, OfficerKeyName());
        return TRUE;
    }
    void OnOK() override {
        GetDlgItemText(IDC_KC_NAME, m_name);
        m_name.Trim();
        EndDialog(IDOK);
    }
};

// What the card shows of a key.
struct KeyCard {
    // The dates start at zero and the text empty; KeyText appends to the text, so a card is meant
    // to be filled once.
    Date issue{0L}, expiry{0L};
    CString number, name, text;
};

// Joins the name, the issue date as year, month and day in two digits each, and the sum in at
// least five digits. Name "AB", 5 March 2024 and sum 1234 give "AB24030501234"; a sum above 99999
// makes the number longer.
CString KeyNumber(const CString& name, const Date& issue, unsigned long sum) {
    CString number;
    number.Format("%s%02d%02d%02d%05lu", name.GetString(), static_cast<int>(issue.GetYear() % 100),
                  static_cast<int>(issue.GetMonth()), static_cast<int>(issue.GetDay()), sum);
    return number;
}

// The key's bytes as the card prints them (" %02X" each) into text; their
// sum, which the key number ends with.
unsigned long KeyText(const unsigned char* data, size_t length, CString& text) {
    // The bytes 0A and FF append " 0A FF" and return 10 + 255 = 265.
    unsigned long sum = 0;
    for (size_t i = 0; i < length; ++i) {
        CString hex;
        hex.Format(" %02X", data[i]);
        text += hex;
        sum += data[i];
    }
    return sum;
}

// Reads the card through the module's key object, where a GetKeyParam result of zero is success.
// On failure it shows the object's own error text and returns false; the card may then be partly
// filled and must not be used.
bool ReadByClass(CICryptoKeys* object, const CString& keyName, KeyCard& card) {
    auto fail = [&] {
        const char* text = object->GetCryptoErrorText();
        ::MessageBox(nullptr, text ? text : "", "Сообщение", MB_OK | MB_ICONERROR);
        return false;
    };
    Date* dates[2] = {&card.issue, &card.expiry};
    const char* names[2] = {"KeyIssueDate", "KeyExpireDate"};
    for (int i = 0; i < 2; ++i) {
        char buffer[1024] = {};
        long length = 0;
        // One byte less than the buffer is offered, so with the zeroed buffer the date text stays
        // terminated even when it fills the whole space.
        if (object->GetKeyParam(0, keyName, names[i], buffer, sizeof buffer - 1, &length) != 0) return fail();
        // A text that does not parse as a date does not stop the card; the date becomes zero
        // instead.
        try {
            *dates[i] = Date(buffer, DATE_DDMMYYYY);
        } catch (...) {
            *dates[i] = Date(0L);
        }
    }
    std::vector<unsigned char> data(65536);
    long length = 0;
    if (object->GetKeyParam(0, keyName, "KeyDataOpenCard", data.data(), 65535, &length) != 0) return fail();
    // The length comes from the module, so it is checked before it becomes an unsigned size; a
    // value out of range is treated as no data, and KeyText stays within the buffer.
    if (length < 0 || length > 65535) length = 0;
    // The issue date must have been read by the loop above, as it is part of the number. KeyText
    // also fills card.text in this same call.
    card.number =
        KeyNumber(keyName, card.issue, KeyText(data.data(), static_cast<size_t>(length), card.text));
    card.name = keyName;
    return true;
}

// Reads the card through the module's exported functions, used when no key object can be had. The
// name gets an extension if it has no dot: up to 8 characters give ".pub", so "ABCD1234" becomes
// "ABCD1234.pub", and a longer name gets ".p".
bool ReadByFunction(const CString& keyName, KeyCard& card) {
    sKeyRecord record;
    const CString file =
        keyName.Find('.') >= 0 ? keyName : keyName + (keyName.GetLength() > 8 ? ".p" : ".pub");
    std::snprintf(record.FileName, sizeof record.FileName, "%s", file.GetString());
    const CString module = CryptoModuleFile();
    HMODULE crypto = LoadProgramModule(module);
    if (!crypto) {
        CString text;
        text.Format("Не могу загрузить '%s'", module.GetString());
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    auto loadKey = reinterpret_cast<PFN_LoadKey>(::GetProcAddress(crypto, "LoadKey"));
    if (!loadKey) {
        ::FreeLibrary(crypto);
        ::MessageBox(nullptr, "Не могу найти функцию 'LoadKey'", "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    loadKey(&record);
    // A module that keeps its keys in certificates gives the certificate's
    // own public key: that, not the record, is what the bank registers.
    std::vector<unsigned char> certificateKey(65536);
    // Stays -1 when the module does not export GetCurrentPublicKey; further down that selects the
    // record's data instead of the certificate's key.
    int certificateKeyLength = -1;
    if (auto publicKey =
            reinterpret_cast<PFN_GetCurrentPublicKey>(::GetProcAddress(crypto, "GetCurrentPublicKey"))) {
        const int rc =
            publicKey(certificateKey.data(), static_cast<int>(certificateKey.size()), &certificateKeyLength);
        // An export that is present but fails ends the card rather than falling back to the
        // record, which would print a different key. The length must also fit the buffer, because
        // KeyText reads that many bytes.
        if (rc != 0 || certificateKeyLength <= 0 ||
            certificateKeyLength > static_cast<int>(certificateKey.size())) {
            ::FreeLibrary(crypto);
            CString text;
            text.Format("Не удалось прочитать открытый ключ сертификата (ошибка %d)", rc);
            ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            return false;
        }
    }
    ::FreeLibrary(crypto);
    // From here on only local copies are read, so the library may already be released.
    card.issue = record.IssueDate;
    card.expiry = record.ExpireDate;
    // The extra zero byte terminates a name that fills the record's field completely.
    char fileName[sizeof record.FileName + 1] = {};
    std::memcpy(fileName, record.FileName, sizeof record.FileName);
    CString base = fileName;
    // The key number uses the name up to its first dot, while the card shows it whole: "KEY1.pub"
    // gives "KEY1" in the number.
    if (base.Find('.') >= 0) base = base.Left(base.Find('.'));
    unsigned long sum = 0;
    if (certificateKeyLength > 0) {
        sum = KeyText(certificateKey.data(), static_cast<size_t>(certificateKeyLength), card.text);
    } else {
        // The stored length is limited to the size of Data and a negative one counts as zero, so
        // the loop stays inside the array.
        const int count = record.DataLength < 0 ? 0 : std::min<int>(record.DataLength, sizeof record.Data);
        for (int i = 0; i < count; ++i)
            sum += record.Data[i];
        // The text shows the whole record with its first four bytes printed as zeros, which is why
        // the loop starts at 4. The sum, by contrast, covers only the used part of Data.
        card.text = "00 00 00 00";
        const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
        for (size_t i = 4; i < sizeof record; ++i) {
            CString hex;
            hex.Format(" %02X", bytes[i]);
            card.text += hex;
        }
    }
    card.number = KeyNumber(base, card.issue, sum);
    card.name = fileName;
    return true;
}

} // namespace

// Asks for the key name, fills the card and shows it with the passport's details. The exported
// functions are tried only if the class cannot be loaded; an error while reading through the
// object ends the command, as its message has already been shown.
void RunKeyCard() {
    CModuleResourceManage resources(VantreelInstance());
    CKeyNameDialog dialog;
    if (dialog.DoModal() != IDOK) return;
    KeyCard card;
    {
        // The loader, and with it the object, lives only in this block; the card keeps its own
        // copies of everything read.
        CClassLoader loader;
        if (loader.LoadClass(CryptoClassName(), CryptoModuleFile()) && loader.GetObject()) {
            if (!ReadByClass(reinterpret_cast<CICryptoKeys*>(loader.GetObject()), dialog.m_name, card))
                return;
        } else if (!ReadByFunction(dialog.m_name, card)) {
            return;
        }
    }
    Passport* passport = GetPassport();
    const CString account = orn::plug::OrganisationAccount("PrintOpenKey");
    char date1[Date::StrSize] = {}, date2[Date::StrSize] = {};
    card.issue.ToStr(date1, sizeof date1, static_cast<sDateFormat>(25));
    card.expiry.ToStr(date2, sizeof date2, static_cast<sDateFormat>(25));
    CString firm;
    firm.Format("%s, %s, р/с: %s, УНП: %s", CString(passport->ID).Trim().GetString(), passport->Adress,
                account.GetString(), passport->UNN);

    // The viewer takes the list over and frees it.
    auto list = std::make_unique<CDocShowArray>();
    list->Add(sItemDocShow(-1, "", "OpenKey.txt"));
    list->Add(sItemDocShow(101, "", GetGlobalData()->BankName));
    list->Add(sItemDocShow(0, "Name", passport->NameFirma));
    list->Add(sItemDocShow(0, "UsersReq", firm));
    list->Add(sItemDocShow(0, "KeyNumber", card.number));
    list->Add(sItemDocShow(0, "Date1", date1));
    list->Add(sItemDocShow(0, "Date2", date2));
    list->Add(sItemDocShow(0, "KeyName", card.name));
    list->Add(sItemDocShow(0, "Director", passport->FirstFace));
    list->Add(sItemDocShow(0, "FinDirector", passport->SecondFace));
    list->Add(sItemDocShow(0, "Key", card.text));
    DocShowDialog(list.release(), nullptr, 1);
}
