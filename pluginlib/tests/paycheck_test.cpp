// Payment check templates from the program folder's ini files, the "Run"
// switch, and the database's checks of a query.
#include "paycheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "database/errors.h"
#include "plugtest.h"
#include "scripted_ui.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Follows payment check rules from ini text to a judged query. A template picks its file and
// section by query type and version, turns the lines into rules and holds that section until
// another version is loaded, so a caller may write into the rules and Load puts them back. Its
// constructor already loads, so the ini must be written before the object is made. The Run switch
// is read apart from the rules. CheckInputParam and CheckPlt refuse a query whose form's template
// cannot be read before they ask the database.
class PayCheck : public plugtest::Db {};

// For type 9, version 1 reads [Plt] and version 3 reads [Plt:Ver.3]. Versions 4 and 5 are looked
// for in Kestlewin_009_4.ini and Kestlewin_009_5.ini.
const char kMainIni[] = "[Options]\r\n"
                        "Run=1\r\n"
                        "[Plt]\r\n"
                        "Plt.N_plt=DIGIT,10,true,false,false,Номер\r\n"
                        "[Plt:Ver.3]\r\n"
                        "Plt.NaznText=EXTSTRING,210,true,other,TRUE,Назначение платежа,70-70-70\r\n";

TEST_F(PayCheck, VersionsReadTheirSectionFromTheMainFileOrTheFileOfTheType) {
    inst.writeFile("Kestlewin.ini", kMainIni);
    inst.writeFile("Kestlewin_009_4.ini", "[Plt:Ver.4]\r\nPlt.Summa=NDIGIT,18,true,,,Сумма\r\n");

    CPayCheckTemplate t(9);
    // No Load was called: the constructor has read [Plt] by itself.
    ASSERT_EQ(1u, t.Rules.size());
    EXPECT_EQ(CString("N_plt"), t.Rules[0].Name);
    EXPECT_STREQ("Kestlewin.ini", t.FileName);

    t.Load(0, 3);
    ASSERT_EQ(1u, t.Rules.size());
    // From "Plt.NaznText=EXTSTRING,210,true,other,TRUE,...": the dot splits group and name,
    // "other" is not true and gives FixedLength 0, "TRUE" counts in capitals too, and 70-70-70
    // becomes three numbers.
    const sPayCheckRule& r = t.Rules[0];
    EXPECT_EQ(CString("NaznText"), r.Name);
    EXPECT_EQ(CString("Plt"), r.Group);
    EXPECT_EQ(PAYCHECK_EXTSTRING, r.Kind);
    EXPECT_EQ(210, r.Length);
    EXPECT_EQ(1, r.Mandatory);
    EXPECT_EQ(0, r.FixedLength);
    EXPECT_EQ(1, r.MayBeEmpty);
    EXPECT_EQ(CString("Назначение платежа"), r.Caption);
    ASSERT_EQ(3, r.NumberCount);
    EXPECT_EQ(70, r.Numbers[2]);
    // Slots past NumberCount stay 0.
    EXPECT_EQ(0, r.Numbers[3]);
    EXPECT_TRUE(r.Extra.IsEmpty());
    // -1 marks a rule for which no parameter has been found yet, as 0 would be a valid index.
    EXPECT_EQ(-1, r.FoundIndex);

    t.Load(0, 4);
    EXPECT_STREQ("Kestlewin_009_4.ini", t.FileName);
    ASSERT_EQ(1u, t.Rules.size());
    EXPECT_EQ(CString("Summa"), t.Rules[0].Name);
    EXPECT_EQ(PAYCHECK_NDIGIT, t.Rules[0].Kind);
    EXPECT_FALSE(t.IsMissing());
}

