// Signing and signature checks of the working object.
#include <cstdlib>
#include <cstring>

#include "fileroutines.h"
#include "qnavest.h"
#include "vespiran.h"

namespace {

// The common name and key id of a certificate as "^CN=%s^PUB_KEY_ID=%s^".
std::string SignerInfo(const std::string& cn, const std::string& keyId) {
    return "^CN=" + cn + "^PUB_KEY_ID=" + keyId + "^";
}

} // namespace

// Signs data for the caller, first holding the own certificate to the client named in signer. A
// null or empty signer skips that comparison. The result is 0 with out and outLength filled; on a
// failure neither is written. withCert changes the flags given to the provider and the name under
// which errors are recorded.
int CQNAvestCrypto::Sign(const char* signer, const void* data, int length, void* out, int outCapacity,
                         int* outLength, bool withCert) {
    const char* place = withCert ? "CQNAvestCrypto::SignWithCert" : "CQNAvestCrypto::Sign";
    m_lastError.Empty();
    if (int rc = Open(0)) return rc;
    if (!data || length < 0 || !out || !outLength) return Fail(AVCM_E_BAD_PARAM, place, "AvCmSign");
    if (signer && *signer) {
        AVCM_HANDLE own = 0;
        uint32_t size = 4;
        // The handle received here is the caller's to release, so each way out of this block
        // closes it before returning.
        uint32_t code = m_session.f.GetObjectInfo(m_session.m_session, AVCM_OBJ_OWN_CERT, &own, &size, 0);
        if (code) return Fail(code, place, "AvCmGetObjectInfo");
        std::string id;
        code = ClientIdOf(own, id);
        if (code) {
            Fail(code, place, "AvCmGetCertAttr - получение идентификатора клиента в ОРТ");
            Close(own);
            return -2;
        }
        // With Avest2 a differing id does not stop the signing, though a failure to read the id
        // has already done so above. For another kind, a signer "DEMO" against a certificate of
        // "OTHER" ends in VESPIRAN_KEY_NOT_HERE and nothing is signed.
        if (Kind() != ProviderKind::Avest2 && id != signer) {
            CString line;
            line.Format(
                "%s *** Подпись *** Идентификатор подписывающего клиента (%s) отличается от значения в "
                "выбранном сертификате (%s)",
                place, signer, id.c_str());
            m_session.WriteLog(line);
            // There is no provider code for a mismatch, so the text is set directly instead of
            // through Fail.
            m_lastError = line;
            Close(own);
            return VESPIRAN_KEY_NOT_HERE;
        }
        Close(own);
    }
    ProviderBuffer signature;
    // The provider chooses the buffer and its length, so the size is known only once the signing
    // is done. The two flag words differ in a single bit, 0x100000, set when withCert is asked
    // for.
    uint32_t code = m_session.f.Sign(m_session.m_session, data, static_cast<uint32_t>(length),
                                     &signature.data, &signature.length, withCert ? 0x3102100u : 0x3002100u);
    if (code) {
        Fail(code, place, "AvCmSign");
        if (code == AVCM_E_KEY_LOCKED) {
            // The data is the payment instruction: its length says enough.
            CString line;
            line.Format("Текст сообщения не подписан, длина: %d", length);
            m_session.WriteLog(line);
        }
        return -2;
    }
    // The fit is tested before the copy: a signature of 900 bytes for an outCapacity of 512 is
    // reported as too small, with out and outLength left as they were.
    if (signature.length > static_cast<uint32_t>(outCapacity))
        return Fail(AVCM_E_BUFFER_TOO_SMALL, place, "AvCmSign");
    std::memcpy(out, signature.data, signature.length);
    *outLength = static_cast<int>(signature.length);
    return 0;
}

