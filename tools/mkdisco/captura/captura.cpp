#include "captura/captura.h"

#include <algorithm>
#include <array>
#include <vector>

#include "listagem/caixa.h"
#include "comum/volume.h"

namespace quibrel::mkdisco {

namespace {

/// The header, totals and volume forms of the DIRs of English, Portuguese
/// (Portugal, Brazil), Spanish, French, German and Italian, in code page
/// 860, each with its language; a-z match A-Z.
constexpr std::array<std::string_view, 8> cabecalhos = {
    inicio_do_cabecalho, "Diret\xA2rio de ", "Pasta de ", "Directory of ", "Directorio de ",
    "R\x82pertoire de ", "Verzeichnis von ", "Directory di "};
constexpr std::array<Lingua, 8> linguas_dos_cabecalhos = {
    Lingua::portugues, Lingua::portugues, Lingua::portugues, Lingua::ingles,
    Lingua::espanhol,  Lingua::frances,   Lingua::alemao,    Lingua::italiano};
constexpr std::array<std::string_view, 8> totais = {
    titulo_dos_totais,          "Total de Arquivos na Lista:", "Total Files Listed:",
    "Total de archivos listados:", "Total archivos listados:", "Total des fichiers list\x82s :",
    "Anzahl der angezeigten Dateien:", "File totali elencati:"};
constexpr std::array<Lingua, 8> linguas_dos_totais = {
    Lingua::portugues, Lingua::portugues, Lingua::ingles, Lingua::espanhol,
    Lingua::espanhol,  Lingua::frances,   Lingua::alemao, Lingua::italiano};
/// German Windows writes "Datentr\xE4ger", whose "\xE4" code page 860 lacks:
/// it reads as "_", or as 860's 0x84 from a capture taken for 860.
constexpr std::array<std::string_view, 9> volumes = {
    "O volume na unidade ",        "Volume in drive ",         "El volumen de la unidad ",
    "El volumen en la unidad ",    "Le volume dans le lecteur ", "Volume in Laufwerk ",
    "Datentr_ger in Laufwerk ",    "Datentr\x84ger in Laufwerk ", "Il volume nell'unit\x85 "};
constexpr std::array<Lingua, 9> linguas_dos_volumes = {
    Lingua::portugues, Lingua::ingles, Lingua::espanhol, Lingua::espanhol, Lingua::frances,
    Lingua::alemao,    Lingua::alemao, Lingua::alemao,   Lingua::italiano};
constexpr std::array<std::string_view, 7> com_rotulo = {" \x82 ", " is ", " es ", " s'appelle ", " est ",
                                                        " ist ", " \x8A "};
/// What stands for "<DIR>": "<REP>" in French; links to folders, which
/// DIR /S counts as folders and does not enter.
constexpr std::array<std::string_view, 4> marcas_de_pasta = {"<DIR>", "<REP>", "<JUNCTION>", "<SYMLINKD>"};
constexpr std::array<std::string_view, 3> palavras_de_bytes = {"bytes", "octets", "byte"};

std::string_view sem_brancos_a_esquerda(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(' ');
  return inicio == std::string_view::npos ? std::string_view{} : texto.substr(inicio);
}

std::string_view sem_brancos(std::string_view texto) {
  texto = sem_brancos_a_esquerda(texto);
  return texto.substr(0, texto.find_last_not_of(' ') + 1);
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
    resto_ = sem_brancos_a_esquerda(resto_);
    const std::string_view palavra = resto_.substr(0, resto_.find(' '));
    resto_.remove_prefix(palavra.size());
    return palavra;
  }
  /// Whatever is left, without the blanks around it.
  std::string_view resto() const { return sem_brancos(resto_); }
  /// Whatever is left, as it stands.
  std::string_view por_ler() const { return resto_; }

