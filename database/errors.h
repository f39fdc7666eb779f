// Result codes of the stored procedures. 1 is success; every other code has a
// text in the Errors table (seed data), which ShowError shows.
#pragma once

namespace orn::db {

enum ResultCode : long {
    kOk = 1,
    kConnectionLost = -90,      // the connection was broken
    kUnknownProcedure = -201,   // no procedure of that name in the catalogue
    kMissingParam = -202,       // a required input was not given
    kDatabaseError = -203,      // the database refused a statement
    kNotFound = -204,           // the record asked for does not exist
    kAlreadyExists = -205,      // a record with that key exists already
    kBadValue = -206,           // an input is out of its range
    kBusy = -207,               // the database stayed locked by another program
    kTransactionNotOpen = -208, // commit or rollback of a transaction that is not open
    kCommitFailed = -209,       // the transaction could not be committed and was rolled back
    kNotConnected = -210,       // a command on a connection that is not open
    kNoCommand = -211,          // Send without a command
    // the connection broke as the transaction committed, and whether it was stored is not known
    kCommitUnknown = -212,
    kQueryNotFound = -220,     // no query with that number
    kRightsNotChecked = -230,  // document rights are not switched on for the task
    kTaxNumberRejected = -231, // taxpayer number does not pass the check
    kQueryNotAllowed = -232,   // the user's rights do not let him change or delete the query
    kAccountNotAllowed = -233, // the account was taken from the user
    kNoSuchAnalytic = -501,    // the analytic code to change does not exist
    kUnknownBankCode = -506,   // a bank code that the bank dictionary does not hold
    kTaskNotGranted = -1600,   // the user does not hold the task
    kNoSuchLogin = -1119,      // the database login does not exist
    kPasswordTooShort = -1120, // a password shorter than the logon accepts
    kNotAdministrator = -1121, // only an administrator may do this
    kPasswordTooLong = -1122,  // a password longer than the logon accepts
    kBadModuleName = -1123,    // a module name that is a path, not a file of the program's folders
    kSignExists = -179,        // the query holds a signature of that right already
    kNoSigns = -181,           // the query holds no stored signature
    kNotSignable = -185,       // the query's state does not allow signing
    kKeyNotTrusted = -186,     // the key is not the signer's, or no administrator trusts its certificate
    kSignaturesMissing = -187, // the query lacks a signature the signing rules ask before it goes
    kPluginFailed = -240,      // a document module failed inside a call
    // the payment's check template cannot be read: nothing is checked or stored
    kCheckTemplateMissing = -241,
};

} // namespace orn::db
