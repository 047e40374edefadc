#include "consola/consola_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "consola/consola_posix.h"
#include "texto/tecla.h"

namespace quibrel {

namespace {

constexpr std::size_t largura_sem_informacao = 80;
/// How long the rest of a key's codes may take to arrive after its first.
constexpr int espera_pelo_resto_da_tecla_ms = 100;
constexpr std::size_t lidos_de_uma_vez = 256;
/// More than any paste of a line: a paste is one batch, one edit.
constexpr std::size_t maximo_de_um_lote = 64 * 1024;
/// How long the rest of a paste may take, once a read came full: the
/// terminal hands it over a queue's worth at a time.
constexpr int espera_pelo_resto_da_colagem_ms = 20;

}  // namespace

ConsolaTerminal::ConsolaTerminal(int entrada, int saida, const ConversorCp860& conversor)
    : ConsolaComSaida(
          [saida](std::string_view bytes) {
            if (enviar_tudo(saida, bytes)) return;
            // Nobody reads the output any more: the terminal is put back
            // for whoever has it next.
            restaurar_o_terminal();
            std::_Exit(EXIT_FAILURE);
          },
          EcraDos(conversor)),
      guarda_(entrada),
      entrada_(entrada),
      saida_fd_(saida),
      editor_(conversor) {
  editor_.ao_listar_muito([this](std::string_view bytes) { saida_.escrever_da_consola(bytes); });
  tomar_o_terminal();
  // Start-up runs as a command does.
  modo_de_comando();
}

ConsolaTerminal::~ConsolaTerminal() { descarregar(); }

std::size_t ConsolaTerminal::largura() {
  winsize tamanho{};
  if (::ioctl(saida_fd_, TIOCGWINSZ, &tamanho) != 0 || tamanho.ws_col == 0) return largura_sem_informacao;
  return tamanho.ws_col;
}

Recebido ConsolaTerminal::proxima() {
  // A full read says a paste goes on behind it.
  bool bloco_cheio = false;
  for (;;) {
    const bool inteiras = !teclas_.empty() && teclas_inteiras(teclas_) == teclas_.size();
    if (inteiras && teclas_.size() >= maximo_de_um_lote) return {Recebido::Tipo::teclas, std::exchange(teclas_, {})};
    // The rest of a key's codes comes right behind its start, or never: a
    // lone Esc is a key of its own. Whatever else is there to read at once
    // (the rest of a paste) goes in the same batch.
    const int espera_ms = teclas_.empty() ? -1
                          : !inteiras     ? espera_pelo_resto_da_tecla_ms
                          : bloco_cheio   ? espera_pelo_resto_da_colagem_ms
                                          : 0;
    const Chegada chegada = esperar_pela_entrada(entrada_, espera_ms);
    switch (chegada) {
      case Chegada::nada:
        return {Recebido::Tipo::teclas, std::exchange(teclas_, {})};
      case Chegada::ctrl_c:
        // As the terminal drops what was typed ahead.
        teclas_.clear();
        return {Recebido::Tipo::ctrl_c};
      case Chegada::janela_mudou:
        return {Recebido::Tipo::janela_mudou};
      case Chegada::de_volta:
        return {Recebido::Tipo::de_volta};
      case Chegada::entrada:
        break;
    }
    char bloco[lidos_de_uma_vez];
    const ssize_t n = ::read(entrada_, bloco, sizeof bloco);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    // The terminal is gone.
    if (n <= 0) return {Recebido::Tipo::fim};
    teclas_.append(bloco, static_cast<std::size_t>(n));
    bloco_cheio = static_cast<std::size_t>(n) == sizeof bloco;
  }
}

void ConsolaTerminal::mostrar(std::string_view ecra) {
  // Known before the shape changes on screen, so that a Ctrl-Z or a signal
  // right after it puts it back.
  cursor_a_repor(saida_fd_, editor_.forma_a_repor());
  saida_.escrever_da_consola(ecra);
  saida_.descarregar();
}

void ConsolaTerminal::nova_linha() {
  esquecer_ctrl_c();
  saida_.esquecer_ctrl_c();
  // What the command wrote goes out while a line end is still CR LF.
  saida_.descarregar();
  modo_de_teclas();
}

void ConsolaTerminal::mostrar_ctrl_c() {
  teclas_.clear();
  saida_.mostrar_ctrl_c("\r\n");
}

std::optional<std::string> ConsolaTerminal::ler_linha(std::string_view prompt, const Completador& completar,
                                                     std::size_t maximo) {
  esquecer_avisos_do_ecra();
  a_ler_a_linha_ = true;
  const struct Acabar {
    bool& a_ler;
    ~Acabar() { a_ler = false; }
  } acabar{a_ler_a_linha_};
  auto linha = ler_linha_editada(editor_, *this, prompt, completar, maximo);
  cursor_a_repor(saida_fd_, editor_.forma_a_repor());
  saida_.descarregar();
  modo_de_comando();
  saida_.inicio_da_linha();
  saida_.nova_ordem();
  return linha;
}

void ConsolaTerminal::esperar_tecla() {
  // What the command wrote goes out while a line end is still CR LF.
  saida_.descarregar();
  if (ctrl_c_recebido()) return;
  modo_de_teclas();
  // The cursor waits after the question, as DOS left it.
  const auto cursor = saida_.ao_fim_do_texto(largura());
  saida_.escrever_da_consola(cursor.ida);
  saida_.descarregar();
  for (bool acabou = false; !acabou;) {
    const Recebido recebido = proxima();
    switch (recebido.tipo) {
      case Recebido::Tipo::de_volta:
        // The shell wrote over the screen while the program was stopped.
        saida_.escrever_da_consola(saida_.ultima_linha("\r\n"));
        saida_.escrever_da_consola(cursor.ida);
        saida_.descarregar();
        break;
      case Recebido::Tipo::janela_mudou:
        break;
      case Recebido::Tipo::teclas: {
        // One key; those typed after it wait for the prompt.
        const std::size_t tamanho = tamanho_da_tecla(recebido.codigos);
        devolver(recebido.codigos.substr(tamanho == 0 ? recebido.codigos.size() : tamanho));
        acabou = true;
        break;
      }
      default:
        acabou = true;
    }
  }
  saida_.escrever_da_consola(cursor.volta);
  saida_.descarregar();
  modo_de_comando();
}

void ConsolaTerminal::esperar(int espera_ms) {
  if (espera_ms <= 0) return;
  saida_.descarregar();
  dormir_ate_ctrl_c(espera_ms);
  // Where nothing asks whether Ctrl-C came (the start-up's waits), it is
  // shown all the same.
  if (ctrl_c_recebido()) saida_.mostrar_ctrl_c("\n");
}

bool ConsolaTerminal::interrompido() {
  if (!ctrl_c_recebido()) return false;
  if (!a_ler_a_linha_) saida_.mostrar_ctrl_c("\n");
  return true;
}

}  // namespace quibrel
