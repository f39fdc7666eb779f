// A questionnaire answers one line of a register of documents the bank sent:
// the line is chosen through the register module's picker, the register is
// told which query answers it, and the line says which form the bank asks for.
#pragma once
#include "platform/win/cstring.h"

class CWnd;
class MarvoSql;

namespace quest {

// Form kinds a register line asks for.
enum { kFormUnknown = 0, kFormOrganisation = 1, kFormEntrepreneur = 2 };

// Lets the user choose the register line of a new document of the type,
// through "SelectReestrDoc" of the register module (loaded for the call,
// from "Res" and then the program folder). 1 with both numbers set; 0 with
// the reason in *errorText; anything else the user cancelled.
int CallSelectReestrDoc(long docType, long* reestrId, long* numDoc, CString* errorText, CWnd* parent,
                        const char* text);

// The register line of a new or copied query (mode and id as the journal
// gives them) chosen through CallSelectReestrDoc; a reason the picker gave is
// shown to the user. True with both numbers set.
bool PickReestrDoc(long docType, int mode, long id, CWnd* parent, long* reestrId, long* numDoc);

// The form kind the register line asks for documents of the type: the line's
// own kind, else the bank-wide setting (analytic 810, code 9: "1" is the
// entrepreneur's form), else the organisation's; 0 when the look-up fails.
int GetReestrFormKind(long docType, long reestrId, long numDoc);

// 1 when the register still asks for that document, else the database's code.
long ReestrDocExists(MarvoSql& sql, long reestrId, long numDoc, long docType);

// Tells the register which query answers the line: 1, or the database's code.
long LinkReestrDoc(MarvoSql& sql, long reestrId, long numDoc, long queryId);

} // namespace quest
