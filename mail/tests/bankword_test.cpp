// What the client takes as the bank's word, with the real crypto service and
// the tests' authority: only what the bank's own key signed (not the client's
// officer's key, not another client's certificate of the same authority),
// only for an order that went to the bank and for the order, client and state
// its signed lines name, and a statement request's short
// answer with the bank's reason kept for the user.
#include <gtest/gtest.h>

#include <openssl/cms.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/pem.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "demobank/answers.h"
#include "demobank/mailserver.h"
#include "mail/resource.h"
#include "platform/win/codepage.h"
#include "realcrypto.h"

using namespace mailtest;

namespace {

namespace fs = std::filesystem;

template <class T, void (*Free)(T*)> using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

// A detached signature that carries the signer's certificate, so that a
// client which does not know the signer still finds who signed.
std::string SignCarryingCertificate(const std::string& data, const test::TestKey& signer) {
    const std::string keyPem = demobank::PlainKeyPem(signer);
    Owned<BIO, BIO_free_all> keyBio(BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size())));
    Owned<EVP_PKEY, EVP_PKEY_free> key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    Owned<BIO, BIO_free_all> certBio(
        BIO_new_mem_buf(signer.certPem.data(), static_cast<int>(signer.certPem.size())));
    Owned<X509, X509_free> cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    Owned<BIO, BIO_free_all> in(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
    Owned<CMS_ContentInfo, CMS_ContentInfo_free> cms(
        key && cert ? CMS_sign(cert.get(), key.get(), nullptr, in.get(), CMS_BINARY | CMS_DETACHED)
                    : nullptr);
    unsigned char* der = nullptr;
    const int n = cms ? i2d_CMS_ContentInfo(cms.get(), &der) : -1;
    ERR_clear_error();
    if (n <= 0) return std::string();
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    return out;
}

using Cms = Owned<CMS_ContentInfo, CMS_ContentInfo_free>;

Cms ReadCms(const std::string& der) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    return Cms(d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(der.size())));
}

std::string WriteCms(CMS_ContentInfo* cms) {
    unsigned char* der = nullptr;
    const int n = i2d_CMS_ContentInfo(cms, &der);
    std::string out =
        n > 0 ? std::string(reinterpret_cast<char*>(der), static_cast<size_t>(n)) : std::string();
    OPENSSL_free(der);
    ERR_clear_error();
    return out;
}

// The same signature in other bytes, as a man in the middle without the key
// can make them.
std::string LongerLength(const std::string& der) {
    const unsigned char first = static_cast<unsigned char>(der[1]);
    const size_t bytes = first & 0x80 ? first & 0x7F : 0;
    std::string length = bytes ? der.substr(2, bytes) : std::string(1, static_cast<char>(first));
    length.insert(length.begin(), '\0');
    return der.substr(0, 1) + static_cast<char>(0x80 | length.size()) + length + der.substr(2 + bytes);
}

std::string ContentInside(const std::string& der, const std::string& content) {
    Cms cms = ReadCms(der);
    ASN1_OCTET_STRING** carried = cms ? CMS_get0_content(cms.get()) : nullptr;
    if (!carried) return std::string();
    if (!*carried) *carried = ASN1_OCTET_STRING_new();
    ASN1_OCTET_STRING_set(*carried, reinterpret_cast<const unsigned char*>(content.data()),
                          static_cast<int>(content.size()));
    return WriteCms(cms.get());
}

CMS_SignerInfo* FirstSigner(CMS_ContentInfo* cms) {
    return cms ? sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0) : nullptr;
}

// (r, n - s): the other ECDSA value that verifies for the same signing.
std::string OtherS(const std::string& der) {
    Cms cms = ReadCms(der);
    CMS_SignerInfo* si = FirstSigner(cms.get());
    ASN1_OCTET_STRING* value = si ? CMS_SignerInfo_get0_signature(si) : nullptr;
    if (!value) return std::string();
    const unsigned char* v = ASN1_STRING_get0_data(value);
    Owned<ECDSA_SIG, ECDSA_SIG_free> sig(d2i_ECDSA_SIG(nullptr, &v, ASN1_STRING_length(value)));
    Owned<EC_GROUP, EC_GROUP_free> group(EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1));
    if (!sig || !group) return std::string();
    const BIGNUM *r = nullptr, *s = nullptr;
    ECDSA_SIG_get0(sig.get(), &r, &s);
    BIGNUM* r2 = BN_dup(r);
    BIGNUM* s2 = BN_new();
    BN_sub(s2, EC_GROUP_get0_order(group.get()), s);
    ECDSA_SIG_set0(sig.get(), r2, s2);
    unsigned char* out = nullptr;
    const int n = i2d_ECDSA_SIG(sig.get(), &out);
    ASN1_STRING_set(value, out, n);
    OPENSSL_free(out);
    return WriteCms(cms.get());
}

std::string UnsignedAttribute(const std::string& der) {
    Cms cms = ReadCms(der);
    CMS_SignerInfo* si = FirstSigner(cms.get());
    if (!si || CMS_unsigned_add1_attr_by_NID(si, NID_pkcs9_unstructuredName, MBSTRING_ASC, "x", 1) != 1)
        return std::string();
    return WriteCms(cms.get());
}

// The signer's value twice, as two signers of one message.
std::string SignerTwice(const std::string& der) {
    Cms cms = ReadCms(der);
    CMS_SignerInfo* si = FirstSigner(cms.get());
    Cms again = ReadCms(der);
    CMS_SignerInfo* copy = FirstSigner(again.get());
    if (!si || !copy) return std::string();
    STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms.get());
    sk_CMS_SignerInfo_push(infos, copy);
    // The copy now belongs to the first message.
    sk_CMS_SignerInfo_delete(CMS_get0_SignerInfos(again.get()), 0);
    return WriteCms(cms.get());
}

struct BankWord : RealCryptoWorld {
    // The container the client opens with its officer's key, signed as given.
    std::string Sealed(const std::string& plain, const std::string& signature) {
        const std::string envelope =
            test::peer::MakeEnvelope(plain, ca.officer(1).certPem, test::kBankClient, test::kDemoClient);
        return brennox::WriteContainer(envelope, static_cast<uint32_t>(plain.size()), signature);
    }
    std::string BankSigned(const std::string& plain) {
        return Sealed(plain, test::peer::SignDetached(plain, ca.bank()));
    }
    void Deliver(const char* subject, const std::string& name, const std::string& sealed) {
        bank.Deliver(
            test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "", {{name, sealed}}));
    }
    void DeliverAnswer(const char* code, long id, long state, const std::string& sealed,
                       const char* errors = "0 0") {
        char subject[64];
        std::snprintf(subject, sizeof subject, "%s %ld %ld %s", code, id, state, errors);
        Deliver(subject, "a.cod", sealed);
    }
    // How the report names an answer to the payment order.
    static std::string Subject(long id) { return "PLATANS " + std::to_string(id) + " 4 "; }
    long Lines(long id) { return Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ?", &id); }
    std::string Log() { return Cp1251ToUtf8(inst.dir().read("mail.log")); }
    // Whether the session's report of refused answers names the text.
    bool Refused(const std::string& text) {
        for (auto& b : boxes)
            if (b.text.Find("Отклонены ответы банка") >= 0 && b.text.Find(text.c_str()) >= 0) return true;
        return false;
    }
};

