/* The other of the two libraries that import each other. */
extern int IatC(void);
int IatD(void) {
    return 20;
}
int IatCallC(void) {
    return IatC();
}
