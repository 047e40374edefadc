#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "comum/destino.h"
#include "listagem/entrada.h"
#include "listagem/listagem.h"

namespace quibrel::mkdisco {

/// Every text here is code page 860 and comes without its line end.

/// The shell's totals line, without its line end.
inline constexpr std::string_view titulo_dos_totais =
    linha_de_totais.substr(0, linha_de_totais.size() - 1);

/// The shell looks for headers and reads block lines in pieces of 255
/// characters, so a header line of 255 or more is never found.
inline constexpr std::size_t pedaco_do_shell = capacidade_longa - 1;
/// It looks for the totals line in pieces of 80.
inline constexpr std::size_t pedaco_dos_totais = capacidade_curta - 1;

/// A day and a minute, as an entry line shows them.
struct Data {
  long long ano = 1980;
  int mes = 1;
  int dia = 1;
  int hora = 0;
  int minuto = 0;
};

/// One entry of a block, a folder or a file, as a listing holds it, read
/// from a folder or a capture; `nome` in code page 860.
struct LinhaDeEntrada {
  Data data;
  bool pasta = false;
  std::uint64_t tamanho = 0;
  std::string nome;
};

/// `instante` in local time; out of the calendar's range, the oldest date
/// a DOS disk knows.
Data data_local(std::time_t instante);

/// "dd-mm-aaaa  hh:mm".
std::string data_e_hora(const Data& data);

std::string cabecalho(std::string_view caminho_dos);
/// The path of `nome` inside the folder `pai`.
std::string caminho_dentro(std::string_view pai, std::string_view nome);
/// Entry lines. One whose length is a whole number of shell pieces gets a
/// blank more after the time: the shell would otherwise read its line end
/// as an extra empty line and cut the block there. A size wider than its
/// column pushes it left and keeps one blank before the time.
std::string linha_de_pasta(const Data& data, std::string_view nome);
std::string linha_de_ficheiro(const Data& data, std::uint64_t tamanho, std::string_view nome);
std::string linha_de_pastas(std::uint64_t pastas, std::uint64_t bytes_livres);
std::string primeira_linha_de_volume(char unidade, std::string_view rotulo);
std::string segunda_linha_de_volume(std::uint32_t serie);

/// Where in `linha` a piece after its first begins that the shell would
/// take for a header or the totals: a piece of 255 that begins with
/// "Directório de " (in any case of a-z), or the last piece of 80 when it
/// is exactly the totals line.
std::vector<std::size_t> imitacoes(std::string_view linha);

/// So that no name can fake a header or the totals, the first character of
/// every piece that `imitacoes` finds becomes "_". Whether any was.
bool partir_imitacoes(std::string& linha);

/// The same for the name that ends `linha`, in the name itself, so that
/// the same change can be made wherever the name is written.
void partir_imitacoes_do_nome(std::string& nome, std::string_view linha);

/// VER.TXT's lines: what the picture is of, in UTF-8 as the paths are, for
/// `texto_em_cp860`; when and by what it was made; on which system.
std::string ver_da_pasta(std::string_view caminho);
std::string ver_da_captura(std::string_view caminho);
std::string ver_dos_ocultos(std::string_view caminho);
std::string ver_feita(const Data& quando, std::string_view versao);
std::string ver_do_sistema(std::string_view sistema);

/// Writes the line with CR LF, through `partir_imitacoes`; whether that
/// broke it.
bool escrever_linha(Destino& destino, std::string_view linha);

}  // namespace quibrel::mkdisco