// An answer and an encrypted file signed under a certificate the authority
// vouches for but that is not the bank's are refused, reported with the
// unusable answers and change nothing; the bank's own are taken.
TEST_F(BankWord, OnlyWhatTheBanksOwnKeySignedIsTheBanksWord) {
    const std::string text = "^Time=16.12.2026 10:00:00^Result=Принято^";
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> sign;
        std::string file; // over the file's archive
        bool banks;
        long order = 0;
    } cases[] = {
        {"the client's own officer",
         [&](const std::string& t) { return test::peer::SignDetached(t, ca.officer(1)); }, "", false},
        {"another client of the authority, carrying its certificate",
         [&](const std::string& t) { return SignCarryingCertificate(t, ca.officer(3)); }, "", false},
        {"the bank", [&](const std::string& t) { return test::peer::SignDetached(t, ca.bank()); }, "", true},
    };
    ASSERT_EQ(test::kOtherClient, ca.officer(3).clientId);
    int n = 0;
    for (Case& c : cases) {
        const std::string name = "f" + std::to_string(++n) + ".txt";
        const std::string zip = Zip({{name, "from the bank"}});
        c.order = NewPayment(18);
        // The lines bind the answer to its order: only the signer is at stake.
        const std::string bound = text + demobank::BindingItems(c.order, test::kDemoClient, 4);
        const std::string signature = c.sign(bound);
        ASSERT_FALSE(signature.empty()) << c.what;
        DeliverAnswer("PLATANS", c.order, 4, Sealed(bound, signature));
        const std::string fileSignature = c.banks  ? test::peer::SignDetached(zip, ca.bank())
                                          : n == 1 ? test::peer::SignDetached(zip, ca.officer(1))
                                                   : SignCarryingCertificate(zip, ca.officer(3));
        Deliver("FILE_FROM_BANK_CRYPT", name + ".zip", Sealed(zip, fileSignature));
        c.file = name;
    }
    RunSession(0, 1);
    const std::string log = Log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sQuery q = Load(c.order);
        EXPECT_EQ(c.banks ? 4 : 18, q.Err.Status);
        EXPECT_EQ(0, q.Err.ErrorType);
        EXPECT_EQ(c.banks, Lines(c.order) > 0);
        EXPECT_EQ(c.banks, fs::exists(inst.dir().native(("tmp/FilesFromBank/" + c.file).c_str())));
    }
    // The refused ones stay in the mailbox for the user, who kept them.
    EXPECT_EQ(4u, bank.Mailbox().size());
    EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8("подпись не принадлежит банку"))) << log;
    EXPECT_TRUE(Refused(Subject(cases[0].order)));
    EXPECT_TRUE(Refused(Subject(cases[1].order)));
    EXPECT_TRUE(Refused("FILE_FROM_BANK_CRYPT"));
    EXPECT_FALSE(Refused(Subject(cases[2].order)));
    EXPECT_EQ(Lines(cases[2].order), Count("SELECT count(*) FROM OrnQueryAnswer"));
}

// The bank's own signature binds its answer to the order, the client and the
// state its lines name: a man in the middle sends the bank's refusal of one
// order again naming another as executed, another client of the bank passes
// on the bank's answer to him. Both are refused, reported and change nothing;
// the bank's answer to the order it names is taken.
TEST_F(BankWord, TheBanksSignatureCountsOnlyForTheOrderClientAndStateItNames) {
    OfficeBoundLines(true);
    const long a = NewPayment(18), b = NewPayment(18);
    const std::string refusalOfA =
        demobank::ResultText(false, "нет средств") + demobank::BindingItems(a, test::kDemoClient, 20);
    const std::string toAnother =
        demobank::ResultText(true, "") + demobank::BindingItems(b, test::kOtherClient, 6);
    DeliverAnswer("PLATANS", b, 6, BankSigned(refusalOfA));
    DeliverAnswer("PLATANS", b, 6, BankSigned(toAnother));
    DeliverAnswer("PLATANS", a, 20, BankSigned(refusalOfA));
    RunSession(0, 1);
    EXPECT_EQ(18, Load(b).Err.Status);
    EXPECT_EQ(0, Lines(b));
    EXPECT_EQ(20, Load(a).Err.Status);
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8("относится к запросу ID " + std::to_string(a))))
        << log;
    EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8("относится к другому клиенту"))) << log;
    EXPECT_TRUE(Refused("PLATANS " + std::to_string(b) + " 6 "));
    EXPECT_EQ(2u, bank.Mailbox().size()); // kept for the user
}

// Where the bank binds its answer, the error the order shows is the one the
// bank signed: a subject that gives another (an executed order shown as a
// crypto failure, the accountant paying again) is refused and listed.
TEST_F(BankWord, ABoundAnswersErrorIsTheOneTheBankSigned) {
    const std::string executed = demobank::ResultText(true, "");
    const std::string refused = demobank::ResultText(false, "нет средств");
    struct Case {
        const char* what;
        long state;
        long signedType, signedCode; // the error the bank signed
        const char* subject;         // the error the subject gives
        bool taken;
        long order = 0;
    } cases[] = {
        {"executed, the subject a crypto failure", 6, 0, 0, "3 27", false},
        {"refused with an error, the subject none", 20, 5, 2, "0 0", false},
        {"refused with an error, the subject the same", 20, 5, 2, "5 2", true},
        {"executed, no error either", 6, 0, 0, "0 0", true},
    };
    for (Case& c : cases) {
        c.order = NewPayment(18);
        const std::string text =
            (c.state == 6 ? executed : refused) +
            demobank::BindingItems(c.order, test::kDemoClient, c.state, c.signedType, c.signedCode);
        DeliverAnswer("PLATANS", c.order, c.state, BankSigned(text), c.subject);
    }
    RunSession(0, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sQuery q = Load(c.order);
        EXPECT_EQ(c.taken ? c.state : 18, q.Err.Status);
        EXPECT_EQ(c.taken ? c.signedType : 0, q.Err.ErrorType);
        EXPECT_EQ(c.taken ? c.signedCode : 0, q.Err.Error);
        EXPECT_EQ(!c.taken, Refused("PLATANS " + std::to_string(c.order) + " " + std::to_string(c.state) +
                                    " " + c.subject));
    }
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("называет ошибку"))) << Log();
}

