/*
 * Builds the text lines of a DIR listing and of VER.TXT, and writes finished lines to a Destino.
 * An entry line starts with the date and time, gains its size or folder mark and its name, and
 * goes through sem_pedaco_vazio last, when its length is final. Separately, imitacoes finds the
 * later pieces of a line that would read as a header or the totals, and the two partir functions
 * overwrite their first characters, in the line or in the name alone. No state is kept between
 * calls.
 */
#include "comum/linhas.h"

#include <algorithm>
#include <string>

namespace quibrel::mkdisco {

namespace {

/// Where an entry line's time ends.
constexpr std::size_t fim_da_hora = 17;

// The line must already hold its date and time, since the blank goes in at position 17. A line of
// 255 characters becomes 256; a blank there leaves the name untouched.
std::string sem_pedaco_vazio(std::string linha) {
  if (linha.size() % pedaco_do_shell == 0) linha.insert(fim_da_hora, 1, ' ');
  return linha;
}

// Appends only the last two decimal digits, so 5 gives "05" and 123 would give "23"; the value
// must not be negative.
void dois_digitos(std::string& saida, int valor) {
  saida += static_cast<char>('0' + (valor / 10) % 10);
  saida += static_cast<char>('0' + valor % 10);
}

}  // namespace

Data data_local(std::time_t instante) {
  std::tm partes{};
  if (localtime_r(&instante, &partes) == nullptr) return Data{};
  // The long long constant widens the sum, so a tm_year close to the largest int cannot overflow.
  return Data{1900LL + partes.tm_year, partes.tm_mon + 1, partes.tm_mday, partes.tm_hour,
              partes.tm_min};
}

std::string data_e_hora(const Data& data) {
  std::string resultado;
  dois_digitos(resultado, data.dia);
  resultado += '-';
  dois_digitos(resultado, data.mes);
  resultado += '-';
  const std::string ano = std::to_string(data.ano);
  // Pads the year to four digits, 999 becoming "0999"; a longer year is kept whole and makes the
  // text longer.
  if (data.ano >= 0 && ano.size() < 4) resultado.append(4 - ano.size(), '0');
  resultado += ano;
  resultado += "  ";
  dois_digitos(resultado, data.hora);
  resultado += ':';
  dois_digitos(resultado, data.minuto);
  return resultado;
}

std::string cabecalho(std::string_view caminho_dos) {
  std::string resultado(inicio_do_cabecalho);
  resultado += caminho_dos;
  return resultado;
}

std::string caminho_dentro(std::string_view pai, std::string_view nome) {
  std::string resultado(pai);
  // A root such as "C:\" already ends in the separator, so it gets no second one.
  if (!resultado.ends_with('\\')) resultado += '\\';
  resultado += nome;
  return resultado;
}

std::string linha_de_pasta(const Data& data, std::string_view nome) {
  // Ten blanks after <DIR>, so that names stand in the column of the files'
  // names, as in a real DIR.
  std::string resultado = data_e_hora(data);
  resultado += "    <DIR>          ";
  resultado += nome;
  return sem_pedaco_vazio(std::move(resultado));
}

std::string linha_de_ficheiro(const Data& data, std::uint64_t tamanho, std::string_view nome) {
  std::string resultado = data_e_hora(data);
  resultado += ' ';
  // 17 for the time, a blank, 17 for the size and a blank put the name at column 36, the same as
  // 17 + 4 + 5 + 10 for a folder.
  resultado += a_direita(com_milhares(tamanho), 17);
  resultado += ' ';
  resultado += nome;
  return sem_pedaco_vazio(std::move(resultado));
}

std::string linha_de_pastas(std::uint64_t pastas, std::uint64_t bytes_livres) {
  return a_direita(com_milhares(pastas), 16) + " pasta(s) " +
         a_direita(com_milhares(bytes_livres), 16) + " bytes livres";
}

std::string primeira_linha_de_volume(char unidade, std::string_view rotulo) {
  std::string resultado = " O volume na unidade ";
  resultado += unidade;
  if (rotulo.empty()) {
    resultado += " n\x84o tem nome.";
  } else {
    resultado += " \x82 ";
    resultado += rotulo;
  }
  return resultado;
}

std::string segunda_linha_de_volume(std::uint32_t serie) {
  static constexpr std::string_view hexa = "0123456789ABCDEF";
  std::string resultado = " O n\xA3mero de s\x82rie do volume \x82 ";
  // Takes four bits at a time from the top; the hyphen follows the fourth digit, at shift 16, so
  // 0xF gives "0000-000F".
  for (int deslocamento = 28; deslocamento >= 0; deslocamento -= 4) {
    resultado += hexa[(serie >> deslocamento) & 0xF];
    if (deslocamento == 16) resultado += '-';
  }
  return resultado;
}

std::string ver_da_pasta(std::string_view caminho) {
  return "Quibrel: imagem da pasta " + std::string(caminho);
}

std::string ver_da_captura(std::string_view caminho) {
  return "Quibrel: imagem da captura de DIR /S " + std::string(caminho);
}

std::string ver_dos_ocultos(std::string_view caminho) {
  return "e da de DIR /S /AH " + std::string(caminho);
}

std::string ver_feita(const Data& quando, std::string_view versao) {
  const std::string data = data_e_hora(quando);
  // With a four-digit year the date fills positions 0 to 9 and the time starts at 12, after the
  // two blanks.
  return "Feita a " + data.substr(0, 10) + " \x85s " + data.substr(12) + " por quibrel-mkdisco " +
         std::string(versao);
}

std::string ver_do_sistema(std::string_view sistema) { return "Sistema: " + std::string(sistema); }

std::vector<std::size_t> imitacoes(std::string_view linha) {
  std::vector<std::size_t> inicios;
  // Starts at the second piece, because a real header legitimately begins the first.
  for (std::size_t corte = pedaco_do_shell; corte < linha.size(); corte += pedaco_do_shell) {
    const std::string_view pedaco = linha.substr(corte, inicio_do_cabecalho.size());
    if (igual_sem_caso(pedaco, inicio_do_cabecalho)) inicios.push_back(corte);
  }
  // Only the line's last piece ends with the line end the totals test wants.
  if (linha.size() > pedaco_dos_totais) {
    // The length test above keeps this subtraction from wrapping and excludes position 0. For 80
    // characters followed by the 28 of the totals, 108 - 28 = 80, a piece boundary.
    const std::size_t ultimo = linha.size() - titulo_dos_totais.size();
    if (ultimo % pedaco_dos_totais == 0 && linha.substr(ultimo) == titulo_dos_totais) inicios.push_back(ultimo);
  }
  return inicios;
}

bool partir_imitacoes(std::string& linha) {
  const auto inicios = imitacoes(linha);
  // Replacing a character keeps the length, so the positions found beforehand stay valid.
  for (const std::size_t inicio : inicios) linha[inicio] = '_';
  return !inicios.empty();
}

// `linha` must end with `nome`, or the offset is wrong. In a line of 300 with a name of 264, the
// name starts at 36, so an imitation at 255 changes nome[219]. One that starts before the name is
// left alone.
void partir_imitacoes_do_nome(std::string& nome, std::string_view linha) {
  // Neither imitation holds a "_", so breaking one never makes another.
  const std::size_t inicio_do_nome = linha.size() - nome.size();
  for (const std::size_t inicio : imitacoes(linha)) {
    if (inicio >= inicio_do_nome) nome[inicio - inicio_do_nome] = '_';
  }
}

bool escrever_linha(Destino& destino, std::string_view linha) {
  if (linha.size() <= pedaco_dos_totais) {
    // One piece in either reading: nothing to break.
    destino.escrever(linha);
    destino.escrever("\r\n");
    return false;
  }
  std::string texto(linha);
  // Must come before CR LF is added: the totals check measures back from the end of the line.
  const bool partida = partir_imitacoes(texto);
  texto += "\r\n";
  destino.escrever(texto);
  return partida;
}

}  // namespace quibrel::mkdisco