// ParseLine is static and works on the text alone, so this needs neither the fixture's database
// nor an ini file.
TEST(PayCheckLine, TokensFlagsAndLists) {
    struct Case {
        const char* line;
        bool accepted;
        const char* name;
        // The kind is compared as a number: STRING 1, DIGIT 2, EXTSTRING 3, NDIGIT 5, and 0 for a
        // word that is not known, which does not make the line refused.
        long kind, length, mandatory, fixed, mayBeEmpty, numbers;
        const char* caption;
        const char* extra;
    } cases[] = {
        // Two commas in a row make no empty token: the caption moves up.
        {"N_plt=DIGIT,10,true,,TRUE,Номер", true, "N_plt", 2, 10, 1, 1, 0, 0, "", ""},
        {"Summa= NDIGIT ,18,True,false,false, Сумма ,0, доп. ", true, "Summa", 5, 18, 1, 0, 0, 0, "Сумма",
         "доп."},
        {"Code=WHATEVER,3", true, "Code", 0, 3, 0, 0, 0, 0, "", ""},
        {"Lines=EXTSTRING,105,false,false,false,Строки,35-35-35", true, "Lines", 3, 105, 0, 0, 0, 3, "Строки",
         ""},
        {"NoLength=STRING,0,true", false, "NoLength", 1, 0, 1, 0, 0, 0, "", ""},
        {"Short=STRING", false, "Short", 1, 0, 0, 0, 0, 0, "", ""},
        {"=STRING,10", false, "STRING", 0, 0, 0, 0, 0, 0, "", ""},
    };
    // In the first line the tokens after 10 are true, TRUE and "Номер". The lost empty one moves
    // TRUE into the fixed length and "Номер" into the third flag, where it reads as false, and no
    // caption is left. In the second the list "0" gives no numbers, and the text after it goes to
    // Extra with its blanks trimmed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        sPayCheckRule r;
        EXPECT_EQ(c.accepted, CPayCheckTemplate::ParseLine(c.line, r));
        // A refused line may leave the rule partly filled, so its fields are not compared. A
        // length of 0 or none at all is enough to refuse a line that has a name.
        if (!c.accepted) continue;
        EXPECT_EQ(CString(c.name), r.Name);
        EXPECT_EQ(c.kind, r.Kind);
        EXPECT_EQ(c.length, r.Length);
        EXPECT_EQ(c.mandatory, r.Mandatory);
        EXPECT_EQ(c.fixed, r.FixedLength);
        EXPECT_EQ(c.mayBeEmpty, r.MayBeEmpty);
        EXPECT_EQ(c.numbers, r.NumberCount);
        EXPECT_EQ(CString(c.caption), r.Caption);
        EXPECT_EQ(CString(c.extra), r.Extra);
    }
    // Only the first hundred numbers of a list are taken.
    std::string many = "Many=STRING,5,no,no,no,Много,";
    for (int i = 1; i <= 120; ++i)
        many += std::to_string(i) + (i < 120 ? "-" : "");
    sPayCheckRule r;
    ASSERT_TRUE(CPayCheckTemplate::ParseLine(many.c_str(), r));
    EXPECT_EQ(100, r.NumberCount);
    // Index 99 is the last number kept; 100 there shows that the list is cut at its end and the
    // order is unchanged.
    EXPECT_EQ(100, r.Numbers[99]);
}

TEST_F(PayCheck, RulesAreNumberedByGroupAndPosition) {
    inst.writeFile("Kestlewin.ini", "[Req]\r\n"
                                    "A=STRING,1\r\nB=STRING,1\r\n"
                                    "G1.C=STRING,1\r\nG1.D=STRING,1\r\n"
                                    "G2.E=STRING,1\r\nG2.F=STRING,1\r\nG2.G=STRING,1\r\n"
                                    "H=STRING,1\r\n"
                                    "Skipped=STRING,0\r\n");
    CPayCheckTemplate t(29);
    std::vector<long> orders;
    for (const auto& r : t.Rules)
        orders.push_back(r.Order);
    // The numbers fit 1000 for each group begun plus the position since it began, so G1.D is 1002
    // and G2.G is 2003. H has no group but follows one: it continues G2's count at 4 and gets 500
    // more, 2000 + 500 + 4. "Skipped" has length 0, is refused and takes no number.
    EXPECT_EQ((std::vector<long>{1, 2, 1001, 1002, 2001, 2002, 2003, 2504}), orders);
}

