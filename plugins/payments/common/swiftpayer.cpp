// The transfer form's payer and field 57: the owner of the journal's account
// (the organisation, or one of its clients), the organisation's
// correspondent account in the transfer currency, the Belarusian bank code
// of field 57 and what hangs on field 56 and the document date.
#include <cstdio>
#include <cstdlib>

#include "controls/plovent/dictcombo.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/showerror.h"
#include "firmhelpers.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"
#include "swiftcheckparts.h"
#include "swiftform.h"
#include "swiftlayout.h"

namespace swift {

void CSwiftFormView::Enable(int id, bool on) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
}
void CSwiftFormView::Show(int id, bool on) {
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(on ? SW_SHOW : SW_HIDE);
}
void CSwiftFormView::SetReadOnly(int id, bool on) {
    if (CWnd* c = GetDlgItem(id)) c->SendMessage(EM_SETREADONLY, on ? TRUE : FALSE);
}

long CSwiftFormView::BankBY57() const {
    if (!m_banksBY || m_banksBY->GetCurSel() == CB_ERR) return -1;
    const long code = m_banksBY->GetBankCode();
    return code > 0 ? code : -1;
}

void CSwiftFormView::SetBankBY57(long code) {
    if (!m_banksBY) return;
    if (code <= 0 || m_banksBY->SetBankCode(code) < 0) m_banksBY->SetCurSel(-1);
}

// The payer is the owner of the journal's account: the organisation itself
// (client code 0) or a client, whose name then carries the account and whose
// transfer names the organisation on the second line.
void CSwiftFormView::FillPayer() {
    const Passport* passport = GetPassport();
    const Account account = m_frame->m_pAccount ? *m_frame->m_pAccount : Account();
    m_ownerClient = 0;
    // An account without its balance part (as a copy made in IBAN mode
    // brings it) names no owner: the organisation's own.
    if (MainConnection && m_frame->m_pAccount && account.GetBalance() != 0) {
        const long rc = LoadAccountClientCode(*MainConnection, account, &m_ownerClient);
        if (rc != 1) ShowError(rc);
    }
    std::string name, unp, address;
    if (MainConnection) {
        const long rc = LoadPayerRequisites(*MainConnection, m_ownerClient, *passport, name, unp, address);
        if (rc != 1) ShowError(rc);
    }
    // Dunstaval keeps the payer's name of a stored transfer as it was stored
    // (it may have been edited), the account already in it.
    const bool keepName = m_ed == Edition::Dunstaval && m_frame->m_nMode == 1;
    CString sender = name.c_str();
    if (m_ownerClient != 0) {
        SetText(5007, passport->NameFirma);
        Show(5007, true);
        // The firm's name takes the row of the entrepreneur's address, which
        // only an entrepreneur fills.
        if (P("IsFiz") != "1") {
            Show(1145, false);
            Show(1132, false);
        }
        if (!keepName && (account.GetBalance() || account.GetClient() || account.GetKey())) {
            // The bank reads the account by its IBAN; the national digits
            // only name an account that has none.
            if (!m_accountIban.IsEmpty()) {
                sender += CString(" счет ") + m_accountIban;
            } else {
                char digits[32] = {};
                account.ToStr(digits, 1);
                sender += CString(" счет ") + digits;
            }
        }
    }
    // Only a new transfer takes the entrepreneur's name within its limit.
    if (m_ed == Edition::Cindravel && m_frame->m_nMode != 1 &&
        FormLayoutOf(m_ed, BankNoByCode()) != IDD_CIN_FORM_1 && P("IsFiz") == "1") {
        const int limit = m_bank == 9 ? 69 : 70;
        sender = sender.Left(limit);
        SendDlgItemMessage(5006, EM_LIMITTEXT, limit);
        if (P("PassT").IsEmpty() || P("PassN").IsEmpty() || P("PassDate").IsEmpty() || P("PassDep").IsEmpty())
            ::MessageBox(GetSafeHwnd(),
                         "Не заданы все или некоторые реквизиты документа, удостоверяющего личность ИП.\n"
                         "Необходимо заполнить данные поля в паспорте организации.",
                         "Сообщение", MB_OK | MB_ICONEXCLAMATION);
    }
    if (!keepName) SetText(5006, sender);
}