// Signs with the key of the current session, whoever it belongs to, and tells the caller who that
// was instead of comparing it with an expected client.
int CQNAvestCrypto::SignOfCurrKey(char* info, int infoSize, const void* data, int length, void* out,
                                  int outCapacity, int* outLength) {
    const char* place = "CQNAvestCrypto::SignOfCurrKey";
    m_lastError.Empty();
    // Cleared before anything can fail, so that after an error info holds an empty string and not
    // the signer of an earlier call.
    if (info && infoSize > 0) info[0] = '\0';
    if (int rc = Open(0)) return rc;
    // This call needs an own certificate to describe, so a session marked m_noAuth is turned away
    // before anything is signed.
    if (m_session.m_noAuth) return -5;
    if (!data || length < 0 || !out || !outLength) return Fail(AVCM_E_BAD_PARAM, place, "AvCmSign");
    ProviderBuffer signature;
    uint32_t code = m_session.f.Sign(m_session.m_session, data, static_cast<uint32_t>(length),
                                     &signature.data, &signature.length, 0x3002100u);
    if (code) return Fail(code, place, "AvCmSign");
    if (signature.length > static_cast<uint32_t>(outCapacity))
        return Fail(AVCM_E_BUFFER_TOO_SMALL, place, "AvCmSign");
    std::memcpy(out, signature.data, signature.length);
    *outLength = static_cast<int>(signature.length);
    // The signature is already in out by now. If the certificate cannot be read the call still
    // fails, so the return value decides and not a filled outLength.
    AVCM_HANDLE own = 0;
    uint32_t size = 4;
    code = m_session.f.GetObjectInfo(m_session.m_session, AVCM_OBJ_OWN_CERT, &own, &size, 0);
    if (code) return Fail(code, place, "AvCmGetObjectInfo");
    std::string subject, keyId;
    code = TextAttr(own, AVCM_SUBJECT, nullptr, subject, 10000);
    // Read only if the subject was, so that code keeps the first failure for the report below.
    if (!code) code = TextAttr(own, AVCM_PUB_KEY_ID, nullptr, keyId, 250);
    if (code) {
        Fail(code, place, "AvCmGetCertAttr");
        Close(own);
        return -2;
    }
    // For a common name "Demo" and a key id "01AB" the caller gets "^CN=Demo^PUB_KEY_ID=01AB^".
    if (info) CopyOut(info, infoSize, SignerInfo(CommonNameOf(subject), keyId).c_str());
    Close(own);
    return 0;
}

// Makes a signed message that carries its own content and returns it as Base64 text, the form
// CAPICOMCheckSign takes. The client comparison and the key id are both optional, and both are
// dealt with before the signing.
int CQNAvestCrypto::CAPICOMSign(const char* signer, const void* data, int length, CString* text,
                                const char** textPointer, int sixth, char* keyId) {
    const char* place = "CQNAvestCrypto::Sign";
    m_lastError.Empty();
    int rc = Open(0);
    // A result of -5 from Open does not stop this call, unlike in Sign, which returns whatever
    // nonzero value Open gives.
    if (rc && rc != -5) return rc;
    if (!data || length < 0 || !text) return Fail(AVCM_E_BAD_PARAM, place, "AvCmSign");
    bool check = signer && *signer;
    // Both wishes need the own certificate, so it is fetched once for the two; with neither, the
    // provider is not asked for it.
    if (check || keyId) {
        AVCM_HANDLE own = 0;
        uint32_t size = 4;
        uint32_t code = m_session.f.GetObjectInfo(m_session.m_session, AVCM_OBJ_OWN_CERT, &own, &size, 0);
        if (code) return Fail(code, place, "AvCmGetObjectInfo");
        if (check) {
            std::string id;
            if (Kind() == ProviderKind::Avest || Kind() == ProviderKind::MS) code = ClientIdOf(own, id);
            if (code) {
                Fail(code, place, "AvCmGetCertAttr - получение идентификатора клиента в ОРТ");
                Close(own);
                return -2;
            }
            if (id != signer) {
                CString line;
                line.Format("CQNAvestCrypto::Sign *** Подпись *** Идентификатор подписывающего клиента (%s) "
                            "отличается от значения в выбранном сертификате (%s)",
                            signer, id.c_str());
                m_session.WriteLog(line);
                Close(own);
                return -2;
            }
        }
        if (keyId) {
            std::string id;
            code = TextAttr(own, AVCM_PUB_KEY_ID, nullptr, id, 250);
            if (code) {
                Fail(code, "CQNAvestCrypto::CAPICOMSign",
                     "AvCmGetCertAttr - получение ID открытого ключа сертификата");
                Close(own);
                return -2;
            }
            // No size is passed for keyId: the caller's buffer must have room for
            // VESPIRAN_KEYID_SIZE characters. It is filled before the signing, so it may be set
            // even when the call then fails.
            CopyOut(keyId, VESPIRAN_KEYID_SIZE, id.c_str());
        }
        Close(own);
    }
    ProviderBuffer signature;
    // These flags differ from those in Sign because the content has to travel inside the message:
    // CAPICOMCheckSign is given no content and reads it back out of the message.
    uint32_t code = m_session.f.Sign(m_session.m_session, data, static_cast<uint32_t>(length),
                                     &signature.data, &signature.length, 0x1100100u);
    if (code) return Fail(code, place, "AvCmSign");
    EncodeBase64(signature.data, static_cast<int>(signature.length), *text, 0);
    // This points into the buffer of text itself, so it holds only as long as text lives and is
    // not changed.
    if (textPointer) *textPointer = text->GetString();
    return 0;
}

