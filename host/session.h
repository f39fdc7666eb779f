// The installation the host opens: the program folder's database as the
// process's main connection, the logon of its user, and the start-up after
// logon that the agent runs too (StartSession): the session records for the
// logged-on officer, the dictionaries and the IBAN formats.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

class MarvoSql;

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens the database named in "Setup.ini" (made on first use). A failure
    // is shown to the user.
    bool Open();
    // The logon dialog; false when the user gave up or was refused.
    bool LogOn();
    // The logon without a screen: the password lines come from the stream.
    bool LogOn(const std::string& user, std::istream& in);
    // Fills the process records (passport, program settings, dictionaries)
    // for the logged-on officer and installs the IBAN formats. A failure is
    // shown to the user; the program then ends.
    bool Start();
    long Officer() const { return m_officer; }
    MarvoSql* Connection();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
    long m_officer = 0;
    bool m_loggedOn = false;
};
