// Account fields in IBAN form. The text keeps the printed layout of the
// account's country format (groups of four); the user overwrites characters
// in place where the format's mask allows a letter or a digit, locked
// positions keep the empty pattern's characters, and the separators are
// stepped over.
#pragma once
#include <functional>

#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "xcontrols.h"

// What the three IBAN fields share: the pattern of an empty field, the mask,
// the locked positions, and the keyboard.
class IbanFieldBase : public XEdit {
public:
    IbanFieldBase() = default;

    void Format(const sIBANFormat& format) { m_sFormat = format; }
    WORD GetFlags() const { return m_nFlags; }

protected:
    // The layout the field works in: national (true) or IBAN.
    virtual bool NationalLayout() const = 0;
    // The text the keyboard edits, and the setting of an edited text (as the user's).
    virtual CString WorkingText() const = 0;
    virtual int SetFromUser(const CString& text) = 0;
    // Whether an accepted letter upper-cases the whole text.
    virtual bool UpperCasesLetters() const { return true; }
    // Whether the format of a text is the national one.
    virtual bool IsNationalText(const CString& text) const;
    virtual bool RefusesCyrillic() const { return false; }
    // The format of the field's value (or of the empty pattern when there is none).
    virtual sIBANFormat ValueFormat() const = 0;

    // The pieces every variant computes the same way.
    sIBANFormat CountryFormat(const CString& country) const;
    sIBANFormat FormatOfText(const CString& text) const;
    // The empty pattern: national or IBAN layout; the prefix fill after the country;
    // unfilled: 0 "0", 1 as flag 0x0100, 2 as flag 0x0200, 3 the prompt.
    CString BuildEmpty(bool national, char prefixFill, int unfilled, char prompt,
                       const sIBANFormat* formatOverride) const;
    static CString MaskOf(const sIBANFormat& f);
    CString LockedOf(const sIBANFormat& f) const;
    bool LockedPositionsMatch(const CString& printable, const CString& empty, const CString& locked) const;
    // Whether an IBAN value (printable: its printed form) keeps the locked
    // positions of its country's empty pattern; a value the program set with the
    // check switched off (flag 0x0001 without 0x0002 in remembered) always does.
    bool KeepsLockedPositions(const IBAN& value, const CString& printable, WORD remembered) const;
    // Pastes the clipboard over the selection (the whole text when nothing is
    // selected) and hands the result to take as the user's; a refused paste
    // is taken back. Answers the paste message.
    LRESULT PasteAsUser(const std::function<int(const CString&)>& take);

    virtual CString EmptyOf() const = 0;
    virtual CString MaskNow() const = 0;
    virtual CString LockedNow() const = 0;
    virtual CString PrintableNow() const = 0;

    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint pos);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    void PlaceCaretOnFocus();
    void CopyDefaults(WORD flags, const CString& country, const CString& bank, const CString& account,
                      const CString& locked);
    void ResetStrings(const char* country, const char* bank, const char* account, const char* locked,
                      const CString& defCountry, const CString& defBank, const CString& defAccount,
                      const CString& defLocked);

    sIBANFormat m_sFormat;
    WORD m_nFlags = 0;
    CString m_strLocked;
    CString m_strAccount;
    CString m_strCountry;
    CString m_strBank;

    DECLARE_MESSAGE_MAP()
};

class IbanEdit : public IbanFieldBase {
    DECLARE_DYNCREATE(IbanEdit)
public:
    IbanEdit();
    explicit IbanEdit(const char* country);
    IbanEdit(const char* country, const char* bank, const char* account);
    IbanEdit(const char* country, const char* bank, const char* account, const char* locked);
    ~IbanEdit() override;

    void Reset(const char* country, const char* bank, const char* account, const char* locked);
    void Flags(WORD flags) { m_nFlags = flags ? flags : m_nDefFlags; }
    IBAN GetValue() const;
    CString GetValueStr() const;
    CString GetEmptyValue() const { return GetEmpty(); }
    int SetValue(const IBAN& value);
    int SetValue(const char* text) { return SetValue(IBAN(text ? text : "")); }
    int SetValue(const CString& text) { return SetValue(IBAN(text)); }

    virtual CString GetEmpty() const;
    virtual CString GetPrintable() const;
    virtual CString GetLocked() const;
    virtual CString GetMask() const;

    static void Setup(const char* country, const char* bank, const char* account, const char* locked,
                      WORD flags);
    static CString GetDefaultCountry() { return m_strDefCountry; }
    static CString GetDefaultBank() { return m_strDefBank; }
    static CString GetDefaultAccount() { return m_strDefAccount; }
    static CString GetDefaultLock() { return m_strDefLocked; }
    static WORD GetDefaultFlags() { return m_nDefFlags; }

