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
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "docview/feldrin.h"
#include "keyservice.h"
#include "keys.h"
#include "keysres.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "pluginlib/classloader.h"
#include "pluginlib/passport.h"
#include "vantreelres.h"

namespace {

using PFN_LoadKey = int (*)(sKeyRecord*);

class CKeyNameDialog : public CDialog {
public:
    CKeyNameDialog() : CDialog(IDD_KEY_CARD, nullptr) {}
    CString m_name;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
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
    Date issue{0L}, expiry{0L};
    CString number, name, text;
};

CString KeyNumber(const CString& name, const Date& issue, unsigned long sum) {
    CString number;
    number.Format("%s%02d%02d%02d%05lu", name.GetString(), static_cast<int>(issue.GetYear() % 100),
                  static_cast<int>(issue.GetMonth()), static_cast<int>(issue.GetDay()), sum);
    return number;
}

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
        if (object->GetKeyParam(0, keyName, names[i], buffer, sizeof buffer - 1, &length) != 0) return fail();
        try {
            *dates[i] = Date(buffer, DATE_DDMMYYYY);
        } catch (...) {
            *dates[i] = Date(0L);
        }
    }
    std::vector<unsigned char> data(65536);
    long length = 0;
    if (object->GetKeyParam(0, keyName, "KeyDataOpenCard", data.data(), 65535, &length) != 0) return fail();
    if (length < 0 || length > 65535) length = 0;
    unsigned long sum = 0;
    for (long i = 0; i < length; ++i) {
        CString hex;
        hex.Format(" %02X", data[static_cast<size_t>(i)]);
        card.text += hex;
        sum += data[static_cast<size_t>(i)];
    }
    card.number = KeyNumber(keyName, card.issue, sum);
    card.name = keyName;
    return true;
}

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
    ::FreeLibrary(crypto);
    card.issue = record.IssueDate;
    card.expiry = record.ExpireDate;
    const int count = record.DataLength < 0 ? 0 : std::min<int>(record.DataLength, sizeof record.Data);
    unsigned long sum = 0;
    for (int i = 0; i < count; ++i)
        sum += record.Data[i];
    char fileName[sizeof record.FileName + 1] = {};
    std::memcpy(fileName, record.FileName, sizeof record.FileName);
    CString base = fileName;
    if (base.Find('.') >= 0) base = base.Left(base.Find('.'));
    card.number = KeyNumber(base, card.issue, sum);
    card.text = "00 00 00 00";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (size_t i = 4; i < sizeof record; ++i) {
        CString hex;
        hex.Format(" %02X", bytes[i]);
        card.text += hex;
    }
    card.name = fileName;
    return true;
}

// The account printed on the card: the bank's setting, else the first open
// national account on 3012, 3013 or 3014, else the first of them.
CString CardAccount() {
    char setting[260] = {};
    if (GetBankSetting(2, setting, MainConnection) == 1) {
        IBAN iban;
        char text[64] = {};
        if (iban.Set(setting) != 1 || iban.Get(text, sizeof text, 0) <= 0) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "PrintOpenKey",
                                "Ошибка при преобразовании параметра в тип Account");
            return CString();
        }
        return text;
    }
    std::vector<CString> kept;
    MarvoSql sql;
    if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        long officer = -1, client = 0, open = 1;
        sql.SetProcCmd("OrnAccountsList");
        sql.SetParam("@Officer", &officer);
        sql.SetParam("@ClientCode", &client);
        sql.SetParam("@IsOpen", &open);
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                long balance = 0, accClient = 0, key = 0, flag = 0, l1 = 0, l2 = 0, l3 = 0, l4 = 0, l5 = 0;
                char t1[64] = {}, t2[51] = {}, t3[51] = {}, t4[251] = {}, iban[51] = {}, t5[251] = {};
                sql.Flush();
                sql.Bind(&balance), sql.Bind(&accClient), sql.Bind(&key), sql.Bind(&flag), sql.Bind(&l1),
                    sql.Bind(&l2), sql.Bind(&l3), sql.Bind(t1, 63), sql.Bind(t2, 50), sql.Bind(t3, 50),
                    sql.Bind(t4, 250), sql.Bind(&l4), sql.Bind(iban, 50), sql.Bind(&l5), sql.Bind(t5, 250);
                while (sql.Fetch())
                    if (flag == 1) kept.push_back(CString(iban).Trim());
            }
        sql.ShutConnection();
    }
    for (long balance : {3012L, 3013L, 3014L})
        for (const auto& iban : kept)
            if (IBAN(iban).GetBalance() == balance) return iban;
    return kept.empty() ? CString() : kept.front();
}

} // namespace

void RunKeyCard() {
    CModuleResourceManage resources(VantreelInstance());
    CKeyNameDialog dialog;
    if (dialog.DoModal() != IDOK) return;
    KeyCard card;
    {
        CClassLoader loader;
        if (loader.LoadClass(CryptoClassName(), CryptoModuleFile()) && loader.GetObject()) {
            if (!ReadByClass(reinterpret_cast<CICryptoKeys*>(loader.GetObject()), dialog.m_name, card))
                return;
        } else if (!ReadByFunction(dialog.m_name, card)) {
            return;
        }
    }
    Passport* passport = GetPassport();
    const CString account = CardAccount();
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