TEST_F(PayCheck, RunSwitchDefaultsToOnAndIsKeptWhenSetOff) {
    CPayCheckTemplate none(100);
    EXPECT_EQ(1, none.Run);
    EXPECT_EQ(1, GetPayCheckRun());
    EXPECT_TRUE(none.Rules.empty());
    EXPECT_FALSE(none.IsMissing()) << "a type without a template misses nothing";

    inst.writeFile("Kestlewin.ini", "[Options]\r\nIsKestlewin=0\r\n[Plt]\r\nN_plt=DIGIT,10\r\n");
    CPayCheckTemplate t(9);
    // The [Options] section is there but has no Run key, and that counts as on, just as a missing
    // file does.
    EXPECT_EQ(1, t.Run);
    inst.writeIni("Kestlewin.ini", "Options", "Run", "0");
    // Load reads the switch again even though the version is the same as before.
    t.Load(1, 1);
    EXPECT_EQ(0, t.Run);
    EXPECT_EQ(0, GetPayCheckRun());
    EXPECT_EQ(1u, t.Rules.size()) << "the switch turns off the server check, not the template";
    // What is kept of the switch goes with the file.
    inst.writeIni("Kestlewin.ini", "Options", "Run", "1");
    // The template is not loaded again here. Going from 0 to 1 leaves the value's length as it
    // was, so a change must be noticed by more than the file's size.
    EXPECT_EQ(1, GetPayCheckRun()) << "switched on again";
    inst.writeIni("Kestlewin.ini", "Options", "Run", "0");
    EXPECT_EQ(0, GetPayCheckRun());
    ASSERT_EQ(0, std::remove(inst.dir().native("Kestlewin.ini").c_str()));
    EXPECT_EQ(1, GetPayCheckRun()) << "no file, the default";
}

// The switch is the one of the program folder of the moment.
TEST_F(PayCheck, TheRunSwitchFollowsTheProgramFolder) {
    inst.writeIni("Kestlewin.ini", "Options", "Run", "0");
    EXPECT_EQ(0, GetPayCheckRun());
    {
        test::Installation other;
        other.writeIni("Kestlewin.ini", "Options", "Run", "1");
        // While the inner installation lives it is the program folder, and a value kept from the
        // outer one must not answer for it.
        EXPECT_EQ(1, GetPayCheckRun());
    }
    // The inner installation is gone, and the outer folder's 0 is in force again.
    EXPECT_EQ(0, GetPayCheckRun());
}

TEST_F(PayCheck, HeldSectionGivesItsRulesAsParsedUntilTheVersionChanges) {
    inst.writeFile("Kestlewin.ini", kMainIni);
    CPayCheckTemplate t(9);
    // What a check adjusts and notes in the rules is undone by the next load.
    t.Rules[0].FoundCount = 3;
    t.Rules[0].FoundValue = "12";
    t.Rules[0].Length = 99;
    t.Rules[0].Mandatory = 0;
    // A rule is added as well, so the load has to restore the number of rules and not just their
    // fields.
    t.Rules.push_back(t.Rules[0]);
    inst.writeFile("Kestlewin.ini", "[Plt]\r\nOther=STRING,5\r\n[Plt:Ver.3]\r\nV3=STRING,5\r\n");
    // Version 1 is the one the constructor loaded, so the rules come from the held section. The
    // file written just above is first read when version 3 is asked for.
    t.Load(2, 1, "текст");
    ASSERT_EQ(1u, t.Rules.size());
    EXPECT_EQ(CString("N_plt"), t.Rules[0].Name) << "the held text, not the changed file";
    EXPECT_EQ(0, t.Rules[0].FoundCount);
    EXPECT_TRUE(t.Rules[0].FoundValue.IsEmpty());
    EXPECT_EQ(10, t.Rules[0].Length);
    EXPECT_EQ(1, t.Rules[0].Mandatory);
    EXPECT_EQ(1001, t.Rules[0].Order);
    EXPECT_EQ(2, t.Mode);
    EXPECT_EQ(CString("текст"), t.CallerText);
    t.Load(1, 3);
    ASSERT_EQ(1u, t.Rules.size());
    EXPECT_EQ(CString("V3"), t.Rules[0].Name);
    EXPECT_EQ(CString("текст"), t.CallerText) << "kept when a load passes none";
}

