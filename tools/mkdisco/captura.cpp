/*
 * Turns one line of a captured DIR listing into a typed value that says which kind of line it is
 * and holds what was read from it. ler_linha_da_captura tries the forms in a fixed order, fixed
 * phrases first, then word counts, then file entries, and the first reader to accept decides.
 * Readers refuse with an empty optional or false, so a refusal just passes the line on to the next
 * test. Entries are read by walking a Palavras cursor over the line: the time is read before the
 * date is interpreted, because a twelve-hour time puts the month first. Nothing is kept between
 * calls.
 */
#include "captura.h"

#include <algorithm>
#include <array>
#include <vector>

#include "volume.h"

namespace quibrel::mkdisco {

namespace {

/// The header, totals, volume and serial number forms of Portuguese
/// (Portugal, Brazil) and English DIRs, in code page 860; a-z match A-Z.
constexpr std::array<std::string_view, 4> cabecalhos = {inicio_do_cabecalho, "Diret\xA2rio de ",
                                                        "Pasta de ", "Directory of "};
// Compared with the whole trimmed line by uma_de, while the header forms above need only begin it.
constexpr std::array<std::string_view, 3> totais = {titulo_dos_totais, "Total de Arquivos na Lista:",
                                                    "Total Files Listed:"};
constexpr std::array<std::string_view, 2> volumes = {"O volume na unidade ", "Volume in drive "};
// Looked for right after the drive letter, so the leading blank is part of the form.
constexpr std::array<std::string_view, 2> com_rotulo = {" \x82 ", " is "};
constexpr std::array<std::string_view, 2> series = {"O n\xA3mero de s\x82rie do volume \x82 ",
                                                    "Volume Serial Number is "};
constexpr std::array<std::string_view, 3> contas_de_ficheiros = {"ficheiro(s)", "arquivo(s)", "File(s)"};
constexpr std::array<std::string_view, 3> livres = {"livres", "dispon\xA1veis", "free"};

std::string_view sem_brancos_a_esquerda(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(' ');
  // substr throws when its start is past the end, so a text of blanks only, where the search gives
  // npos, has to be answered here.
  return inicio == std::string_view::npos ? std::string_view{} : texto.substr(inicio);
}

std::string_view sem_brancos(std::string_view texto) {
  texto = sem_brancos_a_esquerda(texto);
  // For an empty text the search gives npos, and npos + 1 wraps to 0, which yields an empty view.
  return texto.substr(0, texto.find_last_not_of(' ') + 1);
}

bool igual_sem_caso(std::string_view a, std::string_view b) {
  // The overload with both ends is false for different lengths and never reads past the shorter
  // text.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return maiuscula(x) == maiuscula(y); });
}

bool comeca_sem_caso(std::string_view texto, std::string_view inicio) {
  return texto.size() >= inicio.size() && igual_sem_caso(texto.substr(0, inicio.size()), inicio);
}

template <std::size_t N>
bool uma_de(std::string_view palavra, const std::array<std::string_view, N>& formas) {
  return std::any_of(formas.begin(), formas.end(),
                     [&](std::string_view forma) { return igual_sem_caso(palavra, forma); });
}

/// What follows the form of `formas` that `texto` begins with.
template <std::size_t N>
std::optional<std::string_view> depois_de(std::string_view texto,
                                          const std::array<std::string_view, N>& formas) {
  for (const auto forma : formas) {
    if (comeca_sem_caso(texto, forma)) return texto.substr(forma.size());
  }
  return std::nullopt;
}

/// The words of a line, separated by blanks, one at a time.
class Palavras {
 public:
  explicit Palavras(std::string_view texto) : resto_(texto) {}
  /// Empty at the end.
  std::string_view proxima() {
    // Blanks are skipped before a word and not after it, so what stays in resto_ still begins with
    // the blank that ended the last word. A word is therefore empty only when nothing but blanks
    // is left.
    resto_ = sem_brancos_a_esquerda(resto_);
    const std::string_view palavra = resto_.substr(0, resto_.find(' '));
    resto_.remove_prefix(palavra.size());
    return palavra;
  }
  /// Whatever is left, without the blanks around it.
  std::string_view resto() const { return sem_brancos(resto_); }

