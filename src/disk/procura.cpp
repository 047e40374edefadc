/*
 * Finds the next header or totals line in a listing. The reader first skips lines that cannot
 * match, then the exact test runs on the pieces of those left. Each call reads on from where the
 * last one ended, so repeated calls walk through successive matches.
 */
#include "disk/procura.h"

#include "listagem/listagem.h"

namespace quibrel {

static_assert(capacidade_longa <= LeitorTexto::maior_capacidade);

namespace {

/// Reads pieces, only in the lines that the reader could not rule out for
/// `procurado`, until one passes `e_o_procurado`.
template <typename Teste>
bool procurar(LeitorTexto& ficheiro, const PedacoProcurado& procurado, std::string& linha,
              Teste e_o_procurado) {
  while (ficheiro.saltar_linhas_sem(procurado)) {
    // A line longer than the capacity comes in several pieces; reading on to its '\n' makes the
    // next skip begin at a new line.
    do {
      if (!ficheiro.ler_pedaco(linha, procurado.capacidade)) return false;
      if (e_o_procurado(linha)) return true;
    } while (linha.back() != '\n');
  }
  return false;
}

char o_mesmo(char c) { return c; }

}  // namespace

bool procurar_cabecalho(LeitorTexto& ficheiro, std::string_view esperado, std::string& linha) {
  return procurar(ficheiro, {esperado, maiuscula, ancora_do_cabecalho, capacidade_longa}, linha,
                  [esperado](std::string_view pedaco) { return e_cabecalho(pedaco, esperado); });
}

bool procurar_totais(LeitorTexto& ficheiro, std::string& linha) {
  // Unlike the header search, which folds case with `maiuscula`, this one compares bytes as they
  // are, and the piece must equal the whole totals line.
  return procurar(ficheiro, {linha_de_totais, o_mesmo, ancora_dos_totais, capacidade_curta}, linha,
                  [](std::string_view pedaco) { return pedaco == linha_de_totais; });
}

}  // namespace quibrel
