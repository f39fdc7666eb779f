// Small services of the journal view used by several of its commands: the
// online check, text helpers, and the ids of the commands and messages the
// view adds at run time.
#pragma once
#include "platform/win/module.h"
#include "platform/win/types.h"

// Commands added to the context menu for some types, states and editions.
enum : unsigned {
    ID_Q_RECALL_PT = 102,        // "Сформировать отзыв ПТ"
    ID_Q_RECALL_KART = 103,      // "Сформировать заявление на отзыв"
    ID_Q_RECALL = 32794,         // "Отозвать документ"
    ID_Q_AKKRED_LETTERS = 32799, // messages on a letter of credit or guarantee
    ID_Q_CHANGE_TERMS = 32803,   // application to change the terms
    IDD_SHOW_LIST_SIGN = 1563,   // "Подписи ЭЦП"
    IDC_SIGN_LIST = 32791,
    IDI_SIGN_PERSON = 1564,
    IDI_SIGN_GROUP = 1565,
    IDI_SIGN_NONE = 1566,
};

// Messages to the journal view from whoever completes an online query.
enum : unsigned {
    WM_QUERY_PRINT_ONLINE = 0x464,
    WM_QUERY_REFRESH_ONLINE = 0x465,
};

class CQueryDocument;
class CWnd;
struct sSignListIds;

// The journal's numbers of the signatures list.
extern const sSignListIds kJournalSignList;

// Loads a module and finds one of its exports, reporting a missing module or
// export in the journal's words (the module named as shown); null when either
// is missing, the module then released.
HMODULE LoadModuleExport(const char* path, const char* shown, const char* function, FARPROC& address);
// Keeps a window of another module with that module until the window reports
// its closing; without a window the module goes at once.
void KeepModuleWindow(CQueryDocument* doc, CWnd* wnd, HMODULE module);

// The online code of a query type, 0 when the type is not processed online.
long CheckOnlineMode(long queryType);
// Removes every character of the set from the text; 1 when one was removed.
int RemoveCharsOf(char* text, const char* set);
// The text cut to 255 characters with its line breaks as blanks, in a buffer
// of the module that the next call overwrites.
const char* TextWithoutLineBreaks(const char* text);
