// The text of a message as its parameters keep it: the whole text read from
// "M1", "M2" and "M3" joined in this order, and written back spread over
// them, each piece as long as its parameter's format allows, so that no
// piece of an earlier, longer text is left behind.
#pragma once
#include <vector>

#include "platform/win/cstring.h"
#include "pluginlib/cparam.h"

namespace jolvane {

constexpr int kTextPieces = 3;

// The join of M1, M2 and M3 (absent ones count as empty).
CString JoinMessageText(std::vector<CParam>& params);

// The length one piece may take: its format's limit, or -1 for none; 0 when
// the list lacks the piece.
int PieceLimit(std::vector<CParam>& params, int piece);
// The longest text the pieces hold together, or -1 when one has no limit.
int MessageLimit(std::vector<CParam>& params);

// Spreads the text over the pieces; a piece left over is emptied. Errors of
// the writers are appended to errors (one line each); answers false when the
// text does not fit or a writer refused.
bool SpreadMessageText(std::vector<CParam>& params, const CString& text, CString& errors);

} // namespace jolvane