    static CString m_strDefCountry, m_strDefBank, m_strDefAccount, m_strDefLocked;
    static WORD m_nDefFlags;

protected:
    bool NationalLayout() const override;
    CString WorkingText() const override;
    int SetFromUser(const CString& text) override;
    bool RefusesCyrillic() const override { return true; }
    sIBANFormat ValueFormat() const override;
    CString EmptyOf() const override { return GetEmpty(); }
    CString MaskNow() const override { return GetMask(); }
    CString LockedNow() const override { return GetLocked(); }
    CString PrintableNow() const override { return GetPrintable(); }

    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT OnPasteFromClipboard(WPARAM, LPARAM);
    afx_msg LRESULT OnQueryControlSubtype(WPARAM, LPARAM) { return XCONTROL_SUBTYPE_IBAN; }
    DECLARE_MESSAGE_MAP()
};

// Installs the class defaults of IbanEdit when constructed.
class Setup_IbanEdit : public IbanEdit {
public:
    Setup_IbanEdit(const char* country, const char* bank, const char* account, const char* locked,
                   WORD flags) {
        IbanEdit::Setup(country, bank, account, locked, flags);
    }
    ~Setup_IbanEdit() override = default;
};

void DDX_Iban(CDataExchange* pDX, int id, IBAN& value);
void DDX_IbanStr(CDataExchange* pDX, int id, CString& value);

// Conversion between an IBAN and a national account: the text to convert, the
// capability variables, an output buffer and its size; nonzero when it ran.
typedef int (*fpIbanConvert)(const char* text, const char* capability, char* out, unsigned size);

// Shows an account in IBAN form while its value is the national account.
class IbanAccEdit : public IbanFieldBase {
    DECLARE_DYNCREATE(IbanAccEdit)
public:
    IbanAccEdit();
    explicit IbanAccEdit(const char* country);
    IbanAccEdit(const char* country, const char* bank, const char* account);
    IbanAccEdit(const char* country, const char* bank, const char* account, const char* locked);
    ~IbanAccEdit() override;

    void Reset(const char* country, const char* bank, const char* account, const char* locked);
    void Flags(WORD flags) { m_nFlags = flags ? flags : m_nDefFlags; }
    void SetCapabilityFuncs(fpIbanConvert toNative, fpIbanConvert toIban) {
        m_fpIbanToNative = toNative;
        m_fpNativeToIban = toIban;
    }
    int SetCapability(long currency, ...);
    const CString& GetCapability() const { return m_strCapability; }

    Account GetValue();
    CString GetValueStr();
    CString GetValueIban() const { return (m_nFlags & 0x0020) ? CString() : GetIban(); }
    CString GetEmptyValue() const { return GetEmpty(); }
    int SetValue(const Account& value);
    int SetValue(const char* text) { return SetValue(Account(text ? text : "")); }
    int SetValue(const CString& text) { return SetValue(Account(static_cast<const char*>(text))); }

    virtual int SetIban(const char* text) { return SetIban(IBAN(text ? text : "")); }
    virtual int SetIban(const CString& text) { return SetIban(IBAN(text)); }
    virtual int SetIban(const IBAN& value);
    virtual CString GetIban() const;
    virtual CString GetEmpty() const;
    virtual CString GetPrintable() const;
    virtual CString GetLocked() const;
    virtual CString GetMask() const;

    static void Setup(fpIbanConvert toNative, fpIbanConvert toIban, const char* country, const char* bank,
                      const char* account, const char* locked, WORD flags);
    static CString GetDefaultCountry() { return m_strDefCountry; }
    static CString GetDefaultBank() { return m_strDefBank; }
    static CString GetDefaultAccount() { return m_strDefAccount; }
    static CString GetDefaultLock() { return m_strDefLocked; }
    static WORD GetDefaultFlags() { return m_nDefFlags; }

    static fpIbanConvert m_fpDefIbanToNative, m_fpDefNativeToIban;
    static CString m_strDefCountry, m_strDefBank, m_strDefAccount, m_strDefLocked;
    static WORD m_nDefFlags;

protected:
    void PreSubclassWindow() override;
    bool NationalLayout() const override { return (m_nFlags & 0x0020) != 0; }
    CString WorkingText() const override;
    int SetFromUser(const CString& text) override;
    sIBANFormat ValueFormat() const override;
    CString EmptyOf() const override { return GetEmpty(); }
    CString MaskNow() const override { return GetMask(); }
    CString LockedNow() const override { return GetLocked(); }
    CString PrintableNow() const override { return GetPrintable(); }

    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT OnPasteFromClipboard(WPARAM, LPARAM);
    afx_msg LRESULT OnQueryControlSubtype(WPARAM, LPARAM) { return XCONTROL_SUBTYPE_IBANACC; }

private:
    int SetCapabilityVar(const char* name, const char* value);
    int GetCapabilityVar(const char* name, char* buffer, int size) { return 1; }
    void Report(const char* text);

