// What the service dialogs (archive clearing, deletion, restoration) share:
// the list of query types and the date fields.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "platform/win/afx.h"

struct sQueryTypeName {
    long Type = 0;
    CString Name;
};

// Every query type (OrnQueryTypesList on a connection of its own); a failure
// is shown, and a return value of -1 leaves the list empty.
std::vector<sQueryTypeName> ReadQueryTypes();

// A date field typed as "дд.мм.гггг"; empty is the empty date. A date that
// does not read is refused with a message and the focus on the field.
bool ReadDateField(CDialog& dialog, UINT id, Date& date);
// Shows the date in the field, empty for the empty date.
void ShowDateField(CDialog& dialog, UINT id, const Date& date);