 private:
  // A view into the caller's text, which must outlive the cursor and the words it hands out.
  // Copying a Palavras copies the position, which ler_hora uses to look ahead.
  std::string_view resto_;
};

std::vector<std::string_view> todas_as_palavras(std::string_view linha) {
  std::vector<std::string_view> palavras;
  Palavras leitor(linha);
  for (auto palavra = leitor.proxima(); !palavra.empty(); palavra = leitor.proxima()) {
    palavras.push_back(palavra);
  }
  return palavras;
}

bool algarismo(char c) { return c >= '0' && c <= '9'; }

/// "54645", "54,645" or "54.645": the separators of thousands are dropped.
std::optional<std::uint64_t> ler_numero(std::string_view palavra) {
  // A digit is required at both ends, so "," or "1," is no number; between them the separators may
  // stand anywhere, as the size of the groups is not checked.
  if (palavra.empty() || !algarismo(palavra.front()) || !algarismo(palavra.back())) return std::nullopt;
  std::uint64_t valor = 0;
  for (const char c : palavra) {
    if (c == ',' || c == '.') continue;
    if (!algarismo(c)) return std::nullopt;
    const auto digito = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, as unsigned overflow would wrap silently. With valor at
    // 1844674407370955161 a next digit of 5 still fits and gives UINT64_MAX, while a 6 is refused.
    if (valor > (UINT64_MAX - digito) / 10) return std::nullopt;
    valor = valor * 10 + digito;
  }
  return valor;
}

/// Up to `maximo` digits, as a number.
std::optional<int> ler_algarismos(std::string_view texto, std::size_t maximo) {
  // The limit on length also keeps the sum below within an int: callers ask for 2 or 4 digits, so
  // 9999 is the most it reaches.
  if (texto.empty() || texto.size() > maximo) return std::nullopt;
  int valor = 0;
  for (const char c : texto) {
    if (!algarismo(c)) return std::nullopt;
    valor = valor * 10 + (c - '0');
  }
  return valor;
}

struct Hora {
  int hora = 0;
  int minuto = 0;
  // Set when an AM or PM was read; ler_data takes it as the sign of a month-first date.
  bool doze_horas = false;
};

/// "10:00", "6:22a", "10:00 PM": the time word and the AM or PM after it.
std::optional<Hora> ler_hora(Palavras& palavras) {
  std::string_view palavra = palavras.proxima();
  std::optional<bool> tarde;
  const auto sufixo = [&](std::string_view texto) -> std::optional<bool> {
    if (igual_sem_caso(texto, "a") || igual_sem_caso(texto, "am")) return false;
    if (igual_sem_caso(texto, "p") || igual_sem_caso(texto, "pm")) return true;
    return std::nullopt;
  };
  // Splits off a suffix written against the time: "6:22a" gives "6:22" and "a". Any other tail
  // makes the word no time at all.
  const auto fim =
      std::find_if(palavra.begin(), palavra.end(), [](char c) { return !algarismo(c) && c != ':'; });
  if (fim != palavra.end()) {
    tarde = sufixo(palavra.substr(static_cast<std::size_t>(fim - palavra.begin())));
    if (!tarde) return std::nullopt;
    palavra = palavra.substr(0, static_cast<std::size_t>(fim - palavra.begin()));
  } else {
    // Looks at the next word on a copy and moves the real cursor only if it was AM or PM. In
    // "10:00 <DIR>" the "<DIR>" must stay unread, for ler_tipo takes it next.
    Palavras adiante = palavras;
    tarde = sufixo(adiante.proxima());
    if (tarde) palavras = adiante;
  }
  const auto dois_pontos = palavra.find(':');
  if (dois_pontos == std::string_view::npos) return std::nullopt;
  const auto hora = ler_algarismos(palavra.substr(0, dois_pontos), 2);
  const std::string_view minutos = palavra.substr(dois_pontos + 1);
  // ler_algarismos would accept a single digit, so the length is checked first: "10:5" is refused.
  const auto minuto = minutos.size() == 2 ? ler_algarismos(minutos, 2) : std::nullopt;
  if (!hora || !minuto || *minuto > 59) return std::nullopt;
  if (!tarde) {
    if (*hora > 23) return std::nullopt;
    return Hora{*hora, *minuto, false};
  }
  if (*hora < 1 || *hora > 12) return std::nullopt;
  // The remainder turns 12 into 0 before the afternoon is added: 12:15 AM becomes 0:15, 12:15 PM
  // stays 12:15 and 10:00 PM becomes 22:00.
  return Hora{*hora % 12 + (*tarde ? 12 : 0), *minuto, true};
}

bool dia_e_mes(int dia, int mes) { return dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12; }

/// "31-05-94", "01/02/2020", "2020-02-01", with the time it goes with.
std::optional<Data> ler_data(std::string_view palavra, const Hora& hora) {
  const auto separador = palavra.find_first_of("/-.");
  if (separador == std::string_view::npos) return std::nullopt;
  const char marca = palavra[separador];
  // The same mark has to part both places, so "31-05/94" is no date.
  const auto segundo = palavra.find(marca, separador + 1);
  if (segundo == std::string_view::npos) return std::nullopt;
  const std::string_view partes[] = {palavra.substr(0, separador),
                                     palavra.substr(separador + 1, segundo - separador - 1),
                                     palavra.substr(segundo + 1)};
  Data data;
  data.hora = hora.hora;
  data.minuto = hora.minuto;
  // Four digits in front mean year, month, day; that order is fixed, so neither the clock nor the
  // swap below applies to it.
  if (partes[0].size() == 4) {
    const auto ano = ler_algarismos(partes[0], 4);
    const auto mes = ler_algarismos(partes[1], 2);
    const auto dia = ler_algarismos(partes[2], 2);
    if (!ano || !mes || !dia || !dia_e_mes(*dia, *mes)) return std::nullopt;
    data.ano = *ano;
    data.mes = *mes;
    data.dia = *dia;
    return data;
  }
  if (partes[2].size() != 2 && partes[2].size() != 4) return std::nullopt;
  const auto primeiro = ler_algarismos(partes[0], 2);
  const auto segundo_numero = ler_algarismos(partes[1], 2);
  // A year that is not all digits becomes -1 and is refused with the other parts on the next line.
  const int ano = ler_algarismos(partes[2], 4).value_or(-1);
  if (!primeiro || !segundo_numero || ano < 0) return std::nullopt;
  // Two-digit years as DOS knew them: 1980 to 2079.
  data.ano = partes[2].size() == 4 ? ano : (ano >= 80 ? 1900 + ano : 2000 + ano);
  // "01/02/2020" is 2 January beside "10:00 AM" but 1 February beside "10:00".
  data.dia = hora.doze_horas ? *segundo_numero : *primeiro;
  data.mes = hora.doze_horas ? *primeiro : *segundo_numero;
  // The clock is only a hint. "05-31-94" with a 24-hour time first gives day 5 of month 31, which
  // cannot be, and swapped it is 31 May. If neither order fits, as in "31-31-94", the date is
  // refused.
  if (!dia_e_mes(data.dia, data.mes)) std::swap(data.dia, data.mes);
  if (!dia_e_mes(data.dia, data.mes)) return std::nullopt;
  return data;
}

/// "<DIR>" or a size, into `entrada`.
bool ler_tipo(std::string_view palavra, LinhaDeEntradaLida& entrada) {
  // `entrada` is written only on success; a folder keeps its default size.
  if (igual_sem_caso(palavra, "<DIR>")) {
    entrada.pasta = true;
    return true;
  }
  const auto tamanho = ler_numero(palavra);
  if (!tamanho) return false;
  entrada.tamanho = *tamanho;
  return true;
}

/// Windows: "01/02/2020  10:00 AM    <DIR>          Fotos".
std::optional<LinhaDeEntradaLida> entrada_do_windows(std::string_view linha) {
  Palavras palavras(linha);
  const std::string_view data = palavras.proxima();
  const auto hora = ler_hora(palavras);
  if (!hora) return std::nullopt;
  LinhaDeEntradaLida entrada;
  const auto lida = ler_data(data, *hora);
  // The order of these tests matters: ler_tipo must take its word off the cursor before resto() is
  // the name. Being the remainder and not a word, the name keeps the blanks inside it.
  if (!lida || !ler_tipo(palavras.proxima(), entrada) || palavras.resto().empty()) return std::nullopt;
  entrada.data = *lida;
  entrada.nome = palavras.resto();
  return entrada;
}

/// DOS: "COMMAND  COM        54,645 05-31-94   6:22a", then maybe the long
/// name, as Windows 95 added it.
std::optional<LinhaDeEntradaLida> entrada_do_dos(std::string_view linha) {
  // Works on columns: the name in 0 to 7, a blank at 8, the extension in 9 to 11. The length test
  // comes first because the indexing and the substr calls below depend on it.
  if (linha.size() < 12 || linha[0] == ' ' || linha[8] != ' ') return std::nullopt;
  const std::string_view nome = sem_brancos(linha.substr(0, 8));
  const std::string_view extensao = sem_brancos(linha.substr(9, 3));
  // A blank inside either field, once its padding is trimmed, means the columns do not hold a
  // short name.
  if (nome.find(' ') != std::string_view::npos || extensao.find(' ') != std::string_view::npos) {
    return std::nullopt;
  }
  Palavras palavras(linha.substr(12));
  LinhaDeEntradaLida entrada;
  if (!ler_tipo(palavras.proxima(), entrada)) return std::nullopt;
  const std::string_view data = palavras.proxima();
  const auto hora = ler_hora(palavras);
  if (!hora) return std::nullopt;
  const auto lida = ler_data(data, *hora);
  if (!lida) return std::nullopt;
  entrada.data = *lida;
  entrada.nome = palavras.resto();
  // With nothing after the time, the name is built from the columns: "COMMAND  COM" gives
  // "COMMAND.COM", and an empty extension adds no dot.
  if (entrada.nome.empty()) {
    entrada.nome = nome;
    if (!extensao.empty()) entrada.nome.append(".").append(extensao);
  }
  return entrada;
}

std::optional<LinhaDeVolume> volume(std::string_view texto) {
  const auto resto = depois_de(texto, volumes);
  if (!resto || resto->empty()) return std::nullopt;
  const char unidade = maiuscula((*resto)[0]);
  if (unidade < 'A' || unidade > 'Z') return std::nullopt;
  // " has no label", " não tem nome": no label.
  LinhaDeVolume linha{unidade, ""};
  // "Volume in drive C is DOS" leaves " is DOS" after the letter, hence the label "DOS". When no
  // form matches, the volume is still returned, its label empty.
  if (const auto rotulo = depois_de(resto->substr(1), com_rotulo)) linha.rotulo = sem_brancos(*rotulo);
  return linha;
}

bool resumo(const std::vector<std::string_view>& palavras) {
  // The two numbers only help to recognise the line; their values are dropped.
  return palavras.size() == 4 && ler_numero(palavras[0]) && uma_de(palavras[1], contas_de_ficheiros) &&
         ler_numero(palavras[2]) && igual_sem_caso(palavras[3], "bytes");
}

/// "1.234 bytes livres" or "2 Dir(s) 1,234 bytes free": the free bytes.
std::optional<std::uint64_t> bytes_livres(const std::vector<std::string_view>& palavras) {
  const std::size_t n = palavras.size();
  if (n != 3 && n != 5) return std::nullopt;
  // Counted from the end, so one test serves both lengths: the amount is word 0 of three, or word
  // 2 of five, after the count of folders.
  if (!uma_de(palavras[n - 1], livres) || !igual_sem_caso(palavras[n - 2], "bytes")) return std::nullopt;
  if (n == 5 && (!ler_numero(palavras[0]) || !palavras[1].ends_with("(s)"))) return std::nullopt;
  return ler_numero(palavras[n - 3]);
}

}  // namespace

LinhaDaCaptura ler_linha_da_captura(std::string_view linha) {
  const std::string_view texto = sem_brancos(linha);
  if (texto.empty()) return LinhaEmBranco{};
  if (const auto resto = depois_de(texto, cabecalhos); resto && !sem_brancos(*resto).empty()) {
    return LinhaDeCabecalho{std::string(sem_brancos(*resto))};
  }
  if (uma_de(texto, totais)) return LinhaDosTotais{};
  if (auto lida = volume(texto)) return *lida;
  // If ler_serie gives nothing, the line goes on to the tests below instead of ending here.
  if (const auto resto = depois_de(texto, series)) {
    if (const auto serie = ler_serie(*resto)) return LinhaDeSerie{*serie};
  }
  const auto palavras = todas_as_palavras(texto);
  if (resumo(palavras)) return LinhaDeResumo{};
  if (const auto livres_lidos = bytes_livres(palavras)) return LinhaDeBytesLivres{*livres_lidos};
  if (auto entrada = entrada_do_windows(texto)) return *entrada;
  // Takes the untrimmed line, since trimming would shift the columns that entrada_do_dos counts
  // from.
  if (auto entrada = entrada_do_dos(linha)) return *entrada;
  return OutraLinha{};
}

}  // namespace quibrel::mkdisco