// Whatever a caller wrote into the held rules, in place or anew, the next
// load gives every field back as parsed.
TEST_F(PayCheck, ALoadGivesBackEveryFieldOfARuleAsParsed) {
    // The two lines differ where a restore could go wrong: the first has list "0" and so no
    // numbers, with Extra 20; the second has three numbers and Extra 70.
    inst.writeFile("Kestlewin.ini",
                   "[Plt:Ver.3]\r\n"
                   "Doc.N_plt=STRING,10,true,false,false,Номер документа платежа,0,20\r\n"
                   "Nazn.NaznText=EXTSTRING,210,true,false,TRUE,Назначение платежа,70-70-70,70\r\n");
    CPayCheckTemplate t(9);
    t.Load(1, 3);
    ASSERT_EQ(2u, t.Rules.size());
    // Has to be a copy, since t.Rules is written over below.
    const std::vector<sPayCheckRule> parsed = t.Rules;
    auto expectAsParsed = [&] {
        // ASSERT_ leaves just the lambda, which is enough: with differing sizes the loop would
        // index past the end of the shorter list.
        ASSERT_EQ(parsed.size(), t.Rules.size());
        for (size_t i = 0; i < parsed.size(); ++i) {
            const sPayCheckRule &a = parsed[i], &b = t.Rules[i];
            EXPECT_EQ(a.Name, b.Name);
            EXPECT_EQ(a.Group, b.Group);
            EXPECT_EQ(a.Extra, b.Extra);
            EXPECT_EQ(a.Caption, b.Caption);
            // The Found fields are held to fixed starting values, not to the copy, because they
            // are notes of a check and not part of the parsed line.
            EXPECT_TRUE(b.FoundValue.IsEmpty());
            EXPECT_EQ(0, b.FoundCount);
            EXPECT_EQ(-1, b.FoundIndex);
            EXPECT_EQ(a.Kind, b.Kind);
            EXPECT_EQ(a.Length, b.Length);
            EXPECT_EQ(a.FixedLength, b.FixedLength);
            EXPECT_EQ(a.Mandatory, b.Mandatory);
            EXPECT_EQ(a.MayBeEmpty, b.MayBeEmpty);
            EXPECT_EQ(a.Order, b.Order);
            // Asserted because the count bounds the loop over Numbers.
            ASSERT_EQ(a.NumberCount, b.NumberCount);
            for (long k = 0; k < a.NumberCount; ++k)
                EXPECT_EQ(a.Numbers[k], b.Numbers[k]);
        }
    };
    for (auto& r : t.Rules) {
        r.Name = "Other";
        r.Group = "G";
        r.Extra = "E";
        // This round assigns texts of other lengths; the second one keeps the lengths and changes
        // single characters, which a comparison of lengths would miss.
        r.Caption = "Другая подпись, длиннее прежней";
        r.FoundValue = "x";
        r.Kind = PAYCHECK_DATETIME;
        r.Length = 1;
        r.FixedLength = 1;
        r.Mandatory = 0;
        r.MayBeEmpty = 0;
        r.Order = 7;
        r.FoundIndex = 3;
        r.FoundCount = 2;
        // Takes the second rule from three numbers to two and the first from none to two, so the
        // count must be restored in both directions.
        r.NumberCount = 2;
        r.Numbers[0] = 5;
        r.Numbers[1] = 6;
    }
    t.Load(1, 3);
    expectAsParsed();
    // Changed in place: the same lengths, other characters and widths.
    for (auto& r : t.Rules) {
        // SetAt needs an existing position. Both rules have a name and a caption; Group and Extra
        // are tested for being empty first.
        r.Name.SetAt(0, 'X');
        r.Caption.SetAt(r.Caption.GetLength() - 1, 'Я');
        if (!r.Group.IsEmpty()) r.Group.SetAt(0, 'Z');
        if (!r.Extra.IsEmpty()) r.Extra.SetAt(0, '9');
        // 70-70-70 becomes 70-71-70 with NumberCount still 3, so a restore that looks at the count
        // alone would leave the 71.
        if (r.NumberCount > 1) r.Numbers[1] = 71;
    }
    t.Load(1, 3);
    expectAsParsed();
}

