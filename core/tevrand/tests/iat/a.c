/* The library whose function the tests intercept. */
int IatTarget(void) {
    return 1;
}
