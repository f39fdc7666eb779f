// The object interface of crypto modules and this service's class that
// implements it with operations that do nothing. The service exports no
// ClassInfo: the class broker hands neither out; callers use the C interface.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/object.h"

class CICryptoService : public CObject {
    DECLARE_DYNAMIC(CICryptoService)
public:
    virtual int Op1() = 0;
    virtual void Op2() = 0;
    virtual void Op3(long window) = 0; // the mail engine passes its parent window
    virtual int Op4(long, long, long, long, long, long) = 0;
    virtual int Op5(long, long, long, long, long, long) = 0;
    virtual int Op6(long, long, long, long, long, long, long, long) = 0;
    virtual int Op7(long, long, long, long, long, long) = 0;
    virtual int Op8(long, long, long, long, long* result) = 0;
    virtual void Op9(long) = 0;
    virtual void Op10(long) = 0;
    virtual void Op11(long) = 0;
    virtual int Op12(long, long, long) = 0;
    virtual int Op13(long, long, long, long, long, long) = 0;
    virtual int Op14(long, long, long, long, long, long) = 0;
    virtual int Op15(long, long, long, long) = 0;
    virtual int Op16(long, long, long) = 0;
    virtual int Op17(long, long, long, long) = 0;
    virtual int Op18(long, long, long) = 0;
    virtual int Op19(long, long, long, long, long, long, long, long) = 0;
    virtual void Op20(long, long) = 0;
    virtual int Op21(long, long, long) = 0;
    virtual int Op22(long, long) = 0;
    virtual int Op23(long) = 0;
    virtual int Op24() = 0;
};

class CVespiran : public CICryptoService {
    DECLARE_DYNCREATE(CVespiran)
public:
    int Op1() override { return 0; }
    void Op2() override {}
    void Op3(long) override {}
    int Op4(long, long, long, long, long, long) override { return 0; }
    int Op5(long, long, long, long, long, long) override { return 0; }
    int Op6(long, long, long, long, long, long, long, long) override { return 0; }
    int Op7(long, long, long, long, long, long) override { return 0; }
    int Op8(long, long, long, long, long* result) override {
        if (result) *result = 0;
        return 1;
    }
    void Op9(long) override {}
    void Op10(long) override {}
    void Op11(long) override {}
    int Op12(long, long, long) override { return 0; }
    int Op13(long, long, long, long, long, long) override { return 0; }
    int Op14(long, long, long, long, long, long) override { return 0; }
    int Op15(long, long, long, long) override { return 0; }
    int Op16(long, long, long) override { return 0; }
    int Op17(long, long, long, long) override { return 0; }
    int Op18(long, long, long) override { return 0; }
    int Op19(long, long, long, long, long, long, long, long) override { return 0; }
    void Op20(long, long) override {}
    int Op21(long, long, long) override { return 0; }
    int Op22(long, long) override { return 0; }
    int Op23(long) override { return 0; }
    int Op24() override { return 0; }
    virtual int Op25(long, long, long, long, long, long) { return 0; }

private:
    long m_first = 0, m_second = 0;
    CString m_text;
};