// A template that cannot be read is an error the user sees, so that a form
// never stores the payment unchecked.
TEST_F(PayCheck, MissingTemplateIsShownNeverSkipped) {
    struct Case {
        const char* what;
        const char* mainIni; // null: no file
        bool perTypeIsFolder;
        long version;
        const char* inText;
    } cases[] = {
        {"no file", nullptr, false, 1, "Kestlewin.ini"},
        {"no section", "[Options]\r\nRun=1\r\n", false, 2, "[Plt:Ver.2]"},
        {"per-type file missing", kMainIni, false, 5, "Kestlewin_009_5.ini"},
        {"per-type file unreadable", kMainIni, true, 4, "Kestlewin_009_4.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh installation per case keeps the files of one case out of the next.
        test::Installation local;
        if (c.mainIni)
            local.writeFile("Kestlewin.ini", c.mainIni);
        else // the installation's own templates go
            std::remove(orn::path::NativeString(local.path("Kestlewin.ini")).c_str());
        // Writing "x" below that name makes Kestlewin_009_4.ini a folder: the name exists but
        // cannot be read as a file.
        if (c.perTypeIsFolder) local.writeFile("Kestlewin_009_4.ini/x", "");
        test::ScriptedUi ui;
        ui.answer(IDOK);
        CPayCheckTemplate t(9);
        t.Load(0, c.version);
        // In the last two cases the constructor had already read N_plt from [Plt]. A failed load
        // must drop those rules, or version 1's would be used to check another version.
        EXPECT_TRUE(t.Rules.empty());
        EXPECT_TRUE(t.IsMissing());
        EXPECT_EQ(0, t.CheckReady(nullptr));
        // Exactly one message, counted over the constructor, the load and CheckReady, so the user
        // is not told twice.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.inText)) << Cp1251ToUtf8(ui.messages()[0].text);
        EXPECT_NE(-1, ui.messages()[0].text.Find("не может быть проверен"));
        EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), ui.messages()[0].icon());
    }
    // Once the file is there the same object reads it and is ready.
    inst.writeFile("Kestlewin.ini", kMainIni);
    // No answer is scripted, because a template that is ready shows nothing.
    test::ScriptedUi ui;
    CPayCheckTemplate t(9);
    EXPECT_EQ(1, t.CheckReady(nullptr));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PayCheck, ServerChecksOfAQuery) {
    inst.writeFile("Kestlewin.ini", kMainIni);
    sQuery q;
    q.QueryType = 9;
    q.Err.Status = 16;
    // 300 characters against the 210 of the NaznText rule, and the checks below still return 1:
    // they need the template to be present but do not apply its lengths.
    q.InputParams.push_back(sInputParam(0, 0, "NaznText", CString(std::string(300, 'Ж'))));
    q.InputParams.push_back(sInputParam(0, 0, "Summa", "12.50"));
    // The query has to be stored first, as CheckPlt below is tried with its ID and then with one
    // that was not inserted.
    ASSERT_EQ(1, q.Insert(nullptr, 1));

    // The check's copy goes as the check ends, and what an earlier one left
    // goes with the next.
    ASSERT_EQ(1, Exec("INSERT INTO OrnQueryInputParamForCheck(QueryID, NumParam, NameParam, Value) "
                      "VALUES (0, 0, 'Left', 'x')"));
    EXPECT_EQ(1, CLIENT_SQUERY::CheckInputParam(q));
    // Zero covers two things: the rows this check wrote and the 'Left' row put in before it.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryInputParamForCheck"));
    EXPECT_EQ(1, q.CheckOnServer());
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryInputParamForCheck"));
    // A piece the database refuses fails the check, which leaves nothing.
    sQuery bad = q;
    // Added to a copy, so q stays good for the checks that follow.
    bad.InputParams.push_back(sInputParam(0, 0, std::string(80, 'N').c_str(), "1"));
    EXPECT_NE(1, bad.CheckOnServer());
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryInputParamForCheck"));

    EXPECT_EQ(1, CLIENT_SQUERY::CheckPlt(q));
    sQuery gone;
    gone.ID = q.ID + 1000;
    EXPECT_NE(1, CLIENT_SQUERY::CheckPlt(gone));
}

