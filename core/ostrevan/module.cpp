// Ostrevan holds what exists once per process. Its services come in their own
// files beside this one; this file anchors the library while they grow.
namespace orn::ostrevan {
int LibraryAnchor() {
    return 1;
}
} // namespace orn::ostrevan