// A bank that answers with its content's lines alone (no binding lines),
// in its signed container. With the office's default the lines are required:
// its answers are listed and stay on the server whatever the user answers,
// and he is told what to set. With the setting off every answer is taken; a
// later refusal of an accepted order takes the bank's state, marked to be
// checked with the bank. Once the bank bound an answer, an unbound one is
// refused for good, whatever the setting.
TEST_F(BankWord, TheLinesAreRequiredWhereTheBankOrTheOfficeBindsAndNothingUnseenIsDeleted) {
    // The user deletes the unusable answers whenever asked.
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m);
        return m.buttons() == MB_YESNO ? IDNO : IDOK;
    });
    auto told = [&](long id) {
        for (auto& b : boxes)
            if (b.text.Find("без подписанных строк привязки оставлены") >= 0 &&
                b.text.Find(Subject(id).c_str()) >= 0 && b.text.Find("Требовать подписанные строки") >= 0)
                return true;
        return false;
    };
    const std::string accepted = demobank::ResultText(true, "принят");
    const std::string executed = demobank::ResultText(true, "");
    const std::string refused = demobank::ResultText(false, "нет средств");
    const long a = NewPayment(18), b = NewPayment(18), c = NewPayment(18);
    DeliverAnswer("PLATANS", a, 4, BankSigned(accepted));
    DeliverAnswer("PLATANS", b, 4, BankSigned(accepted));
    RunSession(0, 1);
    for (long id : {a, b}) {
        EXPECT_EQ(18, Load(id).Err.Status);
        EXPECT_EQ(0, Lines(id));
        EXPECT_TRUE(told(id)) << id;
        EXPECT_FALSE(Refused(Subject(id))) << id;
    }
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("не называет запрос"))) << Log();
    EXPECT_EQ(2u, bank.Mailbox().size());

    // The administrator turns the requirement off: what waited is taken.
    OfficeBoundLines(false);
    RunSession(0, 1);
    ASSERT_EQ(4, Load(a).Err.Status);
    ASSERT_EQ(4, Load(b).Err.Status);
    EXPECT_TRUE(bank.Mailbox().empty());
    // The bank refuses the accepted order a afterwards, naming nothing: its
    // state is taken, the row marked, the answer says to check it.
    DeliverAnswer("PLATANS", a, 20, BankSigned(refused));
    RunSession(0, 1);
    const sQuery q = Load(a);
    EXPECT_EQ(20, q.Err.Status);
    EXPECT_EQ(CQueryWnd::kRefusedAfterAcceptance, q.Err.ErrorType);
    EXPECT_NE(0, q.Err.Error);
    long id = a;
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam LIKE "
                       "'%после того, как документ был принят банком (состояние 4)%уточните%'",
                       &id));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam = "
                       "'Reason=нет средств'",
                       &id));
    EXPECT_EQ(0u, bank.ReceivedCount()); // nothing went again by itself

    // The bank binds an answer: from now on it always must.
    DeliverAnswer("PLATANS", c, 6, BankSigned(executed + demobank::BindingItems(c, test::kDemoClient, 6)));
    RunSession(0, 1);
    ASSERT_EQ(6, Load(c).Err.Status);
    boxes.clear();
    DeliverAnswer("PLATANS", b, 6, BankSigned(executed));
    RunSession(0, 1);
    EXPECT_EQ(4, Load(b).Err.Status);
    EXPECT_TRUE(Refused("PLATANS " + std::to_string(b) + " 6 "));
    EXPECT_FALSE(told(b));
    EXPECT_TRUE(bank.Mailbox().empty()); // refused for good, and the user deleted it
}

// Where the bank names nothing in its lines, two orders answered with the
// same text, each signed apart, are both taken; the very same signed
// attachment again is taken for no other order, and for its own is stored
// once and is none of the session's answers.
TEST_F(BankWord, TheSameTextSignedApartIsTakenForEachOrderTheSameAttachmentOnce) {
    OfficeBoundLines(false);
    const std::string executed = "^Time=16.12.2026 10:00:00^Result=Исполнен^";
    const long a = NewPayment(18), b = NewPayment(18), c = NewPayment(18);
    const std::string first = BankSigned(executed);
    DeliverAnswer("PLATANS", a, 6, first);
    DeliverAnswer("PLATANS", b, 6, BankSigned(executed));
    RunSession(0, 1);
    EXPECT_EQ(6, Load(a).Err.Status);
    EXPECT_EQ(6, Load(b).Err.Status);
    const long lines = Lines(a);
    EXPECT_LT(0, lines);
    EXPECT_EQ(lines, Lines(b));
    DeliverAnswer("PLATANS", c, 6, first);
    DeliverAnswer("PLATANS", a, 6, first);
    RunSession(0, 1);
    EXPECT_EQ(18, Load(c).Err.Status);
    EXPECT_EQ(0, Lines(c));
    EXPECT_EQ(lines, Lines(a));
    EXPECT_TRUE(answered.empty());
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("уже принят для другого запроса"))) << Log();
    EXPECT_EQ(1u, bank.Mailbox().size()); // the one for c, for the user to delete
}

// The bank's signature on an answer taken for one order, in every other
// encoding a man in the middle can make without the key: anything after its
// structure or in another length form is no signature; the content carried
// inside, the other ECDSA value, an unsigned attribute added or the signer
// twice are the same signature, which is taken for no other order. Where the
// bank names nothing in its lines, nothing else stops it.
TEST_F(BankWord, TheBanksSignatureIsTakenForOneOrderHoweverItIsEncoded) {
    OfficeBoundLines(false);
    const std::string text = demobank::ResultText(true, "");
    const std::string signature = test::peer::SignDetached(text, ca.bank());
    const long first = NewPayment(18);
    DeliverAnswer("PLATANS", first, 6, Sealed(text, signature));
    RunSession(0, 1);
    ASSERT_EQ(6, Load(first).Err.Status);
    const long lines = Lines(first);
    struct Case {
        const char* what;
        std::string signature;
        const char* reason;
        long order = 0;
    } cases[] = {
        {"a byte after it", signature + '\0', "при проверке подписи"},
        {"a longer length form", LongerLength(signature), "при проверке подписи"},
        {"the content carried inside", ContentInside(signature, text), CQueryWnd::kTakenForAnother},
        {"the ECDSA value (r, n - s)", OtherS(signature), CQueryWnd::kTakenForAnother},
        {"an unsigned attribute added", UnsignedAttribute(signature), CQueryWnd::kTakenForAnother},
        {"the signer twice", SignerTwice(signature), CQueryWnd::kDoubledSignature},
    };
    for (Case& c : cases) {
        ASSERT_FALSE(c.signature.empty()) << c.what;
        ASSERT_NE(signature, c.signature) << c.what;
        c.order = NewPayment(18);
        DeliverAnswer("PLATANS", c.order, 6, Sealed(text, c.signature));
    }
    RunSession(0, 1);
    const std::string log = Log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(18, Load(c.order).Err.Status);
        EXPECT_EQ(0, Lines(c.order));
        EXPECT_TRUE(Refused("PLATANS " + std::to_string(c.order) + " 6 "));
        const std::string line = Cp1251ToUtf8("PLATANS " + std::to_string(c.order) + " 6 ");
        const size_t at = log.find(line);
        EXPECT_NE(std::string::npos, at);
        if (at != std::string::npos) {
            EXPECT_NE(std::string::npos, log.find(Cp1251ToUtf8(c.reason), at)) << log;
        }
    }
    EXPECT_EQ(lines, Lines(first));
    EXPECT_EQ(std::size(cases), bank.Mailbox().size()); // listed, for the user to delete
}

