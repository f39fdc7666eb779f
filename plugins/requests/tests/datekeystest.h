// What the tests of the family's forms check of a date field: "+" and "-"
// typed into it reach it past the form's key handling.
#pragma once
#include <gtest/gtest.h>

#include "core/carbonel/date.h"
#include "testing/scripted_ui.h"

namespace jt::requests {

// Focus on the field, "+" gives the next day and "-" the day it showed.
inline void ExpectPlusAndMinusMoveTheDate(test::Dialog& d, int id) {
    d.focus(id);
    const CString start = d.text(id);
    Date next(start.GetString(), Date::Format);
    ++next;
    char text[32] = {};
    next.ToStr(text, sizeof text, Date::Format);
    d.keys("+");
    EXPECT_EQ(CString(text), d.text(id)) << "date field " << id;
    d.keys("-");
    EXPECT_EQ(start, d.text(id)) << "date field " << id;
}

} // namespace jt::requests
