// Preloaded into quibrel-mkdisco by a test: every fdatasync fails, as on a
// disk that cannot write what it was given.

#include <cerrno>

extern "C" int fdatasync(int) {
  errno = EIO;
  return -1;
}
