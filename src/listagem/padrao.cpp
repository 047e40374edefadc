#include "listagem/padrao.h"

#include <cstddef>

#include "listagem/caixa.h"

namespace quibrel {

namespace {

bool iguais(char a, char b) { return maiuscula(a) == maiuscula(b); }

bool so_curingas(std::string_view texto) { return texto.find_first_not_of("*?") == std::string_view::npos; }

/// One part of a name against one part of a pattern. The last "*" seen is
/// the only place to go back to: what an earlier one took can always be
/// taken by it instead, so the walk is linear in practice.
bool parte_corresponde(std::string_view padrao, std::string_view nome) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t estrela = std::string_view::npos;
  std::size_t nome_na_estrela = 0;
  while (n < nome.size()) {
    if (p < padrao.size() && padrao[p] == '*') {
      estrela = p++;
      nome_na_estrela = n;
    } else if (p < padrao.size() && (padrao[p] == '?' || iguais(padrao[p], nome[n]))) {
      ++p;
      ++n;
    } else if (estrela != std::string_view::npos) {
      p = estrela + 1;
      n = ++nome_na_estrela;
    } else {
      return false;
    }
  }
  // The name is spent: what is left of the pattern may stand for nothing.
  return so_curingas(padrao.substr(p));
}

struct Partes {
  std::string_view nome;
  std::string_view extensao;
};

Partes separar(std::string_view texto) {
  const std::size_t ponto = texto.rfind('.');
  if (ponto == std::string_view::npos) return {texto, {}};
  return {texto.substr(0, ponto), texto.substr(ponto + 1)};
}

}  // namespace

bool corresponde(std::string_view padrao, std::string_view nome) {
  const Partes do_nome = separar(nome);
  if (padrao.find('.') == std::string_view::npos) {
    return parte_corresponde(padrao, do_nome.nome) && parte_corresponde("*", do_nome.extensao);
  }
  const Partes do_padrao = separar(padrao);
  return parte_corresponde(do_padrao.nome, do_nome.nome) && parte_corresponde(do_padrao.extensao, do_nome.extensao);
}

std::string_view fim_fixo(std::string_view padrao) {
  // Without a dot the extension is "*", and "*." takes names without a dot:
  // nothing is fixed at the end then.
  const std::size_t ponto = padrao.rfind('.');
  if (ponto == std::string_view::npos || ponto + 1 == padrao.size()) return {};
  const std::size_t curinga = padrao.find_last_of("*?");
  // A whole extension, dot and all, or what follows its last wildcard.
  return curinga == std::string_view::npos || curinga < ponto ? padrao.substr(ponto) : padrao.substr(curinga + 1);
}

}  // namespace quibrel