// ------------------------------------------------------------------ checking

int CQNAvestCrypto::OpenSigned(const char* place, const void* content, int contentLength,
                               const void* signature, int signatureLength, AVCM_HANDLE& message,
                               uint32_t& count) {
    // Empty content is accepted, even as a null pointer, as long as contentLength is 0. A null
    // pointer with a length of 5 is refused, as is an empty signature.
    if (!signature || signatureLength <= 0 || contentLength < 0 || (contentLength && !content))
        return Fail(AVCM_E_BAD_PARAM, place, "AvCmOpenMsg");
    // From here on message is open. Each failure below closes it, so the caller has to close it
    // only after a result of 0.
    uint32_t code = m_session.f.OpenMsg(m_session.m_session, signature,
                                        static_cast<uint32_t>(signatureLength), &message, AVCMF_DECODE_MSG);
    if (code) return Fail(code, place, "AvCmOpenMsg");
    uint32_t type = 0, size = 4;
    // Follows the step in progress, so that the shared error branch below names the call that
    // failed.
    const char* function = "AvCmGetMsgParam";
    code = m_session.f.GetMsgParam(message, AVCM_MSG_TYPE, &type, &size, 0);
    // A readable message of another kind, such as an encrypted one, gives -1, which keeps it apart
    // from the provider's own failures and from the 26 of a signature that does not hold.
    if (!code && type != AVCM_MSGTYPE_SIGNED) {
        CString line;
        line.Format("Неверный тип сообщения для проверки подписи (тип: 0x%x)", type);
        m_session.WriteLog(line);
        Close(message);
        return -1;
    }
    if (!code) {
        // The content to be checked must be attached before any MsgVerifySign on this message,
        // since that call is passed only the message and a certificate.
        code = m_session.f.SetMsgContent(message, content, static_cast<uint32_t>(contentLength), 0);
        if (code) function = "AvCmSetMsgContent";
    }
    if (!code) code = m_session.f.GetMsgParam(message, AVCM_MSG_SIGN_COUNT, &count, &size, 0);
    if (code) {
        Fail(code, place, function);
        Close(message);
        return -2;
    }
    // Without this the callers' loops would run zero times and return 0, passing a message that
    // nobody signed.
    if (count == 0) {
        Close(message);
        return -1;
    }
    return 0;
}

