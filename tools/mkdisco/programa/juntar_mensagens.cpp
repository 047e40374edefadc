/*
 * Builds the sentences that --juntar reports, each in UTF-8 bytes and without a prefix or a line
 * end; a disk's name passes through mostrar before it enters the text, while an option's name goes
 * in as given.
 */
#include "programa/juntar_mensagens.h"

#include "texto/mensagens_utf8.h"

namespace quibrel::mkdisco {

namespace estante {

std::string nao_se_usa_ao_juntar(std::string_view opcao) {
  return std::string(opcao) + " n\xC3\xA3o se usa com --juntar: cada disco l\xC3\xAA-se pelo que \xC3\xA9";
}

std::string disco_nao_feito(std::string_view origem) {
  return "n\xC3\xA3o se fez a imagem de " + mostrar(origem) + ": a estante n\xC3\xA3o se escreve";
}

std::string disco_incompleto(std::string_view origem) {
  return "a imagem de " + mostrar(origem) + " ficou sem o que se disse acima";
}

std::string nao_cria_temporaria(int erro) {
  return "n\xC3\xA3o se cria uma pasta tempor\xC3\xA1ria: " + descricao_do_erro(erro);
}

std::string sem_totais(std::string_view origem) {
  return "a listagem de " + mostrar(origem) + " n\xC3\xA3o tem totais: os seus n\xC3\xA3o entram nos da estante";
}

}  // namespace estante

}  // namespace quibrel::mkdisco