// The organisation's correspondent account in the transfer currency, for a
// client's payment: the first code of type 558 of that currency.
void CSwiftFormView::OnCurrencyChanged() {
    const long currency = ComboData(20303) > 0 ? ComboData(20303) : m_currency;
    if (m_ownerClient == 0 || currency <= 0) return;
    const sAnalytic* entry = nullptr;
    for (const sAnalytic& a : m_corrAccounts)
        if (a.Values[0] == currency) {
            entry = &a;
            break;
        }
    const IBAN corr(entry ? entry->Name : "");
    char text[40] = {};
    corr.Get(text, 0);
    m_values["AccKorr"] = text;
    if (!corr.IsEmpty() && corr != IBAN(m_accountIban)) {
        const char* bic = CBankDict::GetBICbyCode(entry->Values[1]);
        CString filial;
        filial.Format("%s, БИК: %s", GetPassport()->NameFirma, bic ? bic : "");
        SetText(5007, filial);
    }
}

// Field 70 holds field 72 as well where the bank joins them: bank 1 always,
// the others for a bank of Belarus.
void CSwiftFormView::ApplyPurposeLimit() {
    if (m_ed != Edition::Cindravel) return;
    const int n70 = DeclaredLength(m_ed, "OrderOfPayment"), n72 = DeclaredLength(m_ed, "SenderInfo72");
    if (m_bank == 13) {
        if (n70 > 0) SendDlgItemMessage(7000, EM_LIMITTEXT, n70);
        if (n72 > 0) SendDlgItemMessage(1035, EM_LIMITTEXT, n72);
        return;
    }
    const bool joined = m_bank == 1 || BankBY57() > 0;
    const int limit = joined ? n70 + n72 : n70;
    if (limit > 0 && (!joined || (n70 > 0 && n72 > 0))) SendDlgItemMessage(7000, EM_LIMITTEXT, limit);
}

void CSwiftFormView::OnBankCodeSelChange() {
    if (m_ed != Edition::Cindravel) return;
    ApplyPurposeLimit();
    const long code = BankBY57();
    if (code > 0) {
        for (int id : {5704, 5706}) {
            SetReadOnly(id, true);
            SetText(id, "");
        }
        SetReadOnly(1030, false);
        SetCheck(5701, false);
        SetCheck(5703, true);
        if (m_bank == 1) {
            Enable(1034, false);
            Enable(5703, true);
            SetText(1034, "");
        }
    } else {
        SetReadOnly(5704, false);
        SetReadOnly(5706, false);
        SetReadOnly(1030, true);
        SetText(1030, "");
        if (m_bank == 1) {
            Enable(1034, true);
            if (CString(Text(5603)).Trim().IsEmpty() && CString(Text(5604)).Trim().IsEmpty()) {
                Enable(5703, false);
                SetCheck(5703, false);
            }
        }
        if (m_bank == 13) {
            m_field57Kind = 1;
            SetCheck(1047, false);
            SetCheck(1048, true);
        }
    }
    // The bank's name and place from the dictionary of Belarusian banks.
    if (code > 0) {
        sChoiceAnalytic bank;
        bank.AnalyticType = 3;
        bank.AnalyticCode = code % 1000;
        bool found = false;
        if (bank.Select(0, MainConnection, &found) == 1 && found && bank.IsOpen) {
            char place[sChoiceAnalytic::kContentsPartSize] = {};
            bank.GetContentsPart(2, place);
            CString name;
            name.Format("%s, %s", bank.AnalyticName, place);
            SetText(5706, name);
        }
    }
    UpdateOptions();
}

void CSwiftFormView::OnBankCodeKillFocus() {
    if (m_ed != Edition::Cindravel) return;
    const bool chosen = BankBY57() > 0;
    SetReadOnly(5704, chosen);
    SetReadOnly(5706, chosen);
    SetReadOnly(1030, !chosen);
    if (m_bank == 1) {
        Enable(1034, !chosen);
        if (chosen) SetText(1034, "");
    }
}

