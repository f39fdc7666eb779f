// Readers of one extra parameter of a dictionary object (the organisation's
// passport is object kind 3, identifier 1), and the reader of an action class
// record from an ini file. Exported for callers outside the system's modules.
#pragma once
#include <string>

#include "platform/win/cstring.h"

class MarvoSql;

// One extra parameter value of a dictionary object, definition and value together.
struct sExtParam {
    long ID = 0;           // number of the parameter definition
    long TypeObject = -1;  // object type the definition belongs to
    long ObjID = 0;        // object that carries the value
    CString ParamID;       // identifier, unique within the object type
    CString ParamName;     // caption
    long ParamType = 1;    // kind; 6 and 7 carry a display text, 7 is yes or no
    long ParamTypeExt = 0; // extra kind
    CString Value;         // the value, any length
    CString Extra;         // display text of the value (kinds 6 and 7)
};

// Four texts read from an ini section.
struct sActionClassRec {
    CString Text[4];
};

// The parameter's value (its display text for kinds 6 and 7), or the default
// when the object has no such parameter. A null connection opens one of its
// own for the call.
std::string StdGetExtParamAsString(long objectKind, long objectId, const char* paramId,
                                   const char* defaultValue, MarvoSql* connection);
// The value as a number for a yes/no parameter (kind 7), else the default.
int StdGetExtParamAsBOOL(long objectKind, long objectId, const char* paramId, int defaultValue,
                         MarvoSql* connection);
std::string StdGetPassportParamAsString(const char* paramId, const char* defaultValue, MarvoSql* connection);
int StdGetPassportParamAsBOOL(const char* paramId, int defaultValue, MarvoSql* connection);

// Reads four values of the section: key texts[0] with default texts[1] into
// the first text, texts[2]/texts[3] into the second, and so on; each value is
// cut to 1023 characters. texts holds eight texts. 0 only for null arguments.
int StdGetActionClass(sActionClassRec* record, const char* const* texts, const char* section,
                      const char* iniPath);
