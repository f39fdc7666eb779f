// The regular clients of the currency and conversion orders (type 801) as
// the user keeps them: typed in, changed and chosen back with every field,
// and a client whose fields would not fit its record refused whole.
#include <cstring>
#include <string>
#include <vector>

#include "orderfixture.h"
#include "plugins/payments/common/foreignclient.h"
#include "plugins/payments/common/regularclients.h"
#include "pluginlib/contentsfield.h"

using namespace abernyx_test;

namespace {

// Works the regular clients' list and its entry dialog, then reads the saved records straight from
// the store and compares them with what was typed. An sForeignClient is the common form: it is
// typed into the dialog, checked against what the dialog shows, and compared with what
// ReadForeignClient unpacks from a record. The currency layout has three fields more than the
// conversion one, for the bank code and the correspondent's code and account. Dialog handlers are
// registered before DoModal, since the whole conversation takes place inside that call.
class ForeignClients : public OrderFixture {
protected:
    // The open clients of type 801 as the store lists them.
    static std::vector<sChoiceAnalytic> Stored() {
        std::vector<sChoiceAnalytic> out;
        MarvoSql* sql = MainConnection;
        LONG type = 801;
        sql->SetProcCmd("GetClients");
        sql->SetParam("@AnalyticType", &type);
        if (!sql->Send()) return out;
        while (sql->Exec()) {
            // Only row results carry clients; results of other kinds are passed over.
            if (sql->ResType != CS_ROW_RESULT) continue;
            sChoiceAnalytic c;
            sql->Flush();
            // Bound in column order, code first and then name. Each fetch refills the same c, and
            // push_back copies it.
            sql->Bind(&c.AnalyticCode);
            sql->Bind(c.AnalyticName, sizeof c.AnalyticName);
            while (sql->Fetch())
                out.push_back(c);
        }
        return out;
    }

    // Type and code together pick the record. A failed read is reported through EXPECT, since a
    // function returning a value cannot use ASSERT, and the record is returned all the same.
    static sChoiceAnalytic Read(long code) {
        sChoiceAnalytic r;
        r.AnalyticType = 801;
        r.AnalyticCode = code;
        EXPECT_EQ(1, r.Select(0, MainConnection));
        return r;
    }

    static void Fill(test::Dialog& d, const sForeignClient& c, bool currency) {
        d.retype(IDC_FC_ACCOUNT, c.Account);
        d.retype(IDC_FC_NAME, c.Name);
        d.retype(IDC_FC_UNP, c.UNP);
        d.retype(IDC_FC_INN, c.INN);
        d.retype(IDC_FC_BANK, c.Bank);
        d.retype(IDC_FC_CORRESPONDENT, c.Correspondent);
        // The remaining three fields are hidden in the conversion layout, so nothing is typed into
        // them there.
        if (!currency) return;
        d.retype(IDC_FC_BANK_CODE, c.BankCode);
        d.retype(IDC_FC_CORR_CODE, c.CorrCode);
        d.retype(IDC_FC_CORR_ACCOUNT, c.CorrAccount);
    }

    // Compares all nine fields, the three currency ones included, so it suits a dialog opened in
    // the currency layout.
    static void ExpectShown(test::Dialog& d, const sForeignClient& c) {
        EXPECT_EQ(c.Account, d.text(IDC_FC_ACCOUNT));
        EXPECT_EQ(c.Name, d.text(IDC_FC_NAME));
        EXPECT_EQ(c.UNP, d.text(IDC_FC_UNP));
        EXPECT_EQ(c.INN, d.text(IDC_FC_INN));
        EXPECT_EQ(c.Bank, d.text(IDC_FC_BANK));
        EXPECT_EQ(c.Correspondent, d.text(IDC_FC_CORRESPONDENT));
        EXPECT_EQ(c.BankCode, d.text(IDC_FC_BANK_CODE));
        EXPECT_EQ(c.CorrCode, d.text(IDC_FC_CORR_CODE));
        EXPECT_EQ(c.CorrAccount, d.text(IDC_FC_CORR_ACCOUNT));
    }