// The account of the beneficiary's bank with the intermediary means nothing
// without field 56; bank 1 allows option D of field 57 only with it (or a
// bank of Belarus).
void CSwiftFormView::UpdateField56Dependants() {
    if (m_ed != Edition::Cindravel) return;
    const bool any = !CString(Text(5604)).Trim().IsEmpty() || !CString(Text(5603)).Trim().IsEmpty();
    if (any) {
        Enable(5700, true);
        if (m_bank == 1) Enable(5703, true);
        return;
    }
    Enable(5700, false);
    SetText(5700, "");
    if (m_bank == 1 && BankBY57() <= 0) {
        Enable(5703, false);
        SetCheck(5703, false);
    }
}

// The value date follows the document date where the bank or the short mode
// wants it so; bank 7 takes the execution date first.
void CSwiftFormView::OnDocDateKillFocus() {
    const int srokId = m_ed == Edition::Cindravel ? 1013 : 1022;
    if (m_bank == 7) {
        const CString srok = CString(Text(srokId)).Trim();
        SetText(3200, srok.IsEmpty() ? Text(22001) : srok);
    } else if (m_isShort) {
        SetText(3200, Text(22001));
    }
}

void CSwiftFormView::InitFieldStates() {
    if (m_ed != Edition::Cindravel) return;
    // Field 56 has no account of its own here.
    Show(1001, false);
    Show(5600, false);
    SetText(5600, "");
    UpdateField56Dependants();
    // The short mode fixes the options: A for 56, D for 57, no letter for 59.
    if (m_isShort) {
        for (int id : {5601, 5602, 5701, 5703, 5901, 5902})
            Enable(id, false);
        SetCheck(5601, true);
        SetCheck(5602, false);
        SetCheck(5701, false);
        SetCheck(5703, true);
        SetCheck(5901, false);
        SetCheck(5902, true);
        SetText(3200, Text(22001));
        Enable(3200, false);
    }
    if (m_bank == 13) {
        char fiz[256] = {};
        GetBankSetting(9, fiz, MainConnection);
        if (std::atol(fiz) == 1) {
            SetText(20100, GetPassport()->Adress);
            Enable(20100, false);
        }
        InitBank13Fields();
    }
    if (m_bank == 7) Enable(3200, false);
    if (m_bank == 19) {
        SetText(1013, "");
        Show(1013, false);
        Show(1055, false);
        Enable(22001, false);
        Date today;
        today.ResetZeroTime();
        SetText(22001, DateToParamText(today));
    }
}

void CSwiftFormView::InitBank13Fields() {
    for (int id : {20301, 5601, 5602, 5701, 5703})
        Show(id, false);
    SetCheck(1042, Checked(20301));
    SetCheck(1043, !Checked(20301));
    if (BankBY57() > 0) {
        m_field57Kind = 0;
        SetCheck(5701, false);
        SetCheck(5703, true);
    } else {
        m_field57Kind = 1;
        if (!Checked(5703)) SetCheck(5701, true);
    }
    SetCheck(1047, m_field57Kind == 0);
    SetCheck(1048, m_field57Kind == 1);
    SetText(1049, Text(1009));
    // The sending bank: the organisation's in the dictionary of banks.
    sChoiceAnalytic bank;
    bank.AnalyticType = 3;
    bank.AnalyticCode = std::atol(GetPassport()->ID);
    bool found = false;
    if (bank.Select(0, MainConnection, &found) != 1 || !found || !bank.IsOpen) return;
    SetText(5008, GetPassport()->BankName);
    CString code;
    code.Format("%d", static_cast<int>(bank.RelationAnCode2));
    SetText(1045, code);
}

// Bank 7: a payer's account of balance 3121, 3122, 3123 or 3125 takes the
// UNP of the bank's setting 24; without one the user types it.
void CSwiftFormView::ApplyPayerUnpRule() {
    const long balance = IBAN(m_accountIban).GetBalance();
    int result = 1;
    CString setting;
    if (balance == 3121 || balance == 3122 || balance == 3123 || balance == 3125) {
        char text[256] = {};
        GetBankSetting(24, text, MainConnection);
        setting = CString(text).Trim();
        result = setting.GetLength() >= 8 ? 2 : 3;
    }
    const int mode = m_frame->m_nMode;
    if (result == 1 && mode != 1) SetText(20200, GetPassport()->UNN);
    if (result == 2 && mode != 1) SetText(20200, setting);
    if (result == 3) {
        if (mode != 1) SetText(20200, "");
        Enable(20200, true);
        SetReadOnly(20200, false);
    }
    if (m_ed == Edition::Cindravel && CString(Text(1034)).Trim().IsEmpty()) Enable(1034, false);
}

