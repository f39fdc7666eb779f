/*
 * Moves the reserve mail server pairs between the profile and sReserveServer objects, one numbered
 * POP3 value and one numbered SMTP value per level. Loading, saving one pair and saving the bank's
 * list share a section name built from the passport's ID, the bank suffix and the dial-up flag, so
 * a pair is found again only with the same suffix and flag. The bank's list is gathered in full
 * before the first write, and then goes through the pair's own Save.
 */
#include "reserveservers.h"

#include "pluginlib/passport.h"
#include "platform/win/profile.h"

namespace {

// With an ID of 12 and a suffix of _7 this gives SMTP_POP3\Local\12_7 when local is true and
// SMTP_POP3\12_7 otherwise. The callers pass !useRas, so zero selects the local branch.
CString ReserveSection(const CString& bankSuffix, bool local) {
    return CString("SMTP_POP3\\") + (local ? "Local\\" : "") + GetPassport()->ID + bankSuffix;
}

} // namespace

void LoadReserveServers(std::vector<sReserveServer>& list, const CString& bankSuffix, long useRas) {
    list.clear();
    for (long level = 1; level <= 5; ++level) {
        sReserveServer pair;
        pair.Level = level;
        pair.LevelText.Format("Уровень %d", static_cast<int>(level));
        pair.KeyPair.Format("ReservePOP3_%d/ReserveSMTP_%d", static_cast<int>(level),
                            static_cast<int>(level));
        CString pop3Key, smtpKey;
        pop3Key.Format("ReservePOP3_%d", static_cast<int>(level));
        smtpKey.Format("ReserveSMTP_%d", static_cast<int>(level));
        const CString section = ReserveSection(bankSuffix, !useRas);
        pair.POP3 = orn::profile::GetString(section, pop3Key, "");
        pair.SMTP = orn::profile::GetString(section, smtpKey, "");
        pair.POP3.TrimLeft();
        pair.SMTP.TrimLeft();
        // One server alone does not make a pair: the other is cleared too, and level 0 makes Save
        // pass over the entry. KeyPair stays, so the row still tells its slot.
        if (pair.POP3.IsEmpty() || pair.SMTP.IsEmpty()) {
            pair.Level = 0;
            pair.LevelText.Empty();
            pair.POP3.Empty();
            pair.SMTP.Empty();
        }
        list.push_back(pair);
    }
}

bool SaveBankReserveServers(const std::function<CString(const char*)>& value, const CString& bankSuffix,
                            long useRas) {
    std::vector<sReserveServer> pairs;
    bool any = false;
    for (int level = 1; level <= 5; ++level) {
        sReserveServer pair;
        pair.Level = level;
        pair.KeyPair.Format("ReservePOP3_%d/ReserveSMTP_%d", level, level);
        CString pop3Key, smtpKey;
        pop3Key.Format("ReservePOP3_%d", level);
        smtpKey.Format("ReserveSMTP_%d", level);
        pair.POP3 = value(pop3Key), pair.SMTP = value(smtpKey);
        any = any || !pair.POP3.IsEmpty() || !pair.SMTP.IsEmpty();
        pairs.push_back(pair);
    }
    // Ten empty values mean that the bank gave no list, and the stored one must survive. With only
    // ReservePOP3_2 given, all five levels are written, four of them empty.
    if (!any) return false;
    for (const sReserveServer& pair : pairs)
        pair.Save(bankSuffix, useRas);
    return true;
}

void sReserveServer::Save(const CString& bankSuffix, long useRas) const {
    if (Level <= 0) return;
    // Copies, because the method is const; only leading blanks are removed, as on loading.
    CString pop3 = POP3, smtp = SMTP;
    pop3.TrimLeft();
    smtp.TrimLeft();
    CString pop3Key, smtpKey;
    pop3Key.Format("ReservePOP3_%d", static_cast<int>(Level));
    smtpKey.Format("ReserveSMTP_%d", static_cast<int>(Level));
    const CString section = ReserveSection(bankSuffix, !useRas);
    orn::profile::WriteString(section, pop3Key, pop3);
    orn::profile::WriteString(section, smtpKey, smtp);
}
