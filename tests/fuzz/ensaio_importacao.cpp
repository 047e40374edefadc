/*
 * Checks the import of DIR /S captures in two ways, each answering nothing or the text of a
 * failure. The first takes any bytes, imports them whole and again in small pieces, wants the same
 * result from both, and searches the picture for lines quibrel would misread. The second draws a
 * folder tree from its input, prints it as one language's Windows would, imports that text and
 * compares the picture with one written straight from the tree. Both show the importer the full
 * capture before they feed it.
 */
#include "ensaio_importacao.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "codificacao_teste.h"
#include "comum/conversao.h"
#include "comum/destino.h"
#include "imagem/escritor.h"
#include "comum/linhas.h"
#include "comum/erro_fatal.h"
#include "captura/importacao.h"
#include "listagem/listagem.h"
#include "comum/relatorio.h"

namespace quibrel::ensaio {

namespace {

// Keeps the picture in memory, in the order the pieces are written, so that two pictures can be
// compared as strings.
struct DestinoEmMemoria : mkdisco::Destino {
  std::string texto;
  void escrever(std::string_view bytes) override { texto += bytes; }
};

/// The picture, or nothing when the capture is refused.
std::optional<std::string> importar(std::string_view captura, std::size_t pedaco) {
  // `pedaco` must be above 0, or the loops below would not advance. A new destination and importer
  // for each call keep one run from touching the next.
  DestinoEmMemoria destino;
  mkdisco::Relatorio relatorio([](std::string_view) {}, false);
  try {
    mkdisco::Importador importador(std::nullopt, std::nullopt, destino, relatorio, "captura");
    // Two passes over the same bytes: the importer examines the capture to its end before the
    // first piece is fed for conversion.
    for (std::size_t i = 0; i < captura.size(); i += pedaco) importador.examinar(captura.substr(i, pedaco));
    for (std::size_t i = 0; i < captura.size(); i += pedaco) importador.alimentar(captura.substr(i, pedaco));
    importador.terminar();
  } catch (const mkdisco::ErroFatal&) {
    // Only ErroFatal counts as a refusal; another exception passes on to the caller. What was
    // written before the refusal is dropped with `destino`.
    return std::nullopt;
  }
  return destino.texto;
}

bool comeca_sem_caso(std::string_view texto, std::string_view inicio) {
  // The length is compared first, since std::equal would read past the end of a shorter text.
  return texto.size() >= inicio.size() &&
         std::equal(inicio.begin(), inicio.end(), texto.begin(),
                    [](char a, char b) { return maiuscula(a) == maiuscula(b); });
}

std::string na_linha(std::size_t indice, std::string_view problema) {
  return "linha " + std::to_string(indice + 1) + ": " + std::string(problema);
}

}  // namespace

// Gives the first problem found, or nothing when the picture holds. The text is split at CR LF
// alone, so a lone CR or LF stays inside its line and is caught as a control byte.
std::optional<std::string> falha_da_imagem(std::string_view listagem) {
  std::vector<std::string_view> linhas;
  for (std::size_t inicio = 0; inicio < listagem.size();) {
    const auto fim = listagem.find("\r\n", inicio);
    if (fim == std::string_view::npos) return "o fim n\xC3\xA3o acaba a linha";
    linhas.push_back(listagem.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  // The constant without its last character, to match lines whose ends have been cut off.
  const std::string_view totais = linha_de_totais.substr(0, linha_de_totais.size() - 1);
  std::size_t secoes = 0;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const std::string_view linha = linhas[i];
    for (const char c : linha) {
      // Where char is signed, an accented letter such as 0xA2 would be negative and pass for a
      // control byte without this cast.
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) return na_linha(i, "um byte de controlo");
    }
    // The first line has none before it, so `i == 0` must be tested before `linhas[i - 1]` is
    // read.
    if (comeca_sem_caso(linha, inicio_do_cabecalho) && (i == 0 || !linhas[i - 1].empty())) {
      return na_linha(i, "um cabe\xC3\xA7" "alho sem linha vazia antes");
    }
    // A long line is read in pieces of `capacidade_longa` - 1 bytes. The loop visits the start of
    // each piece after the first, where the opening of a heading would be taken for a real one.
    for (std::size_t corte = capacidade_longa - 1; corte < linha.size(); corte += capacidade_longa - 1) {
      if (comeca_sem_caso(linha.substr(corte), inicio_do_cabecalho)) return na_linha(i, "um cabe\xC3\xA7" "alho a meio");
    }
    // Text that exactly fills its pieces leaves the line's end to a piece of its own. Empty lines
    // are let out because 0 is a multiple of any length, and headings are let out too.
    if (linha.size() % (capacidade_longa - 1) == 0 && !linha.empty() && !comeca_sem_caso(linha, inicio_do_cabecalho)) {
      return na_linha(i, "uma linha que o quibrel l\xC3\xAA como duas");
    }
    // Where the last `totais.size()` bytes begin, or 0 for a shorter line. With pieces of 80
    // bytes, 80 bytes of other text and then the totals give 80, a piece's start, so the tail
    // would be read as the totals line. A line that is just the totals is counted below instead.
    const std::size_t ultimo = linha.size() - std::min(linha.size(), totais.size());
    if (linha.size() > totais.size() && ultimo % (capacidade_curta - 1) == 0 && linha.substr(ultimo) == totais) {
      return na_linha(i, "os totais a meio");
    }
    secoes += linha == totais;
  }
  // Must come before the fixed positions below are read. In the shortest picture let through, of
  // nine lines, the heading is at index 4 and the totals at 9 - 4 = 5.
  if (linhas.size() < 9) return std::string("menos de nove linhas");
  if (!comeca_sem_caso(linhas[4], inicio_do_cabecalho)) return std::string("a quinta linha n\xC3\xA3o \xC3\xA9 um cabe\xC3\xA7" "alho");
  if (linhas[4].size() > capacidade_curta - 1) return std::string("a quinta linha tem mais de 80 bytes");
  if (secoes != 1) return "h\xC3\xA1 " + std::to_string(secoes) + " sec\xC3\xA7\xC3\xB5" "es de totais";
  if (linhas[linhas.size() - 4] != totais || !linhas.back().empty()) return std::string("os totais n\xC3\xA3o est\xC3\xA3o no fim");
  return std::nullopt;
}

// Any bytes may come in. A refusal is a good answer, so long as it does not depend on how the
// capture was cut.
std::optional<std::string> ensaiar_importacao(std::string_view captura) {
  // An empty capture still needs a piece size of 1, since a step of 0 is not allowed.
  const auto inteira = importar(captura, std::max<std::size_t>(captura.size(), 1));
  // Pieces of every size, from one byte on, must give the same picture.
  const std::size_t pedaco = 1 + captura.size() % 7;
  // A capture of 20 bytes goes in pieces of 1 + 20 % 7 = 7, that is 7, 7 and 6.
  const auto aos_pedacos = importar(captura, pedaco);
  if (inteira.has_value() != aos_pedacos.has_value()) {
    return "recusada s\xC3\xB3 em peda\xC3\xA7os de " + std::to_string(pedaco);
  }
  if (!inteira) return std::nullopt;
  if (*inteira != *aos_pedacos) return "outra imagem em peda\xC3\xA7os de " + std::to_string(pedaco);
  return falha_da_imagem(*inteira);
}

}  // namespace quibrel::ensaio

