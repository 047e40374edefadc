#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/completador.h"
#include "texto/cp860.h"

namespace quibrel {

/// The command line edited key by key, for every console that edits one:
/// the keys of a DOS prompt with DOSKEY (Esc, Insert, F1, F3, F7, F8,
/// Ctrl-Left/Right) and those of today's shells (cursor keys, Home/End,
/// Backspace/Delete, Up/Down through the lines of this run, Tab,
/// Ctrl-A/E/K/U/W); `ligacoes()` lists them all. A key it does not know
/// does nothing. The line is kept in code page 860, one byte a character
/// and a screen cell; what the screen is sent is UTF-8, and only what
/// changed.
class EditorDeTeclas {
 public:
  enum class Resultado { continua, linha, fim };

  /// What a bound key does, given the screen text to append to.
  using Accao = Resultado (EditorDeTeclas::*)(std::string& ecra);
  /// One row of the key table: a key in one form a terminal sends it.
  struct Ligacao {
    std::string_view codigos;
    Accao accao;
  };
  /// The key table, in the order it is searched.
  static std::span<const Ligacao> ligacoes();

  explicit EditorDeTeclas(const ConversorCp860& conversor);

  /// A fresh line after `prompt` (code page 860), of at most `maximo`
  /// characters, on a screen `largura` columns wide whose cursor stands at
  /// `coluna` (what the console's own output left there); Tab asks
  /// `completar`, which must outlive the line. The prompt goes into
  /// `ecra`, which every call here appends to.
  void comecar(std::string_view prompt, const Completador& completar, std::size_t maximo, std::size_t largura,
               std::size_t coluna, std::string& ecra);
  /// One whole key. `linha` once Enter is pressed, with the cursor on the
  /// next screen line; `fim` for Ctrl-D on an empty line.
  Resultado tecla(std::string_view codigos, std::string& ecra);
  /// The keys that came together (a paste, keys typed ahead), one edit:
  /// each in turn until one ends the line, the bell rung at most once for
  /// them all. The codes taken go into `tomados`, the rest are for the
  /// next line. Where the batch ends, so does its last key.
  Resultado teclas(std::string_view lote, std::string& ecra, std::size_t& tomados);
  /// The text typed, in code page 860.
  const std::string& linha() const { return linha_; }
  /// Puts the cursor after the last character, in the terminal's own
  /// shape, as before a line end or "^C".
  void ir_para_o_fim(std::string& ecra);
  /// The window is now `largura` columns wide: the line is drawn again
  /// from the start of its first row.
  void redimensionar(std::size_t largura, std::string& ecra);
  /// Something else wrote over the screen (the shell, after Ctrl-Z): the
  /// prompt and the line (or Tab's question) are drawn again where the
  /// cursor now stands, at the start of a row.
  void desenhar_de_novo(std::string& ecra);
  /// What puts the cursor's shape back while the editor has changed it
  /// (writing over); empty when the shape on screen is the terminal's.
  std::string_view forma_a_repor() const;
  /// Where a list too long to gather goes, a row at a time, instead of into
  /// the screen text of the key that asked for it.
  void ao_listar_muito(std::function<void(std::string_view)> enviar) { despejar_ = std::move(enviar); }

 private:
  static const Ligacao tabela_[];

  Resultado accionar(std::string_view codigos, std::string& ecra);

  // One function a key's action.
  Resultado nova_linha(std::string& ecra);
  Resultado apagar_atras(std::string& ecra);
  Resultado apagar_aqui(std::string& ecra);
  Resultado apagar_aqui_ou_acabar(std::string& ecra);
  Resultado esquerda(std::string& ecra);
  Resultado direita(std::string& ecra);
  Resultado palavra_atras(std::string& ecra);
  Resultado palavra_seguinte(std::string& ecra);
  Resultado ao_inicio(std::string& ecra);
  Resultado ao_fim(std::string& ecra);
  Resultado acima(std::string& ecra);
  Resultado abaixo(std::string& ecra);
  Resultado completar(std::string& ecra);
  Resultado cortar_ate_ao_fim(std::string& ecra);
  Resultado cortar_a_linha(std::string& ecra);
  Resultado cortar_a_palavra(std::string& ecra);
  Resultado limpar_o_ecra(std::string& ecra);
  Resultado inserir_ou_por_cima(std::string& ecra);
  Resultado copiar_um(std::string& ecra);
  Resultado copiar_o_resto(std::string& ecra);
  Resultado mostrar_a_historia(std::string& ecra);
  Resultado procurar_na_historia(std::string& ecra);

