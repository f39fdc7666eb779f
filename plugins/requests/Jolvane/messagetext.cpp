/*
 * Joins a message's text from its numbered parameters and cuts it up again by the limits in their
 * formats. Reading and writing go through the same names in the same order, so a text that fits
 * comes back unchanged.
 */
#include "messagetext.h"

#include <cstdio>

#include "pluginlib/paramio.h"

namespace jolvane {

namespace {

CString PieceName(int piece) {
    CString name;
    name.Format("M%i", piece);
    return name;
}

} // namespace

CString JoinMessageText(std::vector<CParam>& params) {
    CString text;
    for (int i = 1; i <= kTextPieces; ++i)
        if (const CParam* p = FindParamByShortName(params, PieceName(i))) text += p->Value;
    return text;
}

int PieceLimit(std::vector<CParam>& params, int piece) {
    const CParam* p = FindParamByShortName(params, PieceName(piece));
    if (!p) return 0;
    return GetParamFormatLimit(p->Format);
}

int MessageLimit(std::vector<CParam>& params) {
    int total = 0;
    for (int i = 1; i <= kTextPieces; ++i) {
        const int limit = PieceLimit(params, i);
        // One piece without a limit can take the whole remainder, so the sum has no meaning then.
        if (limit < 0) return -1;
        total += limit;
    }
    return total;
}

bool SpreadMessageText(std::vector<CParam>& params, const CString& text, CString& errors) {
    int at = 0;
    bool ok = true;
    for (int i = 1; i <= kTextPieces; ++i) {
        const CString name = PieceName(i);
        if (!FindParamByShortName(params, name)) {
            // The text must at least have its first piece.
            if (i == 1) ok = SetParamString(params, name, text, errors) == 0 && ok;
            continue;
        }
        const int limit = PieceLimit(params, i);
        const int rest = text.GetLength() - at;
        // With limits of 100 each, 250 characters are cut into 100, 100 and 50; 80 characters fill
        // M1 and leave the other two empty. A negative limit takes all that is left.
        const int take = limit < 0 ? rest : std::min(limit, rest);
        const CString piece = take > 0 ? text.Mid(at, take) : CString();
        at += take > 0 ? take : 0;
        if (SetParamString(params, name, piece, errors) != 0) ok = false;
    }
    // Characters remaining after the last piece are reported, not dropped silently.
    if (at < text.GetLength()) {
        errors.AppendFormat(" - текст длиннее допустимого (%d символов).\n", MessageLimit(params));
        ok = false;
    }
    return ok;
}

} // namespace jolvane
