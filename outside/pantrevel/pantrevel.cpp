// Pantrevel: the program that changes the password of the crypto module
// Calvadrin's keys, for Windows only. Here it says that it is not available.
#include <cstdio>

int main() {
    std::fputs("Pantrevel: the password change of Calvadrin keys is not available on this system.\n", stderr);
    return 1;
}