 private:
  std::string_view resto_;
};

bool algarismo(char c) { return c >= '0' && c <= '9'; }

/// Between groups of thousands: "54,645", "54.645", "54'645", and the
/// no-break spaces of French DIRs: 0xFF in code page 850, and the narrow
/// one, which has no OEM form, as "?" (how Windows wrote it) or "_" (how
/// it reads from UTF-8 here).
bool separador_de_milhares(char c) {
  return c == ',' || c == '.' || c == '\'' || c == '\xFF' || c == '?' || c == '_';
}

/// "54645", "54,645" or "54.645": the separators of thousands are dropped.
std::optional<std::uint64_t> ler_numero(std::string_view palavra) {
  if (palavra.empty() || !algarismo(palavra.front()) || !algarismo(palavra.back())) return std::nullopt;
  std::uint64_t valor = 0;
  for (const char c : palavra) {
    if (separador_de_milhares(c)) continue;
    if (!algarismo(c)) return std::nullopt;
    const auto digito = static_cast<std::uint64_t>(c - '0');
    if (valor > (UINT64_MAX - digito) / 10) return std::nullopt;
    valor = valor * 10 + digito;
  }
  return valor;
}

/// Digits and separators only, as `ler_numero` reads them, blanks too.
std::optional<std::uint64_t> numero_do_resumo(std::string_view palavra) {
  std::string limpo;
  for (const char c : palavra) limpo += c == ' ' ? '.' : c;
  return ler_numero(limpo);
}

/// Up to `maximo` digits, as a number.
std::optional<int> ler_algarismos(std::string_view texto, std::size_t maximo) {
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
  bool doze_horas = false;
};

/// Which half of the day a twelve-hour time names, if it names one.
enum class Metade { nenhuma, manha, tarde };

/// "a", "am", "a.m.", "p", "PM", "p.m.": which half of the day, as Windows
/// wrote twelve-hour times in every language.
Metade metade_do_dia(std::string_view texto) {
  std::string letras;
  for (const char c : texto) {
    if (c != '.') letras += static_cast<char>(maiuscula(c));
  }
  if (texto.size() > 4 || texto.starts_with('.')) return Metade::nenhuma;
  if (letras == "A" || letras == "AM") return Metade::manha;
  if (letras == "P" || letras == "PM") return Metade::tarde;
  return Metade::nenhuma;
}

/// "10:00", "6:22a", "10:00 PM", "10:00 a. m.": the time word and the AM or
/// PM after it.
std::optional<Hora> ler_hora(Palavras& palavras) {
  std::string_view palavra = palavras.proxima();
  Metade metade = Metade::nenhuma;
  const auto fim =
      std::find_if(palavra.begin(), palavra.end(), [](char c) { return !algarismo(c) && c != ':'; });
  if (fim != palavra.end()) {
    metade = metade_do_dia(palavra.substr(static_cast<std::size_t>(fim - palavra.begin())));
    if (metade == Metade::nenhuma) return std::nullopt;
    palavra = palavra.substr(0, static_cast<std::size_t>(fim - palavra.begin()));
  } else {
    Palavras adiante = palavras;
    const std::string_view seguinte = adiante.proxima();
    metade = metade_do_dia(seguinte);
    // Spanish (Mexico) parts it in two: "a. m.".
    if (seguinte.size() == 2 && seguinte.back() == '.') {
      Palavras depois = adiante;
      if (igual_sem_caso(depois.proxima(), "m.")) {
        adiante = depois;
      } else {
        metade = Metade::nenhuma;
      }
    }
    if (metade != Metade::nenhuma) palavras = adiante;
  }
  const auto dois_pontos = palavra.find(':');
  if (dois_pontos == std::string_view::npos) return std::nullopt;
  const auto hora = ler_algarismos(palavra.substr(0, dois_pontos), 2);
  const std::string_view minutos = palavra.substr(dois_pontos + 1);
  const auto minuto = minutos.size() == 2 ? ler_algarismos(minutos, 2) : std::nullopt;
  if (!hora || !minuto || *minuto > 59) return std::nullopt;
  if (metade == Metade::nenhuma) {
    if (*hora > 23) return std::nullopt;
    return Hora{*hora, *minuto, false};
  }
  if (*hora < 1 || *hora > 12) return std::nullopt;
  return Hora{*hora % 12 + (metade == Metade::tarde ? 12 : 0), *minuto, true};
}

bool dia_e_mes(int dia, int mes) { return dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12; }

struct DataLida {
  Data data;
  std::optional<OrdemDaData> provada;
  bool ambigua = false;
};

/// Day and month of a date whose first two numbers are `primeiro` and
/// `segundo`, in `ordem`; the other way when only that gives a date.
std::optional<DataLida> dia_e_mes_na_ordem(int primeiro, int segundo, OrdemDaData ordem, const Hora& hora) {
  DataLida lida;
  if (primeiro > 12 && segundo <= 12) lida.provada = OrdemDaData::dia_primeiro;
  if (segundo > 12 && primeiro <= 12) lida.provada = OrdemDaData::mes_primeiro;
  lida.ambigua = primeiro <= 12 && segundo <= 12 && primeiro != segundo;
  const bool mes_primeiro =
      ordem == OrdemDaData::mes_primeiro || (ordem == OrdemDaData::pela_hora && hora.doze_horas);
  lida.data.dia = mes_primeiro ? segundo : primeiro;
  lida.data.mes = mes_primeiro ? primeiro : segundo;
  if (!dia_e_mes(lida.data.dia, lida.data.mes)) std::swap(lida.data.dia, lida.data.mes);
  if (!dia_e_mes(lida.data.dia, lida.data.mes)) return std::nullopt;
  return lida;
}

/// "31-05-94", "01/02/2020", "2020-02-01", with the time it goes with.
std::optional<DataLida> ler_data(std::string_view palavra, const Hora& hora, OrdemDaData ordem) {
  const auto separador = palavra.find_first_of("/-.");
  if (separador == std::string_view::npos) return std::nullopt;
  const char marca = palavra[separador];
  const auto segundo = palavra.find(marca, separador + 1);
  if (segundo == std::string_view::npos) return std::nullopt;
  const std::string_view partes[] = {palavra.substr(0, separador),
                                     palavra.substr(separador + 1, segundo - separador - 1),
                                     palavra.substr(segundo + 1)};
  std::optional<DataLida> lida;
  if (partes[0].size() == 4) {
    const auto ano = ler_algarismos(partes[0], 4);
    const auto mes = ler_algarismos(partes[1], 2);
    const auto dia = ler_algarismos(partes[2], 2);
    if (!ano || !mes || !dia || !dia_e_mes(*dia, *mes)) return std::nullopt;
    lida = DataLida{Data{*ano, *mes, *dia, 0, 0}, std::nullopt};
  } else {
    if (partes[2].size() != 2 && partes[2].size() != 4) return std::nullopt;
    const auto primeiro = ler_algarismos(partes[0], 2);
    const auto segundo_numero = ler_algarismos(partes[1], 2);
    const int ano = ler_algarismos(partes[2], 4).value_or(-1);
    if (!primeiro || !segundo_numero || ano < 0) return std::nullopt;
    lida = dia_e_mes_na_ordem(*primeiro, *segundo_numero, ordem, hora);
    if (!lida) return std::nullopt;
    // Two-digit years as DOS knew them: 1980 to 2079.
    lida->data.ano = partes[2].size() == 4 ? ano : (ano >= 80 ? 1900 + ano : 2000 + ano);
  }
  lida->data.hora = hora.hora;
  lida->data.minuto = hora.minuto;
  return lida;
}

/// "<DIR>" or a size, into `entrada`.
bool ler_tipo(std::string_view palavra, LinhaDeEntradaLida& entrada) {
  if (uma_de(palavra, marcas_de_pasta)) {
    entrada.pasta = true;
    return true;
  }
  if (igual_sem_caso(palavra, "<SYMLINK>")) return true;
  const auto tamanho = ler_numero(palavra);
  if (!tamanho) return false;
  entrada.tamanho = *tamanho;
  return true;
}

/// A link's name without the " [C:\destino]" that DIR writes after it.
std::string_view sem_destino(std::string_view nome, bool ligacao) {
  if (!ligacao || !nome.ends_with(']')) return nome;
  const auto abre = nome.rfind(" [");
  return abre == std::string_view::npos || abre == 0 ? nome : sem_brancos(nome.substr(0, abre));
}

/// Windows writes a size right-aligned in 18 columns after the time, then
/// a blank and the name. A size whose thousands are parted by blanks, as
/// French Windows may write them ("1 234 567"), is read by those columns;
/// `depois_da_hora` is the line from the time's end on.
std::optional<std::pair<std::uint64_t, std::string_view>> tamanho_com_brancos(std::string_view depois_da_hora) {
  constexpr std::size_t coluna = 18;
  if (depois_da_hora.size() <= coluna + 1 || depois_da_hora[coluna] != ' ') return std::nullopt;
  const std::string_view campo = sem_brancos(depois_da_hora.substr(0, coluna));
  if (campo.find(' ') == std::string_view::npos) return std::nullopt;
  // Groups of three digits after the first, one blank apart.
  for (std::size_t i = campo.size(); i > 3; i -= 4) {
    const std::string_view grupo = campo.substr(i - 3, 3);
    if (campo[i - 4] != ' ' || !std::all_of(grupo.begin(), grupo.end(), algarismo)) return std::nullopt;
    if (i - 4 <= 3) {
      const std::string_view primeiro = campo.substr(0, i - 4);
      if (primeiro.empty() || !std::all_of(primeiro.begin(), primeiro.end(), algarismo)) return std::nullopt;
      const auto tamanho = numero_do_resumo(campo);
      const std::string_view nome = depois_da_hora.substr(coluna + 1);
      if (!tamanho || nome.empty() || nome.front() == ' ') return std::nullopt;
      return std::pair{*tamanho, nome};
    }
  }
  return std::nullopt;
}

/// Where Windows writes the name: after a size right-aligned in 18 columns,
/// or a "<DIR>" 4 columns in, and one blank; `depois_da_hora` is the line
/// from the time's end on. A name may begin with blanks, which only the
/// columns tell. Lines in other columns have the name after the size and
/// its blanks.
std::string_view coluna_do_nome(std::string_view depois_da_hora, std::string_view tipo, Palavras resto) {
  constexpr std::size_t coluna = 18;
  constexpr std::size_t coluna_da_marca = 4;
  const auto inicio = depois_da_hora.find_first_not_of(' ');
  const bool nas_colunas = tipo.starts_with('<') ? inicio == coluna_da_marca : inicio + tipo.size() == coluna;
  if (nas_colunas && depois_da_hora.size() > coluna + 1 && depois_da_hora[coluna] == ' ' &&
      depois_da_hora.substr(inicio, tipo.size()) == tipo) {
    return depois_da_hora.substr(coluna + 1);
  }
  return resto.resto();
}

/// An 8.3 name as "dir /x" writes it in its column: "PROGRA~1", "A.TXT".
bool nome_curto(std::string_view texto) {
  const std::string_view nome = sem_brancos(texto);
  return !nome.empty() && nome.size() <= 12 && nome.find(' ') == std::string_view::npos &&
         texto.find_first_not_of(' ') == 0;
}

/// The name without the columns that "dir /x" and "dir /q" put before it:
/// a short name in 12 columns, an owner ("BUILTIN\Administrators", or
/// "..." when unknown) in 22, each then a blank. No name holds a backslash,
/// so an owner is known wherever one stands.
std::string_view sem_colunas(std::string_view nome, const FormaDaCaptura& forma, LinhaDeEntradaLida& entrada) {
  constexpr std::size_t largura_do_dono = 22;
  const auto barra = nome.find('\\');
  if (forma.donos || (barra != std::string_view::npos && barra > 0)) {
    const bool na_coluna = nome.size() > largura_do_dono + 1 && nome[largura_do_dono] == ' ' &&
                           nome.substr(0, largura_do_dono).find_first_not_of(' ') == 0;
    if (na_coluna && (barra < largura_do_dono || forma.donos)) {
      entrada.dono_visto = barra < largura_do_dono;
      nome = nome.substr(largura_do_dono + 1);
    } else if (barra != std::string_view::npos) {
      const auto fim = nome.find(' ', barra);
      if (fim != std::string_view::npos) {
        entrada.dono_visto = true;
        nome = sem_brancos_a_esquerda(nome.substr(fim));
      }
    }
  }
  constexpr std::size_t largura_do_nome_curto = 12;
  if (nome.size() > largura_do_nome_curto + 1 && nome[largura_do_nome_curto] == ' ') {
    const std::string_view curto = nome.substr(0, largura_do_nome_curto);
    const bool em_branco = curto.find_first_not_of(' ') == std::string_view::npos;
    entrada.nome_curto_visto = nome_curto(curto) && curto.find('~') != std::string_view::npos &&
                               nome[largura_do_nome_curto + 1] != ' ';
    if (forma.nomes_curtos && (em_branco || nome_curto(curto))) nome = nome.substr(largura_do_nome_curto + 1);
  }
  return nome;
}

void por_data(LinhaDeEntradaLida& entrada, const DataLida& lida, const Hora& hora) {
  entrada.data = lida.data;
  entrada.ordem_provada = lida.provada;
  entrada.data_ambigua = lida.ambigua;
  entrada.doze_horas = hora.doze_horas;
}

/// Windows: "01/02/2020  10:00 AM    <DIR>          Fotos".
std::optional<LinhaDeEntradaLida> entrada_do_windows(std::string_view linha, const FormaDaCaptura& forma) {
  Palavras palavras(linha);
  const std::string_view data = palavras.proxima();
  const auto hora = ler_hora(palavras);
  if (!hora) return std::nullopt;
  const std::string_view depois_da_hora = palavras.por_ler();
  const auto lida = ler_data(data, *hora, forma.ordem);
  if (!lida) return std::nullopt;
  LinhaDeEntradaLida entrada;
  por_data(entrada, *lida, *hora);
  std::string_view nome;
  bool ligacao = false;
  if (const auto com_brancos = tamanho_com_brancos(depois_da_hora)) {
    entrada.tamanho = com_brancos->first;
    nome = com_brancos->second;
  } else {
    const std::string_view tipo = palavras.proxima();
    if (!ler_tipo(tipo, entrada)) return std::nullopt;
    ligacao = tipo.size() > 5 && tipo.front() == '<';
    nome = coluna_do_nome(depois_da_hora, tipo, palavras);
  }
  nome = sem_colunas(nome, forma, entrada);
  if (sem_brancos(nome).empty()) return std::nullopt;
  entrada.nome = sem_destino(nome, ligacao);
  return entrada;
}

/// DOS: "COMMAND  COM        54,645 05-31-94   6:22a", then maybe the long
/// name, as Windows 95 added it.
std::optional<LinhaDeEntradaLida> entrada_do_dos(std::string_view linha, const FormaDaCaptura& forma) {
  if (linha.size() < 12 || linha[0] == ' ' || linha[8] != ' ') return std::nullopt;
  const std::string_view nome = sem_brancos(linha.substr(0, 8));
  const std::string_view extensao = sem_brancos(linha.substr(9, 3));
  if (nome.find(' ') != std::string_view::npos || extensao.find(' ') != std::string_view::npos) {
    return std::nullopt;
  }
  Palavras palavras(linha.substr(12));
  LinhaDeEntradaLida entrada;
  if (!ler_tipo(palavras.proxima(), entrada)) return std::nullopt;
  const std::string_view data = palavras.proxima();
  const auto hora = ler_hora(palavras);
  if (!hora) return std::nullopt;
  const auto lida = ler_data(data, *hora, forma.ordem);
  if (!lida) return std::nullopt;
  por_data(entrada, *lida, *hora);
  entrada.do_dos = true;
  entrada.nome = palavras.resto();
  if (entrada.nome.empty()) {
    entrada.nome = nome;
    if (!extensao.empty()) entrada.nome.append(".").append(extensao);
  }
  return entrada;
}

std::optional<LinhaDeVolume> volume(std::string_view texto) {
  const auto resto = depois_de(texto, volumes);
  if (!resto || resto->empty()) return std::nullopt;
  LinhaDeVolume linha{0, ""};
  std::string_view depois;
  if (resto->starts_with("\\\\")) {
    // A network share: " Volume in drive \\servidor\pasta is X".
    const auto fim = resto->find(' ');
    depois = fim == std::string_view::npos ? std::string_view{} : resto->substr(fim);
  } else {
    linha.unidade = maiuscula((*resto)[0]);
    if (linha.unidade < 'A' || linha.unidade > 'Z') return std::nullopt;
    depois = resto->substr(1);
    // German writes "Laufwerk C:".
    if (depois.starts_with(':')) depois.remove_prefix(1);
    if (!depois.empty() && depois.front() != ' ') return std::nullopt;
  }
  // " has no label", " não tem nome": no label.
  if (const auto rotulo = depois_de(depois, com_rotulo)) linha.rotulo = sem_brancos(*rotulo);
  return linha;
}

/// The words of a summary, with the groups of thousands that French DIRs
/// part with blanks ("1 234 567") put back together.
std::vector<std::string_view> palavras_do_resumo(std::string_view texto) {
  std::vector<std::string_view> palavras;
  Palavras leitor(texto);
  for (auto palavra = leitor.proxima(); !palavra.empty(); palavra = leitor.proxima()) {
    const bool grupo = palavra.size() == 3 && std::all_of(palavra.begin(), palavra.end(), algarismo);
    if (grupo && !palavras.empty() && numero_do_resumo(palavras.back()) &&
        palavras.back().data() + palavras.back().size() + 1 == palavra.data()) {
      palavras.back() = std::string_view(palavras.back().data(), palavras.back().size() + 4);
      continue;
    }
    // German: "2 Datei(en), 1.234 Bytes".
    if (palavra.size() > 1 && palavra.back() == ',' && !algarismo(palavra.front())) palavra.remove_suffix(1);
    palavras.push_back(palavra);
  }
  return palavras;
}

/// "1 File(s) 1,234 bytes", "2 Datei(en), 1.234 Bytes": whatever the word
/// for files, a number, a word, a number and the bytes.
std::optional<LinhaDeResumo> resumo(const std::vector<std::string_view>& palavras) {
  if (palavras.size() != 4 || !uma_de(palavras[3], palavras_de_bytes) || ler_numero(palavras[1])) {
    return std::nullopt;
  }
  const auto ficheiros = numero_do_resumo(palavras[0]);
  const auto bytes = numero_do_resumo(palavras[2]);
  if (!ficheiros || !bytes) return std::nullopt;
  return LinhaDeResumo{*ficheiros, *bytes};
}

/// Bytes, or the MB of Windows 98 ("1,523.11 MB free").
std::optional<std::uint64_t> unidade_de_bytes(std::string_view palavra) {
  if (uma_de(palavra, palavras_de_bytes)) return 1;
  if (igual_sem_caso(palavra, "KB")) return std::uint64_t{1} << 10;
  if (igual_sem_caso(palavra, "MB")) return std::uint64_t{1} << 20;
  if (igual_sem_caso(palavra, "GB")) return std::uint64_t{1} << 30;
  return std::nullopt;
}

/// "1,523.11" or "1.523,11" of `unidade`: the last separator before one or
/// two digits is the decimal one.
std::optional<std::uint64_t> numero_com_decimas(std::string_view palavra, std::uint64_t unidade) {
  std::uint64_t centesimas = 0;
  const auto separador = palavra.find_last_of(",.");
  if (separador != std::string_view::npos && palavra.size() - separador - 1 <= 2) {
    const auto decimas = ler_numero(palavra.substr(separador + 1));
    if (!decimas) return std::nullopt;
    centesimas = palavra.size() - separador - 1 == 1 ? *decimas * 10 : *decimas;
    palavra = palavra.substr(0, separador);
  }
  const auto inteiro = numero_do_resumo(palavra);
  if (!inteiro || *inteiro > UINT64_MAX / unidade / 100) return std::nullopt;
  return (*inteiro * 100 + centesimas) * unidade / 100;
}

/// "1.234 bytes livres", "2 Dir(s) 1,234 bytes free", "3 Verzeichnis(se),
/// 1.234 Bytes frei": the free bytes, whatever the words around them.
std::optional<LinhaDeBytesLivres> bytes_livres(const std::vector<std::string_view>& palavras) {
  const std::size_t n = palavras.size();
  if (n != 3 && n != 5) return std::nullopt;
  if (ler_numero(palavras[n - 1])) return std::nullopt;
  const auto unidade = unidade_de_bytes(palavras[n - 2]);
  if (!unidade) return std::nullopt;
  const auto livres = *unidade == 1 ? numero_do_resumo(palavras[n - 3]) : numero_com_decimas(palavras[n - 3], *unidade);
  if (!livres) return std::nullopt;
  LinhaDeBytesLivres linha{*livres, std::nullopt};
  if (n == 5) {
    linha.pastas = numero_do_resumo(palavras[0]);
    if (!linha.pastas || ler_numero(palavras[1])) return std::nullopt;
  }
  return linha;
}

/// " Volume Serial Number is 1A2B-3C4D", "Volumeseriennummer: 1A2B-3C4D":
/// words, then the number.
std::optional<LinhaDeSerie> serie(std::string_view texto) {
  const auto ultimo_branco = texto.rfind(' ');
  if (ultimo_branco == std::string_view::npos) return std::nullopt;
  const auto numero = ler_serie(texto.substr(ultimo_branco + 1));
  const std::string_view antes = texto.substr(0, ultimo_branco);
  const bool palavras = std::any_of(antes.begin(), antes.end(), [](char c) {
    return maiuscula(c) >= 'A' && maiuscula(c) <= 'Z';
  });
  if (!numero || !palavras) return std::nullopt;
  return LinhaDeSerie{*numero};
}

/// Words, then a drive's path: " Cartella di C:\Dati". No Windows name
/// holds ":" or the other bytes a path cannot, and the words are no prompt
/// or command ("C:\>dir /s C:\Dados").
std::optional<LinhaDeCabecalho> cabecalho_pela_forma(std::string_view texto) {
  constexpr std::string_view proibidos = ":<>|\"*?";
  for (std::size_t i = 1; i + 2 < texto.size(); ++i) {
    const char letra = maiuscula(texto[i]);
    if (texto[i - 1] != ' ' || letra < 'A' || letra > 'Z' || texto[i + 1] != ':' || texto[i + 2] != '\\') {
      continue;
    }
    const std::string_view palavras = texto.substr(0, i);
    const std::string_view path = texto.substr(i);
    // A colon may end a word, as in "Katalog: C:\Dane".
    if (palavras.find_first_of("<>|\"*?\\/") != std::string_view::npos ||
        path.substr(2).find_first_of(proibidos) != std::string_view::npos) {
      return std::nullopt;
    }
    return LinhaDeCabecalho{std::string(path), false};
  }
  return std::nullopt;
}

/// PowerShell's Get-ChildItem heads its table with these words.
bool cabeca_do_powershell(std::string_view texto) {
  Palavras palavras(texto);
  for (const std::string_view palavra : {"Mode", "LastWriteTime", "Length", "Name"}) {
    if (!igual_sem_caso(palavras.proxima(), palavra)) return false;
  }
  return palavras.resto().empty();
}

template <std::size_t N>
std::optional<Lingua> lingua_de(std::string_view texto, const std::array<std::string_view, N>& formas,
                                const std::array<Lingua, N>& linguas, bool inteira) {
  for (std::size_t i = 0; i < N; ++i) {
    if (inteira ? igual_sem_caso(texto, formas[i]) : comeca_sem_caso(texto, formas[i])) return linguas[i];
  }
  return std::nullopt;
}

}  // namespace

