// Dialog settings kept in the application profile: a list of typed values
// read or written in one call, each value's current content being the default
// when nothing is stored; and the choice of a folder.
#pragma once
#include "platform/win/types.h"

class CWnd;

// Kinds of the value list. The list is a run of triples (kind, key name,
// pointer to the value) ended by a kind of 0; the sized text adds its buffer's
// size as a fourth item. Any other kind is a pair (kind, key) without a
// pointer and is passed over.
enum {
    PROFILE_LONG = 1,    // long*: whole number
    PROFILE_DATE = 2,    // Date*: text in the process's date layout
    PROFILE_TEXT = 3,    // char*: text into a buffer of PROFILE_TEXT_SIZE bytes (cut to fit)
    PROFILE_MONEY = 4,   // Money*: text of the amount
    PROFILE_ACCOUNT = 5, // Account*: 13 digits
    PROFILE_BYTE = 6,    // BYTE*: whole number
    PROFILE_DOUBLE = 7,  // double*: text written with "%f"
    // char*, then the buffer's size in bytes as an int: the text cut to fit.
    // The form to use: the profile is a file the user can edit.
    PROFILE_TEXT_SIZED = 8,
};

// The buffer a plain PROFILE_TEXT value must have (a path's length): a longer
// stored text is cut to PROFILE_TEXT_SIZE - 1 characters.
constexpr int PROFILE_TEXT_SIZE = 260;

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
