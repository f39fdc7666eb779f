/* An application library that imports the intercepted function. */
extern int IatTarget(void);
int IatCallTarget(void) {
    return IatTarget();
}