// Checks each signature of the message over the given content. client works both ways: on entry it
// names the expected client, on return it holds a signer's key id. The result is 0 when all
// signatures hold, 26 for a wrong client or a failed verification, and -1 or -2 when the message
// or a certificate cannot be used.
int CQNAvestCrypto::CheckSign(char* client, int clientSize, const void* content, int contentLength,
                              const void* signature, int signatureLength) {
    const char* place = "CQNAvestCrypto::CheckSign";
    m_lastError.Empty();
    if (int rc = Open(0)) return rc;
    // Every signer is compared with the client named on entry.
    std::string expected = client ? client : "";
    AVCM_HANDLE message = 0;
    uint32_t count = 0, code = 0;
    if (int rc = OpenSigned(place, content, contentLength, signature, signatureLength, message, count))
        return rc;
    for (uint32_t i = 0; i < count; ++i) {
        AVCM_HANDLE sig = 0, cert = 0;
        // Captures by reference, so it closes whatever the handles hold when it is called, not the
        // zeros they start with. It includes message, so it fits only the paths that leave the
        // function.
        auto closeAll = [&] {
            Close(cert);
            Close(sig);
            Close(message);
        };
        code = m_session.f.GetMsgSign(message, i, &sig, 0);
        if (code) {
            Fail(code, place, "AvCmGetMsgSign");
            closeAll();
            return -2;
        }
        code = m_session.f.FindCertBySign(sig, &cert, 0);
        if (code) {
            Fail(code, place, "AvCmFindCertBySign");
            closeAll();
            return -2;
        }
        std::string keyId;
        ProviderKind kind = Kind();
        if (kind == ProviderKind::Avest || kind == ProviderKind::Avest2 || kind == ProviderKind::MS) {
            code = TextAttr(cert, AVCM_PUB_KEY_ID, nullptr, keyId, 250);
            if (code) {
                Fail(code, place, "AvCmGetCertAttr");
                closeAll();
                return -2;
            }
        }
        // With an expected client the signer is always checked, whatever the provider kind.
        if (!expected.empty()) {
            std::string id;
            // For MS the client is recognised by the certificate's common name; for the other
            // kinds ClientIdOf supplies the id.
            code = kind == ProviderKind::MS ? TextAttr(cert, AVCM_SUBJECT_ATTR, AVCM_OID_COMMON_NAME, id)
                                            : ClientIdOf(cert, id);
            if (code) {
                Fail(code, place, "AvCmGetCertAttr - получение QN_CERT_EXT_CLIENT_ID");
                closeAll();
                return -2;
            }
            // One signer of another client is enough to refuse the whole message. With "DEMO"
            // expected and "OTHER" in the certificate the result is 26 before the signature itself
            // is verified.
            if (id != expected) {
                CString line;
                line.Format(
                    "CQNAvestCrypto::CheckSign *** Проверка полномочия ЭЦП *** Идентификатор клиента в "
                    "сообщении (%s) отличается от значения в сертификате (%s)",
                    expected.c_str(), id.c_str());
                m_session.WriteLog(line);
                m_lastError.Format(
                    "Проверка полномочия ЭЦП. Идентификатор клиента в сообщении (%s) отличается от "
                    "значения в сертификате (%s)",
                    expected.c_str(), id.c_str());
                // The key id is handed back on a refusal too, so the caller can tell which
                // certificate was turned down.
                CopyOut(client, clientSize, keyId.c_str());
                closeAll();
                return 26;
            }
        }
        // Overwrites the name that came in, which is why the comparison uses the copy in expected.
        // With several signers the last one's key id remains.
        if (client) CopyOut(client, clientSize, keyId.c_str());
        {
            // The braces end the lock right after the verification and the recording of its error,
            // before any handle is closed.
            ProviderLock lock;
            code = m_session.f.MsgVerifySign(message, cert, 0);
            if (code) Fail(code, place, "AvCmMsgVerifySign");
        }
        if (code) {
            closeAll();
            return 26;
        }
        Close(cert);
        Close(sig);
    }
    Close(message);
    return 0;
}