// The bank's genuine answer names an order that never went to the bank: one
// prepared, one ready to send. Both are refused for what the database holds,
// not for anything the message says: they stay on the bank's server, whatever
// the user answers, and the user is told so. The ready one still goes in the
// same session, and the bank's answer to it then is stored; the answer that
// came before it went is taken for it in the next session, once it has gone,
// and the prepared one's stays, offered for no deletion.
TEST_F(BankWord, AnAnswerIsTakenOnlyForAnOrderThatWentToTheBank) {
    const long prepared = NewPayment(16), ready = NewPayment(17);
    for (long id : {prepared, ready})
        DeliverAnswer("PLATANS", id, 4,
                      BankSigned(test::Bound("^Time=16.12.2026 09:00:00^Result=Исполнен^", id, 4)));
    // The user deletes the unusable answers.
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m);
        return m.buttons() == MB_YESNO ? IDNO : IDOK;
    });
    auto kept = [&](long id) {
        for (auto& b : boxes)
            if (b.text.Find("оставлены на почтовом сервере") >= 0 && b.text.Find(Subject(id).c_str()) >= 0)
                return true;
        return false;
    };
    RunSession();
    EXPECT_EQ(16, Load(prepared).Err.Status);
    EXPECT_EQ(18, Load(ready).Err.Status);
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(0, Lines(prepared));
    EXPECT_EQ(0, Lines(ready));
    EXPECT_NE(std::string::npos, Log().find(Cp1251ToUtf8("не отправлялся в банк (его состояние 17)")));
    EXPECT_TRUE(kept(prepared));
    EXPECT_TRUE(kept(ready));
    EXPECT_FALSE(Refused(Subject(prepared)));
    EXPECT_FALSE(Refused(Subject(ready)));
    // Both kept, with the bank's answer to the order it now has.
    EXPECT_EQ(3u, bank.Mailbox().size());

    boxes.clear();
    RunSession(0, 1);
    EXPECT_EQ(1, Load(ready).Err.Status);
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = 'Result=Принято'"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = 'Result=Исполнен'"))
        << "the answer that came early is the ready one's now";
    EXPECT_EQ(16, Load(prepared).Err.Status);
    EXPECT_TRUE(kept(prepared));
    EXPECT_FALSE(kept(ready));
    EXPECT_FALSE(Refused(Subject(prepared)));
    EXPECT_FALSE(Refused(Subject(ready)));
    EXPECT_EQ(1u, bank.Mailbox().size()); // the prepared one's, for when it goes
}

// With "VIPProc" on, the bank's refusal of a statement request (the demo
// bank's own answer: its time, result and reason) is no statement: its lines
// are kept as for any other answer, so that the user reads the reason, and
// its message goes as handled.
TEST_F(BankWord, AShortAnswerToAStatementRequestKeepsTheBanksReason) {
    inst.writeIni("ornclient.ini", "VIPProc", "Enable", "1");
    Sql("UPDATE OrnQueryTypes SET MailCode = 'VPSKSEND80', ShortText3 = 'VPSKANS80', Option1 = 1, Option2 = "
        "1 "
        "WHERE QueryType = 80");
    sQuery request;
    request.QueryType = 80;
    request.Account = Account(3012, 12345678, 9);
    request.Officer = GetGlobalData()->CurrOfficer;
    request.Err.Status = 18;
    request.AddParam(sInputParam(0, 0, "Date1", "05.03.2026"));
    request.AddParam(sInputParam(0, 0, "Date2", "05.03.2026"));
    const long id = Store(request);
    const std::string reason = "Счет не принадлежит клиенту";
    DeliverAnswer(
        "VPSKANS80", id, 20,
        BankSigned(demobank::ResultText(false, reason) + demobank::BindingItems(id, test::kDemoClient, 20)));
    RunSession(0, 1);
    EXPECT_EQ(20, Load(id).Err.Status);
    long query = id;
    EXPECT_EQ(1, Count(("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam = 'Reason=" +
                        reason + "'")
                           .c_str(),
                       &query));
    EXPECT_EQ(0, Count("SELECT count(*) FROM Zu_Statement"));
    EXPECT_TRUE(bank.Mailbox().empty());
}

// The office's plain user, holding the mail's task, runs the session with
// his own login (on the server and on the embedded database alike):
// the bank's later unbound refusal of an order it accepted is stored as the
// administrator's session stores it, marked to be checked with the bank.
struct PlainUsersSession : mailtest::MailWorld {
    PlainUsersSession() : MailWorld(test::Installation::Logins::Plain) {}
    ~PlainUsersSession() override {
        if (MainConnection == &plain) MainConnection = &test::database();
        plain.ShutConnection();
    }
    // On the server the installation is his; on the embedded database the
    // administrator makes him a user (no administrator) holding the mail's
    // task, and the session works on his connection.
    void LogOnAsHim() {
        if (test::OnDatabaseServer()) {
            ASSERT_TRUE(inst.plainUser());
            return;
        }
        MarvoSql a;
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str()));
        ASSERT_NO_FATAL_FAILURE(
            mailtest::MakeMailUser(a, "plain_b", "Plain-user-2026", test::Installation::kPlainOfficer, "B"));
        a.ShutConnection();
        ASSERT_TRUE(plain.CreateConnect(nullptr, nullptr, "plain_b", "Plain-user-2026"));
        MainConnection = &plain;
    }
    MarvoSql plain;
    void Answer(long id, long state, const char* text) {
        char subject[64];
        std::snprintf(subject, sizeof subject, "DOCANS %ld %ld 0 0", id, state);
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                           {{"a.cod", mailtest::BankSeal(text, "BANKKEY")}}));
    }
};

