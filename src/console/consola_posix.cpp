#include "console/consola_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace quibrel {

namespace {

constexpr std::size_t limite_do_buffer_de_saida = 64 * 1024;

/// An open descriptor; closed when the reader that owns it goes.
class FonteDescritor : public FonteBytes {
 public:
  explicit FonteDescritor(int fd, bool fechar) : fd_(fd), fechar_(fechar) {}
  ~FonteDescritor() override {
    if (fechar_) ::close(fd_);
  }
  FonteDescritor(const FonteDescritor&) = delete;
  FonteDescritor& operator=(const FonteDescritor&) = delete;

  std::size_t ler(char* destino, std::size_t maximo) override {
    for (;;) {
      const ssize_t n = ::read(fd_, destino, maximo);
      if (n >= 0) return static_cast<std::size_t>(n);
      // A read error ends the stream like its end would.
      if (errno != EINTR) return 0;
    }
  }

 private:
  int fd_;
  bool fechar_;
};

}  // namespace

ConsolaPosix::ConsolaPosix(std::string pasta_de_dados, const ConversorCp860* ecra)
    : pasta_de_dados_(std::move(pasta_de_dados)),
      ecra_(ecra),
      entrada_(std::make_unique<FonteDescritor>(STDIN_FILENO, false)) {}

ConsolaPosix::~ConsolaPosix() { descarregar(); }

void ConsolaPosix::escrever(std::string_view texto) {
  if (por_enviar_.size() + texto.size() > limite_do_buffer_de_saida) descarregar();
  por_enviar_ += texto;
}

void ConsolaPosix::descarregar() {
  if (ecra_ != nullptr) por_enviar_ = ecra_->para_utf8(por_enviar_);
  std::size_t enviados = 0;
  while (enviados < por_enviar_.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, por_enviar_.data() + enviados,
                              por_enviar_.size() - enviados);
    if (n < 0 && errno == EINTR) continue;
    // Nobody reads the output any more: there is nothing left to do.
    if (n <= 0) std::_Exit(EXIT_FAILURE);
    enviados += static_cast<std::size_t>(n);
  }
  por_enviar_.clear();
}

std::string ConsolaPosix::retirar_linha_por_acabar() {
  const auto fim_de_linha = por_enviar_.rfind('\n');
  const std::size_t inicio = fim_de_linha == std::string::npos ? 0 : fim_de_linha + 1;
  std::string linha = por_enviar_.substr(inicio);
  por_enviar_.resize(inicio);
  return linha;
}

std::optional<std::string> ConsolaPosix::ler_linha(std::size_t maximo) {
  descarregar();
  return entrada_.ler_linha(maximo);
}

void ConsolaPosix::limpar_ecra() { escrever(sequencia_limpar_ecra); }

void ConsolaPosix::esperar_tecla() {
  descarregar();
  entrada_.ler_tecla();
}

void ConsolaPosix::esperar(int espera_ms) {
  if (espera_ms <= 0) return;
  descarregar();
  timespec resta{espera_ms / 1000, (espera_ms % 1000) * 1000000L};
  while (::nanosleep(&resta, &resta) != 0 && errno == EINTR && !interrompido()) {
  }
}

bool ConsolaPosix::interrompido() { return false; }

std::optional<LeitorTexto> ConsolaPosix::abrir(std::string_view nome) {
  const std::string caminho = pasta_de_dados_ + "/" + std::string(nome);
  // Non-blocking so that a FIFO under a data file's name cannot hang the open.
  const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat estado {};
  if (::fstat(fd, &estado) != 0 || !S_ISREG(estado.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  return LeitorTexto(std::make_unique<FonteDescritor>(fd, true));
}

}  // namespace quibrel
