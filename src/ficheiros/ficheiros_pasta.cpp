#include "ficheiros/ficheiros_pasta.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "ficheiros/fonte_descritor.h"

namespace quibrel {

std::optional<LeitorTexto> FicheirosPasta::abrir(std::string_view nome) {
  const std::string caminho = pasta_ + "/" + std::string(nome);
  // Non-blocking so that a FIFO under a data file's name cannot hang the open.
  const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat estado {};
  if (::fstat(fd, &estado) != 0 || !S_ISREG(estado.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // A listing that grows while it is read ends where it ended when opened,
  // so that a file being appended to cannot keep a command going for ever.
  return LeitorTexto(fazer_(fd, static_cast<std::uint64_t>(estado.st_size)));
}

std::unique_ptr<FonteBytes> FicheirosPasta::fonte_descritor(int fd, std::uint64_t tamanho) {
  return std::make_unique<FonteDescritor>(fd, true, tamanho);
}

}  // namespace quibrel
