// The analytic codes dictionary's chooser: class "CAnalyticSelectVal" of
// "_yrvolin.dll", created through the class broker. Whoever makes one owns it.
#pragma once
#include <vector>

#include "platform/win/object.h"
#include "platform/win/types.h"

class CWnd;
class MarvoSql;
struct sAnalytic;

class CIAnalyticSelectVal : public CObject {
    DECLARE_DYNAMIC(CIAnalyticSelectVal)
public:
    // The user chooses one code of the type in a modal window, starting at the
    // record's code; TRUE with the chosen record copied into value. A null
    // connection means MainConnection; reserved is 0.
    virtual BOOL SelectValue(long type, sAnalytic* value, CWnd* parent, MarvoSql* connection,
                             long reserved) = 0;
    // As SelectValue, several codes; the vector is replaced only when chosen.
    virtual BOOL SelectValues(long type, std::vector<sAnalytic>* values, CWnd* parent, MarvoSql* connection,
                              long reserved) = 0;
};
