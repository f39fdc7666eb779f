// Dialog settings kept in the application profile: a list of typed values
// read or written in one call, each value's current content being the default
// when nothing is stored; and the choice of a folder.
#pragma once
#include "win/types.h"

class CWnd;

// Kinds of the value list. The list is a run of triples (kind, key name,
// pointer to the value) ended by a kind of 0; a kind outside 1..7 is a pair
// (kind, key) without a pointer and is passed over.
enum {
    PROFILE_LONG = 1,    // long*: whole number
    PROFILE_DATE = 2,    // Date*: text in the process's date layout
    PROFILE_TEXT = 3,    // char*: text; the buffer holds the longest text stored under the key
    PROFILE_MONEY = 4,   // Money*: text of the amount
    PROFILE_ACCOUNT = 5, // Account*: 13 digits
    PROFILE_BYTE = 6,    // BYTE*: whole number
    PROFILE_DOUBLE = 7,  // double*: text written with "%f"
};

// Reads every value of the list from the profile section; answers 0. A
// stored date that is no date is reported once ("Ошибка", warning icon) and
// becomes the empty date; an amount or account that cannot be read keeps the
// value it had. Nothing is read without an application object.
int LoadProfileValues(const char* section, ...);
// Writes every value of the list; answers 0 (nothing is written without an
// application object).
int SaveProfileValues(const char* section, ...);

// The folder choice for file-system folders, starting at the folder in path
// (at least 260 bytes; a trailing "\" is dropped except from a drive root).
// 1 with the chosen folder in path, 0 when the user cancels (path unchanged).
int BrowseForFolder(CWnd* owner, char* path, const char* caption, const char* prompt);
