// The currency forms' shared helpers: which bank codes are foreign, the firm
// dictionary's choices and additions as the forms see them, the next order
// number and the payer of an account.
#include <string>
#include <vector>

#include "forms.h"
#include "orderfixture.h"
#include "plugins/payments/common/firmhelpers.h"
#include "testing/installation_db.h"

using namespace abernyx_test;

namespace {

// A firm dictionary answering what the test sets and keeping what it was given.
class FakeFirmForms : public CIFirmForms2 {
public:
    long SelectFirm(sFirm* record, long dictType, void*, CWnd*) override {
        askedKind = dictType;
        // The record is filled only for the answer 1; with another answer the caller's record
        // stays untouched, as after a cancelled choice.
        if (answer == 1) *record = chosen;
        return answer;
    }
    long NewFirmWithParams(sFirm* record, std::vector<sExtParam>* initial, long*, CWnd*) override {
        askedKind = record->DictType;
        // Cleared on each call, so given holds the fields of the latest addition only, as
        // "ID=value" in the order they came.
        given.clear();
        for (const sExtParam& p : *initial)
            given.push_back(std::string(p.ParamID.GetString()) + "=" + p.Value.GetString());
        return answer;
    }
    // Appends without looking for an existing field of that name, so a test that needs another
    // record assigns a fresh sFirm to chosen first.
    void Field(const char* id, const char* value) {
        sExtParam p;
        p.ParamID = id;
        p.Value = value;
        chosen.ExtParams.push_back(p);
    }