// Verifies each signature over the content without comparing the signer with anyone; the caller
// learns from info who it was and has to judge that itself.
int CQNAvestCrypto::CheckSignOfCurrKey(char* info, int infoSize, const void* content, int contentLength,
                                       const void* signature, int signatureLength) {
    const char* place = "CQNAvestCrypto::CheckSignOfCurrKey";
    m_lastError.Empty();
    if (info && infoSize > 0) info[0] = '\0';
    if (int rc = Open(0)) return rc;
    AVCM_HANDLE message = 0;
    uint32_t count = 0, code = 0;
    if (int rc = OpenSigned(place, content, contentLength, signature, signatureLength, message, count))
        return rc;
    for (uint32_t i = 0; i < count; ++i) {
        AVCM_HANDLE sig = 0, cert = 0;
        auto closeAll = [&] {
            Close(cert);
            Close(sig);
            Close(message);
        };
        code = m_session.f.GetMsgSign(message, i, &sig, 0);
        if (!code) code = m_session.f.FindCertBySign(sig, &cert, 0);
        if (code) {
            // sig is still 0 unless GetMsgSign has filled it, so it tells which of the two chained
            // calls failed.
            Fail(code, place, sig ? "AvCmFindCertBySign" : "AvCmGetMsgSign");
            closeAll();
            return -2;
        }
        {
            ProviderLock lock;
            code = m_session.f.MsgVerifySign(message, cert, 0);
            if (code) Fail(code, place, "AvCmMsgVerifySign");
        }
        if (code) {
            closeAll();
            return 26;
        }
        // The signer is described only after the signature has held, so info never names someone
        // whose signature failed. With several signatures the last signer's description stays.
        std::string subject, keyId;
        code = TextAttr(cert, AVCM_SUBJECT, nullptr, subject, 10000);
        if (!code) code = TextAttr(cert, AVCM_PUB_KEY_ID, nullptr, keyId, 250);
        if (code) {
            Fail(code, place, "AvCmGetCertAttr");
            closeAll();
            return -2;
        }
        if (info) CopyOut(info, infoSize, SignerInfo(CommonNameOf(subject), keyId).c_str());
        Close(cert);
        Close(sig);
    }
    Close(message);
    return 0;
}