// Without the template its form checks by, a payment is not checked, so
// neither check lets it through: both refuse before the database is asked.
TEST_F(PayCheck, ServerChecksRefuseAPaymentWithoutItsFormsTemplate) {
    sQuery q;
    q.QueryType = 9;
    q.Err.Status = 16;
    q.InputParams.push_back(sInputParam(0, 0, "Summa", "12.50"));
    inst.writeFile("Kestlewin.ini", kMainIni);
    ASSERT_EQ(1, q.Insert(nullptr, 1));
    // A check that runs clears the rows it finds, as the test above shows. 'Before' is a marker:
    // while it survives, the refusal came before the table was touched.
    ASSERT_EQ(1, Exec("INSERT INTO OrnQueryInputParamForCheck(QueryID, NumParam, NameParam, Value) "
                      "VALUES (1, 0, 'Before', 'x')"));
    sQuery request = q;
    // Type 29 reads [Req], which kMainIni does not have, so the same file that serves the order
    // refuses the request.
    request.QueryType = 29;

    const struct {
        const char* what;
        const char* ini; // null: no file
        long type;
        const char* inReason;
    } refused[] = {
        {"no file", nullptr, 9, "Kestlewin.ini"},
        {"no section", "[Options]\r\nRun=1\r\n", 9, "[Plt]"},
        // The order's form reads "Plt" whatever other versions the file holds.
        {"other versions only", "[Plt:Ver.3]\r\nPlt.N_plt=DIGIT,10\r\n", 9, "[Plt]"},
        {"request without its section", kMainIni, 29, "[Req]"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Removed first, because a case without an ini would otherwise find the file of the case
        // before.
        std::remove(orn::path::NativeString(inst.path("Kestlewin.ini")).c_str());
        if (c.ini) inst.writeFile("Kestlewin.ini", c.ini);
        // Works on a copy with its error text emptied, so a reason found below was written by this
        // call.
        sQuery one = c.type == 9 ? q : request;
        one.Err.ErrorText.Empty();
        EXPECT_EQ(orn::db::kCheckTemplateMissing, CLIENT_SQUERY::CheckInputParam(one));
        EXPECT_NE(-1, one.Err.ErrorText.Find(c.inReason)) << Cp1251ToUtf8(one.Err.ErrorText);
        EXPECT_EQ((std::vector<std::string>{"Before"}),
                  Column("SELECT NameParam FROM OrnQueryInputParamForCheck"));
        EXPECT_EQ(orn::db::kCheckTemplateMissing, CLIENT_SQUERY::CheckPlt(one));
    }
    // The order's template there, the database judges; a type whose form checks
    // by no template is judged by the database alone.
    inst.writeFile("Kestlewin.ini", kMainIni);
    // The same query passes once the file is back, so an earlier refusal is not remembered.
    EXPECT_EQ(1, CLIENT_SQUERY::CheckPlt(q));
    // The file goes again before type 25 is tried, so its success cannot come from a template.
    std::remove(orn::path::NativeString(inst.path("Kestlewin.ini")).c_str());
    sQuery other = q;
    other.QueryType = 25;
    EXPECT_EQ(1, CLIENT_SQUERY::CheckInputParam(other));
    EXPECT_EQ(1, CLIENT_SQUERY::CheckPlt(other));
}

} // namespace