TEST_F(PlainUsersSession, HisSessionStoresTheBanksRefusalAfterAcceptance) {
    LogOnAsHim();
    OfficeBoundLines(false);
    long id = NewOrder(18);
    Answer(id, 4, "^Time=16.12.2026 10:00:00^Result=Принято^");
    RunSession(0, 1);
    ASSERT_EQ(4, Load(id).Err.Status);
    Answer(id, 20, "^Time=16.12.2026 11:00:00^Result=Отказ^Reason=нет средств^");
    RunSession(0, 1);
    const sQuery q = Load(id);
    EXPECT_EQ(20, q.Err.Status);
    EXPECT_EQ(CQueryWnd::kRefusedAfterAcceptance, q.Err.ErrorType);
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam LIKE "
                       "'Внимание=%принят банком (состояние 4)%'",
                       &id));
    EXPECT_TRUE(bank.Mailbox().empty()) << "nothing waits at the bank";
    EXPECT_EQ(0u, bank.ReceivedCount()) << "nothing went again";
}

// The bank's refusal after any earlier answer of its, bound or not, is
// stored by his session as the administrator's stores it: the bank's state,
// marked to be checked with the bank, nothing left at the bank, nothing sent
// again (the mark keeps the order from going until he corrects it).
TEST_F(PlainUsersSession, HisSessionStoresTheBanksRefusalAfterAnyEarlierAnswer) {
    LogOnAsHim();
    OfficeBoundLines(false);
    const struct {
        long first;
        bool bound;
        const char* said; // what the marked line says of the earlier answer
    } cases[] = {
        {12, false, "после его ответа по документу (состояние 12)"},
        {30, false, "после его ответа по документу (состояние 30)"},
        {15, false, "после его ответа по документу (состояние 15)"},
        {4, true, "принят банком (состояние 4):"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        long id = NewOrder(18);
        // Each order's answers are texts of its own: the same text is never taken for another.
        const auto text = [&](const char* t, long state) {
            const std::string own = t + std::string("Order=") + std::to_string(id) + "^";
            return c.bound ? test::Bound(own, id, state) : own;
        };
        Answer(id, c.first, text("^Time=16.12.2026 10:00:00^Result=Принято^", c.first).c_str());
        RunSession(0, 1);
        ASSERT_EQ(c.first, Load(id).Err.Status);
        Answer(id, 20, text("^Time=16.12.2026 11:00:00^Result=Отказ^Reason=нет средств^", 20).c_str());
        RunSession(0, 1);
        const sQuery q = Load(id);
        EXPECT_EQ(20, q.Err.Status);
        EXPECT_EQ(CQueryWnd::kRefusedAfterAcceptance, q.Err.ErrorType);
        const std::string like = std::string("Внимание=%") + c.said + "%";
        EXPECT_EQ(1, test::CountRows(("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam "
                                      "LIKE '" + like + "'").c_str(),
                                     &id));
        EXPECT_TRUE(bank.Mailbox().empty()) << "nothing waits at the bank";
        EXPECT_EQ(0u, bank.ReceivedCount()) << "nothing went again";
        RunSession(1, 0);
        EXPECT_EQ(0u, bank.ReceivedCount()) << "the marked refusal is not sent before it is corrected";
    }
    const std::string log = Cp1251ToUtf8(inst.dir().read("mail.log"));
    EXPECT_EQ(std::string::npos, log.find("ERROR")) << log;
}

// The journal's "Ответ" of a query as its row reads it: the answer column of
// the query's header row from the list procedure the journal loads with.
std::string JournalAnswer(long id) {
    MarvoSql& sql = test::database();
    long officer = GetGlobalData()->CurrOfficer, type = -1, zero = 0, query = id;
    sql.SetProcCmd("OrnQueryList");
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@ForMail", &zero);
    sql.SetParam("@ReestrType", &zero);
    sql.SetParam("@Offc", &zero);
    sql.SetParam("@QueryID", &query);
    char columns[16][256] = {};
    std::string answer = "(no row)";
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                for (auto& c : columns)
                    sql.Bind(c, 255);
                while (sql.Fetch())
                    if (answer == "(no row)" && std::atol(columns[0]) == id) answer = columns[12];
            }
    EXPECT_EQ(1, sql.GetReturnValue());
    return answer;
}

// The bank refuses an order; its user corrects it as the journal stores a
// correction and signs it; the session sends it again: from then on the
// journal's row shows no answer until the bank's new one comes, while the
// refusal's lines and its state stay in the order's history.
void RefusedOrderCorrectedAndSentAgain(mailtest::MailWorld& w, long officer) {
    struct Officer {
        long before = GetGlobalData()->CurrOfficer;
        ~Officer() { GetGlobalData()->CurrOfficer = before; }
    } kept;
    GetGlobalData()->CurrOfficer = officer;
    long id = w.NewOrder(18);
    const auto answer = [&](long state, const std::string& text) {
        char subject[64];
        std::snprintf(subject, sizeof subject, "DOCANS %ld %ld 0 0", id, state);
        w.bank.Deliver(
            test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                  {{"a.cod", mailtest::BankSeal(test::Bound(text, id, state), "BANKKEY")}}));
    };
    answer(20, "^Time=16.12.2026 10:00:00^Result=Отказано^Reason=нет денег^");
    w.RunSession(0, 1);
    ASSERT_EQ(20, w.Load(id).Err.Status);
    EXPECT_EQ("Отказано: нет денег", JournalAnswer(id));
    sQuery q = w.Load(id);
    for (auto& p : q.InputParams)
        if (!std::strcmp(p.Name, "Summa")) p.Value = "90.00";
    q.Err.Status = 16;
    q.Err.ErrorType = q.Err.Error = 0;
    ASSERT_EQ(1, q.Update(1, &test::database(), 1)) << test::database().GetReturnMess();
    test::SignAsTheJournal(q, test::database(), 17);
    EXPECT_EQ("Отказано: нет денег", JournalAnswer(id)) << "the refusal stays shown while it is corrected";
    w.RunSession(1, 0);
    ASSERT_EQ(1u, w.bank.ReceivedCount());
    EXPECT_EQ(18, w.Load(id).Err.Status);
    EXPECT_EQ("", JournalAnswer(id)) << "the old refusal shown for the order sent again";
    EXPECT_EQ(1, w.Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam = "
                         "'Reason=нет денег'",
                         &id));
    EXPECT_EQ(1, w.Count("SELECT count(*) FROM OrnQueryStateHistory WHERE QueryID = ? AND Status = 20", &id));
    // The bank's new answer (the loopback bank accepts what it opens).
    w.RunSession(0, 1);
    EXPECT_EQ(1, w.Load(id).Err.Status);
    EXPECT_EQ("Принято", JournalAnswer(id));
}

