/*
 * Reads command lines through an editor that works in UTF-8, while callers pass and receive code
 * page 860. ler_linha converts the prompt, hands it to the editor and converts the finished line
 * back; when the editor asks for a completion, trocar answers with the completer that ler_linha
 * stored. Buffered output is sent before the editor or a key wait takes over, so text appears in
 * order.
 */
#include "console/consola_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <limits>

#include "console/colunas.h"

namespace quibrel {

namespace {

constexpr std::size_t largura_sem_informacao = 80;

std::size_t largura_do_ecra() {
  winsize tamanho{};
  // A terminal whose size was never set reports zero columns, which counts as no answer.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &tamanho) != 0 || tamanho.ws_col == 0) {
    return largura_sem_informacao;
  }
  return tamanho.ws_col;
}

}  // namespace

ConsolaTerminal::ConsolaTerminal(const ConversorCp860& conversor)
    : ConsolaPosix(&conversor),
      conversor_(conversor),
      editor_([this](std::string_view antes) { return trocar(antes); }) {}

std::optional<std::string> ConsolaTerminal::ler_linha(std::string_view prompt, const Completador& completar,
                                                     std::size_t maximo) {
  // Points at the caller's object, so it is good only during this call.
  completar_ = &completar;
  const std::string prompt_utf8 = conversor_.para_utf8(prompt);
  for (;;) {
    // A Ctrl-C left from before would make a lost terminal look like an interrupted line.
    esquecer_ctrl_c();
    descarregar();
    std::string linha;
    switch (editor_.ler(prompt_utf8, linha)) {
      case EditorLinha::Resultado::linha:
        // Remembered as typed, before the conversion cuts it to `maximo`.
        editor_.lembrar(linha);
        return conversor_.de_utf8(linha, maximo);
      case EditorLinha::Resultado::fim:
        return std::nullopt;
      case EditorLinha::Resultado::falhou:
        // Anything but Ctrl-C means the terminal is gone: the input is over.
        if (!ctrl_c_recebido()) return std::nullopt;
        // Leaves the abandoned line on screen; the next turn sends this before the new prompt.
        escrever("\n");
        break;
    }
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

bool ConsolaTerminal::interrompido() { return ctrl_c_recebido(); }

std::optional<EditorLinha::Troca> ConsolaTerminal::trocar(std::string_view antes_do_cursor) {
  // One character typed is one code page 860 character, so the counts agree.
  const std::string linha = conversor_.de_utf8(antes_do_cursor, std::numeric_limits<std::size_t>::max());
  const auto completacao = (*completar_)(linha);
  if (!completacao) return std::nullopt;
  return EditorLinha::Troca{completacao->apagar, conversor_.para_utf8(completacao->texto),
                            conversor_.para_utf8(em_colunas(completacao->candidatos, largura_do_ecra()))};
}

}  // namespace quibrel
