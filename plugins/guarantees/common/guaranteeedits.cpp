/*
 * Adds caret, clipboard and character rules to the base edits, and reads a currency's letter code
 * from the database.
 */
#include "guaranteeedits.h"

#include <cstring>

#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/app.h"

namespace guarantees {

BEGIN_MESSAGE_MAP(CCaretHomeEdit, StrEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CCaretHomeEdit::OnKillFocus(CWnd* newWnd) {
    SetCaretPosition(0);
    StrEdit::OnKillFocus(newWnd);
}

BEGIN_MESSAGE_MAP(CLatinDigitEdit, CRestrStrEdit)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

CLatinDigitEdit::CLatinDigitEdit() {
    SetValidSymbols("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

void CLatinDigitEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    // 3 and 22 are the characters of Ctrl+C and Ctrl+V. They are not among the valid symbols, so
    // they go past the base filter to the window's default handling.
    if (ch == 3 || ch == 22) {
        Default();
        return;
    }
    CRestrStrEdit::OnChar(ch, repeat, flags);
}

LRESULT CLatinDigitEdit::OnPaste(WPARAM w, LPARAM l) {
    if (GetStyle() & ES_READONLY) return 0;
    return PasteFromClipboard(w, l);
}

long sCurrencyISO::Select(long code, MarvoSql* sql) {
    CWaitCursor wait;
    // Cleared before the first return, so that a failed look-up does not leave the previous
    // currency's letters.
    ISO[0] = '\0';
    if (code == -1) code = Code;
    MarvoSql* db = sql ? sql : MainConnection;
    if (!db) return 0;
    long wanted = code;
    db->SetProcCmd("CurrISOCode");
    db->SetParam("@CodeISO", &wanted);
    if (!db->Send()) return db->GetReturnValue();
    while (db->Exec()) {
        if (db->ResType != CS_ROW_RESULT) continue;
        long readCode = 0;
        char iso[11] = {};
        db->Flush();
        db->Bind(&readCode);
        // Ten characters at most go into the eleven zeroed bytes, which leaves a terminating zero
        // for the copy into ISO.
        db->Bind(iso, 10);
        while (db->Fetch()) {
            Code = readCode;
            std::memcpy(ISO, iso, sizeof ISO);
        }
    }
    return db->GetReturnValue();
}

} // namespace guarantees
