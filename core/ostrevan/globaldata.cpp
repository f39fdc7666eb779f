/*
 * Holds the process's two records and hands out pointers to them, so a change made through such a
 * pointer is seen by later readers. The catch-up works on both records, and the printing turns the
 * passport's CP1251 texts into UTF-8.
 */
#include "globaldata.h"

#include <cstring>
#include <ostream>
#include <string>

#include "platform/win/codepage.h"

namespace {

GlobalData g_globalData;
Passport g_passport;

// The password must not outlive the process in readable memory longer than needed.
struct PasswordWiper {
    // Defined after g_passport, this object is destroyed before it, so the record still exists
    // here; volatile keeps the compiler from dropping writes that nothing reads.
    ~PasswordWiper() {
        volatile char* p = g_passport.MailPassword;
        for (size_t i = 0; i < sizeof(g_passport.MailPassword); ++i)
            p[i] = 0;
    }
} g_passwordWiper;

// The capacity bounds the scan, so a field filled to its last byte is not read past its end.
std::string Text(const char* field, size_t size) {
    return Cp1251ToUtf8(std::string_view(field, strnlen(field, size)));
}

std::string DateText(const Date& d) {
    if (d.ToLong() == 0 && d.TimeToLong() == 0) return "";
    char buf[Date::StrSize + 1] = {};
    d.ToStr(buf, sizeof(buf), DATE_DDMMYYYY);
    return buf;
}

} // namespace

GlobalData* GetGlobalData() {
    return &g_globalData;
}

bool CatchUpOperDate() {
    Date today;
    today.ResetZeroTime();
    GlobalData& g = g_globalData;
    // A passport without a date stays without one: the forms then propose none.
    if (g.OperDate.ToLong() <= 0 || today.ToLong() <= g.OperDate.ToLong()) return false;
    g.OperDate = today;
    // Zeroed and as large as the field, so copying it whole leaves no remains of the old text.
    char text[sizeof g.OperDateStr] = {};
    today.ToStr(text, sizeof text, Date::GetFormat());
    std::memcpy(g.OperDateStr, text, sizeof text);
    // Compared on its own: a passport date already ahead of today stays, even when OperDate moves.
    if (g_passport.CurrDate.ToLong() < today.ToLong()) g_passport.CurrDate = today;
    return true;
}

Passport* GetPassport() {
    return &g_passport;
}

void SetGlobalData(const GlobalData& data) {
    if (&data != &g_globalData) g_globalData = data;
}

std::ostream& operator<<(std::ostream& os, const Passport& p) {
// Takes array fields only: sizeof of a pointer would give the pointer's size, not the text's
// capacity.
#define ORN_TEXT(f) " " #f "=\"" << Text(p.f, sizeof(p.f)) << "\""
    os << "Passport{MFO=" << p.MFO << ORN_TEXT(BankName) << ORN_TEXT(Adress) << ORN_TEXT(FirstFace)
       << ORN_TEXT(SecondFace) << " CurrDate=" << DateText(p.CurrDate)
       << " UpgradeVersion=" << p.UpgradeVersion << " NumUNN=" << p.NumUNN
       << " ExtrBISLimit=" << p.ExtrBISLimit << " IsUseRightsQuery=" << p.IsUseRightsQuery
       << ORN_TEXT(NameFirma) << ORN_TEXT(ID) << ORN_TEXT(CryptDLL) << ORN_TEXT(MailPath)
       << " MailPassword=\"" << (p.MailPassword[0] ? "***" : "") << "\"" << ORN_TEXT(UNN) << "}";
#undef ORN_TEXT
    return os;
}

void PrintTo(const Passport& passport, std::ostream* os) {
    *os << passport;
}