    // Returned by both calls. The tests use 1 for success, 2 for a cancelled choice and 0 for a
    // sheet that added nothing.
    long answer = 1;
    // The dictionary kind of the latest call: 4 when a bank is chosen, 3 when a client is chosen
    // or added.
    long askedKind = 0;
    sFirm chosen;
    std::vector<std::string> given;
};

class FirmHelpers : public OrderFixture {};

TEST_F(FirmHelpers, ForeignBankCodesAreThoseNotExactlyABicOfTheDictionary) {
    const std::vector<std::string> codes = LoadBankCodes(*MainConnection);
    // The dictionary holds this one code, so every case below is measured against kBic alone.
    ASSERT_EQ(std::vector<std::string>{kBic}, codes);
    struct Case {
        const char* code;
        // Of the codes below only 044525225 counts as Russian: 04452522 is one digit short, and
        // 144525225 has nine digits but starts with 1. The flag goes with foreign and does not
        // replace it.
        bool foreign, russian;
    } cases[] = {
        {kBic, false, false},       {"", false, false},
        {"demoby2x", true, false},  // the comparison is exact
        {"153001795", true, false}, // a national numeric code is no BIC
        {"795", true, false},       {"DEUTDEFF", true, false},
        {"044525225", true, true}, // a Russian bank's BIC
        {"04452522", true, false}, // eight characters
        {"144525225", true, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails the case.
        bool russian = !c.russian;
        EXPECT_EQ(c.foreign, IsForeignBankCode(codes, c.code, &russian)) << c.code;
        EXPECT_EQ(c.russian, russian) << c.code;
    }
    // A null code is treated like the empty one, and the flag pointer may be null as well.
    EXPECT_FALSE(IsForeignBankCode(codes, nullptr, nullptr));
}

TEST_F(FirmHelpers, ChoicesCopyTheRecordsFieldsByNameRightTrimmed) {
    FakeFirmForms forms;
    forms.Field("City", "МИНСК  ");
    forms.Field("BankName", "Deutsche Bank ");
    forms.Field("SWIFT", "DEUTDEFF");
    forms.Field("Other", "x");
    // The "old" values show that a field absent from the record empties its output and does not
    // leave it alone.
    std::string name, bic = "old", acc = "old", city, swift;
    ASSERT_EQ(1, SelectBankFromFirmDictionary(&forms, nullptr, name, bic, acc, city, swift));
    EXPECT_EQ(4, forms.askedKind);
    EXPECT_EQ("Deutsche Bank", name);
    EXPECT_EQ("", bic); // absent from the record
    EXPECT_EQ("", acc);
    EXPECT_EQ("МИНСК", city);
    EXPECT_EQ("DEUTDEFF", swift);

    forms.chosen = sFirm();
    // Each field's value is its own name, so two outputs filled the wrong way round would show in
    // the joined string.
    for (const char* id : {"Name", "Address", "City", "Acc", "MFO", "UNP"})
        forms.Field(id, id);
    std::string out[6];
    ASSERT_EQ(
        1, SelectClientFromFirmDictionary(&forms, nullptr, out[0], out[1], out[2], out[3], out[4], out[5]));
    EXPECT_EQ(3, forms.askedKind);
    EXPECT_EQ("Name Address City Acc MFO UNP",
              out[0] + " " + out[1] + " " + out[2] + " " + out[3] + " " + out[4] + " " + out[5]);

    // Cancelled, or no dictionary: 2 and the outputs as they were.
    forms.answer = 2;
    name = "kept";
    EXPECT_EQ(2, SelectBankFromFirmDictionary(&forms, nullptr, name, bic, acc, city, swift));
    EXPECT_EQ(2,
              SelectClientFromFirmDictionary(nullptr, nullptr, name, out[1], out[2], out[3], out[4], out[5]));
    EXPECT_EQ("kept", name);
}

TEST_F(FirmHelpers, AddingACounterpartyPrefillsTheGivenFieldsInOrder) {
    FakeFirmForms forms;
    EXPECT_EQ(1, AddClientToFirmDictionary(&forms, nullptr, "ООО ПОЛУЧАТЕЛЬ", "DE89370400440532013000",
                                           nullptr, ""));
    EXPECT_EQ(3, forms.askedKind);
    // The null argument produced no field at all, while the empty string was passed on as "UNP=".
    // Null therefore means leave out, and empty means give as empty.
    EXPECT_EQ((std::vector<std::string>{"Name=ООО ПОЛУЧАТЕЛЬ", "Acc=DE89370400440532013000", "UNP="}),
              forms.given);
    forms.answer = 0; // the sheet's own result is no addition
    EXPECT_EQ(2, AddClientToFirmDictionary(&forms, nullptr, "A", "B", "C", "D"));
    // All four fields reached the dictionary, so the 2 above comes from translating its answer 0
    // and not from skipping the call.
    EXPECT_EQ(4u, forms.given.size());
    EXPECT_EQ(2, AddClientToFirmDictionary(nullptr, nullptr, "A", "B", "C", "D"));
}

TEST_F(FirmHelpers, NextOrderNumberFollowsTheLastOfItsType) {
    // With no order of the type stored, numbering starts at 1. Once number 41 of type 9 is stored
    // the next is 42, while type 131 still starts at 1.
    EXPECT_EQ("1", GetNextOrderNumber(*MainConnection, 9));
    Set({{"N_plt", "41"}});
    StoreOrder();
    EXPECT_EQ("42", GetNextOrderNumber(*MainConnection, 9));
    EXPECT_EQ("1", GetNextOrderNumber(*MainConnection, 131));
}

TEST_F(FirmHelpers, PayerComesFromTheAccountsClientElseThePassport) {
    MainConnection->SetLangCmd("INSERT INTO Clients(ClientCode, Name, UNN, Address) VALUES "
                               "(7, 'ИП Сидоров', '191111111', 'г. Гродно, ул. Новая, 2')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    // The accounts are the administrator's to set up.
    ASSERT_EQ(1,
              test::AdminSql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, "
                             "ClientCode, Name, DivisionCode, DivisionAddress) VALUES "
                             "(3013, 7654321, 5, 933, '', 7, 7, 'ИП Сидоров', '', '')"));

    // Neither 7 nor 0, so both the code found and the 0 written for an unknown account are seen to
    // come from the call.
    long code = -1;
    EXPECT_EQ(1, LoadAccountClientCode(*MainConnection, Account(3013, 7654321, 5), &code));
    EXPECT_EQ(7, code);
    std::string name, unp, address;
    EXPECT_EQ(1, LoadPayerRequisites(*MainConnection, code, *GetPassport(), name, unp, address));
    EXPECT_EQ("ИП Сидоров", name);
    EXPECT_EQ("191111111", unp);
    EXPECT_EQ("г. Гродно, ул. Новая, 2", address);

    // An account the client does not have: no code, and the passport's payer.
    EXPECT_NE(1, LoadAccountClientCode(*MainConnection, Account(3012, 11111111, 1), &code));
    EXPECT_EQ(0, code);
    // A separate passport with its own values, so the payer read below can only come from the one
    // passed in, not from GetPassport().
    Passport passport;
    std::snprintf(passport.NameFirma, sizeof passport.NameFirma, "ООО \"Паспорт\"");
    std::snprintf(passport.UNN, sizeof passport.UNN, "190000059");
    std::snprintf(passport.Adress, sizeof passport.Adress, "г. Минск");
    EXPECT_EQ(1, LoadPayerRequisites(*MainConnection, 0, passport, name, unp, address));
    EXPECT_EQ("ООО \"Паспорт\"", name);
    EXPECT_EQ("190000059", unp);
    EXPECT_EQ("г. Минск", address);

    // A client code the store does not know: nothing read, the UNP "0".
    EXPECT_NE(1, LoadPayerRequisites(*MainConnection, 99, passport, name, unp, address));
    // The three strings still held the passport's payer from the call before, so the failed read
    // must have overwritten them.
    EXPECT_EQ("", name);
    EXPECT_EQ("0", unp);
    EXPECT_EQ("", address);
}

} // namespace
