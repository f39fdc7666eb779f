// A database that is an older copy of itself (its file put back from a copy,
// a cluster started from a copy of the server's files) is known before a
// session sends: the database moves its sending generation on at every
// sending session, and the program folder keeps the last generation it saw
// of that database (by the origin the database drew when it was made). A
// database behind what the folder saw holds orders that may have gone since
// it was copied: each in a state from which one may have gone is held from
// sending, waiting for the bank's answer (8, with why in its answer) under
// the claim kept for an order that may have gone, until that answer is
// stored or a person frees it ("Разрешить отправку в банк").
#pragma once
#include "platform/win/afx.h"

class MarvoSql;
class CMailDialog;

namespace brennox {

// Moves the database's sending generation on, holding a copy's orders, and
// keeps the generation in the program folder ("SendingGenerations", the
// user's own file, written whole before anything goes). Empty when the
// session may send; else why not (the generation could not be moved on or
// kept: the session sends nothing). Each held order and each fault go into
// the session's log.
CString CheckSendingGeneration(MarvoSql& sql, CMailDialog* dlg);

// Why an order of a copy is held, in its answer.
extern const char* const kHeldAsCopy;

} // namespace brennox
