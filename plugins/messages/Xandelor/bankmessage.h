// The bank's messages as the viewer keeps and lists them: free-text
// messages stored by number with their text in pieces, and the bank's
// letters on one application (the queries its "RefLetterID" lists).
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/date.h"
#include "docview/docshowarray.h"
#include "pluginlib/squery.h"

namespace xandelor {

struct sBankMessage {
    long ID = 0;
    Date date{0L};
    CString text;
    CLIENT_SQUERY::sQuery query;
    CDocShowArray fields;

    // "MsgInsert", then the text in pieces of 250 characters ("MsgInsertRows"),
    // message and pieces in one transaction. 1, or the failing step's result.
    long Insert();
    // The whole text ("MsgGet").
    long LoadText();
};

using Messages = std::vector<std::unique_ptr<sBankMessage>>;

// Every stored message ("MsgList"): the procedure's result.
long LoadMessages(Messages& out);
// The letters on the application: 1 (also when it is not one, after the
// warning), or the code that ends the list (-2: no letters; the answers'
// procedure result), each after its message.
long LoadLetters(long queryId, Messages& out);

// The subject a text shows in the list: what stands between "<#" and "#>",
// else its first line of at most 200 characters; at most 255 in all.
CString ListSubject(const CString& text);
// A message split for its window: the subject between "<#" and "#>" and the
// text after "#>"; without them no subject and the whole text.
void SplitMessage(const CString& message, CString& subject, CString& text);

// The setting "IsShowMessageDialogInPost" of "OrnClient.ini" (written as 1
// when missing or empty) and its change.
bool ShowNewMessages();
void SetShowNewMessages(bool on);

// The bank's line of a printed message: its name and BIC by the bank code
// (the code of GlobalData modulo 1000): with banks known by BIC the
// dictionary's BIC; otherwise the full national code its analytic code of
// type 3 holds when that code is open and holds one, else the bank code.
CString PrintBankLine();
// The message as the file "Сохранить" writes: "Тема: " and the subject on a
// line of its own when there is one, then the text. False when the file
// cannot be written whole.
bool SaveMessage(const CString& path, const CString& subject, const CString& text);

} // namespace xandelor
