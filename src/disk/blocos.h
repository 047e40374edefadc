#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ficheiros/leitor_texto.h"
#include "ficheiros/procura_de_bytes.h"

namespace quibrel {

/// Held whole lines, from a line's start back to `inicio`, the last first:
/// lines in which every CR stands before a LF and no Ctrl-Z stands, so each
/// is read as it stands.
class LinhasParaTras {
 public:
  LinhasParaTras(std::string_view linhas, std::size_t inicio, std::size_t fim)
      : linhas_(linhas), inicio_(inicio), fim_(fim), cursor_(fim) {}
  /// The line before the last one given, without its LF; false at `inicio`.
  bool anterior(std::string_view& linha);
  /// Goes back to just after the line where the pair last stands before
  /// the last line given; false where it stands in none.
  bool ate_ao_par(const bytes::Par& par);
  /// Where the last line given starts, and how far back that is.
  std::size_t onde() const { return cursor_; }
  std::size_t recuados() const { return fim_ - cursor_; }

 private:
  std::string_view linhas_;
  std::size_t inicio_;
  std::size_t fim_;
  std::size_t cursor_;
};

/// The blocks of a listing that the extended commands walk, in the order
/// of the file and in one pass: those whose header names `base` or, with
/// `abaixo`, a folder below it. A block is what DIR would write for it:
/// its header is a piece of 255 bytes, and it ends at its second empty
/// piece or at the end of the file. Whatever the listing's size, it holds
/// one line at most.
class BlocosDaListagem {
 public:
  BlocosDaListagem(LeitorTexto& leitor, std::string_view base, bool abaixo);

  /// Passes over the rest of the current block, then finds the next one:
  /// the path its header names, as the file writes it, readable until the
  /// next call. Nothing at the end of the file.
  std::optional<std::string_view> proximo_bloco();

  /// As `proximo_bloco`, but blocks none of whose lines may hold an entry
  /// whose name ends with `fim` may be passed over unseen: for a search
  /// that writes nothing of such a block. Plain lines are read straight in
  /// the reader's memory, so a listing of small blocks goes at the speed of
  /// a search.
  std::optional<std::string_view> proximo_bloco_que_pode_ter(std::string_view fim);

  /// The path of the last block whose header was read, passed over or not.
  std::string_view path_do_ultimo_bloco();

  /// The next line of the current block that is not empty, whole (the
  /// pieces of a long line joined) and without its line end, that may hold
  /// an entry whose name ends with `fim` (`pode_acabar_em`); the others
  /// are passed over unread, and
  /// so is a line longer than `maior_linha`, which holds no entry. Nothing
  /// once the block has ended. Readable until the next call.
  std::optional<std::string_view> proxima_linha(std::string_view fim = {});

  static constexpr std::size_t maior_linha = 4096;

 private:
  /// What reading on gives: a line of text, or an empty piece.
  struct Linha {
    std::string_view texto;
    /// Its last piece, line end included: the only one that can be a header.
    std::string_view ultimo_pedaco;
    bool vazia = false;
    /// Longer than `maior_linha`: `texto` holds its first bytes only.
    bool longa_demais = false;
  };
  std::optional<Linha> ler_linha();
  std::optional<Linha> ler_pedacos();
  bool e_cabecalho_da_base(std::string_view pedaco) const;
  bool e_cabecalho_da_base_sem_fim(std::string_view texto) const;
  /// Reads one line outside a block, the usual way: a header of the base
  /// opens its block. False at the end of the file.
  bool ler_fora_do_bloco();
  /// Passes over held lines up to the first that may be a header of the
  /// base, while no block is open.
  void saltar_ate_cabecalho();
  /// Passes over held lines up to the first that may hold a name ending
  /// with `fim`.
  void saltar_linhas_sem(std::string_view fim);
  /// The quick pass of `proximo_bloco_que_pode_ter`, from a line's start:
  /// true at the start of a line of a block that may hold such a name,
  /// false where it cannot read on plainly (a line of 255 bytes or more,
  /// a CR within a line, Ctrl-Z, the end of what can be read).
  bool passar_blocos_sem(std::string_view fim);
  /// How a stretch of held lines was read.
  enum class Passagem { ate_ao_fim, linha_possivel, parou };
  /// Reads the lines of `linhas` from `inicio` to `ate` as the pieces
  /// would: up to the start of one that may hold the name or that it does
  /// not read plainly, which `inicio` is left at, or to `ate`.
  Passagem avancar(std::string_view linhas, std::size_t& inicio, std::size_t ate, std::string_view fim,
                   const bytes::detalhe::Igual<3>& procurados);
  /// Its steps outside a block (up to the next line that may be a header)
  /// and within one (up to the next line that counts); `ate_ao_fim` when
  /// they read on.
  Passagem avancar_fora_do_bloco(std::string_view linhas, std::size_t& inicio, std::size_t ate);
  Passagem avancar_no_bloco(std::string_view linhas, std::size_t& inicio, std::size_t ate, std::string_view fim,
                            const bytes::detalhe::Igual<3>& procurados);
  /// What the step within a block stopped at: an empty line, a CR with no
  /// LF after it, or a byte of the name or Ctrl-Z; and what it then does.
  enum class Marca { vazia, cr_solto, outra };
  Passagem na_marca(std::string_view linhas, std::size_t& inicio, std::size_t posicao, Marca marca, std::string_view fim);
  /// Where reading the lines of `linhas` from `inicio` to `fim` may go on
  /// from without reading them, none of them holding the name nor a byte
  /// not read as it stands: after the last two empty lines with no header
  /// of the base between, the last such header before them taken as read.
  /// `inicio` itself when the lines do not show it.
  std::size_t saltar_pelo_fim(std::string_view linhas, std::size_t inicio, std::size_t fim);
  /// Its three looks back: where two empty lines with no header between
  /// end (or `nenhum`); the last line before that that is a header of the
  /// base (none if there is none; false if one may be a long line's last
  /// piece); and whether that line was read as a header.
  std::size_t depois_de_duas_vazias(LinhasParaTras& para_tras) const;
  bool ultimo_cabecalho(LinhasParaTras& para_tras, std::string_view& cabecalho) const;
  bool lido_como_cabecalho(LinhasParaTras& para_tras) const;
  /// A line, without its LF, that is a header of the base or may hold one.
  bool pode_ser_cabecalho(std::string_view linha) const;
  /// Reads one line found by the quick pass as the pieces would: false
  /// for one it does not read plainly.
  bool linha_simples(std::string_view linhas, std::size_t inicio, std::size_t posicao, std::size_t& lf,
                     std::string_view& texto) const;

  LeitorTexto& leitor_;
  /// "DIRECTóRIO DE " and the base, upper-cased, without a line end.
  std::string esperado_;
  bool abaixo_;
  bool base_e_raiz_;
  /// Whole lines held, none of whose pieces is empty, still to be read.
  std::string_view lote_;
  /// A line read piece by piece, its last piece, and an empty piece that
  /// came after it.
  std::string longa_;
  std::string ultimo_;
  bool vazia_pendente_ = false;
  /// The reader has just passed lines over by itself.
  bool depois_de_saltar_ = false;
  std::string path_;
  /// The header the quick pass read last, line end included, while `path_`
  /// still names an earlier block.
  std::string cabecalho_;
  bool cabecalho_por_ler_ = false;
  /// A line the quick pass tries as a header.
  std::string lido_;
  bool no_bloco_ = false;
  int vazias_ = 0;
};

}  // namespace quibrel
