// Account number in IBAN form (up to 34 letters and digits, country first) or in the national
// 13-digit form, with an error code per operation. The country formats, the default options and
// the two look-up functions are process-wide; each construction of SETUP_IBANS installs them.
#pragma once
#include <string>
#include <vector>

#include "account.h"

class MarvoSql;

// The format of one country: character classes, field letters and print layout per position.
struct sIBANFormat {
    char szCountry[4];   // empty: serves every country without a format of its own
    char szMask[72];     // 'Z' letter, '0' digit, 'A' letter or digit
    char szTemplate[72]; // 'k' check, 'b' bank, 'g' branch, 'a' account, 'c' currency, 'i' information
    char szPrint[72];    // 'X' takes the next stored character

    sIBANFormat();
    sIBANFormat(const char* country, const char* mask, const char* templ, const char* print);
    sIBANFormat(const sIBANFormat& other) = default;
    sIBANFormat& operator=(const sIBANFormat& other) = default;
};

struct sIBANOptions {
    char cFlags; // 0x02: national numbers only
    char cZero;
    char szCountry[2]; // default country, not terminated
    char szBank[4];    // default bank, not terminated

    sIBANOptions();
    sIBANOptions(char flags, const char* country, const char* bank);
    sIBANOptions(const sIBANOptions& other) = default;
    sIBANOptions& operator=(const sIBANOptions& other) = default;
    bool IsZero() const;
};

struct sIBANExtend {
    int nFirst = 0;
    int nSecond = 0;
};

// The national account behind an IBAN, filled by the installed native look-up.
struct sIBANNative {
    long lCurrency = 0; // handed out by SelectIBAN
    long lAccBalance = 0;
    long lAccClient = 0; // handed out by SelectIBAN
    long lAccKey = 0;    // handed out by SelectIBAN
    long lReserved = 0;
    char szAccount[28] = {}; // the 13 digits of the national account
    long lBalance = 0;
    long lClient = 0;
    long lKey = 0;
};

enum eIBANPrintable { IBAN_STORED = 0, IBAN_PRINTABLE = 1 };

// Native look-up: IBAN text, mode text, the caller's number (a currency code), the record to
// fill, the connection; nonzero when found.
typedef int (*fpIBANNative)(const char* iban, const char* mode, long number, sIBANNative& native,
                            MarvoSql* connection);
// IBAN by account ID: ID, second number, connection, buffer, its size, a long to fill; nonzero when
// found, the buffer then holding the IBAN.
typedef int (*fpIBANByID)(long id, long second, MarvoSql* connection, char* buffer, unsigned size, long& out);

class IBAN {
public:
    enum {
        IBAN_OK = 0,
        IBAN_TOO_LONG = 1,
        IBAN_WRONG_FORM = 2,
        IBAN_CHECK = 3,
        IBAN_EMPTY = 4,
        IBAN_NULL = 5,
        IBAN_NO_MEMORY = 6,
        IBAN_NOT_POSSIBLE = 7,
        IBAN_OTHER_BANK = 8
    };
    enum { TextSize = 36, PrintSize = 72 };

    IBAN();
    IBAN(const char* text);
    IBAN(const IBAN& other); // the number only
    IBAN& operator=(const IBAN& other);
    IBAN& operator=(long); // clears, whatever the number

    int Set(const char* text);
    void Clear();
    int IsEmpty() const { return m_text[0] == '\0'; }
    int IsEmty() const { return IsEmpty(); }
    int IsNative() const;
    int IsCountry(const char* country) const;
    int MaxLength() const;
    int ErrorCode() const { return m_error; }
    void SetNativeBank(long bank) { m_nativeBank = bank; }
    long GetNativeBank() const { return m_nativeBank; }
    void Options(const sIBANOptions& options) { m_options = options; }
    sIBANOptions UseOptions() const;
    sIBANFormat UseFormat() const;
    sIBANFormat UseNativeFormat() const;

    // The stored text (IBAN_STORED) or the print form (IBAN_PRINTABLE); 1 on success.
    int Get(char* buffer, eIBANPrintable printable) const;
    int Get(char* buffer, unsigned size, eIBANPrintable printable) const;
    int Get(char* buffer, int printable) const { return Get(buffer, static_cast<eIBANPrintable>(printable)); }
    int Get(char* buffer, unsigned size, int printable) const {
        return Get(buffer, size, static_cast<eIBANPrintable>(printable));
    }
    // Through a print mask of the caller's.
    int Get(char* buffer, const char* printMask) const;
    int Get(char* buffer, unsigned size, const char* printMask) const;
    int GetCountry(char* buffer, unsigned size) const;
    int GetCheck(char* buffer, unsigned size) const { return FromTemplate('k', buffer, size); }
    int GetBank(char* buffer, unsigned size) const { return FromTemplate('b', buffer, size); }
    int GetBranch(char* buffer, unsigned size) const { return FromTemplate('g', buffer, size); }
    int GetAccount(char* buffer, unsigned size) const { return FromTemplate('a', buffer, size); }
    int GetCurrency(char* buffer, unsigned size) const { return FromTemplate('c', buffer, size); }
    int GetInfo(char* buffer, unsigned size) const { return FromTemplate('i', buffer, size); }