TEST_F(PlainUsersSession, HisCorrectedOrderSentAgainShowsNoOldRefusal) {
    LogOnAsHim();
    RefusedOrderCorrectedAndSentAgain(*this, test::Installation::kPlainOfficer);
}

// The same road under the program's own login on the server.
struct ProgramsSession : mailtest::MailWorld {
    ProgramsSession() : MailWorld(test::Installation::Logins::Program) {}
};

TEST_F(ProgramsSession, ACorrectedOrderSentAgainShowsNoOldRefusal) {
    RefusedOrderCorrectedAndSentAgain(*this, inst.officer());
}

// With "VIPProc" on, a statement the bank makes itself (a query of type 81
// of its own, with its blocks of the query) is loaded by his session into
// the statement tables, from its answer lines on: the day's final one of
// the account its blocks name, kept with the query the bank made.
TEST_F(PlainUsersSession, HisSessionLoadsAStatementTheBankMakesItself) {
    LogOnAsHim();
    OfficeBoundLines(false);
    inst.writeIni("ornclient.ini", "VIPProc", "Enable", "1");
    Sql("UPDATE OrnQueryTypes SET MailCode = 'VPSKSEND81', ShortText3 = 'VPSKANS81', Option1 = 1, Option2 = 1 "
        "WHERE QueryType = 81");
    const std::string text =
        "^PER_SEND=1^QueryType=81^Acc=3012123456789^INPARAM=Date1=05.03.2026^PER_SEND=0^Header1=05.03.2026"
        "^Header2=3^Header3=ООО Демо^Header4=^Header5=^DateIn=05.03.2026^DateOut=05.03.2026^Time=05.03.2026 "
        "10:11:12^DocCount=1^DocDate=05.03.2026^Db=5^Num=1^";
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "VPSKANS81 0 12 0 0", "",
                                       {{"a.cod", mailtest::BankSeal(text, "BANKKEY")}}));
    RunSession(0, 1);
    const std::string log = Cp1251ToUtf8(inst.dir().read("mail.log"));
    long made = Count("SELECT max(ID) FROM OrnQuery WHERE QueryType = 81");
    EXPECT_EQ(12, Load(made).Err.Status) << log;
    // Read as the administrator reads the statements.
    EXPECT_EQ(1, test::CountRows(test::adminDatabase(),
                                 "SELECT count(*) FROM Zu_Statement WHERE IsTotal = 1 AND AccBalance = 3012 AND "
                                 "AccClient = 12345678 AND AccKey = 9 AND FullQueryID = ?",
                                 &made))
        << log << Cp1251ToUtf8(inst.dir().read("tmp/zulog.txt"));
    EXPECT_EQ(1, test::CountRows(test::adminDatabase(), "SELECT count(*) FROM Zu_StateRec"));
    EXPECT_TRUE(bank.Mailbox().empty());
    EXPECT_EQ(std::string::npos, log.find("ERROR")) << log;
}

// A user who reads the office's mailbox computes the marks the bank's answer
// to his order leaves once stored, and plants them: a mark names no stored
// answer, so the answer is stored under it and goes from the bank's server;
// the same message again is the replay it now is.
TEST_F(PlainUsersSession, APlantedMarkWithoutItsAnswerDeletesNothing) {
    LogOnAsHim();
    OfficeBoundLines(false);
    // Every mark a reader of the mailbox can compute from the bank's message:
    // its receipt, its signed attachment's for the order, and the attachment
    // taken for another order that holds no answer or for a query the bank
    // made that no message with it made.
    enum class Plant { Received, Answer, Elsewhere, ElsewhereBanks };
    for (const Plant plant : {Plant::Received, Plant::Answer, Plant::Elsewhere, Plant::ElsewhereBanks}) {
        SCOPED_TRACE(static_cast<int>(plant));
        long id = NewOrder(18);
        const long other = NewOrder(18);
        // Each case's answer a message of its own.
        const std::string text = "^Time=16.12.2026 10:00:0" + std::to_string(static_cast<int>(plant)) +
                                 "^Result=Принято^";
        char subject[64];
        std::snprintf(subject, sizeof subject, "DOCANS %ld 4 0 0", id);
        const std::string sealed = mailtest::BankSeal(text, "BANKKEY");
        const std::string message =
            test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "", {{"a.cod", sealed}});
        CMailMessage read;
        ASSERT_TRUE(read.Parse(message));
        // The content as the session reads it: the text and who signed it.
        CQueryWnd::AnswerMarks marks;
        CQueryWnd::AddSealed(marks, std::vector<unsigned char>(sealed.begin(), sealed.end()),
                             text + "AppSign=^FIOSign=^KeySign=BANKKEY^");
        ASSERT_FALSE(marks.sealed.empty());
        std::vector<std::string> keys;
        const std::string digest = marks.sealed.front().GetString();
        switch (plant) {
        case Plant::Received:
            keys = {CQueryWnd::ReceivedKey(read).GetString()};
            break;
        case Plant::Answer:
            keys = {"answer:" + std::to_string(id) + ":" + digest};
            break;
        case Plant::Elsewhere:
            keys = {"answer:" + std::to_string(other) + ":" + digest, "signed:" + digest};
            break;
        case Plant::ElsewhereBanks:
            keys = {"answer:0:" + digest, "signed:" + digest};
            break;
        }
        // Planted with the plain user's own login.
        for (const std::string& key : keys)
            PlantMark(key);
        bank.Deliver(message);
        RunSession(0, 1);
        const std::string log = Cp1251ToUtf8(inst.dir().read("mail.log"));
        EXPECT_EQ(4, Load(id).Err.Status) << log;
        EXPECT_EQ(1,
                  Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam = 'Result=Принято'",
                        &id))
            << log;
        EXPECT_EQ(18, Load(other).Err.Status);
        // The planted marks are the very ones the answer leaves: none of another's made beside them.
        const std::string made =
            "SELECT count(*) FROM OrnMailProcessed WHERE MessageID LIKE 'answer:" + std::to_string(id) + ":%'";
        EXPECT_EQ(1, Count(made.c_str()));
        EXPECT_TRUE(bank.Mailbox().empty()) << log;
        EXPECT_EQ(std::string::npos, log.find("ERROR")) << log;
        // Listed again, it is the stored answer's replay: nothing is stored twice.
        const long lines = Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ?", &id);
        bank.Deliver(message);
        RunSession(0, 1);
        const std::string again = Cp1251ToUtf8(inst.dir().read("mail.log"));
        EXPECT_NE(std::string::npos, again.find(Cp1251ToUtf8("ответ уже сохранен, повтор не сохраняется"))) << again;
        EXPECT_EQ(lines, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ?", &id));
        EXPECT_TRUE(bank.Mailbox().empty());
    }
}

