// The bank's half of the tests' crypto module (mail/tests/fixtures): what the
// bank seals for the client and opens of what the client sealed, and a bank
// that answers sealed requests sealed. The scheme: the encrypted part is
// "ENC:" and the plain bytes XOR 0x5A, the signature "SIG:<key>:<FNV-1a of
// the plain bytes, 8 hex digits>", both in the mail module's container (a
// 4-byte length of the encrypted part, a 4-byte plain length, the encrypted
// part, a 4-byte length of the signature, the signature; numbers
// little-endian).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "demobank/answers.h"
#include "outside/tollivane/mailmessage.h"
#include "testing/bank/loopback_bank.h"

namespace test {

namespace bank_crypto_detail {

inline std::string Le32(uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// The number at `at`, which moves past it; false where the data ends first.
inline bool ReadLe32(const std::string& data, size_t& at, uint32_t& v) {
    if (data.size() - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(data[at + i])) << (8 * i);
    at += 4;
    return true;
}

} // namespace bank_crypto_detail

// The plain text sealed for the client and signed with the bank's key; a key
// whose name begins with "BAD" signs amiss (a forged answer).
inline std::string BankSeal(const std::string& plain, const std::string& key) {
    using bank_crypto_detail::Le32;
    std::string enc = "ENC:";
    for (char c : plain)
        enc += static_cast<char>(c ^ 0x5A);
    uint32_t h = 2166136261u;
    for (unsigned char c : plain)
        h = (h ^ c) * 16777619u;
    if (key.rfind("BAD", 0) == 0) ++h;
    char sig[128];
    std::snprintf(sig, sizeof sig, "SIG:%s:%08x", key.c_str(), h);
    const std::string signature = sig;
    return Le32(static_cast<uint32_t>(enc.size())) + Le32(static_cast<uint32_t>(plain.size())) + enc +
           Le32(static_cast<uint32_t>(signature.size())) + signature;
}

// The plain text of a container the client sealed; false when it is no whole
// container, holds no "ENC:" part or its plain length is not what it says.
inline bool BankOpen(const std::string& container, std::string& plain) {
    using bank_crypto_detail::ReadLe32;
    size_t at = 0;
    uint32_t encLength = 0, plainLength = 0, sigLength = 0;
    if (!ReadLe32(container, at, encLength) || !ReadLe32(container, at, plainLength) ||
        container.size() - at < encLength)
        return false;
    const std::string enc = container.substr(at, encLength);
    at += encLength;
    if (!ReadLe32(container, at, sigLength) || container.size() - at < sigLength) return false;
    if (enc.rfind("ENC:", 0) != 0) return false;
    plain.clear();
    for (size_t i = 4; i < enc.size(); ++i)
        plain += static_cast<char>(enc[i] ^ 0x5A);
    return plain.size() == plainLength;
}

// The answer text closed by the items the bank signs to bind it to the
// query, the tests' client "DEMO" and the state (demobank::BindingItems).
inline std::string Bound(const std::string& answerText, long id, long state) {
    return answerText + demobank::BindingItems(id, "DEMO", state);
}

// The bank takes each message whose subject names a query ("<code> <ID> ...")
// and whose first attachment the client sealed: the plain text goes to sent
// (the subject to subject where given) and the bank answers "<answerCode>
// <ID> 12 0 0" with answerText sealed as "a.cod". Other messages stay
// unanswered. sent and subject must outlive the bank's receiving.
inline void AnswerSealed(LoopbackBank& bank, const std::string& answerCode, const std::string& answerText,
                         std::string& sent, std::string* subject = nullptr) {
    bank.OnReceive([&bank, answerCode, answerText, &sent, subject](const std::string& raw) {
        CMailMessage m;
        if (!m.Parse(raw) || m.m_Attachments.empty()) return;
        const std::string received = m.m_sSubject.GetString();
        if (subject) *subject = received;
        long id = 0;
        char code[32] = {};
        if (std::sscanf(received.c_str(), "%31s %ld", code, &id) != 2) return;
        const auto& d = m.m_Attachments[0].Data;
        if (!BankOpen(std::string(d.begin(), d.end()), sent)) return;
        const std::string answer = answerCode + " " + std::to_string(id) + " 12 0 0";
        bank.Deliver(MakeBankMessage("bank@bank.example", "client@demo.example", answer, "",
                                     {{"a.cod", BankSeal(Bound(answerText, id, 12), "BANKKEY")}}));
    });
}

} // namespace test