// Takes the Base64 text of CAPICOMSign, verifies each signature in it and returns the content it
// carries. out serves twice, first for the decoded message and then for the content, so
// outCapacity must cover the decoded message as well. Provider failures come back as the
// provider's own code, other refusals as -2.
int CQNAvestCrypto::CAPICOMCheckSign(const char* text, void* out, int outCapacity, int* outLength,
                                     char* signer, int signerSize, char* errorText, int errorTextSize,
                                     char* keyId, int keyIdSize) {
    const char* place = "CQNAvestCrypto::CAPICOMCheckSign";
    if (outLength) *outLength = 0;
    if (!out || outCapacity <= 0 || !outLength) return -2;
    char message[128] = {};
    int decoded = 0;
    if (!DecodeBase64Sized(text, out, static_cast<size_t>(outCapacity), &decoded, message)) {
        CopyOut(errorText, errorTextSize, message);
        return -2;
    }
    *outLength = decoded;
    // The message is copied out of out because the content is written over that buffer at the end.
    std::vector<unsigned char> signed_(static_cast<unsigned char*>(out),
                                       static_cast<unsigned char*>(out) + decoded);
    // Copies the text as it stands at the moment of the call, so it has to run after Open or Fail
    // has set m_lastError.
    auto failText = [&] { CopyOut(errorText, errorTextSize, m_lastError.Left(255)); };
    m_lastError.Empty();
    if (int rc = Open(0)) {
        failText();
        return rc;
    }
    AVCM_HANDLE msg = 0;
    uint32_t code = m_session.f.OpenMsg(m_session.m_session, signed_.data(),
                                        static_cast<uint32_t>(signed_.size()), &msg, AVCMF_DECODE_MSG);
    if (code) {
        Fail(code, place, "AvCmOpenMsg");
        failText();
        return static_cast<int>(code);
    }
    uint32_t type = 0, size = 4, count = 0;
    code = m_session.f.GetMsgParam(msg, AVCM_MSG_TYPE, &type, &size, 0);
    // The count is asked for only when the message is a signed one. For another type count stays
    // 0, and the type test below comes before the count test so that the real reason is reported.
    if (!code && type == AVCM_MSGTYPE_SIGNED)
        code = m_session.f.GetMsgParam(msg, AVCM_MSG_SIGN_COUNT, &count, &size, 0);
    if (code) {
        Fail(code, place, "AvCmGetMsgParam");
        Close(msg);
        failText();
        return static_cast<int>(code);
    }
    if (type != AVCM_MSGTYPE_SIGNED) {
        CString line;
        line.Format("Неверный тип сообщения для проверки подписи (тип: 0x%x)", type);
        m_session.WriteLog(line);
        CopyOut(errorText, errorTextSize, line);
        Close(msg);
        return -2;
    }
    if (count == 0) {
        m_session.WriteLog("Количество подписей в сообщении < 1");
        CopyOut(errorText, errorTextSize, "Количество подписей в сообщении < 1");
        Close(msg);
        return -2;
    }
    for (uint32_t i = 0; i < count; ++i) {
        AVCM_HANDLE sig = 0, cert = 0;
        // Fail comes first because failText passes on the text it records. The failed code is
        // returned so that the loop can leave in a single statement.
        auto stop = [&](uint32_t failed, const char* function) {
            Fail(failed, place, function);
            Close(cert);
            Close(sig);
            Close(msg);
            failText();
            return static_cast<int>(failed);
        };
        code = m_session.f.GetMsgSign(msg, i, &sig, 0);
        if (code) return stop(code, "AvCmGetMsgSign");
        code = m_session.f.FindCertBySign(sig, &cert, 0);
        if (code) return stop(code, "AvCmFindCertBySign");
        if (keyId) {
            std::string id;
            code = TextAttr(cert, AVCM_PUB_KEY_ID, nullptr, id, 250);
            if (code) return stop(code, "AvCmGetCertAttr");
            CopyOut(keyId, keyIdSize, id.c_str());
        }
        std::string id;
        if (Kind() == ProviderKind::Avest) {
            // A certificate without a readable client id extension is no error here: the common
            // name takes its place, and only a failure to read that one as well ends the check.
            if (TextAttr(cert, AVCM_EXTENSION, AVCM_OID_CLIENT_ID, id) != 0) {
                code = TextAttr(cert, AVCM_SUBJECT_ATTR, AVCM_OID_COMMON_NAME, id);
                if (code) return stop(code, "AvCmGetCertAttr - получение OID_COMMON_NAME");
            }
        } else if (Kind() == ProviderKind::MS) {
            code = TextAttr(cert, AVCM_SUBJECT_ATTR, AVCM_OID_COMMON_NAME, id);
            if (code) return stop(code, "AvCmGetCertAttr - получение OID_COMMON_NAME");
        }
        // For a provider kind other than Avest and MS id is still empty, and signer receives an
        // empty string. The name is only reported; comparing it is left to the caller.
        CopyOut(signer, signerSize, id.c_str());
        {
            ProviderLock lock;
            // Here the certificate and signature handles of a failed verification are closed while
            // the lock is held, so the branch after it has only msg left to close.
            code = m_session.f.MsgVerifySign(msg, cert, 0);
            if (code) {
                Close(cert);
                Close(sig);
            }
        }
        if (code) {
            Fail(code, place, "AvCmMsgVerifySign");
            Close(msg);
            failText();
            return static_cast<int>(code);
        }
        Close(cert);
        Close(sig);
    }
    static_cast<char*>(out)[0] = '\0';
    // Goes in as the room available and comes back as the bytes written: with 8192 passed and a
    // content of 70 bytes, outLength becomes 70. This point is reached only when each signature
    // has verified.
    uint32_t contentLength = static_cast<uint32_t>(outCapacity);
    code = m_session.f.GetMsgContent(msg, out, &contentLength, 0);
    if (code) {
        Fail(code, place, "AvCmGetMsgContent");
        Close(msg);
        failText();
        *outLength = 0;
        return static_cast<int>(code);
    }
    *outLength = static_cast<int>(contentLength);
    Close(msg);
    return 0;
}
