#include "web/consola_web.h"

#include <utility>

#include "texto/tecla.h"

namespace quibrel {

namespace {
/// More than any paste of a line: a paste is one batch, one edit.
constexpr std::size_t maximo_de_codigos_de_uma_vez = 64 * 1024;
}  // namespace

ConsolaWeb::ConsolaWeb(Pagina& pagina, const ConversorCp860& conversor)
    : ConsolaComSaida(
          [&pagina](std::string_view utf8) {
            if (pagina.escrever(utf8)) pagina.esperar_pelo_ecra();
          },
          EcraDos(conversor)),
      pagina_(pagina),
      editor_(conversor) {
  editor_.ao_listar_muito([this](std::string_view bytes) { saida_.escrever_da_consola(bytes); });
}

ConsolaWeb::~ConsolaWeb() { descarregar(); }

std::optional<std::string> ConsolaWeb::ler_linha(std::string_view prompt, const Completador& completar,
                                                 std::size_t maximo) {
  descarregar();
  // A new command: its output may ring once.
  saida_.nova_ordem();
  a_ler_a_linha_ = true;
  auto linha = ler_linha_editada(editor_, *this, prompt, completar, maximo);
  a_ler_a_linha_ = false;
  // The line's end left the cursor at the start of a line.
  saida_.inicio_da_linha();
  return linha;
}

Recebido ConsolaWeb::proxima() {
  while (teclas_.empty()) {
    const std::string codigos = pagina_.ler_teclas(maximo_de_codigos_de_uma_vez);
    if (pagina_.ctrl_c()) return {Recebido::Tipo::ctrl_c};
    teclas_ += codigos;
  }
  return {Recebido::Tipo::teclas, std::exchange(teclas_, {})};
}

void ConsolaWeb::mostrar(std::string_view ecra) {
  saida_.escrever_da_consola(ecra);
  descarregar();
}

void ConsolaWeb::nova_linha() {
  pagina_.esquecer_ctrl_c();
  saida_.esquecer_ctrl_c();
}

void ConsolaWeb::esperar_tecla() {
  descarregar();
  if (interrompido()) return;
  // The cursor waits after the question, as DOS left it.
  const auto cursor = saida_.ao_fim_do_texto(pagina_.largura());
  mostrar(cursor.ida);
  const Recebido recebido = proxima();
  mostrar(cursor.volta);
  if (recebido.tipo == Recebido::Tipo::ctrl_c) {
    mostrar_ctrl_c();
    return;
  }
  // One key; those typed after it wait for the prompt.
  const std::size_t tamanho = tamanho_da_tecla(recebido.codigos);
  devolver(recebido.codigos.substr(tamanho == 0 ? recebido.codigos.size() : tamanho));
}

void ConsolaWeb::esperar(int espera_ms) {
  if (espera_ms <= 0 || interrompido()) return;
  descarregar();
  pagina_.esperar(espera_ms);
  interrompido();
}

bool ConsolaWeb::interrompido() {
  if (!pagina_.ctrl_c()) return false;
  // Shown as soon as it is seen, on a line of its own end, as a terminal
  // shows it when it is pressed.
  if (!a_ler_a_linha_) mostrar_ctrl_c();
  return true;
}

void ConsolaWeb::mostrar_ctrl_c() {
  // Ctrl-C drops what was typed ahead, as a terminal does.
  teclas_.clear();
  // After what was written before it was seen.
  saida_.mostrar_ctrl_c("\r\n");
  descarregar();
}

}  // namespace quibrel