  /// A key the table does not bind: a character typed, an accent put on
  /// the letter before the cursor, Esc and what came right after it, or
  /// nothing.
  Resultado sem_ligacao(std::string_view codigos, std::string& ecra);
  /// The terminal's answer to which shape its cursor has.
  void guardar_o_cursor(std::string_view resposta);
  void inserir(std::string_view cp860, std::string& ecra);
  /// Where the word before the cursor starts, the blanks before the
  /// cursor skipped.
  std::size_t inicio_da_palavra() const;
  /// Up to `quantos` characters of the line entered last, from the
  /// cursor's place in it, written over what stands there.
  void copiar_da_anterior(std::size_t quantos, std::string& ecra);
  void tocar(std::string& ecra);
  /// Puts `nova` in place of the line, the cursor at `cursor`, drawing
  /// only from the first character that changed.
  void trocar_a_linha(std::string nova, std::size_t cursor, std::string& ecra);
  /// Tab found names too many to list unasked.
  void perguntar(const Completacao& completacao, std::string& ecra);
  /// The key that answers Tab's question whether to list every name.
  void responder(std::string_view codigos, std::string& ecra);
  void da_historia(std::size_t indice, std::string& ecra);
  void guardar_na_historia();
  /// The cursor to the start of the row below the line.
  void para_a_linha_seguinte(std::string& ecra);
  /// The text of the rows below the line (code page 860, LF at each row's
  /// end), then the prompt and the line again under them.
  void mostrar_abaixo(std::string_view linhas, std::string& ecra);
  /// Draws the prompt and the line from cell `desde` (counted from the
  /// prompt's start) to their end, erases what is left of an older, longer
  /// line, and puts the cursor back where it stands in the line.
  void desenhar_desde(std::size_t desde, std::string& ecra);
  /// Moves the cursor to cell `para`, counted from the prompt's start.
  void ir_para(std::size_t para, std::string& ecra);

  const ConversorCp860& conversor_;
  std::string prompt_;
  std::string linha_;
  std::size_t cursor_ = 0;
  std::size_t maximo_ = 0;
  std::size_t largura_ = 80;
  /// The screen column of the prompt's first cell.
  std::size_t inicio_ = 0;
  const Completador* completar_ = nullptr;
  /// Where the cursor stands, in cells from the prompt's start.
  std::size_t celula_do_cursor_ = 0;
  /// How many cells from the prompt's start are drawn on screen.
  std::size_t desenhadas_ = 0;
  /// Typing inserts; after Insert it writes over, as DOS typed by default.
  bool a_inserir_ = true;
  /// The underline of writing over is on screen.
  bool cursor_mudado_ = false;
  /// What gives the cursor its own shape back: the terminal's answer, once
  /// asked, or its default.
  std::string cursor_proprio_;
  bool perguntou_pelo_cursor_ = false;
  bool tocou_no_lote_ = false;
  std::vector<std::string> historia_;
  /// The history entry on screen; `historia_.size()` for the line typed,
  /// kept in `por_acabar_` while Up shows older ones.
  std::size_t na_historia_ = 0;
  std::string por_acabar_;
  /// Tab asked whether to list every name, with what lists them; the
  /// question stands below the line, the cursor after it.
  std::string pergunta_;
  ListarNomes por_listar_;
  std::function<void(std::string_view)> despejar_;
};

}  // namespace quibrel
