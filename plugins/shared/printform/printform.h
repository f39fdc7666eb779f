// The print form a field list names, read whole for the RTF engine: the
// print classes of the payments and of the card number request fill it
// themselves instead of handing the list to the viewer.
#pragma once
#include "platform/win/cstring.h"

class CDocShowArray;

// Finds the form of the list's field "-01" as the viewer does (a field
// numbered -33 or -22 names the file itself; else "forms\forms.ini" of the
// program folder, section "formsfine" when the FineReport option is on, then
// "forms"; the bank edition's variant of the file when there is one) and
// takes the whole file into text when it is an RTF text (it begins with "{").
// A key or file that is missing is shown to the user; text stays empty then,
// and for a text form. 1 when text holds a form, else 0.
int LoadPrintFormText(CDocShowArray* list, CString& text);
