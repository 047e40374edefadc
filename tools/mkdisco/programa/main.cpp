/*
 * Connects the real process to correr: it hands over the arguments, the two standard streams and
 * the record of temporary files, and returns what correr gives as the exit status.
 */
#include <unistd.h>

#include <cerrno>

#include <string_view>
#include <vector>

#include "programa/programa.h"
#include "imagem/sinais.h"

namespace {

bool escrever_tudo(int descritor, std::string_view texto) {
  while (!texto.empty()) {
    const ssize_t escritos = write(descritor, texto.data(), texto.size());
    // An interrupted write is tried again; after a short one the loop goes on with the rest.
    if (escritos < 0 && errno == EINTR) continue;
    if (escritos <= 0) return false;
    texto.remove_prefix(static_cast<std::size_t>(escritos));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  quibrel::mkdisco::RegistoDeTemporarios temporarios;
  const quibrel::mkdisco::GuardaDeSinais guarda(temporarios);
  // With argc 0 there is no program name to skip, and the list is empty.
  const std::vector<std::string_view> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
  quibrel::mkdisco::Ambiente ambiente{
      [](std::string_view texto) { return escrever_tudo(STDOUT_FILENO, texto); },
      [](std::string_view texto) { escrever_tudo(STDERR_FILENO, texto); },
      isatty(STDERR_FILENO) == 1, temporarios};
  return quibrel::mkdisco::correr(argumentos, ambiente);
}
