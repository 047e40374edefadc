#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "consola/completador.h"
#include "texto/cp860.h"

namespace quibrel {

/// A command line edited key by key, as libedit edits one at a terminal:
/// cursor keys, Home/End, Backspace/Delete, Up/Down through the lines of
/// this run, Tab, and the usual Ctrl keys. For a screen that sends key
/// codes and draws what it is sent (the web page's terminal widget). The
/// line is kept in code page 860, one byte a character and a screen cell;
/// what the screen is sent is UTF-8.
class EditorDeTeclas {
 public:
  enum class Resultado { continua, linha, fim };

  explicit EditorDeTeclas(const ConversorCp860& conversor);

  /// A fresh line after `prompt` (code page 860), of at most `maximo`
  /// characters, on a screen `largura` columns wide; Tab asks `completar`,
  /// which must outlive the line. The prompt goes into `ecra`, which every
  /// call here appends to.
  void comecar(std::string_view prompt, const Completador& completar, std::size_t maximo, std::size_t largura,
               std::string& ecra);
  /// One whole key. `linha` once Enter is pressed, with the cursor on the
  /// next screen line; `fim` for Ctrl-D on an empty line.
  Resultado tecla(std::string_view codigos, std::string& ecra);
  /// The text typed, in code page 860.
  const std::string& linha() const { return linha_; }
  /// Puts the cursor after the last character, as before a line end.
  void ir_para_o_fim(std::string& ecra);

 private:
  enum class Accao;
  void inserir(std::string_view cp860, std::string& ecra);
  void completar(std::string& ecra);
  void da_historia(std::size_t indice, std::string& ecra);
  void guardar_na_historia();
  /// Draws the prompt and the line again from the prompt's first row.
  void redesenhar(std::string& ecra);
  /// Moves the cursor from screen cell `de` to `para`, both counted from
  /// the start of the prompt.
  void mover(std::size_t de, std::size_t para, std::string& ecra) const;

  const ConversorCp860& conversor_;
  std::string prompt_;
  std::string linha_;
  std::size_t cursor_ = 0;
  std::size_t maximo_ = 0;
  std::size_t largura_ = 80;
  const Completador* completar_ = nullptr;
  /// Where the cursor stands since the last drawing, in cells from the
  /// start of the prompt.
  std::size_t celula_do_cursor_ = 0;
  std::vector<std::string> historia_;
  /// The history entry on screen; `historia_.size()` for the line typed,
  /// kept in `por_acabar_` while Up shows older ones.
  std::size_t na_historia_ = 0;
  std::string por_acabar_;
};

}  // namespace quibrel