    static void ExpectSame(const sForeignClient& want, const sForeignClient& got) {
        EXPECT_EQ(want.Account, got.Account);
        EXPECT_EQ(want.Name, got.Name);
        EXPECT_EQ(want.UNP, got.UNP);
        EXPECT_EQ(want.INN, got.INN);
        EXPECT_EQ(want.Bank, got.Bank);
        EXPECT_EQ(want.Correspondent, got.Correspondent);
        EXPECT_EQ(want.BankCode, got.BankCode);
        EXPECT_EQ(want.CorrCode, got.CorrCode);
        EXPECT_EQ(want.CorrAccount, got.CorrAccount);
    }
};

// Added through the list, changed with the stored record's other values
// kept, and chosen back: every field whole, across the three texts, a "/"
// typed in a field included.
TEST_F(ForeignClients, ACurrencyClientIsAddedChangedAndChosenBackWhole) {
    sForeignClient c;
    c.Account = "DE89370400440532013000";
    // Long values on purpose: the name has 150 + 5 = 155 characters, the bank 22 + 120 = 142 and
    // the correspondent 5 + 150 = 155. The bank also contains a "/", the character that separates
    // fields in the stored texts.
    c.Name = CString(std::string(150, 'N').c_str()) + " GMBH";
    c.UNP = "190000005";
    c.INN = "123456789012";
    c.Bank = CString("COMMERZBANK/FRANKFURT ") + std::string(120, 'B').c_str();
    c.Correspondent = CString("CORR ") + std::string(150, 'C').c_str();
    c.BankCode = "COBADEFFXXX";
    c.CorrCode = "CHASUS33";
    c.CorrAccount = "400886689";

    long code = -1;
    // The same dialog opens twice, first for Add and then for Change. The counter tells the
    // handler which, and the check for 2 at the end proves that both took place.
    int step = 0;
    ui.onDialog(IDD_FOREIGN_CLIENT, [&](test::Dialog& d) {
        if (++step == 1) {
            EXPECT_EQ(CString("Постоянный клиент"), d.caption());
            EXPECT_TRUE(d.isVisible(IDC_FC_CORR_ACCOUNT));
            Fill(d, c, true);
            d.click(IDOK);
            return;
        }
        ExpectShown(d, c);
        // The expected client changes together with the field, so the later comparison looks for
        // the new name beside the eight values left alone.
        c.Name = "ACME TRADING";
        d.retype(IDC_FC_NAME, c.Name);
        d.click(IDOK);
    });
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(IDC_RC_GRID)));
        ASSERT_NE(nullptr, grid);
        // The click returns only after the entry dialog has been filled and closed by its handler,
        // so the new row can be counted at once.
        d.click(IDC_RC_ADD);
        ASSERT_EQ(1u, grid->GetRowCount());
        // What the dialog does not show is kept by a change.
        sChoiceAnalytic stored = Read(grid->m_clients[0].AnalyticCode);
        stored.RelationAnType2 = 4;
        stored.RelationAnCode2 = 840;
        SetContentsField(stored, 9, "KEPT");
        // Written straight to the store between the add and the change. The change must start from
        // the record as it is stored now, or these values would be lost.
        ASSERT_EQ(1, stored.Change(3801, MainConnection));
        d.click(IDC_RC_CHANGE);
        char cell[1024] = {};
        CGXStyle style;
        const char* const row[] = {"ACME TRADING", "DE89370400440532013000", "190000005",
                                   "COBADEFFXXX", "CHASUS33", "400886689"};
        // Grid columns count from 1 and the array from 0. Row 1 is the only client; row 0 holds
        // the headings.
        for (ROWCOL col = 1; col <= 6; ++col)
            EXPECT_STREQ(row[col - 1], grid->GetString(1, col, cell, style)) << col;
        grid->GetTitle(0, 4, cell, style);
        EXPECT_STREQ("Код банка получателя", cell);
        d.click(IDOK);
    });
    CClientListDlg list(&code, nullptr, kCurrencyClients);
    ASSERT_EQ(IDOK, list.DoModal());
    EXPECT_EQ(2, step);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());

    sChoiceAnalytic chosen = Read(code);
    ExpectSame(c, ReadForeignClient(chosen, eClientLayout::Currency));
    // The name is short by now, but the bank and correspondent alone still have 142 + 155 = 297
    // characters.
    EXPECT_NE(0u, std::strlen(chosen.Contents2)); // the fields went on past the first text
    char part[sChoiceAnalytic::kContentsPartSize] = {};
    EXPECT_STREQ("KEPT", chosen.GetContentsPart(9, part));
    EXPECT_EQ(840, chosen.RelationAnCode2);
    // The change rewrote the record and did not add a second one beside it.
    EXPECT_EQ(1u, Stored().size());
}

// The conversion order's client: its three texts, the currency fields
// hidden, and its three columns.
TEST_F(ForeignClients, AConversionClientKeepsItsThreeTexts) {
    sForeignClient c;
    c.Account = "40702810900000000001";
    // Exactly 105 characters, as in the bank and correspondent below: the longest the bank field
    // lets a user type.
    c.Name = std::string(105, 'N').c_str();
    c.UNP = "190000005";
    c.INN = "7701234567";
    c.Bank = std::string(105, 'B').c_str();
    c.Correspondent = std::string(105, 'C').c_str();
    long code = -1;
    ui.onDialog(IDD_FOREIGN_CLIENT, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(IDC_FC_BANK_CODE));
        Fill(d, c, false);
        d.type(IDC_FC_BANK, "XX"); // typing stops at 105
        d.click(IDOK);
    });
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(IDC_RC_GRID)));
        ASSERT_NE(nullptr, grid);
        d.click(IDC_RC_ADD);
        ASSERT_EQ(1u, grid->GetRowCount());
        char cell[1024] = {};
        CGXStyle style;
        EXPECT_STREQ("190000005", grid->GetString(1, 3, cell, style));
        // Column 4, the bank code in the currency list, is empty for a conversion client.
        EXPECT_STREQ("", grid->GetString(1, 4, cell, style));
        EXPECT_FALSE(d.isVisible(IDC_RC_FILTER));
        d.click(IDOK);
    });
    CClientListDlg list(&code, nullptr, kConversionClients);
    ASSERT_EQ(IDOK, list.DoModal());
    const sChoiceAnalytic stored = Read(code);
    // Each field is closed by a "/" and the text opens with one: 105 + 9 + 10 characters and four
    // separators make 128. The account is in none of the three texts, yet ExpectSame below expects
    // it back, so it is kept elsewhere in the record.
    EXPECT_EQ("/" + std::string(c.Name.GetString()) + "/190000005/7701234567/", std::string(stored.Contents1));
    EXPECT_EQ("/" + std::string(105, 'B') + "/", std::string(stored.Contents2));
    EXPECT_EQ("/" + std::string(105, 'C') + "/", std::string(stored.Contents3));
    ExpectSame(c, ReadForeignClient(stored, eClientLayout::Conversion));
}

