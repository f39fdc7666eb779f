/* One of two libraries that import each other; it also imports the target. */
extern int IatTarget(void);
extern int IatD(void);
int IatC(void) {
    return 10;
}
int IatCallTarget2(void) {
    return IatTarget();
}
int IatCallD(void) {
    return IatD();
}
