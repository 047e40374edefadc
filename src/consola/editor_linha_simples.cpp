// The command line without libedit: the terminal's own line discipline
// echoes and erases, and the program reads what it hands over.
#include <unistd.h>

#include <cerrno>

#include "consola/editor_linha.h"
#include "consola/terminal.h"

namespace quibrel {

namespace {

/// Room for 511 characters of four UTF-8 bytes each; the rest of a longer
/// line is read and dropped.
constexpr std::size_t maximo_de_bytes = 4 * 512;

void escrever_tudo(std::string_view texto) {
  while (!texto.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, texto.data(), texto.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    texto.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

/// Nothing to keep: the terminal holds the line while it is typed.
struct EditorLinha::Estado {};

const bool EditorLinha::o_terminal_ecoa = true;

EditorLinha::EditorLinha(AoTab) {}

EditorLinha::~EditorLinha() = default;

EditorLinha::Resultado EditorLinha::ler(std::string prompt, std::string& linha) {
  // The mode found echoes and erases what is typed, and shows "^C".
  por_o_modo_encontrado();
  escrever_tudo(prompt);
  linha.clear();
  for (;;) {
    // A Ctrl-C that came just before the read still cuts it short.
    const Chegada chegada = esperar_pela_entrada(STDIN_FILENO);
    if (chegada == Chegada::ctrl_c || chegada == Chegada::nada) return Resultado::falhou;
    if (chegada != Chegada::entrada) continue;
    // A terminal in canonical mode hands over at most one line per read.
    char bloco[1024];
    const ssize_t n = ::read(STDIN_FILENO, bloco, sizeof bloco);
    // Cut short by Ctrl-C, or the terminal is gone.
    if (n < 0) return Resultado::falhou;
    if (n == 0) return linha.empty() ? Resultado::fim : Resultado::linha;
    const std::string_view lido(bloco, static_cast<std::size_t>(n));
    const bool acabou = lido.back() == '\n';
    linha.append(lido.substr(0, std::min(lido.size() - (acabou ? 1 : 0), maximo_de_bytes - linha.size())));
    if (acabou) return Resultado::linha;
  }
}

/// The terminal's line has no history to walk.
void EditorLinha::lembrar(const std::string&) {}

}  // namespace quibrel
