// The dictionaries' records and their storage through the real database:
// extended parameters, user-dictionary records, regular clients, staff and
// the dictionaries' files.
#include <cstring>
#include <string>

#include "classloader.h"
#include "clientdict.h"
#include "clientfile.h"
#include "dicttest.h"
#include "dictfile.h"
#include "extparamdb.h"
#include "extparamcells.h"
#include "extparamgrid.h"
#include "firm.h"
#include "staff.h"
#include "stafffile.h"

namespace {

// Joins the parameter store and the record store to the base fixture's connection, sql. Triggers
// created with CREATE TEMP TRIGGER exist on the connection that made them, so a test can refuse a
// chosen write and see how params, firms, the client dictionary or the file import behave half way
// through. Tests write through the dictionaries' own methods and read back either through these or
// directly with Code, Open and Part.
class Store : public dicttest::Db {
protected:
    // Everything on the main connection, where the tests' triggers live.
    void SetUp() override {
        // The base part runs first, because the two calls after it hand sql on to the stores and
        // need the connection to be ready.
        dicttest::Db::SetUp();
        params.SetConnect(nullptr, sql);
        firms.SetConnect(sql);
    }
    // SQL text on the main connection (a test's own triggers).
    void Sql(const char* text) {
        sql->SetLangCmd(text);
        // ASSERT leaves this helper alone: the failure is recorded with the SQL text, but the
        // calling test goes on with its next line.
        ASSERT_EQ(1, sql->ExecProc()) << text;
    }
    // Returns the definition as AddSetup left it, since the store gets the address of the local
    // record. Callers depend on that: a test deletes a definition by the returned ID, which is not
    // set here.
    sExtParam Definition(long type, const char* id, long kind, long kindExt = 0) {
        sExtParam p;
        p.TypeObject = type;
        p.ParamID = id;
        p.ParamName = CString("Поле ") + id;
        p.ParamType = kind;
        p.ParamTypeExt = kindExt;
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
        EXPECT_EQ(1, params.AddSetup(&p));
        return p;
    }
    CDtExtParam params;
    CDtConstFirm firms;
};

// Holds the byte layout fixed, as callers fill in a size and the receiver goes by it. The purpose
// starts at offset 1000, so a caller's record of size 1000 ends right before it, and the full
// record of 1512 bytes has 512 left from there on. A field inserted in front of either offset
// breaks this agreement.
TEST(Records, CrossModuleRecordsKeepTheirSizes) {
    EXPECT_EQ(876u, sizeof(sClientBYR));
    EXPECT_EQ(1512u, sizeof(sClientVAL));
    EXPECT_EQ(872u, offsetof(sClientVAL, corrBankCode));
    EXPECT_EQ(1000u, offsetof(sClientVAL, purpose));
}

TEST(Records, FirmEqualityAndLookUp) {
    sFirm a;
    a.ID = 5;
    a.DictType = 8;
    a.Name = "Склад";
    sExtParam active;
    active.ParamID = "Active";
    a.ExtParams.push_back(active);
    // The copy is taken after the parameter was added and owns its own list. Changing the value in
    // the copy leaves a as it was, so the inequality further down comes from that one value.
    sFirm copy = a;
    EXPECT_TRUE(copy == a);
    copy.ExtParams[0].Value = "Y";
    EXPECT_FALSE(copy == a) << "records differing in one value";
    EXPECT_NE(nullptr, a.GetExtParamByID("Active"));
    EXPECT_EQ(nullptr, a.GetExtParamByID("active")) << "identifiers compare byte for byte";
}

// Checks the derived "Active" value against dates counted from today, so that the expectations do
// not age. A period that ended yesterday gives "N"; no dates, no end date, or an end that is not a
// date give "Y".
TEST(Records, ActivityFollowsTheDates) {
    Date today;
    char yesterday[16] = {}, lastYear[16] = {};
    Date(today.ToLong() - 1).ToStr(yesterday, DATE_DDMMYYYY);
    Date(today.ToLong() - 365).ToStr(lastYear, DATE_DDMMYYYY);
    struct Case {
        const char* start;
        const char* end;
        const char* expected;
    } cases[] = {{"", "", "Y"}, {lastYear, yesterday, "N"}, {lastYear, "", "Y"}, {"", "нет даты", "Y"}};
    for (const auto& c : cases) {
        sFirm r;
        r.DictType = 8;
        // The order of the identifiers fixes the indexes used below: 0 is the derived value, 1 the
        // start date, 2 the end date.
        for (const char* id : {"Active", "DateS", "DateE"}) {
            sExtParam p;
            p.ParamID = id;
            r.ExtParams.push_back(p);
        }
        r.ExtParams[1].Value = c.start;
        r.ExtParams[2].Value = c.end;
        DeriveActivity(r);
        EXPECT_STREQ(c.expected, r.ExtParams[0].Value) << c.start << " - " << c.end;
    }
}

TEST(Records, StaffComparesBytesAndAmountsAndSortsBothWays) {
    CStaff upper, lower;
    upper.SetName("Ястреб");
    lower.SetName("аист");
    // In code page 1251 the capital "Я" is byte 0xDF and the small "а" is 0xE0, so "Ястреб" sorts
    // before "аист", against the alphabet.
    EXPECT_EQ(-1, upper.Compare(0, &lower)) << "capitals come first in code page 1251";
    char buffer[8];
    // The buffer is filled beforehand so that a byte written past the given size would show.
    // "Ястреб" has six bytes; with size 5 the first five are copied and the sixth place must still
    // hold 'x'.
    std::memset(buffer, 'x', sizeof(buffer));
    upper.GetData(0, buffer, 5);
    EXPECT_EQ(0, std::memcmp(buffer, "Ястре", 5));
    EXPECT_EQ('x', buffer[5]) << "a long text fills the size without a terminator";
    // Starts at 7 and not at zero: reading 0 afterwards proves that GetData wrote the amount. The
    // buffer likewise still holds a name before field 7 empties it.
    Money m(7);
    upper.GetData(7, buffer, 8);
    upper.GetData(7, &m);
    EXPECT_STREQ("", buffer);
    EXPECT_EQ(0.0, m.ToDouble());

    CCompareArray list;
    // The account 3012 comes twice, so the sort also meets equal keys.
    for (const char* account : {"3012", "1000", "9000", "3012"}) {
        CStaff s;
        s.SetAccount(account);
        list.Add(s);
    }
    // The arguments are the field (2, the account), the direction (1 for descending, 0 for
    // ascending) and the first and last index, both included: 0 to 3 covers the four entries.
    list.Sort(2, 1, 0, 3);
    EXPECT_STREQ("9000", list[0].Account());
    EXPECT_STREQ("1000", list[3].Account());
    list.Sort(2, 0, 0, 3);
    EXPECT_STREQ("1000", list[0].Account());
    EXPECT_STREQ("9000", list[3].Account());
    CStaff copy = list[3];
    EXPECT_STREQ("9000", copy.Account());
    EXPECT_STREQ("", copy.Name()) << "an absent text stays absent";
}

// Writes one text parameter of one object at several lengths and reads it back whole, then follows
// a flag from its stored "1" to its shown "да".
TEST_F(Store, ExtendedParameterValuesAreStoredInPiecesAndReadBack) {
    sExtParam text = Definition(9001, "Note", 1, 2000);
    Definition(9001, "Flag", 7);
    std::vector<sExtParam> setup;
    ASSERT_EQ(1, params.GetSetupList1(setup, 9001));
    ASSERT_EQ(2u, setup.size());
    EXPECT_STREQ("Note", setup[0].ParamID);

    // The lengths take in an empty value, 250 and 500, one character past 500, and 1200. Object 7
    // is written again in each round, so a new text has to replace the one before it and not be
    // added to it.
    for (size_t length : {0u, 250u, 500u, 501u, 1200u}) {
        SCOPED_TRACE(length);
        sExtParam value = setup[0];
        value.ObjID = 7;
        value.Value = std::string(length, 'ж').c_str();
        ASSERT_EQ(1, params.ModifyValue(&value));
        std::vector<sExtParam> read;
        ASSERT_EQ(1, params.GetList1(9001, 7, read, 1));
        // Both definitions come back although "Flag" has no value stored yet: the list follows the
        // definitions, not the stored values.
        ASSERT_EQ(2u, read.size());
        EXPECT_EQ(std::string(length, 'ж'), read[0].Value.str());
    }
    sExtParam flag = setup[1];
    flag.ObjID = 7;
    flag.Value = "1";
    ASSERT_EQ(1, params.ModifyValue(&flag));
    // LoadExtra fills Extra with the text to show and leaves Value as the stored code.
    // GetParamByCode below delivers both in one call, and answers 0 for an identifier that is not
    // defined.
    params.LoadExtra(&flag);
    EXPECT_STREQ("да", flag.Extra);
    sExtParam one;
    EXPECT_EQ(1, params.GetParamByCode(9001, 7, "Flag", &one));
    EXPECT_STREQ("1", one.Value);
    EXPECT_STREQ("да", one.Extra);
    EXPECT_EQ(0, params.GetParamByCode(9001, 7, "None", &one));
}

TEST_F(Store, AFailedPieceKeepsTheEarlierValue) {
    sExtParam value = Definition(9002, "Long", 1, 2000);
    value.ObjID = 3;
    value.Value = "старое";
    ASSERT_EQ(1, params.ModifyValue(&value));
    // The third piece is refused: the first two must not stay.
    Sql("CREATE TEMP TRIGGER refuse_third BEFORE UPDATE ON AddParams WHEN length(NEW.Value) > 500 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The stored text grows by updates of its row. With 600 characters the trigger lets the row
    // grow up to 500 and refuses the update that goes beyond, so part of the new text has been
    // written when the failure comes.
    value.Value = std::string(600, 'н').c_str();
    EXPECT_NE(1, params.ModifyValue(&value));
    std::vector<sExtParam> read;
    params.GetList1(9002, 3, read, 0);
    ASSERT_EQ(1u, read.size());
    // Reading the old text proves that the pieces already written were taken back together with
    // the refused one.
    EXPECT_STREQ("старое", read[0].Value);
}

TEST_F(Store, DefinitionsChangeDropOldValuesAndDeleteWithTheirValues) {
    sExtParam d = Definition(9003, "Code", 2, 5);
    EXPECT_NE(1, params.AddSetup(&d)) << "an identifier is unique within its object type";
    // The value record starts as a copy of the definition, which brings along the object type,
    // identifier and ID; the object and the value are then added to it.
    sExtParam v = d;
    v.ObjID = 1;
    v.Value = "12345";
    ASSERT_EQ(1, params.ModifyValue(&v));
    d.ParamType = 1;
    ASSERT_EQ(1, params.UpdateSetup(&d));
    std::vector<sExtParam> read;
    params.GetList1(9003, 1, read, 0);
    // The definition is still there, so its row is still listed with an empty value. After
    // DeleteSetup the list has no row at all.
    ASSERT_EQ(1u, read.size());
    EXPECT_STREQ("", read[0].Value) << "a new kind drops the values of the old one";
    ASSERT_EQ(1, params.DeleteSetup(d.ID));
    params.GetList1(9003, 1, read, 0);
    EXPECT_TRUE(read.empty());
}

TEST_F(Store, UserDictionaryRecordsWithValuesAreStoredListedAndClosed) {
    sFirm r;
    r.DictType = 3;
    r.Name = "ООО Получатель";
    // Gives the record the parameters defined for dictionary 3. GetExtParamByID returns a pointer
    // into r.ExtParams, so the two assignments below change r itself; the pointer would be null if
    // the dictionary did not define "City" or "UNP".
    ASSERT_EQ(1, params.GetSetupList1(r.ExtParams, 3));
    r.GetExtParamByID("City")->Value = "Минск";
    r.GetExtParamByID("UNP")->Value = "190000020";
    ASSERT_EQ(1, firms.Insert(&r));
    EXPECT_GT(r.ID, 0);

    sFirm read;
    ASSERT_EQ(1, firms.GetFirm(r.ID, &read, 1));
    // The comparison covers the parameter values too, so it holds only if GetFirm brought them
    // along with the record.
    EXPECT_TRUE(read == r);
    std::vector<sFirm> list;
    firms.GetList(list, 3, 1);
    ASSERT_EQ(1u, list.size());
    EXPECT_STREQ("Минск", list[0].GetExtParamByID("City")->Value);
    firms.GetList(list, 0, 0);
    ASSERT_EQ(1u, list.size());
    // Asked for type 0, the list takes in the record of dictionary 3 but hands it out with
    // DictType 0 and not with its own type.
    EXPECT_EQ(0, list[0].DictType) << "every dictionary asked for";

    ASSERT_EQ(1, firms.Delete(&r));
    firms.GetList(list, 3, 1);
    EXPECT_TRUE(list.empty()) << "a closed record is not listed";
    EXPECT_EQ(0, Code(564, r.ID).IsOpen) << "the record stays, closed";
}

TEST_F(Store, ARecordWhoseValueIsRefusedIsNotStoredAtAll) {
    sFirm r;
    r.DictType = 3;
    r.Name = "Отказ";
    params.GetSetupList1(r.ExtParams, 3);
    r.GetExtParamByID("City")->Value = "Брест";
    // The trigger hits the row of the value, not the row of the record. Insert therefore fails
    // after its first part, and the ID staying 0 tells the caller that nothing was kept.
    Sql("CREATE TEMP TRIGGER refuse_city BEFORE INSERT ON AddParams WHEN NEW.Value = 'Брест' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_NE(1, firms.Insert(&r));
    EXPECT_EQ(0, r.ID);
    EXPECT_TRUE(Open(564).empty()) << "no record without its values";
}

TEST_F(Store, RegularClientsAreWholeOrNotAtAll) {
    CClientDict dict;
    sClientBYR c{};
    c.size = kClientBYRSize;
    // 255 letters are more than a stored name takes; the test expects 249 of them back.
    std::memset(c.name, 'К', 255);
    std::strcpy(c.account, "BY20 DEMO-3012 0012 3456 7890 0933");
    c.bankCode = 795;
    std::strcpy(c.purpose, "за товар/услуги");
    // The purpose code the new client will get is taken already: its add fails.
    sChoiceAnalytic taken;
    taken.AnalyticType = 803;
    // In an empty dictionary the first client gets code 1, and its purpose is stored as type 803
    // under the same code. Occupying 803/1 lets the client's own row through and makes the second
    // row fail.
    taken.AnalyticCode = 1;
    ASSERT_EQ(1, taken.Add(0, sql));
    EXPECT_NE(1, dict.AddClientBYR(&c, sql, 0));
    EXPECT_TRUE(Open(800).empty()) << "the client went with its purpose";
    EXPECT_STREQ("BY20DEMO30120012345678900933", c.account) << "the caller sees the reduced account";

    taken.IsOpen = 0;
    ASSERT_EQ(1, taken.Change(0, sql));
    // Closing alone leaves rows behind, so the rows of type 803 are deleted outright. The retry
    // can then take code 1 for its purpose.
    sql->SetLangCmd("DELETE FROM AnalyticCodes WHERE AnalyticType = 803");
    sql->ExecProc();
    ASSERT_EQ(1, dict.AddClientBYR(&c, sql, 0));
    ASSERT_EQ(1u, Open(800).size()) << "the retry adds one client";
    sChoiceAnalytic stored = Code(800, c.id);
    EXPECT_EQ(249u, std::strlen(stored.AnalyticName)) << "a long name is cut to 249 characters";
    EXPECT_EQ(795, stored.RelationAnCode1);
    EXPECT_EQ("за товар/услуги", Part(Code(803, c.id), 1));

    c.bankCode = 0;
    std::strcpy(c.unp, "190000020");
    ASSERT_EQ(1, dict.UpdateClientBYR(&c, sql, 0));
    EXPECT_EQ(0, Code(800, c.id).RelationAnType1) << "no bank, no relation";
    EXPECT_EQ("190000020", Part(Code(800, c.id), 2));
}

TEST_F(Store, CurrencyClientsByRecordVersion) {
    CClientDict dict;
    sClientVAL v{};
    // The size field tells the callee how far the caller's record reaches. With the short size the
    // purpose lies outside the record and must not be looked at.
    v.size = kClientVALShortSize;
    std::strcpy(v.name, "Foreign Ltd");
    std::strcpy(v.account, "DE89 3704 0044 0532 0130 00");
    std::strcpy(v.bankCode, "COBA-DE-FF");
    ASSERT_EQ(1, dict.AddClientVAL(&v, sql, 0));
    EXPECT_EQ(255, Code(804, v.id).IsOpen) << "a record of size 1000 has no purpose";
    EXPECT_EQ("COBADEFF", Part(Code(801, v.id), 8));

    // The full record later adds the missing purpose; a refused add is answered.
    v.size = kClientVALSize;
    std::strcpy(v.purpose, "invoice 1");
    // Refuses inserts of type 804 alone: the client's own row can still be written, yet the update
    // has to report that the purpose was not stored. Once the trigger is dropped, the same call
    // with the same record succeeds.
    Sql("CREATE TEMP TRIGGER refuse_purpose BEFORE INSERT ON AnalyticCodes WHEN NEW.AnalyticType = 804 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_NE(1, dict.UpdateClientVAL(&v, sql, 0));
    Sql("DROP TRIGGER refuse_purpose");
    ASSERT_EQ(1, dict.UpdateClientVAL(&v, sql, 0));
    EXPECT_EQ("invoice 1", Part(Code(804, v.id), 1));
}

TEST_F(Store, ClientFileRoundTripAndARefusedRecordInTheErrorText) {
    CClientDict dict;
    sClientBYR c{};
    c.size = kClientBYRSize;
    std::strcpy(c.name, "ООО Ромашка");
    std::strcpy(c.account, "BY20DEMO30120012345678900933");
    c.bankCode = 795;
    std::strcpy(c.unp, "190000020");
    std::strcpy(c.cbu, "12");
    std::strcpy(c.purpose, "оплата/аванс");
    ASSERT_EQ(1, dict.AddClientBYR(&c, sql, 0));
    sChoiceAnalytic stored = Code(800, c.id);
    std::string line = ClientExportLine(0, stored, sql);
    // Fields are parted by tabs: name, account, bank, UNP, "12" and purpose. A "/" in the purpose
    // goes out as "~" and must come back as "/" on import.
    EXPECT_EQ("ООО Ромашка\tBY20DEMO30120012345678900933\t795\t190000020\t12\tоплата~аванс", line);

    // Three clients under one header: the exported line again, one with bank 999, which is
    // unknown, and one with no bank. The last line has no line end.
    std::string file =
        std::string(kClientHeaderBYR) + "\r\n" + line + "\r\nЧужой\t123\t999\t\t\t\r\nБез банка\t1\t\t\t\t";
    std::vector<sClientFileRecord> records;
    ASSERT_TRUE(ParseClientFile(file, 0, records, {}));
    ASSERT_EQ(3u, records.size());
    sClientImportResult result;
    // A refused client does not change the outcome: it is Done with two clients stored, and the
    // unknown bank code is listed in the error text.
    EXPECT_EQ(StoreOutcome::Done, StoreClientFileRecords(*sql, 0, records, result, {}));
    EXPECT_EQ(2, result.stored);
    EXPECT_EQ("Записи со следующими МФО банка-получателя не были обработаны: 999.\r\n", result.errors);
    bool found = false;
    // The first client is still in the dictionary, so the imported one has the same name. It is
    // told apart by its code.
    for (auto& a : Open(800))
        if (std::string(a.AnalyticName) == "ООО Ромашка" && a.AnalyticCode != c.id) {
            found = true;
            EXPECT_EQ("оплата/аванс", Part(Code(803, a.AnalyticCode), 1));
        }
    EXPECT_TRUE(found);
    std::vector<long> codes;
    for (auto& a : Open(800)) {
        EXPECT_STRNE("Чужой", a.AnalyticName) << "a refused client leaves nothing";
        if (a.AnalyticCode != c.id) codes.push_back(a.AnalyticCode);
    }
    // The refused client stood between the two stored ones, and still their codes follow each
    // other without a gap.
    EXPECT_EQ((std::vector<long>{c.id + 1, c.id + 2}), codes) << "a refused client takes no code";

    EXPECT_EQ("C:/in/clients_Errors.txt", ErrorFilePath("C:/in/clients.txt"));
    // The dot belongs to the folder name, so it starts no extension and the suffix goes to the end
    // of the path.
    EXPECT_EQ("/in.d/clients_Errors", ErrorFilePath("/in.d/clients"));
}

// A file's lines end at CR LF or at LF alone, mixed as they come: every client is read on its own.
TEST_F(Store, ClientFilesReadEitherLineEnd) {
    const std::string clients[] = {"Альфа\t1\t795\t\t\t", "Бета\t2\t795\t\t\t", "Гамма\t3\t795\t\t\t"};
    // Each case holds four line ends: the first closes the header, the other three close the
    // clients.
    const std::vector<std::vector<const char*>> cases = {
        {"\n", "\n", "\n", "\n"}, {"\r\n", "\n", "\r\n", "\n"}, {"\n", "\r\n", "\n", "\r\n"}};
    for (const auto& ends : cases) {
        std::string file = std::string(kClientHeaderBYR) + ends[0];
        for (size_t i = 0; i < 3; ++i)
            file += clients[i] + ends[i + 1];
        std::vector<sClientFileRecord> records;
        ASSERT_TRUE(ParseClientFile(file, 0, records, {}));
        ASSERT_EQ(3u, records.size()) << ends[1];
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(clients[i].substr(0, clients[i].find('\t')), records[i].text.c_str()) << i;
            EXPECT_EQ(std::string::npos, records[i].text.find('\r')) << i;
        }
        // Four ends are counted, one for the header and three for the clients; CR LF counts as
        // one.
        EXPECT_EQ(4, CountLineEnds(file));
    }
}

TEST_F(Store, StaffFilesEveryLineAndTheReplaceIsOneStep) {
    std::vector<sStaffLine> lines;
    CString error;
    ASSERT_TRUE(ParseStaffFile("3012; Иванов\r\n\r\n  3013;Петров  \r\n3014; Сидоров", StaffFileKind::Text,
                               lines, error));
    ASSERT_EQ(3u, lines.size());
    EXPECT_STREQ("Петров", lines[1].name) << "only a blank after the \";\" is skipped";
    EXPECT_STREQ("Сидоров", lines[2].name) << "a last line without a line end is read";

    lines.clear();
    // The second line has three fields where four are needed, so the parse fails. The line read
    // before it stays in the output: a caller must look at the result before using the lines.
    EXPECT_FALSE(ParseStaffFile(std::string(kStaffCsvHeader) + "\r\n1;2;Иванов;BY01\r\n1;2;Петров\r\n",
                                StaffFileKind::Csv, lines, error));
    EXPECT_STREQ("Не верный формат файла", error);
    ASSERT_EQ(1u, lines.size());
    EXPECT_STREQ("BY01", lines[0].account);

    CCompareArray list;
    auto fail = [](long rc) { ADD_FAILURE() << rc; };
    EXPECT_EQ(2, StoreStaff(*sql, 584, kStaffAddAll, {{"Иванов", "O'Brien 1"}, {"Петров", "2"}}, list, fail));
    EXPECT_TRUE(StaffAccountExists(*sql, 584, "O'Brien 1")) << "a quote in the account is a value, not SQL";
    // The employee who is already there is passed over, so one of the two is added and the list
    // grows from two to three.
    EXPECT_EQ(
        1, StoreStaff(*sql, 584, kStaffAddMissing, {{"Иванов", "O'Brien 1"}, {"Сидоров", "3"}}, list, fail));
    EXPECT_EQ(3, list.GetSize());

    // A refused employee is reported and skipped; the replace goes on.
    Sql("CREATE TEMP TRIGGER refuse_staff BEFORE INSERT ON AnalyticCodes WHEN NEW.AnalyticName = 'Отказ' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    long refused = 0;
    // Replacing closes the three employees from before and adds the new ones. Of the two given one
    // is refused, hence one stored, one in the list and one open.
    EXPECT_EQ(1, StoreStaff(*sql, 584, kStaffReplace, {{"Новый", "9"}, {"Отказ", "8"}}, list,
                            [&](long rc) { refused = rc; }));
    EXPECT_NE(0, refused);
    EXPECT_EQ(1, list.GetSize());
    EXPECT_EQ(1u, Open(584).size());
}

TEST_F(Store, DictionaryFileBlocksReadBackByDefinition) {
    sFirm r;
    r.DictType = 5;
    r.Name = "Склад";
    sExtParam acc;
    acc.ParamID = "Acc";
    acc.Value = "3012";
    r.ExtParams.push_back(acc);
    std::string block = DictRecordBlock(r);
    // After the "[REC]" mark stands the length of the body, then name, length and value for each
    // field, one to a line. The 48 bytes include the line ends: 15 for the type, 19 for the name
    // and 14 for "Acc". The blank line closing the block is not counted.
    EXPECT_EQ("[REC]\r\n48\r\nTypeDic\r\n1\r\n5\r\nNameRec\r\n5\r\nСклад\r\nAcc\r\n4\r\n3012\r\n\r\n", block);

    sFirm other = r;
    other.DictType = 6;
    other.ExtParams[0].ParamID = "Unknown";
    std::vector<sFirm> read;
    int asked = 0;
    std::vector<sExtParam> defs(1);
    defs[0].ParamID = "Acc";
    // The lambda states a reference as its return type, because without it defs would be returned
    // as a copy. The three blocks have the types 5, 6 and 5, so going back to 5 asks again.
    ASSERT_TRUE(ParseDictFile(block + DictRecordBlock(other) + block, read,
                              [&](long) -> const std::vector<sExtParam>& {
                                  ++asked;
                                  return defs;
                              },
                              {}));
    ASSERT_EQ(3u, read.size());
    EXPECT_EQ(3, asked) << "definitions asked at each change of type";
    EXPECT_STREQ("3012", read[0].GetExtParamByID("Acc")->Value);
    EXPECT_TRUE(read[1].ExtParams.empty()) << "a field no definition names is ignored";
}

TEST_F(Store, MaskedValuesShowTheirDigitsAndAStoredTextOfAnotherLayoutIsKept) {
    CExtParamGrid grid;
    struct Case {
        long kind;
        const char* stored;
        const char* shown;
        const char* entered;
        const char* kept;
    } cases[] = {
        {9, "123456/123456/12345", "12345612345612345", "12345612345612345", "123456/123456/12345"},
        {9, "12/34", "12/34", "1234", ""},
        {10, "375(29)1234567", "375291234567", "375291234567", "375(29)1234567"},
        {10, "80291234567", "80291234567", "37529123456", ""},
        {11, "1234567A123BC1", "1234567A123BC1", "1234567A123BC", ""},
        {11, "старый", "старый", "1234567A123BC1", "1234567A123BC1"},
        {7, "1", "да", "нет", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        sExtParam p;
        p.ParamType = c.kind;
        p.Value = c.stored;
        // Kind 7 shows Extra and not Value, so the text must be loaded before it is displayed.
        // Entering "нет" stores "0".
        if (c.kind == 7) p.Extra = "да";
        EXPECT_STREQ(c.shown, grid.DisplayText(p));
        EXPECT_STREQ(c.stored, p.Value) << "showing never changes the stored value";
        // A complete entry is stored with its separators: 17 digits of kind 9 become
        // "123456/123456/12345". An incomplete one such as "1234" empties the value. A stored text
        // of another layout, "12/34", is shown unchanged until something is entered.
        grid.StoreText(p, c.entered);
        EXPECT_STREQ(c.kept, p.Value);
    }
}

TEST(Cells, TheIbanCellTakesItsMaskFromTheCountryFormat) {
    CString mask, prompt;
    CGXIBANEdit::MaskFor("ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "XXXX XXXX XXXX XXXX XXXX XXXX XXXX", mask,
                         prompt);
    // In the cell's mask the format's Z and A become "A" and its 0 becomes "#"; the blanks come
    // from the print mask. The prompt has 28 places, 6 blanks and one more, which makes 35.
    EXPECT_STREQ("AA## AAAA #### AAAA AAAA AAAA AAAA", mask);
    EXPECT_EQ(35, prompt.GetLength()) << "one blank more than the input mask";
    CGXIBANEdit::MaskFor("ZZ000000000000000000000000AA", "XXXX XXXXXXXX", mask, prompt);
    EXPECT_EQ(29, prompt.GetLength());
    // Here the print mask has 12 places for an account of 28, so the cell's mask stops after 12,
    // while the prompt still follows the input mask: 28 and one more.
    EXPECT_STREQ("AA## ########", mask) << "the print mask lays out as many places as it has";
}

} // namespace