    fpIbanConvert m_fpIbanToNative = nullptr;
    fpIbanConvert m_fpNativeToIban = nullptr;
    CString m_strLastIban;
    CString m_strLastNative;
    CString m_strCapability;
    DECLARE_MESSAGE_MAP()
};

class Setup_IbanInterEdit : public IbanAccEdit {
public:
    Setup_IbanInterEdit(fpIbanConvert toNative, fpIbanConvert toIban, const char* country, const char* bank,
                        const char* account, const char* locked, WORD flags) {
        IbanAccEdit::Setup(toNative, toIban, country, bank, account, locked, flags);
    }
    ~Setup_IbanInterEdit() override = default;
};

void DDX_IbanAcc(CDataExchange* pDX, int id, Account& value);

// The IBAN field whose value is a text: unfilled positions show a prompt ("?")
// and keep a symbol ("_") in the value, so a partly filled account is kept.
class IbanMaskEdit : public IbanFieldBase {
    DECLARE_DYNCREATE(IbanMaskEdit)
public:
    IbanMaskEdit();
    explicit IbanMaskEdit(const char* country);
    IbanMaskEdit(const char* country, const char* bank, const char* account);
    IbanMaskEdit(const char* country, const char* bank, const char* account, const char* locked);
    ~IbanMaskEdit() override;

    void Reset(const char* country, const char* bank, const char* account, const char* locked);
    void Masked(unsigned char prompt, unsigned char symbol, unsigned char symbolA) {
        m_cPrompt = prompt, m_cSymbol = symbol, m_cSymbolA = symbolA;
    }
    void Flags(WORD flags) { m_nFlags = flags ? flags : m_nDefFlags; }
    CString GetValue() const;
    CString GetEmptyValue() const;
    int SetValue(const CString& text) { return SetValue(static_cast<const char*>(text)); }
    int SetValue(const char* text);

    virtual sIBANFormat UseNativeFormat(const char* text) const;
    virtual sIBANFormat UseFormat(const char* text) const;
    virtual int IsNative(const char* text) const;
    virtual CString GetEmpty() const;
    virtual CString GetPrintable() const;
    virtual CString GetLocked() const;
    virtual CString GetMask() const;

    static void Setup(const char* country, const char* bank, const char* account, const char* locked,
                      WORD flags);
    static CString GetDefaultCountry() { return m_strDefCountry; }
    static CString GetDefaultBank() { return m_strDefBank; }
    static CString GetDefaultAccount() { return m_strDefAccount; }
    static CString GetDefaultLock() { return m_strDefLocked; }
    static WORD GetDefaultFlags() { return m_nDefFlags; }

    static unsigned char m_cDefSymbol, m_cDefSymbolA, m_cDefPrompt;
    static CString m_strDefCountry, m_strDefBank, m_strDefAccount, m_strDefLocked;
    static WORD m_nDefFlags;

protected:
    void PreSubclassWindow() override;
    bool NationalLayout() const override;
    CString WorkingText() const override;
    int SetFromUser(const CString& text) override;
    bool IsNationalText(const CString& text) const override { return IsNative(text) != 0; }
    bool UpperCasesLetters() const override { return false; }
    sIBANFormat ValueFormat() const override;
    CString EmptyOf() const override { return GetEmpty(); }
    CString MaskNow() const override { return GetMask(); }
    CString LockedNow() const override { return GetLocked(); }
    CString PrintableNow() const override { return GetPrintable(); }
    CString ToValue(const CString& shown) const;

    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT OnPasteFromClipboard(WPARAM, LPARAM);

    unsigned char m_cSymbol = '_';
    unsigned char m_cSymbolA = 0;
    unsigned char m_cPrompt = '?';
    DECLARE_MESSAGE_MAP()
};

class Setup_IbanMaskEdit : public IbanMaskEdit {
public:
    Setup_IbanMaskEdit(const char* country, const char* bank, const char* account, const char* locked,
                       WORD flags) {
        IbanMaskEdit::Setup(country, bank, account, locked, flags);
    }
    ~Setup_IbanMaskEdit() override = default;
};

void DDX_IbanMask(CDataExchange* pDX, int id, CString& value);
