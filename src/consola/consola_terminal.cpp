#include "consola/consola_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <limits>

#include "texto/colunas.h"

namespace quibrel {

namespace {

constexpr std::size_t largura_sem_informacao = 80;

std::size_t largura_do_ecra() {
  winsize tamanho{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &tamanho) != 0 || tamanho.ws_col == 0) {
    return largura_sem_informacao;
  }
  return tamanho.ws_col;
}

}  // namespace

ConsolaTerminal::ConsolaTerminal(const ConversorCp860& conversor)
    : ConsolaPosix(&conversor),
      conversor_(conversor),
      editor_([this](std::string_view antes) { return trocar(antes); }) {
  tomar_o_terminal();
  // Start-up runs as a command does.
  modo_de_comando();
}

namespace {

/// The prompt and the Tab list, in UTF-8: the editor draws them again
/// whenever it redraws the line, so a BEL in them never rings.
std::string desenhado_sem_campainha(const ConversorCp860& conversor, std::string_view cp860) {
  std::string utf8;
  EcraDos(conversor, false).desenhar(cp860, utf8);
  return utf8;
}

}  // namespace

std::optional<std::string> ConsolaTerminal::ler_linha(std::string_view prompt, const Completador& completar,
                                                     std::size_t maximo) {
  completar_ = &completar;
  const std::string prompt_utf8 = desenhado_sem_campainha(conversor_, prompt);
  for (;;) {
    esquecer_ctrl_c();
    ctrl_c_mostrado_ = false;
    descarregar();
    std::string linha;
    const auto resultado = editor_.ler(prompt_utf8, linha);
    modo_de_comando();
    if (EditorLinha::o_terminal_ecoa && ctrl_c_recebido()) {
      // The terminal has shown "^C" itself.
      ctrl_c_mostrado_ = true;
      escrever("\n");
    }
    // At the prompt, or while Tab looked for names: the line is dropped.
    if (interrompido()) continue;
    // Anything else but a line is Ctrl-D, or the terminal is gone.
    if (resultado != EditorLinha::Resultado::linha) return std::nullopt;
    editor_.lembrar(linha);
    comeca_um_comando(true);
    return conversor_.de_utf8(linha, maximo);
  }
}

void ConsolaTerminal::limpar_ecra() {
  ConsolaPosix::limpar_ecra();
  descarregar();
}

void ConsolaTerminal::esperar_tecla() {
  descarregar();
  esperar_tecla_no_terminal(STDIN_FILENO);
}

void ConsolaTerminal::esperar(int espera_ms) {
  if (espera_ms <= 0) return;
  descarregar();
  dormir_ate_ctrl_c(espera_ms);
}

bool ConsolaTerminal::interrompido() {
  if (!ctrl_c_recebido()) return false;
  mostrar_ctrl_c();
  return true;
}

void ConsolaTerminal::mostrar_ctrl_c() {
  if (ctrl_c_mostrado_) return;
  escrever("^C\n");
  ctrl_c_mostrado_ = true;
}

std::optional<EditorLinha::Troca> ConsolaTerminal::trocar(std::string_view antes_do_cursor) {
  // One character typed is one code page 860 character, so the counts agree.
  const std::string linha = conversor_.de_utf8(antes_do_cursor, std::numeric_limits<std::size_t>::max());
  const auto completacao = (*completar_)(linha);
  // What a search cut short found is no answer.
  if (ctrl_c_recebido()) {
    EditorLinha::Troca cortada;
    cortada.cortada = true;
    return cortada;
  }
  if (!completacao) return std::nullopt;
  // The text goes into the line as its bytes: the editor shows a control
  // code there in its own visible form, and gives the same bytes back.
  return EditorLinha::Troca{
      completacao->apagar, conversor_.para_utf8(completacao->texto),
      desenhado_sem_campainha(conversor_, em_colunas(completacao->candidatos, largura_do_ecra()))};
}

}  // namespace quibrel
