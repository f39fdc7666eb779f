/*
 * Loads the client's open accounts as rows, and turns the marks on those rows into the stored
 * table text and back. LoadAccessRows fills and sorts the list; the form changes the marks in it,
 * and WriteAccessTable puts the marked rows into text. ReadAccessTable goes the other way but adds
 * no row: it only sets marks on rows the list already holds, so the list has to be loaded first.
 * StripLineBreaks prepares a stored text for that reading.
 */
#include "access.h"

#include <algorithm>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "resources.h"

namespace oldricht {

// Returns -1 without a connection, otherwise the return value of OrnAccountsList. New rows are
// appended to what the list holds, and the whole list is then sorted.
long LoadAccessRows(AccessRows& rows) {
    MarvoSql* sql = MainConnection;
    if (!sql) return -1;
    const GlobalData* g = GetGlobalData();
    long officer = g->ModeReport ? -1 : g->CurrOfficer, client = 0, open = 1;
    sql->SetProcCmd("OrnAccountsList");
    sql->SetParam("@Officer", &officer);
    sql->SetParam("@ClientCode", &client);
    sql->SetParam("@IsOpen", &open);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            long n[12] = {};
            char t[4][251] = {}, iban[251] = {}, last[251] = {};
            long isBYB = 0, currency = 0;
            sql->Flush();
            // The binds name no column and follow the order of the result, so values not used
            // below must still be bound to keep iban and currency in their places.
            sql->Bind(&n[0]), sql->Bind(&n[1]), sql->Bind(&n[2]), sql->Bind(&isBYB), sql->Bind(&n[3]);
            sql->Bind(&n[4]), sql->Bind(&n[5]), sql->Bind(t[0], 50), sql->Bind(t[1], 50), sql->Bind(t[2], 50);
            sql->Bind(t[3], 250), sql->Bind(&n[6]), sql->Bind(iban, 250), sql->Bind(&currency),
                sql->Bind(last, 250);
            while (sql->Fetch()) {
                // An account the registry keeps as open in the other state list is no row.
                if (n[4] != 1) continue;
                auto r = std::make_unique<sAccessRow>();
                r->rouble = isBYB;
                r->account.Set(iban);
                r->currency = currency;
                rows.push_back(std::move(r));
            }
        }
    // Rouble accounts come first, then the stored account text decides, then the currency. This
    // order also gives NPP1 its numbers.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a->rouble != b->rouble) return a->rouble > b->rouble;
        char ta[IBAN::TextSize + 1] = {}, tb[IBAN::TextSize + 1] = {};
        a->account.Get(ta, sizeof ta, IBAN_STORED);
        b->account.Get(tb, sizeof tb, IBAN_STORED);
        if (int rc = std::strcmp(ta, tb)) return rc < 0;
        return a->currency < b->currency;
    });
    return sql->GetReturnValue();
}

int WriteAccessTable(const AccessRows& rows, CString& text) {
    text.Empty();
    long position = 0;
    for (const auto& r : rows) {
        // Unmarked rows are counted too: with only the second of three rows marked, the text
        // starts with NPP1=2.
        ++position;
        if (!r->Marked()) continue;
        char print[IBAN::PrintSize + 1] = {};
        r->account.Get(print, sizeof print, IBAN_PRINTABLE);
        CString item;
        item.Format("NPP1=%ld~Acc1=%s~IsBYR1=%s~IsCUR1=%s~IsActive=%s~IsPassive=%s~IsBlck=%s~", position,
                    print, r->rouble == 1 ? "X" : "", r->rouble == 0 ? "X" : "", r->active ? "X" : "",
                    r->passive ? "X" : "", r->block ? "X" : "");
        text += item;
    }
    return 1;
}

void StripLineBreaks(CString& text) {
    text.Remove('\r');
    text.Remove('\n');
}

// Accepts the seven keys of a row only in the order WriteAccessTable gives them; state counts how
// far the row has come. Rows finished before a malformed item keep the marks they were given.
int ReadAccessTable(const CString& text, AccessRows& rows, CString& error, const CString& caption) {
    auto malformed = [&] {
        error.Format(LoadModuleString(IDS_BAD_TABLE), caption.GetString(), "_Table");
        return 0;
    };
    int state = 0;
    bool open = false;
    sAccessRow parsed;
    int pos = 0;
    while (pos < text.GetLength()) {
        int end = text.Find('~', pos);
        if (end < 0) return malformed();
        const CString item = text.Mid(pos, end - pos);
        pos = end + 1;
        const int eq = item.Find('=');
        if (eq < 0) {
            if (pos >= text.GetLength()) return 1;
            return malformed();
        }
        const CString key = item.Left(eq);
        CString value = item.Mid(eq + 1);
        value.TrimLeft(' ');
        const bool x = value == "X";
        if (key == "NPP1") {
            if (open) return malformed();
            // A fresh row drops the previous row's marks, since the branches below only set them
            // on an X.
            parsed = sAccessRow();
            state = 1, open = true;
        } else if (key == "Acc1") {
            if (state != 1) return malformed();
            parsed.account.Set(value);
            state = 2;
        } else if (key == "IsBYR1") {
            if (state != 2) return malformed();
            if (x) parsed.rouble = 1;
            state = 3;
        } else if (key == "IsCUR1") {
            if (state != 3) return malformed();
            if (x) parsed.rouble = 0;
            state = 4;
        } else if (key == "IsActive") {
            if (state != 4) return malformed();
            if (x) parsed.active = 1;
            state = 5;
        } else if (key == "IsPassive") {
            if (state != 5) return malformed();
            if (x) parsed.passive = 1;
            state = 6;
        } else if (key == "IsBlck") {
            if (state != 6 || !open) return malformed();
            if (x) parsed.block = 1;
            // The account and its kind find the row, not NPP1, because the list may have another
            // order by now; an account no longer in it is skipped without an error.
            for (auto& r : rows)
                if (r->account == parsed.account && r->rouble == parsed.rouble) {
                    r->active = parsed.active, r->passive = parsed.passive, r->block = parsed.block;
                    break;
                }
            open = false;
        }
    }
    return 1;
}

} // namespace oldricht
