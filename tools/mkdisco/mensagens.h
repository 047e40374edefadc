#pragma once

// Every text quibrel-mkdisco writes on stdout and stderr, in UTF-8
// Portuguese: the help, the usage errors, the problems, the warnings and
// the progress line. The lines of the data files, in code page 860, are in
// linhas.h. Paths and arguments go through `mostrar`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texto/mensagens_utf8.h"

namespace quibrel::mkdisco::mensagens {

/// Before every line on stderr.
inline constexpr std::string_view prefixo = "quibrel-mkdisco: ";
/// After `prefixo`, before a warning.
inline constexpr std::string_view prefixo_de_aviso = "aviso: ";
/// After a usage error.
inline constexpr std::string_view sugestao_de_ajuda =
    "Experimente \xC2\xABquibrel-mkdisco --help\xC2\xBB.\n";

std::string ajuda();
std::string versao(std::string_view numero);

// Usage errors.
std::string origem_a_mais(std::string_view argumento);
std::string opcao_desconhecida(std::string_view argumento);
std::string falta_o_valor(std::string_view opcao);
inline constexpr std::string_view saida_vazia = "a pasta de -o n\xC3\xA3o pode ser vazia";
std::string unidade_invalida(std::string_view valor);
std::string pagina_invalida(std::string_view valor);
std::string serie_invalida(std::string_view valor);
inline constexpr std::string_view ocultos_vazio = "o ficheiro de --hidden n\xC3\xA3o pode ser vazio";
inline constexpr std::string_view falta_a_origem = "falta a ORIGEM";
inline constexpr std::string_view origem_vazia = "a ORIGEM n\xC3\xA3o pode ser vazia";
std::string nao_se_usa_com_importacao(std::string_view opcao);
std::string so_com_importacao(std::string_view opcao);

// Problems that stop the run.
std::string nao_abre(std::string_view caminho, int erro);
std::string nao_le(std::string_view caminho, int erro);
std::string captura_e_pasta(std::string_view caminho);
std::string nao_abre_pasta(std::string_view caminho, int erro);
std::string nao_abre_saida(std::string_view caminho, int erro);
std::string nao_cria_pasta(std::string_view caminho, int erro);
/// `nomes` already joined.
std::string saida_ocupada(std::string_view caminho, std::string_view nomes);
std::string nao_le_sistema_de_ficheiros(int erro);
std::string nao_escreve(std::string_view nome, int erro);
std::string nao_cria(std::string_view nome, int erro);
std::string apareceu_entretanto(std::string_view nome);
std::string nao_poe_no_lugar(int erro);
std::string saida_com_pasta(std::string_view caminho, std::string_view nome);
std::string nao_e_captura(std::string_view caminho);
std::string iconv_sem_tabela(std::string_view codificacao);

// Entries that could not be read: the listing is written without them.
std::string nao_le_pasta(std::string_view caminho, int erro);
std::string nao_le_toda_a_pasta(std::string_view caminho, int erro);
std::string nao_volta_a_pasta(std::string_view caminho, int erro);

// What the run did for the user.
std::string saida_criada(std::string_view caminho);

// Warnings.
/// `limite`: the length from which the shell never finds a header.
std::string cabecalho_longo(std::string_view caminho, std::size_t comprimento, std::size_t limite);
std::string cabecalho_longo_na_captura(std::string_view captura, std::uint64_t linha,
                                       std::uint64_t comprimento, std::size_t limite);
std::string nome_partido(std::string_view caminho);
std::string linha_partida(std::string_view captura, std::uint64_t linha);
std::string rotulo_da_captura_cortado(std::string_view captura, std::uint64_t linha,
                                      std::size_t comprimento, std::size_t maximo);
std::string rotulo_cortado(std::string_view rotulo, std::size_t comprimento, std::size_t maximo);
std::string mesmo_nome(std::string_view primeira, std::string_view segunda);
std::string pasta_dentro_de_si(std::string_view caminho);
std::string captura_sem_cabecalhos(std::string_view caminho);
std::string linhas_cortadas(std::string_view caminho, std::uint64_t quantas, std::size_t maximo);
std::string volume_de_rede(std::string_view captura, std::uint64_t linha);
std::string sem_volume(std::string_view captura);
/// `raiz` in code page 860.
std::string comeca_na_raiz(std::string_view captura, std::uint64_t linha, std::uint64_t comprimento,
                           std::size_t limite, std::string_view raiz);
std::string pagina_escolhida(std::string_view captura, int pagina, std::uint64_t linha);
std::string totais_diferentes(std::string_view captura, std::uint64_t ficheiros, std::uint64_t bytes,
                              std::uint64_t pastas, std::uint64_t ficheiros_ditos,
                              std::uint64_t bytes_ditos, std::optional<std::uint64_t> pastas_ditas);

// Parts of a capture left out of the picture: it is not complete.
std::string cortada_a_meio(std::string_view captura, std::uint64_t linha);
std::string cortada_sem_totais(std::string_view captura, std::uint64_t ultima_linha);
std::string bloco_repetido(std::string_view captura, std::uint64_t linha, std::uint64_t primeira);
std::string mais_blocos_repetidos(std::string_view captura, std::uint64_t quantos);
std::string outra_unidade(std::string_view captura, char unidade, std::uint64_t blocos, char da_imagem);
/// `linhas`: the first of them; `quantas`: all.
std::string linhas_por_ler(std::string_view captura, const std::vector<std::uint64_t>& linhas,
                           std::uint64_t quantas);

/// The progress line, without the control sequence that redraws it.
std::string progresso(std::uint64_t pastas, std::uint64_t ficheiros);

/// On stdout, once the picture is in place: where it is, its totals when
/// they could be read back, and the command that browses it.
std::string imagem_feita(std::string_view pasta, const std::optional<std::string>& totais,
                         std::string_view comando);

}  // namespace quibrel::mkdisco::mensagens