    int SetCountry(const char* country);
    int SetCheck(const char* text) { return SetByTemplate('k', text); }
    int SetBank(const char* text) { return SetByTemplate('b', text); }
    int SetBranch(const char* text) { return SetByTemplate('g', text); }
    int SetAccount(const char* text) { return SetByTemplate('a', text); }
    int SetCurrency(const char* text) { return SetByTemplate('c', text); }
    int Recalc();
    int Create(const char* country, const char* bank, const char* unused1, const char* account,
               const char* unused2, const char* unused3);
    int Create(const char*, const char*) { return 0; }

    int IsValid(int check) const;
    int IsValid(int check, const char* bank) const;
    // The bank part of IsValid(check, bank) alone, for a number IsValid has
    // accepted already: 1 for a national number or an IBAN of that bank.
    int IsOfBank(const char* bank) const;

    bool operator==(const IBAN& o) const { return CompareText(o) == 0; }
    bool operator!=(const IBAN& o) const { return CompareText(o) != 0; }
    bool operator<(const IBAN& o) const { return CompareText(o) < 0; }
    bool operator>(const IBAN& o) const { return CompareText(o) > 0; }
    bool operator<=(const IBAN& o) const { return CompareText(o) <= 0; }
    bool operator>=(const IBAN& o) const { return CompareText(o) >= 0; }
    int CompareAlpha(const IBAN& other) const;
    int CompareAlpha(const IBAN* other) const { return other ? CompareAlpha(*other) : -1; }
    // 0 when the text matches the pattern ('%' any run, '_' one character), 1 when not.
    int CompareLike(const char* pattern) const;
    int CompareRegexp(const char* pattern) const { return pattern ? 1 : -1; }

    int GetNative(long number, const char* mode, sIBANNative& native, MarvoSql* connection) const;
    int GetNative(long number, char* buffer, unsigned size, MarvoSql* connection) const;
    static int SelectIBAN(long id, char* buffer, unsigned size, long& out, MarvoSql* connection, long number);
    static int SelectIBAN(long id, IBAN& iban, long& out, MarvoSql* connection, long number);
    static int SelectIBAN(const char* text, long& currency, long& client, long& key, MarvoSql* connection);

    long GetBalance() const;
    long GetClient() const;
    int GetClient(char* buffer, unsigned size) const;
    long GetKey() const;

protected:
    static void SetupFormats(const std::vector<sIBANFormat>& formats);
    static void SetupOptions(const sIBANOptions& options);
    static void SetupNativeFmt(const sIBANFormat& format);
    static void SetupNativeFunc(fpIBANNative function);
    static void SetupIBANByID(fpIBANByID function);

    static int DoMasked(const char* text, const char* mask);
    int FromPrint(char* buffer, unsigned size, const char* printMask) const;
    int FromTemplate(char letter, char* buffer, unsigned size) const;
    int SetByTemplate(char letter, const char* text);
    static int CharToMod9710(char c);
    // The rearranged digit string for the remainder by 97 into a buffer of at least 72
    // characters, with "00" for the check digits when zeroCheck is nonzero.
    int ConvToMod9710(char* buffer, unsigned size, int zeroCheck) const;
    static int Mod97(const char* digits);

    // Process-wide; read them through the Setup... functions and SETUP_IBANS.
    static std::vector<sIBANFormat> m_mFormats;
    static sIBANOptions m_sOptions;
    static sIBANFormat m_sNative;
    static fpIBANNative m_fpNative;
    static fpIBANByID m_fpIBANByID;

private:
    friend class P_IBAN;
    friend class SETUP_IBANS;
    int CompareText(const IBAN& o) const;
    int SetError(int code) const {
        m_error = static_cast<short>(code);
        return code == IBAN_OK ? 1 : 0;
    }
    // The template of the number's format, letters and digits only.
    std::string Template() const;
    // The installed format of the number's country (of every country, else the
    // built-in one); the caller holds the set-up lock.
    const sIBANFormat* InstalledFormat() const;
    // Whether the text fits the mask of UseFormat(), without copying the format.
    int MaskedByFormat() const;

    mutable short m_error = 0; // the result of the last operation, also of a reading one
    long m_nativeBank = 0;
    sIBANOptions m_options;
    char m_text[TextSize] = {};
};

class P_IBAN {
public:
    static char* GetBuffer(IBAN* iban) { return iban ? iban->m_text : nullptr; }
};

class SETUP_IBANS : public IBAN {
public:
    SETUP_IBANS(const std::vector<sIBANFormat>& formats, const sIBANOptions& options,
                const sIBANFormat& native, fpIBANNative nativeLookup, fpIBANByID ibanByID);
    SETUP_IBANS(const SETUP_IBANS& other) : IBAN(other) {}
    SETUP_IBANS& operator=(const SETUP_IBANS& other) {
        IBAN::operator=(other);
        return *this;
    }

    static char GetDefaultFlags();
    // Terminated copies of the default country (2 characters) and bank (4), in a buffer of the
    // calling thread that the next call overwrites.
    static const char* GetDefaultCountry();
    static const char* GetDefaultBank();
    static int IsDefaultNativeOnly();
    static std::vector<sIBANFormat> GetFormats();
    static sIBANFormat GetNativeFormat();
};
