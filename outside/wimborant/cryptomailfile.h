// The mail file module's interface: an object of class "CCryptoMailFile" that
// a module such as "Wimborant.dll" offers through its "ClassInfo" export. It
// claims received messages of its own kind and sends mail of its own through
// the mail transport, with the crypto functions the engine hands it.
#pragma once
#include "platform/win/object.h"
#include "platform/win/types.h"

class CMailMessage;
class MarvoSql;
class CWnd;
class TollivaneV2;

class CCryptoMailFile : public CObject {
public:
    virtual void Init(CWnd* dialog, MarvoSql* connection) = 0;
    virtual void SetTransport(TollivaneV2* transport, const char* params) = 0;
    virtual void SetCryptoFunctions(void* sign, void* coding, void* decoding, void* checkSign,
                                    const char* params) = 0;
    virtual long Reserved() { return 0; } // not used by the mail engine
    // Non-zero when the message is the module's to handle.
    virtual long IsOwnMessage(CMailMessage* message, long flags) = 0;
    virtual void GetName(char* buffer, long size) = 0;
    // Sends what the module holds; count: the messages sent.
    virtual long SendMessages(long flags, long* count, char* text) = 0;
    virtual long ProcessMessage(CMailMessage* message, long flags) = 0;
};
