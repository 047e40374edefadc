#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "captura/captura.h"
#include "comum/conversao.h"
#include "captura/linhas_da_captura.h"

namespace quibrel::mkdisco {

/// How a capture's lines are to be read, decided from all of them.
struct LeituraDaCaptura {
  /// What the lines are in: UTF-8 (a capture in UTF-16 comes in it), or a
  /// code page.
  Codificacao codificacao = Codificacao::utf8;
  FormaDaCaptura forma;
  /// What was decided that the user should know of.
  std::vector<std::string> notas;
};

/// The first reading of a capture, a line at a time, which decides for the
/// whole of it what a line alone cannot: the encoding, from its letters and
/// its language; the order of its dates, from a day above 12, or else from
/// its language; and the columns of "dir /x" and "dir /q".
class ExameDaCaptura {
 public:
  /// `pagina_de_codigo`, when given, is obeyed; `nome` names the capture in
  /// the notes.
  ExameDaCaptura(std::optional<int> pagina_de_codigo, std::string_view nome);

  /// Throws ErroFatal for what is no DIR at all, as PowerShell's listing.
  void examinar(const LinhaBruta& linha, Marca marca);
  /// Whether a volume line or a header came.
  bool estrutura_vista() const { return estrutura_vista_; }
  LeituraDaCaptura decidir(Marca marca) const;

 private:
  void contar_letras(std::string_view bytes);
  void contar_entrada(const LinhaDeEntradaLida& entrada);
  std::optional<Codificacao> pagina_pelo_texto(std::vector<std::string>& notas) const;
  OrdemDaData ordem(std::vector<std::string>& notas) const;

  std::optional<int> pagina_de_codigo_;
  std::string nome_;
  Conversor utf8_;
  Conversor provisoria_;
  /// Whether each byte from 0x80 is a letter in code page 860, and one
  /// in 850 that 860 holds too.
  std::array<bool, 128> letra_860_{};
  std::array<bool, 128> letra_850_em_860_{};
  std::array<char32_t, 128> pontos_860_{};

  bool estrutura_vista_ = false;
  std::optional<Lingua> lingua_;
  bool todo_utf8_ = true;
  bool bytes_altos_ = false;
  /// Characters of the UTF-8 reading: letters, and what no name holds.
  std::uint64_t letras_utf8_ = 0;
  std::uint64_t outros_utf8_ = 0;
  /// Letters of the UTF-8 reading that code page 860 holds.
  std::uint64_t letras_utf8_em_860_ = 0;
  /// Bytes from 0x80 that neither 850 nor 860 reads as a letter 860 holds.
  std::uint64_t sem_letra_da_pagina_ = 0;
  /// Bytes that one code page reads as a letter and the other does not,
  /// or as one that 860 lacks.
  std::uint64_t so_letras_850_ = 0;
  std::uint64_t so_letras_860_ = 0;
  bool do_dos_ = false;
  bool doze_horas_ = false;
  std::uint64_t dia_provado_ = 0;
  std::uint64_t mes_provado_ = 0;
  std::uint64_t datas_ambiguas_ = 0;
  bool nomes_curtos_ = false;
  bool donos_ = false;
};

}  // namespace quibrel::mkdisco