// A mark counts only with the answer it names. A reader of the mailbox
// plants the content mark of the bank's second refusal of his corrected
// order (the first refusal was stored before the order went again), or a
// mark naming his own answered order for the bank's answer to another
// order: each session stores the waiting answer, and its message goes from
// the bank's server only after. On the server his login cannot plant the
// mark of a query's answer at all.
TEST_F(PlainUsersSession, APlantedMarkOfASecondRefusalOrOfHisAnsweredOrderDeletesNothing) {
    LogOnAsHim();
    const auto deliver = [&](long id, long state, const std::string& text, CQueryWnd::AnswerMarks* marks) {
        char subject[64];
        std::snprintf(subject, sizeof subject, "DOCANS %ld %ld 0 0", id, state);
        const std::string bound = test::Bound(text, id, state);
        const std::string sealed = mailtest::BankSeal(bound, "BANKKEY");
        if (marks)
            CQueryWnd::AddSealed(*marks, std::vector<unsigned char>(sealed.begin(), sealed.end()),
                                 bound + "AppSign=^FIOSign=^KeySign=BANKKEY^");
        return test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "", {{"a.cod", sealed}});
    };
    const auto plant = [&](const std::string& key) { PlantMark(key); };
    for (const bool ownAnswered : {false, true}) {
        SCOPED_TRACE(ownAnswered ? "a mark naming his own answered order" : "the mark of a second refusal");
        long id = NewOrder(18);
        long named = id; // the query the planted mark names
        std::string text;
        long state = 20;
        if (!ownAnswered) {
            bank.Deliver(deliver(id, 20, "^Time=16.12.2026 10:00:00^Result=Отказ^Reason=первый^", nullptr));
            RunSession(0, 1);
            ASSERT_EQ(20, Load(id).Err.Status);
            // Corrected and sent again.
            Sql(("UPDATE OrnQuery SET Status = 16 WHERE ID = " + std::to_string(id)).c_str());
            Sql(("UPDATE OrnQuery SET Status = 18 WHERE ID = " + std::to_string(id)).c_str());
            text = "^Time=16.12.2026 12:00:00^Result=Отказ^Reason=второй^";
        } else {
            named = NewOrder(18);
            bank.Deliver(deliver(named, 4, "^Time=16.12.2026 10:00:00^Result=Принято^", nullptr));
            RunSession(0, 1);
            ASSERT_EQ(4, Load(named).Err.Status);
            text = "^Time=16.12.2026 11:00:00^Result=Принято^Reason=другой^";
            state = 4;
        }
        CQueryWnd::AnswerMarks marks;
        const std::string message = deliver(id, state, text, &marks);
        ASSERT_FALSE(marks.sealed.empty());
        const std::string digest = marks.sealed.front().GetString();
        plant("answer:" + std::to_string(named) + ":" + digest);
        if (ownAnswered) plant("signed:" + digest);
        bank.Deliver(message);
        RunSession(0, 1);
        const std::string log = Cp1251ToUtf8(inst.dir().read("mail.log"));
        EXPECT_EQ(state, Load(id).Err.Status) << log;
        const char* line = ownAnswered ? "Reason=другой" : "Reason=второй";
        EXPECT_EQ(1, Count(("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam = '" +
                            std::string(line) + "'")
                               .c_str(),
                           &id))
            << log;
        EXPECT_EQ(std::string::npos, log.find(Cp1251ToUtf8(CQueryWnd::kTakenForAnother))) << log;
        EXPECT_TRUE(bank.Mailbox().empty()) << log;
    }
}