namespace quibrel::ensaio {

namespace {

/// The choices of a round trip, taken from the input a byte at a time;
/// zeros once it is used up.
class Sorteio {
 public:
  // Only a view is kept, so the input must outlive the draws.
  explicit Sorteio(std::string_view bytes) : bytes_(bytes) {}
  /// A number below `limite`.
  unsigned numero(unsigned limite) {
    // One byte is used for each draw, so no answer is above 255, and `limite` must not be 0. The
    // cast keeps bytes from 0x80 on from turning negative.
    const unsigned byte = posicao_ < bytes_.size() ? static_cast<unsigned char>(bytes_[posicao_++]) : 0;
    return byte % limite;
  }
  bool sim() { return numero(2) == 1; }

 private:
  std::string_view bytes_;
  std::size_t posicao_ = 0;
};

/// How one language's Windows writes its DIR /S, in UTF-8.
struct Lingua {
  const char* volume;
  const char* tem_rotulo;
  const char* serie;
  const char* cabecalho;
  const char* marca_de_pasta;
  /// The date's separator, and whether the month comes first.
  char separador;
  bool mes_primeiro;
  /// The twelve-hour suffixes, or none for 24 hours.
  const char* manha;
  const char* tarde;
  // A string and not a char, because the French separator, a no-break space, takes two bytes in
  // UTF-8.
  const char* milhares;
  const char* ficheiros;
  const char* pastas;
  const char* bytes;
  const char* livres;
  const char* totais;
  // Lets the capture be encoded in code page 860 as well.
  bool portugues;
};

// The first byte of the input picks the row, so a new row or another order changes what the same
// input tests.
constexpr Lingua linguas[] = {
    {" Volume in drive ", " is ", " Volume Serial Number is ", " Directory of ", "<DIR>", '/', true, "AM", "PM", ",",
     "File(s)", "Dir(s)", "bytes", "free", "     Total Files Listed:", false},
    {" Volume in drive ", " is ", " Volume Serial Number is ", " Directory of ", "<DIR>", '/', false, nullptr, nullptr,
     ",", "File(s)", "Dir(s)", "bytes", "free", "     Total Files Listed:", false},
    {" Volume in drive ", " is ", " Volume Serial Number is ", " Directory of ", "<DIR>", '/', false, "AM", "PM", ",",
     "File(s)", "Dir(s)", "bytes", "free", "     Total Files Listed:", false},
    {" O volume na unidade ", " \xC3\xA9 ", " O n\xC3\xBAmero de s\xC3\xA9rie do volume \xC3\xA9 ", " Direct\xC3\xB3rio de ",
     "<DIR>", '-', false, nullptr, nullptr, ".", "ficheiro(s)", "pasta(s)", "bytes", "livres",
     "     Total de ficheiros listados:", true},
    {" O volume na unidade ", " \xC3\xA9 ", " O N\xC3\xBAmero de S\xC3\xA9rie do Volume \xC3\xA9 ", " Pasta de ", "<DIR>", '/',
     false, nullptr, nullptr, ".", "arquivo(s)", "pasta(s)", "bytes", "dispon\xC3\xADveis",
     "     Total de Arquivos na Lista:", true},
    {" El volumen de la unidad ", " es ", " El n\xC3\xBAmero de serie del volumen es: ", " Directorio de ", "<DIR>", '/',
     false, "a. m.", "p. m.", ".", "archivos", "dirs", "bytes", "libres", "     Total de archivos listados:", false},
    {" Le volume dans le lecteur ", " s'appelle ", " Le num\xC3\xA9ro de s\xC3\xA9rie du volume est ", " R\xC3\xA9pertoire de ",
     "<REP>", '/', false, nullptr, nullptr, "\xC2\xA0", "fichier(s)", "R\xC3\xA9p(s)", "octets", "libres",
     "     Total des fichiers list\xC3\xA9s :", false},
    {" Datentr\xC3\xA4ger in Laufwerk ", ": ist ", " Volumeseriennummer: ", " Verzeichnis von ", "<DIR>", '.', false,
     nullptr, nullptr, ".", "Datei(en),", "Verzeichnis(se),", "Bytes", "frei", "     Anzahl der angezeigten Dateien:",
     false},
    {" Il volume nell'unit\xC3\xA0 ", " \xC3\xA8 ", " Numero di serie del volume: ", " Directory di ", "<DIR>", '/', false,
     nullptr, nullptr, ".", "File", "Directory", "byte", "disponibili", "     File totali elencati:", false},
};

struct EntradaDaArvore {
  std::string nome;  // UTF-8
  bool pasta = false;
  std::uint64_t tamanho = 0;
  mkdisco::Data data;
};

// The tree is a flat list in the order the folders are printed. A folder appears as an entry of
// its parent and again as an item of its own.
struct PastaDaArvore {
  std::string caminho;  // UTF-8
  std::vector<EntradaDaArvore> entradas;
};

/// Letters every encoding of a round trip holds, code page 860 included.
constexpr std::string_view letras_simples = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -_";
constexpr std::string_view letras_acentuadas[] = {"\xC3\xA1", "\xC3\xA9", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA", "\xC3\xA7",
                                                  "\xC3\xA3", "\xC3\xB5", "\xC3\xA2", "\xC3\xAA", "\xC3\xB4", "\xC3\xA0",
                                                  "\xC3\x87", "\xC3\x89"};

// The index makes names differ within a folder. Only files may start with a blank, and for a
// folder the byte for that choice is not drawn.
std::string nome_sorteado(Sorteio& sorteio, std::size_t indice, bool com_branco) {
  std::string nome = com_branco && sorteio.numero(8) == 0 ? " " : "";
  const unsigned letras = 1 + sorteio.numero(10);
  for (unsigned i = 0; i < letras; ++i) {
    if (sorteio.numero(6) == 0) {
      nome += letras_acentuadas[sorteio.numero(std::size(letras_acentuadas))];
    } else {
      nome += letras_simples[sorteio.numero(static_cast<unsigned>(letras_simples.size()))];
    }
  }
  // Set apart from its neighbours, whatever the letters; no blank at the end.
  return nome + "~" + std::to_string(indice);
}

mkdisco::Data data_sorteada(Sorteio& sorteio) {
  // Days stop at 28 so that the date exists in any month. Braces fix the order of the draws: year,
  // month, day, hour, minute.
  return mkdisco::Data{1980 + static_cast<int>(sorteio.numero(120)), 1 + static_cast<int>(sorteio.numero(12)),
                       1 + static_cast<int>(sorteio.numero(28)), static_cast<int>(sorteio.numero(24)),
                       static_cast<int>(sorteio.numero(60))};
}

/// The folder `caminho` and, after it, the folders in it, as DIR /S lists them.
void sortear_pasta(Sorteio& sorteio, const std::string& caminho, int profundidade, std::vector<PastaDaArvore>& arvore) {
  const std::size_t indice = arvore.size();
  arvore.push_back({caminho, {}});
  if (caminho.size() > 3) {
    const mkdisco::Data data = data_sorteada(sorteio);
    arvore[indice].entradas.push_back({".", true, 0, data});
    arvore[indice].entradas.push_back({"..", true, 0, data});
  }
  std::vector<std::string> subpastas;
  const unsigned entradas = sorteio.numero(6);
  for (unsigned i = 0; i < entradas; ++i) {
    EntradaDaArvore entrada;
    // Folders at depth 3 hold only files, which bounds the recursion. There the test ends early
    // and draws no byte.
    entrada.pasta = profundidade < 3 && sorteio.numero(3) == 0;
    entrada.nome = nome_sorteado(sorteio, i, !entrada.pasta);
    entrada.data = data_sorteada(sorteio);
    if (!entrada.pasta) {
      entrada.tamanho = sorteio.numero(256);
      // Up to three more groups of digits: 12, then 5 and 200, gives 12005 and then 12005200.
      for (unsigned digitos = sorteio.numero(4); digitos > 0; --digitos) entrada.tamanho = entrada.tamanho * 1000 + sorteio.numero(1000);
    }
    if (entrada.pasta) subpastas.push_back(entrada.nome);
    arvore[indice].entradas.push_back(entrada);
  }
  // Descends only after the folder's own entries are complete, so the bytes of a subfolder come
  // after those of its whole parent.
  for (const auto& nome : subpastas) sortear_pasta(sorteio, mkdisco::caminho_dentro(caminho, nome), profundidade + 1, arvore);
}

// Right for 0 to 99 only: 7 gives 07.
std::string dois(int valor) { return std::string(1, static_cast<char>('0' + valor / 10)) + static_cast<char>('0' + valor % 10); }

std::string com_separador(std::uint64_t valor, std::string_view separador) {
  std::string resultado;
  for (const char c : com_milhares(valor)) resultado += c == '.' ? std::string(separador) : std::string(1, c);
  return resultado;
}

// `visiveis` is the width in characters, which the byte length would overstate. French 1234 has
// five characters in six bytes and gets 13 blanks in 18 columns. Text that fills the column or
// more still gets one blank.
std::string a_direita(const std::string& texto, std::size_t largura, std::size_t visiveis) {
  return std::string(visiveis < largura ? largura - visiveis : 1, ' ') + texto;
}

/// How many characters a UTF-8 text shows.
std::size_t caracteres(std::string_view texto) {
  // Counts the bytes that start a character; those of the form 10xxxxxx only continue one.
  return static_cast<std::size_t>(std::count_if(texto.begin(), texto.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string numero_na_coluna(std::uint64_t valor, const Lingua& lingua, std::size_t largura) {
  const std::string texto = com_separador(valor, lingua.milhares);
  return a_direita(texto, largura, caracteres(texto));
}

/// "01/02/2020  10:00 AM", as the language writes a date and a time.
std::string data_e_hora(const mkdisco::Data& data, const Lingua& lingua) {
  const int primeiro = lingua.mes_primeiro ? data.mes : data.dia;
  const int segundo = lingua.mes_primeiro ? data.dia : data.mes;
  std::string texto = dois(primeiro) + lingua.separador + dois(segundo) + lingua.separador + std::to_string(data.ano) + "  ";
  if (lingua.manha == nullptr) return texto + dois(data.hora) + ":" + dois(data.minuto);
  // Hour 0 is written 12 with the morning suffix, 12 stays 12 with the afternoon one, and 13
  // becomes 01.
  const int hora = data.hora % 12 == 0 ? 12 : data.hora % 12;
  return texto + dois(hora) + ":" + dois(data.minuto) + " " + (data.hora < 12 ? lingua.manha : lingua.tarde);
}

/// The tree as that language's DIR /S printed it, in UTF-8, LF ends.
std::string capturar(const std::vector<PastaDaArvore>& arvore, const Lingua& lingua, const mkdisco::Volume& volume) {
  static constexpr std::string_view hexa = "0123456789ABCDEF";
  std::string serie;
  // Hex digits from the highest down, with a dash after the fourth: 0x1200341A gives 1200-341A.
  // The serial must be set before the call.
  for (int deslocamento = 28; deslocamento >= 0; deslocamento -= 4) {
    serie += hexa[(*volume.serie >> deslocamento) & 0xF];
    if (deslocamento == 16) serie += '-';
  }
  std::string texto = std::string(lingua.volume) + volume.unidade + lingua.tem_rotulo + volume.rotulo + "\n" +
                      lingua.serie + serie + "\n\n";
  std::uint64_t ficheiros = 0, bytes = 0, marcas = 0;
  for (const auto& pasta : arvore) {
    texto += std::string(lingua.cabecalho) + pasta.caminho + "\n\n";
    std::uint64_t no_bloco = 0, bytes_do_bloco = 0;
    for (const auto& e : pasta.entradas) {
      texto += data_e_hora(e.data, lingua);
      if (e.pasta) {
        // Four blanks, a mark of five and ten blanks make 19 columns, as do a size in 18 and its
        // blank, so names line up.
        texto += std::string("    ") + lingua.marca_de_pasta + "          " + e.nome + "\n";
        // The dot entries count as folders here too.
        ++marcas;
      } else {
        texto += numero_na_coluna(e.tamanho, lingua, 18) + " " + e.nome + "\n";
        ++no_bloco;
        bytes_do_bloco += e.tamanho;
      }
    }
    texto += numero_na_coluna(no_bloco, lingua, 16) + " " + lingua.ficheiros + numero_na_coluna(bytes_do_bloco, lingua, 15) +
             " " + lingua.bytes + "\n\n";
    ficheiros += no_bloco;
    bytes += bytes_do_bloco;
  }
  texto += std::string(lingua.totais) + "\n" + numero_na_coluna(ficheiros, lingua, 16) + " " + lingua.ficheiros +
           numero_na_coluna(bytes, lingua, 15) + " " + lingua.bytes + "\n" + numero_na_coluna(marcas, lingua, 16) + " " +
           lingua.pastas + numero_na_coluna(123'456'789, lingua, 16) + " " + lingua.bytes + " " + lingua.livres + "\n";
  return texto;
}

/// The picture the tree must give, as a folder's picture writes it.
std::string imagem_da_arvore(const std::vector<PastaDaArvore>& arvore, const mkdisco::Volume& volume) {
  // Goes round the importer: the tree is given straight to the writer, so a fault in reading the
  // capture shows as a difference.
  DestinoEmMemoria destino;
  mkdisco::EscritorDeListagem escritor(destino);
  mkdisco::Conversor utf8(mkdisco::Codificacao::utf8);
  escritor.escrever_volume(volume);
  for (const auto& pasta : arvore) {
    escritor.abrir_bloco(mkdisco::texto_em_cp860(utf8, pasta.caminho));
    for (const auto& e : pasta.entradas) {
      const std::string nome = mkdisco::texto_em_cp860(utf8, e.nome);
      escritor.escrever_entrada(mkdisco::LinhaDeEntrada{e.data, e.pasta, e.tamanho, nome});
    }
    escritor.fechar_bloco();
  }
  // Must be the same number of free bytes that `capturar` prints.
  escritor.escrever_totais(123'456'789);
  return destino.texto;
}

}  // namespace

// The choices are drawn in a fixed order, so a draw added or moved gives the bytes after it
// another meaning.
std::optional<std::string> ensaiar_ida_e_volta(std::string_view entrada) {
  Sorteio sorteio(entrada);
  const Lingua& lingua = linguas[sorteio.numero(std::size(linguas))];
  mkdisco::Volume volume;
  volume.unidade = static_cast<char>('C' + sorteio.numero(3));
  for (unsigned i = 1 + sorteio.numero(11); i > 0; --i) volume.rotulo += static_cast<char>('A' + sorteio.numero(26));
  // Bytes 0x12 and 0x34 give 0x1200341A. The zeros and the letter in it test the padding and the
  // hex digits.
  volume.serie = static_cast<std::uint32_t>(sorteio.numero(256)) << 24 | sorteio.numero(256) << 8 | 0x1A;
  std::vector<PastaDaArvore> arvore;
  sortear_pasta(sorteio, std::string(1, volume.unidade) + ":\\", 0, arvore);
  // A day and a month that only one order reads, where the language's
  // order is not the one a capture without one is taken in.
  if (lingua.manha != nullptr && !lingua.mes_primeiro && !lingua.portugues && lingua.separador == '/' &&
      std::string_view(lingua.volume) == " Volume in drive ") {
    // 28 can only be a day, which settles the order of 28/07/2020. The name ends in no index, so
    // it cannot equal a drawn one.
    arvore.front().entradas.push_back({"prova~", false, 1, mkdisco::Data{2020, 7, 28, 10, 0}});
  }
  std::string texto = capturar(arvore, lingua, volume);
  const char* fins[] = {"\r\n", "\n", "\r"};
  const std::string_view fim = fins[sorteio.numero(3)];
  std::string com_fins;
  for (const char c : texto) com_fins += c == '\n' ? std::string(fim) : std::string(1, c);
  const char* codificacoes[] = {"UTF-8", "UTF-16LE", "UTF-16BE", "IBM850", "IBM860"};
  // IBM860 stands last so that a limit of 4 leaves it out for the other languages.
  const char* codificacao = codificacoes[sorteio.numero(lingua.portugues ? 5 : 4)];
  auto captura = teste::em_codificacao(com_fins, codificacao);
  if (!captura) return "a captura n\xC3\xA3o se escreve em " + std::string(codificacao);
  // UTF-16 comes with or without a byte order mark. Index 6 is the L or B of the name and picks
  // the mark's byte order.
  if (std::string_view(codificacao).starts_with("UTF-16") && sorteio.sim()) {
    *captura = (codificacao[6] == 'L' ? std::string("\xFF\xFE") : std::string("\xFE\xFF")) + *captura;
  }

  DestinoEmMemoria destino;
  std::string mensagens;
  mkdisco::Relatorio relatorio([&](std::string_view texto_dito) { mensagens += texto_dito; }, false);
  try {
    mkdisco::Importador importador(std::nullopt, std::nullopt, destino, relatorio, "captura");
    importador.examinar(*captura);
    importador.alimentar(*captura);
    importador.terminar();
  } catch (const mkdisco::ErroFatal& erro) {
    // Unlike with arbitrary bytes, a refusal is a failure here, because the capture was built as a
    // full listing.
    return "recusada: " + std::string(erro.what());
  }
  // A reported error fails the trip even if the picture would match.
  if (relatorio.houve_erros()) return "com erros (" + std::string(codificacao) + "): " + mensagens;
  const std::string esperada = imagem_da_arvore(arvore, volume);
  if (destino.texto != esperada) {
    return "outra imagem (" + std::string(codificacao) + ", " + lingua.cabecalho + "):\n" + destino.texto +
           "\nem vez de\n" + esperada + "\n" + mensagens;
  }
  return std::nullopt;
}

}  // namespace quibrel::ensaio
