// Readers of extra parameters and of action class records.
#include "extparam.h"

#include <string>

#include "dbtest.h"

namespace {

using dbtest::DbTest;
using dbtest::Sql;

// Checks the readers that turn stored parameters into text or yes/no answers, and the one that
// fills an action class record from an ini file. Param writes one row; the passport readers find
// theirs under kind 3, object 1, while the general reader is told both.
class ExtParamTest : public DbTest {
protected:
    // Mind the names: kind goes into the TypeObject column, and type into the one called Kind.
    void Param(long kind, long object, const std::string& id, long type, const std::string& value,
               const std::string& display = "") {
        Sql(db,
            "INSERT INTO AddParams (TypeObject, ObjID, ParamID, Kind, Value, DisplayText) VALUES (?, ?, ?, "
            "?, ?, ?)",
            {kind, object, id, type, value, display});
    }
};

// Types 6 and 7 answer their display text, so "17" reads as the region's name, while type 2
// answers the value. A missing row gives the default, and a null default an empty text.
TEST_F(ExtParamTest, TextReaderGivesValueDisplayTextOrDefault) {
    Param(3, 1, "Director", 2, "Иванов");
    Param(3, 1, "Region", 6, "17", "Минская область");
    Param(3, 1, "Resident", 7, "1", "Да");
    Param(22, 5, "Director", 2, "Петров");
    EXPECT_EQ("Иванов", StdGetPassportParamAsString("Director", "нет", &db));
    EXPECT_EQ("Минская область", StdGetPassportParamAsString("Region", "", &db));
    EXPECT_EQ("Да", StdGetPassportParamAsString("Resident", "", &db));
    EXPECT_EQ("Петров", StdGetExtParamAsString(22, 5, "Director", "", &db));
    EXPECT_EQ("нет", StdGetPassportParamAsString("Missing", "нет", &db));
    EXPECT_EQ("", StdGetExtParamAsString(22, 6, "Director", nullptr, &db));
}

// Only type 7 is read as yes/no. "Count" holds "1" but has type 2, so the default 3 comes back.
// "Odd" has the right type, so its unreadable value gives 0 and not the default 9.
TEST_F(ExtParamTest, YesNoReaderTakesOnlyYesNoParameters) {
    Param(3, 1, "Resident", 7, "1", "Да");
    Param(3, 1, "NotResident", 7, "0", "Нет");
    Param(3, 1, "Count", 2, "1");
    Param(3, 1, "Odd", 7, "x1", "?");
    struct Case {
        const char* id;
        int def;
        int expected;
    } cases[] = {
        {"Resident", 0, 1}, {"Resident", 5, 1}, {"NotResident", 1, 0}, {"Count", 0, 0},
        {"Count", 3, 3},    {"Missing", 4, 4},  {"Odd", 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, StdGetPassportParamAsBOOL(c.id, c.def, &db)) << c.id;
}

TEST_F(ExtParamTest, LongValuesComeBackWhole) {
    std::string value;
    // Ten different letters in turn, so lost or repeated pieces would show as well as a cut end.
    for (int i = 0; i < 700; ++i)
        value += static_cast<char>("АБВГДабвгд"[i % 10]);
    Param(3, 1, "Note", 1, value);
    EXPECT_EQ(value, StdGetPassportParamAsString("Note", "", &db));
}

TEST_F(ExtParamTest, WithoutConnectionTheReaderOpensItsOwn) {
    Param(3, 1, "Director", 2, "Иванов");
    // With neither a main connection nor an argument, the reader has to connect by itself.
    MainConnection = nullptr;
    EXPECT_EQ("Иванов", StdGetPassportParamAsString("Director", "", nullptr));
    EXPECT_EQ(7, StdGetPassportParamAsBOOL("Director", 7, nullptr));
}

TEST_F(ExtParamTest, ActionClassFromAnIniFile) {
    inst.writeIni("actions.ini", "Export", "Module", "Umbervane.dll");
    inst.writeIni("actions.ini", "Export", "Class", std::string(1500, 'K').c_str());
    // Pairs of key and default; pair i fills Text[i].
    const char* texts[8] = {"Module", "m?", "Class", "c?", "Title", "Выгрузка", "Mode", "0"};
    sActionClassRec rec;
    ASSERT_EQ(1, StdGetActionClass(&rec, texts, "Export", inst.path("actions.ini")));
    EXPECT_EQ(CString("Umbervane.dll"), rec.Text[0]);
    // Of the 1500 characters written, 1023 come back.
    EXPECT_EQ(std::string(1023, 'K'), rec.Text[1].str());
    EXPECT_EQ(CString("Выгрузка"), rec.Text[2]);
    EXPECT_EQ(CString("0"), rec.Text[3]);

    sActionClassRec missing;
    // A missing file is no failure: the answer is 1 and the defaults fill the record. Only a null
    // record or null texts give 0.
    ASSERT_EQ(1, StdGetActionClass(&missing, texts, "Export", inst.path("none.ini")));
    EXPECT_EQ(CString("m?"), missing.Text[0]);
    EXPECT_EQ(0, StdGetActionClass(nullptr, texts, "Export", "actions.ini"));
    EXPECT_EQ(0, StdGetActionClass(&rec, nullptr, "Export", "actions.ini"));
}

} // namespace
