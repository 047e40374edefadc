#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "consola/consola.h"
#include "texto/cp860.h"

namespace quibrel {

/// What a console writes, gathered and handed to `enviar` in big pieces;
/// and "^C" shown once for each Ctrl-C. Every console has one: the piped
/// one, the terminal's and the web page's.
class SaidaDaConsola {
 public:
  /// Takes the bytes to send; called only when there are some.
  using Enviar = std::function<void(std::string_view bytes)>;

  /// With `ecra`, code page 860 goes out drawn as a DOS screen drew it
  /// (UTF-8, data bytes never obeyed); without it, as the bytes themselves.
  SaidaDaConsola(Enviar enviar, std::optional<EcraDos> ecra);

  /// Code page 860 text from the program or from a data file.
  void escrever(std::string_view cp860);
  /// The console's own bytes (the line editor's drawing, CLS's sequence),
  /// sent as they are after what was written before them.
  void escrever_da_consola(std::string_view bytes);
  /// Hands over whatever is still gathered.
  void descarregar();

  /// A new command begins: its first BEL rings again.
  void nova_ordem();
  /// The cursor is at the start of a line by the console's own doing (the
  /// line editor's Enter, a cleared screen).
  void inicio_da_linha();
  /// The column the text written so far left the cursor at, counted on a
  /// line without end; 0 for bytes that are not drawn.
  std::size_t coluna() const;

  /// What the text written so far drew last: the last row with text on
  /// it, and the line ends after it (as `fim_de_linha`), to draw again
  /// when something else wrote over the screen; empty when that row is too
  /// long to keep.
  std::string ultima_linha(std::string_view fim_de_linha) const;

  /// Where the cursor waits for a key after a question followed by a few
  /// line ends (DIR /P's): the console's own bytes that take it back up to
  /// the end of the question, on a screen `largura` columns wide, and
  /// those that bring it down again; both empty when the last text is no
  /// such row.
  struct IdaEVolta {
    std::string ida;
    std::string volta;
  };
  IdaEVolta ao_fim_do_texto(std::size_t largura) const;

  /// "^C" then `fim_de_linha`, the console's own bytes for a line end
  /// (none when empty), unless shown since the last `esquecer_ctrl_c`:
  /// one Ctrl-C is shown once, whoever sees it first.
  void mostrar_ctrl_c(std::string_view fim_de_linha);
  void esquecer_ctrl_c() { ctrl_c_mostrado_ = false; }

 private:
  void dar_lugar(std::size_t tamanho);
  /// Follows the rows drawn from `desde` in what is to be sent.
  void seguir_a_linha(std::size_t desde);
  void acrescentar_a_linha(std::string_view pedaco);

  Enviar enviar_;
  std::optional<EcraDos> ecra_;
  std::string por_enviar_;
  /// The row the cursor is on, as drawn so far.
  std::string linha_em_curso_;
  bool linha_longa_demais_ = false;
  /// The last row with text before it, and how many line ends came since.
  std::string linha_anterior_;
  std::size_t fins_depois_ = 0;
  bool ctrl_c_mostrado_ = false;
};

/// What every console does with its output, written once: text through a
/// `SaidaDaConsola`, CLS's sequence, and whatever is still gathered sent
/// when asked and at the end.
class ConsolaComSaida : public Consola {
 public:
  ~ConsolaComSaida() override { descarregar(); }

  void escrever(std::string_view texto) override { saida_.escrever(texto); }
  /// Sent at once, so that the prompt after it is all the editor draws.
  void limpar_ecra() override;
  /// Sends out whatever is still buffered.
  void descarregar() { saida_.descarregar(); }

 protected:
  ConsolaComSaida(SaidaDaConsola::Enviar enviar, std::optional<EcraDos> ecra)
      : saida_(std::move(enviar), std::move(ecra)) {}

  SaidaDaConsola saida_;
};

}  // namespace quibrel
