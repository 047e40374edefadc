/*
 * Formats messages and the progress line, and hands the text to the writer given at construction.
 * Each message first erases a drawn progress line, so the two never share a row. Only erro adds to
 * the count behind houve_erros.
 */
#include "comum/relatorio.h"

#include "comum/mensagens.h"

namespace quibrel::mkdisco {

// inicio_ calls relogio_, which works because relogio_ is declared, and so initialised, earlier.
Relatorio::Relatorio(Escritor escrever, bool terminal, Relogio relogio)
    : escrever_(std::move(escrever)),
      terminal_(terminal),
      relogio_(std::move(relogio)),
      inicio_(relogio_()),
      ultimo_desenho_(inicio_) {}

void Relatorio::mensagem(std::string_view tipo, std::string_view texto) {
  apagar_progresso();
  std::string linha(mensagens::prefixo);
  linha += tipo;
  linha += texto;
  linha += '\n';
  escrever_(linha);
}

void Relatorio::erro(std::string_view texto) {
  ++erros_;
  mensagem("", texto);
}

void Relatorio::aviso(std::string_view texto) { mensagem(mensagens::prefixo_de_aviso, texto); }

void Relatorio::falha(std::string_view texto) { mensagem("", texto); }

void Relatorio::nota(std::string_view texto) { mensagem("", texto); }

void Relatorio::progresso(std::uint64_t pastas, std::uint64_t ficheiros) {
  if (!terminal_) return;
  const auto agora = relogio_();
  using std::chrono::milliseconds;
  if (agora - inicio_ < milliseconds(1000)) return;
  // After a message has erased the line, desenhado_ is false and the next call redraws without
  // waiting.
  if (desenhado_ && agora - ultimo_desenho_ < milliseconds(100)) return;
  ultimo_desenho_ = agora;
  desenhado_ = true;
  escrever_("\r\x1b[K" + mensagens::progresso(pastas, ficheiros));
}

void Relatorio::apagar_progresso() {
  if (!desenhado_) return;
  desenhado_ = false;
  escrever_("\r\x1b[K");
}

}  // namespace quibrel::mkdisco