// Each refusal names what does not fit, keeps the dialog open with the
// values typed, and stores nothing: neither a new client nor a change.
TEST_F(ForeignClients, WhatDoesNotFitIsNamedAndNothingIsStored) {
    const std::string long300(300, 'L');
    struct Case {
        const char* what;
        sRegularClientsKind kind;
        sForeignClient client;
        const char* named;
    };
    // Account and UNP are the same acceptable values in every case, so a refusal comes from the
    // arguments.
    auto client = [](const char* name, const char* inn, const std::string& bank, const std::string& corr,
                     const std::string& corrAccount) {
        sForeignClient c;
        c.Account = "DE89370400440532013000";
        c.Name = name;
        c.UNP = "190000005";
        c.INN = inn;
        c.Bank = bank.c_str();
        c.Correspondent = corr.c_str();
        c.CorrAccount = corrAccount.c_str();
        return c;
    };
    // One character past the limit of 200; the INN case likewise has 13 digits against 12.
    const std::string name201(201, 'N');
    const Case cases[] = {
        {"name over 200", kCurrencyClients, client(name201.c_str(), "1", "B", "C", ""), "\"Наименование\""},
        {"INN over 12", kConversionClients, client("N", "1234567890123", "B", "C", ""), "\"ИНН\""},
        {"the joined texts overflow", kCurrencyClients,
         client(std::string(200, 'N').c_str(), "1", long300, long300, "400886689"),
         "\"Корреспондент банка-получателя\", \"Счет банка корреспондента\""},
    };
    // The third case has 200 + 300 + 300 characters in name, bank and correspondent. The name and
    // bank find room, so the message names only the correspondent and the correspondent account
    // after it.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ui.clearMessages();
        bool refused = false;
        ui.onDialog(IDD_FOREIGN_CLIENT, [&](test::Dialog& d) {
            Fill(d, k.client, k.kind.layout == eClientLayout::Currency);
            d.click(IDOK);
            // Taken before the cancel, which ends the dialog too and would hide whether OK had
            // closed it.
            refused = !d.ended();
            if (refused) {
                EXPECT_EQ(k.client.Name, d.text(IDC_FC_NAME));
            }
            d.click(IDCANCEL);
        });
        sChoiceAnalytic fresh;
        // Opened directly on an empty record, without the list, so the result and the single
        // message belong to this dialog alone.
        CRegularClientDlg dlg(nullptr, &fresh, k.kind);
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_TRUE(refused);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
        const std::string text = ui.messages()[0].text.str();
        EXPECT_NE(std::string::npos, text.find(k.named)) << text;
        EXPECT_NE(std::string::npos, text.find("Не помещается")) << text;
        EXPECT_TRUE(Stored().empty());
    }

    // A change that would not fit leaves the stored client as it was.
    sForeignClient kept = client("ACME", "1", "BANK", "CORR", "400886689");
    long code = 0;
    // With true the client is added and code receives its number; the call with false below
    // changes the record of that number.
    ASSERT_EQ(1, StoreForeignClient(kept, eClientLayout::Currency, true, code));
    sForeignClient bigger = kept;
    bigger.Bank = long300.c_str();
    bigger.Correspondent = long300.c_str();
    // The name is exactly at its own limit, so only the joined length can be refused.
    bigger.Name = std::string(200, 'N').c_str();
    std::vector<eForeignClientField> unfit;
    EXPECT_EQ(kForeignClientDoesNotFit,
              StoreForeignClient(bigger, eClientLayout::Currency, false, code, &unfit));
    // The same two fields the dialog's message named, in record order; the bank, though 300 long,
    // still fits.
    EXPECT_EQ((std::vector<eForeignClientField>{kFcCorrespondent, kFcCorrAccount}), unfit);
    // Read afresh from the store, so a partly written change would show here.
    ExpectSame(kept, ReadForeignClient(Read(code), eClientLayout::Currency));
}

} // namespace
