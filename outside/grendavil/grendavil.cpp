// Grendavil: reads a date out of a PKCS#10 certificate request, the period in
// which the request's key may be used (the private key usage period the
// provider puts into its requests).
//   value1: 0 the start of the period, 1 its end; value2: reserved (0).
//   Result: 0, 1 (not a request), 2 (the request has no such date), 3 (bad value1).
// The date is local time; the fields are written in every case (zero on failure).
#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <ctime>

extern "C" __attribute__((visibility("default"))) int
GetCertRequestAttr(const void* data, int length, int value1, int value2, uint16_t* year, uint16_t* month,
                   uint16_t* day, uint16_t* hour, uint16_t* minute, uint16_t* second) {
    struct tm local {};
    int rc = 0;
    if (value1 != 0 && value1 != 1) rc = 3;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    X509_REQ* req = rc || !data || length <= 0 ? nullptr : d2i_X509_REQ(nullptr, &p, length);
    if (!rc && !req) rc = 1;
    if (req) {
        STACK_OF(X509_EXTENSION)* exts = X509_REQ_get_extensions(req);
        PKEY_USAGE_PERIOD* period = nullptr;
        for (int i = 0; exts && i < sk_X509_EXTENSION_num(exts) && !period; ++i) {
            X509_EXTENSION* e = sk_X509_EXTENSION_value(exts, i);
            if (OBJ_obj2nid(X509_EXTENSION_get_object(e)) == NID_private_key_usage_period)
                period = static_cast<PKEY_USAGE_PERIOD*>(X509V3_EXT_d2i(e));
        }
        const ASN1_GENERALIZEDTIME* when =
            period ? (value1 == 0 ? period->notBefore : period->notAfter) : nullptr;
        struct tm utc {};
        if (when && ASN1_TIME_to_tm(when, &utc) == 1) {
            time_t t = timegm(&utc);
            localtime_r(&t, &local);
        } else {
            rc = 2;
        }
        PKEY_USAGE_PERIOD_free(period);
        sk_X509_EXTENSION_pop_free(exts, X509_EXTENSION_free);
        X509_REQ_free(req);
    }
    ERR_clear_error();
    bool ok = rc == 0;
    if (year) *year = ok ? static_cast<uint16_t>(local.tm_year + 1900) : 0;
    if (month) *month = ok ? static_cast<uint16_t>(local.tm_mon + 1) : 0;
    if (day) *day = ok ? static_cast<uint16_t>(local.tm_mday) : 0;
    if (hour) *hour = ok ? static_cast<uint16_t>(local.tm_hour) : 0;
    if (minute) *minute = ok ? static_cast<uint16_t>(local.tm_min) : 0;
    if (second) *second = ok ? static_cast<uint16_t>(local.tm_sec) : 0;
    return rc;
}
