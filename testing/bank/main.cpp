// The loopback bank as a program of its own, for trying the mail module by
// hand and for the benchmarks: prints its ports and certificate, then serves
// until it reads a line on standard input.
#include <cstdio>
#include <iostream>
#include <string>

#include "loopback_bank.h"

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : ".";
    test::LoopbackBank bank(folder);
    std::printf("smtp %d\nsmtps %d\npop3 %d\npop3s %d\ncertificate %s\nuser client\n", bank.SmtpPort(),
                bank.SmtpsPort(), bank.Pop3Port(), bank.Pop3sPort(), bank.CertificateFile().c_str());
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    std::printf("received %zu messages\n", bank.ReceivedCount());
    return 0;
}