// A query the bank makes itself (ID 0 in the subject: a statement it sends
// unasked, stored by the session, or a card-index message, stored by its
// module) is known as stored only by the query made of that very message.
// A reader of the mailbox computes the marks its storing leaves and plants
// them before it is stored: the message is stored under them and goes from
// the bank's server, never deleted unstored; listed again (a second
// session, or one cut between the store and the delete) it is the replay it
// then is, stored once. His own write of the message's identity into a
// query the bank made before (on the server, where his login writes rows
// himself) is left out, and the new message is stored all the same.
TEST_F(PlainUsersSession, APlantedMarkOfAMessageTheBankMakesDeletesNothing) {
    LogOnAsHim();
    OfficeBoundLines(false);
    Sql("UPDATE OrnQueryTypes SET MailCode = 'VPSKSEND81', ShortText3 = 'VPSKANS81', Option1 = 1, Option2 = 1 "
        "WHERE QueryType = 81");
    Sql("UPDATE OrnQueryTypes SET MailCode = 'NBDOCREQ', ShortText3 = 'NBDOCANS', Option1 = 1, Option2 = 1 "
        "WHERE QueryType = 900");
    const struct Road {
        const char* what;
        long type;
        const char* subject;
        std::function<std::string(int)> text; // each case's message a message of its own
        // The content as the session reads it, by which its marks are left;
        // the session signs the whole over with who signed it, a module each
        // attachment's text (byModule).
        std::function<std::string(const std::string&)> content;
        bool byModule;
        long state;
        const char* line;
    } roads[] = {
        {"a statement, stored by the session", 81, "VPSKANS81 0 12 0 0",
         [](int n) {
             return "^PER_SEND=1^QueryType=81^Acc=3012123456789^INPARAM=Date1=05.03.2026^PER_SEND=0"
                    "^Header1=05.03.2026^Time=05.03.2026 10:11:1" +
                    std::to_string(n) + "^DocCount=0^";
         },
         [](const std::string& text) { return text + "AppSign=^FIOSign=^KeySign=BANKKEY^"; }, false, 12,
         "DocCount=0"},
        {"a card-index message, stored by its module", 900, "NBDOCANS 0 1 0 0",
         [](int n) {
             return "^PER_SEND=1^QueryType=900^Acc=3012123456789^INPARAM=Date=05.03.2026^PER_SEND=0^Doc=1" +
                    std::to_string(n) + ";05.03.2026;20.10^";
         },
         [](const std::string& text) { return text + '\0'; }, true, 1, "Doc=1%"},
    };
    enum class Plant { None, Received, Content, Sealed, Identity };
    int n = 0;
    for (const Road& road : roads)
        for (const Plant plant : {Plant::None, Plant::Received, Plant::Content, Plant::Sealed, Plant::Identity}) {
            SCOPED_TRACE(road.what);
            SCOPED_TRACE(static_cast<int>(plant));
            if (plant == Plant::Identity && !test::OnDatabaseServer()) continue; // his writes are the program's there
            const std::string text = road.text(n++);
            const std::string sealed = mailtest::BankSeal(text, "BANKKEY");
            const std::string message =
                test::MakeBankMessage("bank@bank.example", "client@demo.example", road.subject, "", {{"a.cod", sealed}});
            CMailMessage read;
            ASSERT_TRUE(read.Parse(message));
            const std::string content = road.content(text);
            CQueryWnd::AnswerMarks marks;
            CQueryWnd::AddSealed(marks, std::vector<unsigned char>(sealed.begin(), sealed.end()),
                                 road.byModule ? text : content);
            ASSERT_FALSE(marks.sealed.empty());
            marks.whole = CQueryWnd::ContentDigest(content);
            const std::string received = CQueryWnd::ReceivedKey(read).GetString();
            const std::string textMark = "text:0:" + std::string(marks.whole.GetString());
            const std::string sealedMark = "answer:0:" + std::string(marks.sealed.front().GetString());
            std::vector<std::string> keys;
            switch (plant) {
            case Plant::None:
                break;
            case Plant::Received:
            case Plant::Identity:
                keys = {received};
                break;
            case Plant::Content:
                keys = {textMark};
                break;
            case Plant::Sealed:
                keys = {sealedMark, "signed:" + std::string(marks.sealed.front().GetString())};
                break;
            }
            // Planted with the plain user's own login.
            MarvoSql& own = *MainConnection;
            for (const std::string& key : keys)
                PlantMark(key);
            const std::string ofType = "SELECT count(*) FROM OrnQuery WHERE QueryType = " + std::to_string(road.type);
            const std::string last = "SELECT max(ID) FROM OrnQuery WHERE QueryType = " + std::to_string(road.type);
            const long before = Count(ofType.c_str());
            if (plant == Plant::Identity) {
                // The identity the new message's query would keep, written by him
                // into the query the bank made in the case before, back in the
                // state of being taken in, whose parameters his rights let him write.
                long made = Count(last.c_str());
                Sql(("UPDATE OrnQuery SET Status = 13 WHERE ID = " + std::to_string(made)).c_str());
                const CString identity = CQueryWnd::BankMessageIdentity(read, marks);
                for (const CString& value : {identity, marks.sealed.front()}) {
                    own.SetLangCmd("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES "
                                   "(?, 90 + length(?), 'BankMessage', ?)");
                    own.SetParam("@QueryID", &made);
                    own.SetParam("@Length", value.GetString());
                    own.SetParam("@Value", value.GetString());
                    EXPECT_EQ(1, own.ExecProc()) << own.GetReturnMess();
                    EXPECT_EQ(0, Count(("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = ? AND Value = '" +
                                        std::string(value.GetString()) + "'")
                                           .c_str(),
                                       &made));
                }
            }
            bank.Deliver(message);
            RunSession(0, 1);
            const std::string log = Cp1251ToUtf8(inst.dir().read("mail.log"));
            EXPECT_EQ(before + 1, Count(ofType.c_str())) << log;
            long made = Count(last.c_str());
            EXPECT_EQ(road.state, Load(made).Err.Status) << log;
            EXPECT_EQ(1, Count(("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ? AND OutputParam LIKE '" +
                                std::string(road.line) + "'")
                                   .c_str(),
                               &made))
                << log;
            // The marks planted are the very ones its storing leaves.
            for (const std::string& key : {received, textMark, sealedMark})
                EXPECT_EQ(1, Count(("SELECT count(*) FROM OrnMailProcessed WHERE MessageID = '" + key + "'").c_str()))
                    << key;
            EXPECT_TRUE(bank.Mailbox().empty()) << log;
            EXPECT_EQ(std::string::npos, log.find("ERROR")) << log;
            // Listed again, it is the stored document's replay: nothing is stored twice.
            const auto replays = [&](const std::string& text) {
                const std::string said = Cp1251ToUtf8("ответ уже сохранен, повтор не сохраняется");
                size_t count = 0;
                for (size_t at = text.find(said); at != std::string::npos; at = text.find(said, at + 1))
                    ++count;
                return count;
            };
            bank.Deliver(message);
            RunSession(0, 1);
            const std::string again = Cp1251ToUtf8(inst.dir().read("mail.log"));
            EXPECT_EQ(replays(log) + 1, replays(again)) << again;
            EXPECT_EQ(before + 1, Count(ofType.c_str())) << again;
            EXPECT_TRUE(bank.Mailbox().empty());
        }
}

// The bank's text message is known as shown by the text the bank message
// viewer keeps: its mark, planted before it comes, hides nothing (the text
// is kept and the message goes from the server); the same text again, under
// a new Message-ID, is kept once.
TEST_F(PlainUsersSession, APlantedMarkOfTheBanksTextHidesNothing) {
    LogOnAsHim();
    inst.writeIni("OrnClient.ini", "Xandelor", "IsShowMessageDialogInPost", "0"); // kept, not shown
    const std::string text = "^Банк не работает 2 января^";
    const std::string sealed = mailtest::BankSeal(text, "BANKKEY");
    CQueryWnd::AnswerMarks marks;
    CQueryWnd::AddSealed(marks, std::vector<unsigned char>(sealed.begin(), sealed.end()), text);
    ASSERT_FALSE(marks.sealed.empty());
    const std::string mark = "attention:" + std::string(marks.sealed.front().GetString());
    PlantMark(mark); // with his own login
    ui.onMessage([this](const test::MessageRecord& m) {
        boxes.push_back(m);
        // The session ends with its summary; the user leaves the mail.
        if (m.caption == "Отчет по отправке/приему сообщений") return IDYES;
        return m.buttons() == MB_YESNO ? IDNO : IDOK;
    });
    ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
        d.click(IDOK);
        d.pumpUntil([&] { return d.ended(); });
    });
    const auto log = [&] { return Cp1251ToUtf8(inst.dir().read("mail.log")); };
    const auto said = [&](const char* what) {
        const std::string seen = log(), words = Cp1251ToUtf8(what);
        size_t count = 0;
        for (size_t at = seen.find(words); at != std::string::npos; at = seen.find(words, at + 1))
            ++count;
        return count;
    };
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        bank.Deliver(demobank::ComposeBankMessage("bank@bank.example", "client@demo.example", "ATTENTION", "",
                                                  {{"m.cod", sealed}}, "<t." + std::to_string(n) + "@bank.example>"));
        EXPECT_EQ(0, Brennox());
        EXPECT_EQ(1, Count("SELECT count(*) FROM OrnBankMsgText WHERE ID = 0 AND Str LIKE '%Банк не работает 2 января%'"))
            << log();
        EXPECT_TRUE(bank.Mailbox().empty()) << log();
        EXPECT_EQ(1u, said("отмечено полученным, но не сохранено: показывается")) << log();
        EXPECT_EQ(n == 1 ? 0u : 1u, said("уже получено, повтор не показывается")) << log();
    }
    EXPECT_EQ(1, Count(("SELECT count(*) FROM OrnMailProcessed WHERE MessageID = '" + mark + "'").c_str()));
}

} // namespace