// Dunstaval: a beneficiary's bank outside the Russian Federation turns field
// 57 into the correspondent bank and field 59 into the beneficiary's bank,
// and the beneficiary has its own name and account.
void CSwiftFormView::UpdateResidentMode() {
    if (m_ed != Edition::Dunstaval) return;
    static const char* const kResident[] = {"57D: Банк бенефициара",
                                            "Корсчет в ЦБ РФ:",
                                            "БИК:",
                                            "Наименование и адрес:",
                                            "59: Бенефициар",
                                            "Счет:",
                                            "Наименование:",
                                            "Адрес и страна регистрации:"};
    static const char* const kNonResident[] = {"57D: Банк-корреспондент",
                                               "Корсчет банка-корреспондента в ЦБ РФ:",
                                               "БИК банка корреспондента:",
                                               "Наименование и адрес банка-корреспондента:",
                                               "59: Банк-бенефициар",
                                               "Корреспондентский счет:",
                                               "Наименование банка-бенефициара:",
                                               "Адрес банка-бенефициара:"};
    const bool nonResident = Checked(1007);
    for (int i = 0; i < 8; ++i)
        SetText(1014 + i, nonResident ? kNonResident[i] : kResident[i]);
    for (int id : {1010, 1011, 1013, 1008, 1009})
        Enable(id, nonResident);
    if (nonResident) {
        if (m_bank == 18 && std::atol(P("PCC")) == 643) m_values["PCC"].Empty();
        if (m_bank != 9) SetText(7001, "60086");
        Enable(7001, m_bank == 9);
    } else {
        if (m_bank == 18) m_values["PCC"] = "643";
        SetText(1008, "");
        SetText(1009, "");
        Enable(7001, true);
    }
    UpdatePurposeLimit();
}

// Dunstaval: the purpose shares its room with the beneficiary of a bank
// outside the Russian Federation (" ДЛЯ " name, " СЧЕТ " account).
void CSwiftFormView::UpdatePurposeLimit() {
    if (m_ed != Edition::Dunstaval) return;
    const int n = DeclaredLength(m_ed, "OrderOfPayment"), m = DeclaredLength(m_ed, "SenderInfo72");
    // A definition without a length sets no limit.
    if (n <= 0 || m <= 0) return;
    int room = n + m;
    const CString name = Text(1008), acc = Text(1009);
    if (!name.IsEmpty()) room -= name.GetLength() + 6;
    if (!acc.IsEmpty()) room -= acc.GetLength() + 7;
    if (room < 0) room = 0;
    const CString purpose = Text(7000);
    if (purpose.GetLength() > room) SetText(7000, purpose.Left(room));
    SendDlgItemMessage(7000, EM_LIMITTEXT, room);
}

long CSwiftFormView::Country() const {
    if (!m_countries || m_countries->GetCurSel() == CB_ERR) return 0;
    return static_cast<long>(m_countries->GetItemData(m_countries->GetCurSel()));
}

void CSwiftFormView::SelectCountry(long code) {
    if (m_countries) m_countries->SetSelData(code > 0 ? code : 0);
}

// The beneficiary's country of registration follows the beneficiary's text,
// replacing the one chosen before; bank 18 takes it for the deal too.
void CSwiftFormView::OnCountrySelChange() {
    const long country = Country();
    if (m_bank == 18) {
        CString pcc;
        if (country > 0) pcc.Format("%ld", country);
        m_values["PCC"] = pcc;
    }
    CString receiver = Text(5904), last = P("KredCountryRegT");
    AppendCountryName(country, &last, &receiver, static_cast<int>(SendDlgItemMessage(5904, EM_GETLIMITTEXT)));
    m_values["KredCountryRegT"] = last;
    SetText(5904, receiver);
    UpdateSwiftText59();
}

} // namespace swift