bool nada_encontrado(std::string_view linha) {
  static constexpr std::array<std::string_view, 8> formas = {
      "File Not Found", "Arquivo n\x84o encontrado", "Ficheiro n\x84o encontrado", "No se encuentra el archivo",
      "Fichier introuvable", "Datei nicht gefunden", "File non trovato", "Ficheiro n\x84o encontrado."};
  return uma_de(sem_brancos(linha), formas);
}

std::optional<Lingua> lingua_da_linha(std::string_view linha) {
  const std::string_view texto = sem_brancos(linha);
  if (auto lingua = lingua_de(texto, cabecalhos, linguas_dos_cabecalhos, false)) return lingua;
  if (auto lingua = lingua_de(texto, volumes, linguas_dos_volumes, false)) return lingua;
  return lingua_de(texto, totais, linguas_dos_totais, true);
}

LinhaDaCaptura ler_linha_da_captura(std::string_view linha, const FormaDaCaptura& forma) {
  const std::string_view texto = sem_brancos(linha);
  if (texto.empty()) return LinhaEmBranco{};
  if (const auto resto = depois_de(texto, cabecalhos); resto && !sem_brancos(*resto).empty()) {
    return LinhaDeCabecalho{std::string(sem_brancos(*resto)), true};
  }
  if (uma_de(texto, totais)) return LinhaDosTotais{};
  if (auto lida = volume(texto)) return *lida;
  // A date and a time make an entry, whatever its name ("bytes", "12 Bytes frei").
  if (auto entrada = entrada_do_windows(texto, forma)) return *entrada;
  if (auto entrada = entrada_do_dos(linha, forma)) return *entrada;
  const auto palavras = palavras_do_resumo(texto);
  if (const auto lido = resumo(palavras)) return *lido;
  if (const auto lidos = bytes_livres(palavras)) return *lidos;
  if (cabeca_do_powershell(texto)) return LinhaDoPowerShell{};
  if (const auto lida = serie(texto)) return *lida;
  if (auto lido = cabecalho_pela_forma(texto)) return *lido;
  return OutraLinha{};
}

}  // namespace quibrel::mkdisco
